#pragma once
// StoryObj: one character placed by a bar of a story (and by the staged enemies of the mission and
// training modes). The story files fill it; the battle reads it when it stages or brings back the
// character. A body file's <obj> element fills it (LoadObj); a record made in code keeps its defaults.
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Xml;
}

namespace Storys {

class StoryObj {
  public:
    std::optional<std::vector<std::string>> id;  // candidate sprite ids; staging picks one
    int hp = 100;                                // HP percentage when placed
    int mp = 0;                                  // second MP limit when above 0
    int mmp = 0;                                 // MP maximum when above 0; 3000: MP never runs out
    int times = 1;                               // how many times the character counts
    bool allowsom = true;
    std::optional<std::string> n;  // name to show; unset: the sprite's
    std::optional<std::string> wk;
    bool lie_invincible = false;
    int facing = 0;  // 0 faces right, 1 left; -99 a random side
    int x1 = 0;      // x used instead of x when the world stages the character, unless 0
    int x = 0;       // from the left bound when 1 or more, from the right bound when 0 or less
    int y = 0;
    int z = 0;
    int zr = 0;                    // depth range; z and zr both 0: a random depth
    std::optional<std::string> a;  // appearance id; unset: chosen by the battle
    std::optional<std::string> h;  // mount code: "o", "p", "ot", "pt", "om", "pm"
    std::optional<std::string> po;
    std::optional<std::vector<double>> ratio;
    int grp = 0;
    int bossGrp = -1;  // group that must still be alive for the character to be placed; -1 none
    bool isBoss = false;
    bool toHire = false;  // waits to be hired on the player's side

    // Reads an <obj> element. Without <facing> the record faces left; an x of 0 is moved one step
    // into the facing side; <wk> or <wks> makes a walker (its own appearance, half HP unless <hp>).
    void LoadObj(const rt::Xml& e);
};

}  // namespace Storys
