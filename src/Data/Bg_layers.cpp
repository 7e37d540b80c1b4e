// A stage's pictures: workspaces composed from picture files and copies of other workspaces,
// captures cut out of them at the reduced resolution G::bg_r, the layers that show the captures,
// their groups, and the background pieces and item objects of the deep layers.
#include <cmath>
#include <string>

#include "Data/Bg.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/objects/ObjBg.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

bool isPaste(const Bg_workspacePic& pic) {
    return !pic.bitmapPath || pic.bitmapPath->empty();
}

std::string pathOf(const Bg_workspacePic& pic) {
    return pic.bitmapPath.value_or("");
}

// The loaded picture at path, or null while it is not loaded.
const rt::BitmapData* loaded(const std::string& path) {
    const auto it = Global::bitmapData.find(path);
    if (it == Global::bitmapData.end() || !it->second || it->second->disposed()) return nullptr;
    return it->second.get();
}

// Pixels of the loaded picture per stage unit; a picture loaded without a ratio is at full size.
double ratioOf(const std::string& path) {
    const auto it = Global::r0.find(path);
    if (it == Global::r0.end() || !std::isfinite(it->second) || it->second <= 0) return 1;
    return it->second;
}

// Brings a picture of W x H pixels to stage units (k per pixel), then scales and turns it about its
// centre as the picture asks.
void placeAboutCentre(rt::Matrix& m, const Bg_workspacePic& p, double W, double H, double k) {
    if (p.scaleX == 1 && p.scaleY == 1 && p.o == 0) return;
    m.translate(-W * k / 2, -H * k / 2);
    if (p.scaleX != 1 || p.scaleY != 1) m.scale(p.scaleX, p.scaleY);
    if (p.o != 0) m.rotate(p.o * Game::C::pi_180);
    m.translate(W * k / 2, H * k / 2);
}

// Clears the flag when composing ends, however it ends.
struct Composing {
    bool& flag;
    explicit Composing(bool& f) : flag(f) { flag = true; }
    ~Composing() { flag = false; }
};

}  // namespace

void Bg_workspace::RegenBm() {
    if (composing) {
        // A paste chain that comes back here; the reader turns such stages away.
        rt::trace("Error! workspace " + id.value_or("null") + " pastes from itself.");
        return;
    }
    Composing guard(composing);
    // Every picture and paste source must be ready first.
    for (std::size_t i = 0; i < pic.size(); ++i) {
        if (!pic[i]) {
            rt::trace("Error! pic[" + std::to_string(i) + "] of bg is null!");
            return;
        }
        const Bg_workspacePic& p = *pic[i];
        if (isPaste(p)) {
            if (p.pasteWS_bgId.empty()) continue;
            if (Bg_workspace* source = Bg::PasteSource(p)) {
                if (!source->bm) source->RegenBm();
                if (!source->bm) return;
                continue;
            }
        }
        if (!loaded(pathOf(p))) {
            Global::LoadPng(pathOf(p));
            return;
        }
    }
    if (!bm || bm->width() != w || bm->height() != h) {
        if (w <= 0 || h <= 0) return;
        bm = std::make_shared<rt::BitmapData>(w, h, true, 0);
    }
    bm->fillRect(bm->rect(), 0);

    rt::Matrix m;
    for (const auto& pp : pic) {
        if (!pp) continue;
        const Bg_workspacePic& p = *pp;
        if (isPaste(p) && p.pasteWS_bgId.empty()) continue;
        Bg_workspace* source = isPaste(p) ? Bg::PasteSource(p) : nullptr;
        const rt::BitmapData* picture = nullptr;
        double L = 1;
        if (source) {
            if (!source->bm) source->RegenBm();
            if (!source->bm) continue;
            picture = source->bm.get();
        } else {
            picture = loaded(pathOf(p));
            if (!picture) continue;
            L = ratioOf(pathOf(p));
        }
        const double W = picture->width(), H = picture->height();
        for (int r = 0; r < p.row; ++r) {
            for (int k = -p.coln; k < p.col; ++k) {
                const int ox =
                    rt::toInt32(static_cast<double>(r) * p.row_sx + static_cast<double>(k) * p.col_sx);
                const int oy =
                    rt::toInt32(static_cast<double>(k) * p.col_sy + static_cast<double>(r) * p.row_sy);
                m.identity();
                if (!source) m.scale(1 / L, 1 / L);
                placeAboutCentre(m, p, W, H, source ? 1 : 1 / L);
                m.translate(static_cast<double>(ox) + p.x + all_sx, static_cast<double>(oy) + p.y);
                bm->draw(*picture, &m, nullptr, rt::BlendMode::Normal, nullptr, !source && L < 0.4);
            }
        }
        // A source is composed again for each use.
        if (source) source->bm = nullptr;
    }
}

void Bg::AssignCapToLayer() {
    for (const auto& l : layer)
        if (l) l->cap = nullptr;
    for (const auto& ws : workspace) {
        if (!ws) continue;
        for (const auto& cap : ws->cap) {
            if (!cap) continue;
            for (const auto& l : layer)
                if (l && !l->cap && l->id && l->id == cap->layerId) l->cap = cap;
        }
    }
}

void Bg::CreateUnfinishedLayerFromCap() {
    for (const auto& ws : workspace) {
        if (!ws) continue;
        for (const auto& cap : ws->cap) {
            if (!cap || !cap->initLayerAttributes) continue;
            std::shared_ptr<Bg_layer> target;
            for (const auto& l : layer) {
                if (l && l->id == cap->layerId && !l->manual) {
                    target = l;
                    break;
                }
            }
            if (!target) {
                // Joins a group when the groups are rebuilt (the next read of the stage file).
                target = std::make_shared<Bg_layer>();
                layer.push_back(target);
            }
            Bg_layer& l = *target;
            l.id = cap->layerId;
            l.x = cap->layerX < 0 ? cap->layerX + w : cap->layerX;
            l.y = cap->layerY;
            l.xDiv = cap->layerXDiv;
            l.yDiv = cap->layerYDiv;
            l.yCenter = cap->layerYCenter;
            l.xEnd = cap->layerXEnd;
            l.xOffset = cap->layerXOffset;
            l.xRepeatNo = cap->layerXRepeatNo;
            l.ss = cap->ss;
            l.ssy = cap->ssy;
            l.w = cap->sx;
            l.h = cap->sy;
        }
    }
}

bool Bg::AllLayersReady() const {
    for (const auto& ws : workspace) {
        if (!ws) continue;
        for (const auto& cap : ws->cap) {
            if (cap && !cap->bitmap) {
                rt::trace("bg layer.id " + cap->layerId.value_or("null") + " not ready.");
                return false;
            }
        }
    }
    return true;
}

namespace {

// Cuts the capture out of the composed canvas: sx stage units become sx / k pixels, plus k more
// when k is above 2.1, the rectangle stretched over that margin.
void cut(Bg_workspaceCap& cap, const rt::BitmapData& canvas) {
    const double k = G::bg_r;
    const double m = k > 2.1 ? k : 0;
    const double fx = (cap.sx / k + m) / cap.sx;
    const double fy = (cap.sy / k + m) / cap.sy;
    const int W = rt::toInt32(std::ceil(cap.sx * fx));
    const int H = rt::toInt32(std::ceil(cap.sy * fy));
    try {
        cap.bitmap = std::make_shared<rt::BitmapData>(W, H, cap.trans, cap.trans ? 0u : 0xff0000u);
    } catch (const rt::DisplayError&) {
        // A capture of no area or beyond the picture limits: an empty picture lets the battle start.
        G::logOrTrace("Warning! capture of layer " + cap.layerId.value_or("null") + " has no usable size.");
        cap.bitmap = std::make_shared<rt::BitmapData>(1, 1, true, 0);
        return;
    }
    rt::Matrix mat;
    mat.translate(-cap.x, -cap.y);
    mat.scale(fx, fy);
    const rt::Rectangle clip{0, 0, double(W), double(H)};
    cap.bitmap->draw(canvas, &mat, nullptr, rt::BlendMode::Normal, &clip, false);
}

}  // namespace

bool Bg::GenLayers() {
    AssignCapToLayer();
    CreateUnfinishedLayerFromCap();
    for (const auto& ws : workspace) {
        if (!ws) continue;
        bool missing = false;
        for (const auto& cap : ws->cap) missing = missing || (cap && !cap->bitmap);
        if (!missing) continue;
        if (!ws->bm) ws->RegenBm();
        if (!ws->bm) return false;
        for (const auto& cap : ws->cap)
            if (cap && !cap->bitmap) cut(*cap, *ws->bm);
        ws->bm = nullptr;
    }
    return true;
}

bool Bg::GenObjBg(Game::World& world) {
    if (!GenLayers()) return false;
    AssignCapToLayer();
    CreateUnfinishedLayerFromCap();
    for (const auto& ws : workspace) {
        if (!ws) continue;
        for (const auto& cap : ws->cap) {
            if (!cap) continue;
            for (const auto& l : layer) {
                if (!l || !l->id || l->id != cap->layerId || l->z <= 0) continue;
                if (!l->cap || !l->cap->bitmap) continue;
                Game::ObjBg& piece = world.NewObjBg(l->cap->bitmap);
                piece.x = piece.ix = 2 * l->x;
                piece.y = piece.iy = 2 * l->y;
                piece.z = piece.iz = 2 * l->z;
                world.objZ.push_back(&piece);
                piece.inObjZ = true;
            }
        }
    }
    return true;
}

bool Bg::GenRealObjBg(Game::World& world) {
    for (const auto& l : layer) {
        if (!l || !l->id || l->z <= 0 || !l->isItem) continue;
        tempItem = world.CreateObjI(*l->id, -1, -1, 2 * l->x, 2 * l->y, 2 * l->z, l->yCenter, "");
        if (!tempItem) continue;
        tempItem->bt_team = l->xDiv;
        if (tempItem->bt_team >= 0 &&
            static_cast<std::size_t>(tempItem->bt_team) < Game::World::bt_team.size())
            tempItem->team = Game::World::bt_team[static_cast<std::size_t>(tempItem->bt_team)];
    }
    return true;
}

void Bg::CleanCache() {
    for (const auto& g : group) {
        if (!g) continue;
        for (const auto& l : g->layer) {
            if (!l) continue;
            if (l->cap) {
                l->cap->bitmap = nullptr;
                l->cap->bitmapH = nullptr;
            }
            l->itemObj = nullptr;
        }
    }
}

}  // namespace Data
