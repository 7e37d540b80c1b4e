/*
 * Turns an SDL key symbol into the runtime's key code through one function that keeps no state.
 * Runs of keys that are consecutive in both numberings are shifted by arithmetic, and the
 * remaining keys go through a switch. A key that neither step knows comes out as 0.
 */
#include "rt/input/SdlKeyMap.h"

#include <SDL_keycode.h>

#include "rt/input/Keyboard.h"

namespace rt {

// The ranges and the switch cases do not overlap, so the order of the tests does not affect the
// result. Each range relies on both numberings running without gaps: SDLK_c is 2 past SDLK_a and
// gives 65 + 2 = 67, Keyboard::C.
int SdlKeyMap::toKeyCode(int sdlKeycode) {
    const SDL_Keycode k = sdlKeycode;
    if (k >= SDLK_a && k <= SDLK_z) return Keyboard::A + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Keyboard::NUMBER_0 + (k - SDLK_0);
    // SDL numbers keypad 0 after keypad 9, so the range starts at 1 and keypad 0 has its own case
    // below. Keypad 3 gives 96 + 1 + 2 = 99.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Keyboard::NUMPAD_0 + 1 + (k - SDLK_KP_1);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Keyboard::F1 + (k - SDLK_F1);
    // SDL's codes for F13 to F15 do not follow on from F12, hence a second range. F15 gives 112 +
    // 12 + 2 = 126.
    if (k >= SDLK_F13 && k <= SDLK_F15) return Keyboard::F1 + 12 + (k - SDLK_F13);
    switch (k) {
        case SDLK_BACKSPACE:
            return Keyboard::BACKSPACE;
        case SDLK_TAB:
            return Keyboard::TAB;
        case SDLK_RETURN:
            return Keyboard::ENTER;
        case SDLK_RETURN2:
            return Keyboard::ENTER;
        // Left and right modifiers share one code, so the side is lost here.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return Keyboard::ALTERNATE;
        case SDLK_PAUSE:
            return Keyboard::PAUSE;
        case SDLK_CAPSLOCK:
            return Keyboard::CAPS_LOCK;
        case SDLK_ESCAPE:
            return Keyboard::ESCAPE;
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_PAGEUP:
            return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN:
            return Keyboard::PAGE_DOWN;
        case SDLK_END:
            return Keyboard::END;
        case SDLK_HOME:
            return Keyboard::HOME;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_INSERT:
            return Keyboard::INSERT;
        case SDLK_DELETE:
            return Keyboard::DELETE;
        case SDLK_KP_0:
            return Keyboard::NUMPAD_0;
        case SDLK_KP_MULTIPLY:
            return Keyboard::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS:
            return Keyboard::NUMPAD_ADD;
        // Keeps a code of its own, 108, apart from the main Enter's 13.
        case SDLK_KP_ENTER:
            return Keyboard::NUMPAD_ENTER;
        case SDLK_KP_MINUS:
            return Keyboard::NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD:
            return Keyboard::NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE:
            return Keyboard::NUMPAD_DIVIDE;
        case SDLK_SEMICOLON:
            return Keyboard::SEMICOLON;
        case SDLK_EQUALS:
            return Keyboard::EQUAL;
        case SDLK_COMMA:
            return Keyboard::COMMA;
        case SDLK_MINUS:
            return Keyboard::MINUS;
        case SDLK_PERIOD:
            return Keyboard::PERIOD;
        case SDLK_SLASH:
            return Keyboard::SLASH;
        case SDLK_BACKQUOTE:
            return Keyboard::BACKQUOTE;
        case SDLK_LEFTBRACKET:
            return Keyboard::LEFTBRACKET;
        case SDLK_BACKSLASH:
            return Keyboard::BACKSLASH;
        case SDLK_RIGHTBRACKET:
            return Keyboard::RIGHTBRACKET;
        case SDLK_QUOTE:
            return Keyboard::QUOTE;
        case SDLK_AC_BACK:
            return Keyboard::BACK;
        case SDLK_MENU:
            return Keyboard::MENU;
        default:
            return 0;
    }
}

}  // namespace rt
