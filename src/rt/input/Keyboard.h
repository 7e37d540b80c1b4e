#pragma once
// The runtime's key codes, as KeyboardEvent::keyCode carries them. They follow the classic desktop
// virtual-key numbering, which the game's key tables are written against.

namespace rt {

class Keyboard {
  public:
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ALTERNATE = 18;
    static constexpr int PAUSE = 19;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;

    // Digits of the main row: NUMBER_0 + n.
    static constexpr int NUMBER_0 = 48;
    static constexpr int NUMBER_9 = 57;
    // Letters: A + (letter - 'A'), upper and lower case alike.
    static constexpr int A = 65;
    static constexpr int C = 67;
    static constexpr int Z = 90;

    // Keypad: NUMPAD_0 + n for the digits, then the operators.
    static constexpr int NUMPAD_0 = 96;
    static constexpr int NUMPAD_9 = 105;
    static constexpr int NUMPAD_MULTIPLY = 106;
    static constexpr int NUMPAD_ADD = 107;
    static constexpr int NUMPAD_ENTER = 108;
    static constexpr int NUMPAD_SUBTRACT = 109;
    static constexpr int NUMPAD_DECIMAL = 110;
    static constexpr int NUMPAD_DIVIDE = 111;

    // Function keys: F1 + (n - 1), up to F15.
    static constexpr int F1 = 112;
    static constexpr int F15 = 126;

    static constexpr int SEMICOLON = 186;
    static constexpr int EQUAL = 187;
    static constexpr int COMMA = 188;
    static constexpr int MINUS = 189;
    static constexpr int PERIOD = 190;
    static constexpr int SLASH = 191;
    static constexpr int BACKQUOTE = 192;
    static constexpr int LEFTBRACKET = 219;
    static constexpr int BACKSLASH = 220;
    static constexpr int RIGHTBRACKET = 221;
    static constexpr int QUOTE = 222;

    // Phone keys the mobile runtime reports (the back button of some devices).
    static constexpr int BACK = 0x01000016;
    static constexpr int MENU = 0x01000012;
};

}  // namespace rt
