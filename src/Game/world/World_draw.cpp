// World: one picture of the battle. Nothing is painted here: display objects are taken in order
// from the two pools of G, so the order of taking is the stacking order. The stage lays its layers
// first, then every scene object draws itself (a stack of standing objects right after its
// carrier), then the overlays follow: the go arrow, the talk box and the full-screen effects.
#include <algorithm>
#include <cmath>

#include "Data/Bg.h"
#include "Data/G.h"
#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/value/Number.h"

namespace Game {

using Data::G;

rt::Bitmap* World::TakePicture(bool overlay, const std::shared_ptr<rt::BitmapData>& pic) {
    if (!pic) return nullptr;
    auto& pool = overlay ? G::obm : G::bm;
    int& cursor = overlay ? G::obm_i : G::bm_i;
    const int len = overlay ? G::obm_len : G::bm_len;
    if (cursor < 0 || cursor >= len || cursor >= static_cast<int>(pool.size()) ||
        !pool[static_cast<std::size_t>(cursor)])
        return nullptr;
    rt::Bitmap& b = *pool[static_cast<std::size_t>(cursor)];
    ++cursor;
    b.setVisible(true);
    b.setBitmapData(pic);
    b.setMatrix(rt::Matrix());  // rotation 0, scale 1, at the origin
    b.setBlendMode(rt::BlendMode::Normal);
    b.setAlpha(1);
    return &b;
}

void World::FullScreen(const std::shared_ptr<rt::BitmapData>& pic, double alpha) {
    if (!pic || pic->width() < 1 || pic->height() < 1) return;
    Band(pic, 0, stageH * 1.01 / pic->height(), alpha);
}

void World::Band(const std::shared_ptr<rt::BitmapData>& pic, double y, double heightScale, double alpha) {
    if (!pic || pic->width() < 1 || pic->height() < 1) return;
    rt::Bitmap* b = TakePicture(true, pic);
    if (!b) return;
    b->setScaleX(stageW * 1.01 / pic->width());
    b->setScaleY(heightScale);
    b->setY(y);
    b->setAlpha(alpha);
}

std::shared_ptr<rt::BitmapData>& World::BmpSlot(int i) {
    // Grown once to hold every slot the overlays use, so that a slot stays put while others are made.
    constexpr int kSlots = 14;
    if (static_cast<int>(bmp.size()) <= i) bmp.resize(static_cast<std::size_t>(std::max(i + 1, kSlots)));
    return bmp[static_cast<std::size_t>(i)];
}

World::DrawPath World::ChooseDrawPath() {
    if (G::run_on_Mac) return G::recording ? DrawPath::Combined : DrawPath::CharacterParts;
    if (!G::draw_ren || G::fs2 < 1) return DrawPath::Combined;
    return DrawPath::Marked;
}

void World::DrawOnStage() {
    drawdig2 = (drawdig2 + 1) % 2;
    drawdig4 = (drawdig4 + 1) % 4;
    stunDx = -stunDx;
    if (bg) {
        // The stage works in half world units.
        bg->DrawOnStage(static_cast<int>(sw), static_cast<int>(sh), rt::toInt32(sclX * 0.5),
                        rt::toInt32(sclY * 0.5), scale * 2, true, sh / 540.0);
        G::recording_bg_i = G::bm_i;
    }
    DrawScene(ChooseDrawPath());
    DrawGoArrow();
    if (actionPerforming) DrawTalkBox();
    DrawStoryEffects();
}

namespace {

void drawCombinedOrParts(Obj& o, bool parts) {
    // Only a character has a body-part renderer; anything else marked for it is drawn whole.
    ObjH* h = parts ? dynamic_cast<ObjH*>(&o) : nullptr;
    if (h)
        h->DrawOnStage();
    else
        o.DrawCombinedOnStage();
}

// Whether the marked path draws this object by its body parts: every marked object while frames
// are skipped, else half of the depths, so that the costly renderer is spread over the scene.
bool markedByParts(const Obj& o) {
    return o.ren && (G::fs > 0 || o.iz % 6 < 3);
}

}  // namespace

void World::DrawScene(DrawPath path) {
    // The lists are read afresh at every step: a drawing call must not change them, and a list
    // that shrinks anyway ends the walk early instead of reading past its end.
    for (int i = static_cast<int>(objZ.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(objZ.size())) continue;
        Obj* o = objZ[static_cast<std::size_t>(i)];
        if (!o || o->standOn) continue;
        switch (path) {
            case DrawPath::Combined:
                o->DrawCombinedOnStage();
                break;
            case DrawPath::CharacterParts:
                drawCombinedOrParts(*o, true);
                break;
            case DrawPath::Marked:
                drawCombinedOrParts(*o, markedByParts(*o));
                break;
        }
        if (!o->standedBy.empty()) DrawCombinedOnStageStandedBy(o->standedBy);
    }
    for (int i = static_cast<int>(objT.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(objT.size())) continue;
        Obj* o = objT[static_cast<std::size_t>(i)];
        if (!o || o->standOn) continue;
        if (path == DrawPath::Marked)
            drawCombinedOrParts(*o, markedByParts(*o));
        else
            o->DrawCombinedOnStage();
    }
}

void World::DrawGoArrow() {
    if (goGoGo <= 0 || (goGoGo / 20) % 2 != 0) return;
    const auto& pic = goGoGoRight ? goGoGo_RightBm : goGoGo_LeftBm;
    rt::Bitmap* b = TakePicture(true, pic);
    if (!b) return;
    const double k = (stageW / 960.0 + stageH / 540.0) * 0.5;
    b->setScaleX(k);
    b->setScaleY(k);
    const double w = pic->width() * k, h = pic->height() * k;
    b->setX(goGoGoRight ? stageW * 940 / 960.0 - w : stageW * 20 / 960.0);
    b->setY(gamepad_y == -1 ? stageH * 0.5 - h * 0.5 : -h * 0.5 + gamepad_y * 0.66);
}

}  // namespace Game
