// Bg: drawing the background of the running battle. Every shallow layer of every group in view is
// shown through display objects taken in order from the main pool G::bm, with parallax, scaling by
// depth and horizontal repetition; the stage's decorative items are drawn by item objects living in
// the spare world. Deep layers are background pieces sorted among the objects instead.
#include <cmath>

#include "Data/Bg.h"
#include "Data/DisplayPool.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

// A row longer than this is cut short: no view holds more copies than the pool can show.
constexpr int kMaxRowCopies = 4096;

// A piece that finds the pool used up is not shown: counted for the frame's report.
bool poolExhausted() {
    const bool full = !Data::DisplayPoolAt(G::bm_i);
    if (full) ++G::bm_dropped;
    return full;
}

Game::World& spareWorld() {
    return Game::World::DummyWorld();
}

}  // namespace

void Bg::DrawOnStage(double viewW, double viewH, int camX, int camY, double zoom, bool battle, double base) {
    dx2_ = rt::toInt32(camX + viewW / zoom);
    dy2_ = rt::toInt32(camY + viewH / zoom);
    for (std::size_t gi = 0; gi < group.size(); ++gi) {
        const std::shared_ptr<Bg_layerGroup> g = group[gi];
        if (!g) continue;
        gx_ = g->x;
        gy_ = g->y;
        gx2_ = gx_ + g->w;
        gy2_ = gy_ + g->h;
        const bool culled = g->w != 0;
        if (culled && (gx_ > dx2_ || gy_ > dy2_ || camX > gx_ + g->w || camY > gy_ + g->h)) continue;
        gxS_ = rt::toInt32((gx_ - camX) * zoom);
        gx2S_ = rt::toInt32((gx2_ - camX) * zoom);
        gyS_ = rt::toInt32((gy_ - camY) * zoom);
        gy2S_ = rt::toInt32((gy2_ - camY) * zoom);
        // The list may grow while drawing (GenLayers places new layers), so it is walked by index.
        for (std::size_t li = 0; li < g->layer.size(); ++li) {
            const std::shared_ptr<Bg_layer> lp = g->layer[li];
            if (!lp || (battle && lp->z > 0) || !lp->id) continue;
            Bg_layer& l = *lp;
            if (l.isItem) {
                DrawItemLayer(l, viewW, viewH, camX, camY, zoom);
                continue;
            }
            if (!l.cap || !l.cap->bitmap) {
                GenLayers();
                continue;
            }
            const std::shared_ptr<rt::BitmapData> picture = l.cap->bitmap;
            sss_ = base + (zoom - base) * l.ss;
            const double rowY = l.ssy * (gy_ + l.y - camY);
            if (l.xDiv == 0) {
                drawX_ = l.ss * (gx_ - camX + l.x);
                drawY_ = rowY;
                ShowCopy(l, picture, viewW, viewH);
            } else if (l.xRepeatNo == 0) {
                drawY_ = rowY;
                const double end = (w - l.xEnd) / l.ss;
                int j = l.xOffset;
                for (int copies = 0; j < end && copies < kMaxRowCopies && !poolExhausted(); ++copies) {
                    drawX_ = l.ss * (j + l.x + gx_ - camX);
                    if (culled && LeavesGroup(*picture)) break;
                    ShowCopy(l, picture, viewW, viewH);
                    const int next = rt::toInt32(j + l.xDiv / l.ss);
                    if (next <= j) break;  // a row that would not move on (the reader turns these away)
                    j = next;
                }
            } else {
                for (int j = 0; j < l.xRepeatNo && !poolExhausted(); ++j) {
                    drawX_ = l.ss * (gx_ - camX + l.xOffset + l.x + static_cast<double>(j) * l.xDiv);
                    drawY_ = rowY + static_cast<double>(j) * l.yDiv;
                    if (culled && LeavesGroup(*picture)) break;
                    ShowCopy(l, picture, viewW, viewH);
                }
            }
        }
    }
}

bool Bg::LeavesGroup(const rt::BitmapData& picture) const {
    const int drawX2 = rt::toInt32(drawX_ + picture.width() * G::bg_r);
    const int drawY2 = rt::toInt32(drawY_ + picture.height() * G::bg_r);
    return gxS_ > drawX2 * sss_ || gyS_ > drawY2 * sss_ || drawX_ * sss_ > gx2S_ || drawY_ * sss_ > gy2S_;
}

void Bg::ShowCopy(const Bg_layer& l, const std::shared_ptr<rt::BitmapData>& picture, double viewW,
                  double viewH) {
    if (!(drawX_ * sss_ < viewW && drawY_ * sss_ < viewH && sss_ * (drawX_ + l.w) >= 0 &&
          sss_ * (drawY_ + l.h) >= 0))
        return;
    matrix_.identity();
    matrix_.scale(G::bg_r, G::bg_r);
    matrix_.translate(drawX_, drawY_);
    matrix_.scale(sss_, sss_);
    if (poolExhausted()) return;
    tempBitmap = G::bm[static_cast<std::size_t>(G::bm_i)].get();
    if (!tempBitmap) return;
    tempBitmap->setVisible(true);
    tempBitmap->setBitmapData(picture);
    tempBitmap->setMatrix(matrix_);
    tempBitmap->setBlendMode(rt::BlendMode::Normal);
    tempBitmap = nullptr;
    G::bm_i += 1;
}

void Bg::DrawItemLayer(Bg_layer& l, double viewW, double viewH, int camX, int camY, double zoom) {
    Game::World& spare = spareWorld();
    if (!l.itemObj && l.xOffset < Game::C::_itemType_castle) {
        const auto sprite = Global::sptHash.find("item");
        if (sprite == Global::sptHash.end() || !sprite->second) return;  // items not loaded yet
        Game::ObjI& item = spare.NewObjI("dummy", sprite->second, "", -1, -1, -1);
        const auto group = Global::iteHash.find(*l.id);
        item.SetA(group == Global::iteHash.end() ? 0 : group->second, Game::C::_basic, 2);
        item.setAGProperties();
        item.facing = l.yCenter;
        l.itemObj = &item;
    }
    if (!l.itemObj) return;
    Game::ObjI& item = *l.itemObj;
    item.Run();
    spare.scale = zoom / 2;
    spare.sclX = 2.0 * camX;
    spare.sclY = 2.0 * camY;
    spare.sclX2 = 2.0 * camX + viewW / (zoom / 2);
    spare.sclY2 = 2.0 * camY + viewH / (zoom / 2);
    if (l.xDiv == 0 || l.xRepeatNo == 0) {
        item.x = 2.0 * l.x;
        item.y = 2.0 * l.y;
        item.z = 2.0 * l.z;
        item.DrawCombinedOnStage();
        return;
    }
    for (int j = 0; j < l.xRepeatNo && j < kMaxRowCopies; ++j) {
        item.x = 2 * (l.x + static_cast<double>(l.xDiv) * j);
        item.y = 2.0 * l.y;
        item.z = 2.0 * l.z;
        item.DrawCombinedOnStage();
    }
}

}  // namespace Data
