#pragma once
// One choice of the player's location list: the text shown and its two-letter code.
#include <string>

namespace Game {

struct Location {
    std::string name;
    std::string code;
};

}  // namespace Game
