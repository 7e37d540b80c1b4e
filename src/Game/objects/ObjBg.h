#pragma once
// ObjBg: a background piece. One picture of the stage that is sorted in depth with the battle's
// objects (it lives in the world's depth list objZ, never in obj), so characters pass in front of
// it or behind it. It never moves, animates or touches anything.
//
// Sources: ObjBg.cpp.
#include <memory>
#include <string>

#include "Game/objects/Obj.h"
#include "rt/geom/Matrix.h"

namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt

namespace Game {

class ObjBg : public Obj {
  public:
    // The piece's picture is at half world resolution: one pixel covers 2 world units at the stage
    // picture scale 1. x, y are the world position of its top-left corner; z its depth.
    ObjBg(std::string id, World* world, std::shared_ptr<rt::BitmapData> bm);

    void DrawCombinedOnStage() override;
    void DrawH(rt::BitmapData& target) override;
    void Draw(rt::BitmapData& target) override;
    void ReleaseAll() override;
    void Run() override {}

    std::shared_ptr<rt::BitmapData> bm;
    std::shared_ptr<rt::BitmapData> bmH;  // half-size copy, made the first time it is needed

    static rt::Matrix matrix;   // full-size placement, shared by every piece
    static rt::Matrix matrixH;  // makes the half-size copies
    static rt::Bitmap* tempbm;  // the pooled display object being configured

  private:
    // Whether the picture, f world units per pixel, misses the world's view.
    bool Culled(double f) const;
};

}  // namespace Game
