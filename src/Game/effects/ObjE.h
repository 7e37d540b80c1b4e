#pragma once
// ObjE: a one-shot effect of a battle (hit sparks, guard flashes, dust and smoke, ice pieces, the
// go-point markers of army orders). It plays a run of frames of the world's shared effect sprite,
// from the frame it starts with up to one marked last, and then ends. It moves in one of three
// ways: it sticks to another object (takes its x and z every tick), it flies and falls with spin
// until it reaches its ground line, or it stands and drifts by the vertical speed of its frames.
//
// The world makes effects (World::AddObjT) and keeps them in its effect list objT or its depth list
// objZ, never in obj, so effects take no part in contacts and hits.
//
// Sources: ObjE.cpp (construction, tick, flight, ending), ObjE_draw.cpp (drawing on the stage and
// into bitmaps at full and half resolution).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/objects/Obj.h"
#include "rt/geom/Matrix.h"

namespace Data {
struct RenderedPic;
struct LP;
}  // namespace Data

namespace Game {

class ObjE : public Obj {
  public:
    // The world binds the sprite right after construction (Obj::Bind), then makes the picture
    // caches (MakePictureCaches).
    ObjE(std::string id, World* world, double scale = 1, std::optional<std::string> blend = std::nullopt);

    // ---- Slots ----------------------------------------------------------------------------------
    void DrawCombinedOnStage() override;
    void DrawH(rt::BitmapData& target) override;
    void Draw(rt::BitmapData& target) override;
    // Ends the effect: drops its picture and host, marks it deleted and takes it out of the depth
    // list. An effect of objT stays there, marked, until the world tick drops it.
    void Delete() override;
    // One tick: motion, then frame time.
    void Run() override;

    // ---- State ----------------------------------------------------------------------------------
    std::shared_ptr<Data::RenderedPic> rp;  // the picture being drawn (drawing scratch)
    std::optional<std::string> blend;       // blend mode of the drawing; none draws normally
    double scale = 1;                       // drawing scale
    Obj* followObj = nullptr;               // host whose x and z the effect takes every tick
    bool gravitable = false;                // the effect flies and falls (Physics)
    int startFi = 0;                        // frame the effect started with: tells its kind

    // The sprite's caches of rendered pictures of appearance "0", full and half size, shared by
    // every effect of the sprite. Looked up on each use, so a cache the sprite empties is never
    // held on to; empty while there is no sprite.
    using RenderedPics = std::vector<std::shared_ptr<Data::RenderedPic>>;
    RenderedPics& rPA();
    RenderedPics& rPAH();
    // Makes the sprite's (shared) cache entries of appearance "0" when missing.
    void MakePictureCaches();

    // ---- Drawing scratch, shared by all effects -------------------------------------------------
    static bool loading;        // the sprite reported that the frame's picture is not ready
    static rt::Matrix matrix;   // the placement being built
    static rt::Matrix matrixH;  // the shrinking transform of half-size copies
    static bool refLoading;     // as loading, for a borrowed picture
    static int drawX, drawZ;    // the effect's position relative to the view's top-left corner
    static Data::Frame* refF;   // the frame whose picture is borrowed
    static int refI;            // its index
    static Data::LP* lp;        // the borrowed picture's transform (the frame's lp1)

  private:
    // One tick of flight; false when the effect has landed and ended.
    bool Physics();

    // Drawing (ObjE_draw.cpp). The start shared by the three drawing operations: the dust skip,
    // the view test and the choice of picture; false when nothing is to be drawn.
    bool StartDraw();
    // The placement of an own or a borrowed picture into matrix; half: for a target of half the
    // stage's resolution.
    void PlaceOwn(const Data::RenderedPic& pic, bool half);
    void PlaceBorrowed(const Data::RenderedPic& pic, bool half);
    // Has the sprite render the picture at index (the frame's own, or the borrowed one) into the
    // full-size cache when needed; true when the full-size picture is ready.
    bool RenderFull(int index);
    // The half-size copy at index, made from the full-size picture once; null when none can be made.
    std::shared_ptr<Data::RenderedPic> HalfCopy(int index);
    void Blit(rt::BitmapData& target, const Data::RenderedPic& pic) const;
};

}  // namespace Game
