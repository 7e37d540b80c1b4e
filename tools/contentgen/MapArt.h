#pragma once
// Draws the world map's pictures with cairo and encodes them as PNG: one picture per act page, a
// landscape in the act's colours with the places of its stages drawn where the map puts the act's
// mode icons, joined by a road; the go-on arrows and the five steps of the clear mark of the battle.
#include <cstdint>
#include <string>
#include <vector>

#include "StageArt.h"

namespace contentgen {

class MapArt {
  public:
    // A place on an act picture: its centre as fractions of the picture, and the kind of place and
    // the palette of the stage it stands for.
    struct Place {
        double x = 0, y = 0;
        std::string kind;  // field, forest, village, fort, river or night
        StageArt::Palette palette;
    };
    static constexpr int kActW = 1300, kActH = 720;

    // The picture of one act page: the land in `land`'s colours, the places in their own. An act
    // without places is the closing page: a calm landscape at dusk that a white text reads well on.
    static std::vector<std::uint8_t> act(const StageArt::Palette& land, const std::vector<Place>& places,
                                         std::uint32_t seed);
    // The battle's go-on arrow, pointing right or left.
    static std::vector<std::uint8_t> goArrow(bool right);
    // Step n (1 to 5) of the clear mark; the battle shows 5 first and settles on 1.
    static std::vector<std::uint8_t> clearMark(int n);
};

}  // namespace contentgen
