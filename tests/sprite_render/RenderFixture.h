#pragma once
// Small sprites built in code for the rendering tests: limb pictures drawn into bitmaps, limbs bound
// to slots, and the loader tables set so that every picture counts as decoded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Limb.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"

namespace render_test {

using namespace Data;

inline void resetRenderState() {
    Global::bitmapData.clear();
    Global::bmp_need_halved.clear();
    Global::startLoadTime.clear();
    Global::reloadTrial.clear();
    Spt::globalSpt = nullptr;
    Spt::itemSpt = nullptr;
    G::pic_r = 1;
    G::ren_r = 1;
    G::bm.clear();
    G::bm_i = 0;
    Spt::InitStaticData();
}

inline std::shared_ptr<rt::BitmapData> solid(int w, int h, std::uint32_t argb) {
    return std::make_shared<rt::BitmapData>(w, h, true, argb);
}

// A limb picture whose top-left pixel lies at joint-space (0, 0), with the given joints; it counts
// as an embedded picture decoded under its file name.
inline std::shared_ptr<LimbPic> picture(const std::string& file, std::shared_ptr<rt::BitmapData> bmp,
                                        std::vector<JointPt> joints, bool decoded = true) {
    auto pic = std::make_shared<LimbPic>(file);
    pic->embeded = true;
    pic->j = std::move(joints);
    if (decoded) Global::bitmapData[file] = bmp;
    return pic;
}

inline std::shared_ptr<Limb> limbOf(std::vector<std::shared_ptr<LimbPic>> pics) {
    auto limb = std::make_shared<Limb>();
    limb->limbPic = std::move(pics);
    return limb;
}

inline std::shared_ptr<SpriteLimb> slotOf(std::shared_ptr<Limb> limb) {
    auto sl = std::make_shared<SpriteLimb>();
    sl->limb = std::move(limb);
    return sl;
}

// A one-slot sprite (effect or item) whose frame 0 shows picture 0 of its limb.
inline std::shared_ptr<Spt> oneSlotSprite(std::shared_ptr<LimbPic> pic, std::int32_t type = Spt::EFFECT) {
    auto spt = std::make_shared<Spt>();
    spt->type = type;
    spt->id = "fx";
    spt->name = "fx";
    spt->spriteLimb.push_back(slotOf(limbOf({std::move(pic)})));
    auto f = std::make_shared<Frame>(1);
    f->index = 0;
    f->upLimbs = {0};
    spt->frame.push_back(f);
    return spt;
}

// A human with chest (root), head and hips bound; the head picture is asymmetric so that mirroring
// shows. Frame 0 is drawn whole, frame 1 split into upper and lower halves.
std::shared_ptr<Spt> smallHuman();

}  // namespace render_test
