#pragma once
// MapGadget: the mini-map of army battles. A small picture of the whole stage: the dark ground, the
// outlines of the camera obstacles, markers of the stage's gates, fences, mines, camps and castles,
// a dark band at the top and a light frame. There is one mini-map in the program; everything is
// static.
//
// bm0 is the background of the bound stage; bmNew the working picture of the current tick, which
// the world tick marks the objects on; bm the finished picture the battle screen shows.
//
// Sources: MapGadget.cpp.
#include <cstdint>
#include <memory>

#include "rt/geom/Rectangle.h"

namespace rt {
class BitmapData;
}

namespace Data {

class Bg;

class MapGadget {
  public:
    static constexpr int this_width = 340;
    static constexpr int this_height = 120;
    static constexpr int this_height_25 = this_height / 4;      // the top band; the ground is below
    static constexpr int this_height_75 = this_height * 3 / 4;  // height of the ground area

    static std::shared_ptr<rt::BitmapData> bm;
    static std::shared_ptr<rt::BitmapData> bm0;
    static std::shared_ptr<rt::BitmapData> bmNew;
    static const rt::Rectangle r1;  // the whole picture
    static const rt::Rectangle r2;  // without its top row and left column

    // Makes the three pictures and clears them.
    static void OnLoad();
    // Resets all three pictures to the empty map.
    static void ClearMap();
    // Publishes the working picture and starts a new one from the background.
    static void ClearMap0();
    // Draws the background of the stage into bm0 and copies it into bm and bmNew.
    static void InitMiniMapBg(const Bg& bg);
};

}  // namespace Data
