#pragma once
// One hero of the player's roster (an entry of Global::pow): base values, packed progress,
// availability and star rank. The save store keeps only `c`; the rest is derived or fixed.
#include <string>

namespace Data {

struct HeroRecord {
    int i = 0;      // roster index 1..22; slot i - 1 of the saved list "pow_c"
    int hp0 = 500;  // base values at level 1
    int mp0 = 500;
    int str0 = 500;
    int lv = 1;
    int hp = 0;
    int mp = 0;
    int str = 0;
    int exp = 0;              // experience within the level, 0..999
    std::string state = "l";  // "a" available (owned), "l" locked
    int c = 0;                // 1000 * level + experience; 0 = not owned
    int stars = 3;            // star rank 3..6
    int fake_hp = 0;          // the HP shown for the level, growing more slowly than hp
};

}  // namespace Data
