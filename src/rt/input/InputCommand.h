#pragma once
// One timed input of a headless run's script: a touch, a key or an activation change.

namespace rt {

struct InputCommand {
    enum class Kind { Down, Move, Up, Key, Activate, Deactivate };

    int frame = 1;  // 1 is the first frame of the run
    Kind kind = Kind::Down;
    double x = 0;  // stage coordinates of a touch
    double y = 0;
    int id = 0;  // touch point id
    int keyCode = 0;
    bool keyDown = false;
    int line = 0;  // script line it came from

    bool operator==(const InputCommand&) const = default;
};

}  // namespace rt
