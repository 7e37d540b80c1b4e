/*
 * Checks how SDL key codes become the integer codes of rt::Keyboard, in two ways that complement
 * each other: a table of picked keys against literal numbers, and a sweep over letters and digits
 * against the Keyboard constants. The literals pin the numbers themselves, which the sweep alone
 * would not notice shifting.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "rt/input/Keyboard.h"
#include "rt/input/SdlKeyMap.h"

namespace {

TEST(SdlKeyMap, TranslatesToTheRuntimeKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    };
    // Both shift keys share 16, so a code can't be turned back into one SDL key, while keypad
    // enter (108) stays apart from return (13). A key without a code gives 0.
    const Case cases[] = {
        {SDLK_a, 65},
        {SDLK_c, 67},
        {SDLK_z, 90},
        {SDLK_0, 48},
        {SDLK_5, 53},
        {SDLK_9, 57},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_RETURN, 13},
        {SDLK_ESCAPE, 27},
        {SDLK_SPACE, 32},
        {SDLK_KP_0, 96},
        {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107},
        {SDLK_KP_ENTER, 108},
        {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_COMMA, 188},
        {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191},
        {SDLK_SEMICOLON, 186},
        {SDLK_MINUS, 189},
        {SDLK_EQUALS, 187},
        {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},
        {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},
        {SDLK_RALT, 18},
        {SDLK_F1, 112},
        {SDLK_F12, 123},
        {SDLK_F13, 124},
        {SDLK_DELETE, 46},
        {SDLK_HOME, 36},
        {SDLK_PAGEDOWN, 34},
        {SDLK_LEFTBRACKET, 219},
        {SDLK_QUOTE, 222},
        {SDLK_BACKQUOTE, 192},
        {SDLK_AC_BACK, rt::Keyboard::BACK},
        {SDLK_UNKNOWN, 0},
        {SDLK_VOLUMEUP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sdl);
        EXPECT_EQ(rt::SdlKeyMap::toKeyCode(c.sdl), c.code);
    }
}

TEST(SdlKeyMap, EveryLetterAndDigitMapsInOrder) {
    // SDL's letter codes are the lowercase ASCII values in sequence, so SDLK_a + 25 is SDLK_z.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(rt::SdlKeyMap::toKeyCode(SDLK_a + i), rt::Keyboard::A + i);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rt::SdlKeyMap::toKeyCode(SDLK_0 + i), rt::Keyboard::NUMBER_0 + i);
}

}  // namespace
