#pragma once
// One timed input of a headless run's script: a touch, a key, an activation change or a new window size.

namespace rt {

struct InputCommand {
    enum class Kind { Down, Move, Up, Key, Activate, Deactivate, Resize };

    int frame = 1;  // 1 is the first frame of the run
    Kind kind = Kind::Down;
    double x = 0;  // stage coordinates of a touch
    double y = 0;
    int id = 0;  // touch point id
    int keyCode = 0;
    int width = 0;  // the window's new size
    int height = 0;
    bool keyDown = false;
    int line = 0;  // script line it came from

    bool operator==(const InputCommand&) const = default;
};

}  // namespace rt
