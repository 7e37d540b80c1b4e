/*
 * Copies the authored part of a pose field by field, and tells lower-body slots by negating Limb's
 * own test, so the two cannot disagree.
 */
#include "Data/LimbPose.h"

#include "Data/Limb.h"

namespace Data {

bool LimbPose::IsLowerBody(std::int32_t limb) {
    return !Limb::LimbIsUpperBody(limb);
}

void LimbPose::CopyLimbPose(LimbPose& to, const LimbPose& from) {
    to.limbPicIndex = from.limbPicIndex;
    to.rotation = from.rotation;
    to.xScale = from.xScale;
    to.yScale = from.yScale;
    to.dpx = from.dpx;
    to.dpy = from.dpy;
    to.blurX = from.blurX;
    to.blurY = from.blurY;
}

}  // namespace Data
