// ObjE: construction, the tick, flight and ending of a one-shot effect.
#include "Game/effects/ObjE.h"

#include <algorithm>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/RenderedPic.h"
#include "Data/Spt.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

bool ObjE::loading = false;
rt::Matrix ObjE::matrix;
rt::Matrix ObjE::matrixH;
bool ObjE::refLoading = false;
int ObjE::drawX = 0;
int ObjE::drawZ = 0;
Data::Frame* ObjE::refF = nullptr;
int ObjE::refI = 0;
Data::LP* ObjE::lp = nullptr;

ObjE::ObjE(std::string id_, World* world_, double scale_, std::optional<std::string> blend_)
    : Obj(std::move(id_), world_, "com", -1, -1, -1), blend(std::move(blend_)), scale(scale_) {}

namespace {

ObjE::RenderedPics& cacheEntry(const std::shared_ptr<Data::Spt>& s,
                               Data::Spt::RenderedPicTable Data::Spt::*table) {
    static ObjE::RenderedPics none;
    if (!s) {
        none.clear();
        return none;
    }
    return ((*s).*table)["0"];
}

}  // namespace

ObjE::RenderedPics& ObjE::rPA() {
    return cacheEntry(spt, &Data::Spt::renderedPic);
}

ObjE::RenderedPics& ObjE::rPAH() {
    return cacheEntry(spt, &Data::Spt::renderedPicH);
}

void ObjE::MakePictureCaches() {
    rPA();
    rPAH();
}

void ObjE::Run() {
    if (followObj) {
        x = followObj->x;
        z = followObj->z;
    } else if (gravitable) {
        if (!Physics()) return;
    } else if (f && f->vy != 0) {
        y += f->vy;
    }

    // An effect without a frame has nothing left to show or to time: it ends here.
    if (!f) {
        Delete();
        return;
    }
    dur += 1;
    if (dur <= f->duration) return;
    dur = 0;
    if (f->last) {
        // A falling effect stays on its last frame until it lands.
        if (!gravitable) Delete();
        return;
    }
    fi += 1;
    f = spt && fi >= 0 && fi < static_cast<int>(spt->frame.size())
            ? spt->frame[static_cast<std::size_t>(fi)].get()
            : nullptr;
    if (!f)
        Data::G::logOrTrace("Frame not defined [" + std::to_string(fi) + "] in spt " +
                            (spt ? spt->name : ""));
}

bool ObjE::Physics() {
    x += vx;
    z += vz;
    y += vy;
    o = rt::toInt32(o + vo);
    if (world) vy += world->gravity;
    if (y + (f ? f->footY : 0) >= landY) {
        Delete();
        return false;
    }
    return true;
}

void ObjE::Delete() {
    rp.reset();
    followObj = nullptr;
    if (!deleted && world) world->EffectEnded(*this);
    Obj::Delete();
    // Taken out by identity: the effect may be ended from outside the world tick's visit of it
    // (an order removing its old markers, the world taking an object out of play), and then the
    // entry at the index being visited is another object's.
    if (inObjZ) {
        if (world) {
            auto& list = world->objZ;
            const auto it = std::find(list.begin(), list.end(), this);
            if (it != list.end()) list.erase(it);
        }
        inObjZ = false;
    }
}

}  // namespace Game
