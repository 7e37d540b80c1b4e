#pragma once
// Draws the pictures of the stages with cairo and encodes them as PNG: the sky, the far and near
// backdrops and the ground of each kind of place, and the props that stand on the ground (rocks,
// trees, houses ...). All stage art of the pack is drawn here, from a palette and a seed.
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen {

class StageArt {
  public:
    struct Palette {
        std::uint32_t skyTop = 0x6fa8dc, skyLow = 0xd8ecf4;
        std::uint32_t far = 0x8aa6b8, mid = 0x3f7a3a;
        std::uint32_t ground = 0x6a9a4a, groundDark = 0x4f7d38, edge = 0x2f5a26;
        std::uint32_t stone = 0x8c8880, wood = 0x7a5230, roof = 0xa0483a, water = 0x3a78b0;
        bool night = false;
    };

    // Picture `part` of a place of kind `kind` (field, forest, village, fort, river, night), w x h stage
    // units, stored at `scale` pixels per stage unit. Parts: sky, far, mid, ground (tiling sideways),
    // river (a stream across the ground with a bridge), and the props rock, tree, bush, house, crate,
    // pillar, tent, well. Throws std::runtime_error for an unknown part or size.
    static std::vector<std::uint8_t> draw(const std::string& part, const std::string& kind, const Palette& p,
                                          int w, int h, double scale, std::uint32_t seed);
    static bool knownPart(const std::string& part);
};

}  // namespace contentgen
