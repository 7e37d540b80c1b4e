#pragma once
// Translation of SDL key symbols into the runtime's key codes (rt::Keyboard).

namespace rt {

class SdlKeyMap {
  public:
    // The runtime key code for an SDL_Keycode, or 0 for keys the runtime has no code for.
    static int toKeyCode(int sdlKeycode);
};

}  // namespace rt
