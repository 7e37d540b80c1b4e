#pragma once
// The pose of one limb slot in a frame, and the joints the pose computation placed.
#include <cstdint>
#include <memory>

#include "Data/JointPt.h"
#include "rt/geom/Matrix.h"
#include "rt/value/InlineList.h"

namespace Data {

struct LimbPose {
    static constexpr const char* kAlias = "Data.LimbPose";

    // The integers are declared together, so that no padding falls between members: a sprite file
    // makes tens of thousands of poses, each byte of them one the system clears. Files store the
    // members in visit() order, whatever the order here.
    std::int32_t limbPicIndex = 0;  // -1: no picture
    std::int32_t blurX = 0;
    std::int32_t blurY = 0;
    std::int32_t rotation = 0;
    std::int32_t dpx = 0;
    std::int32_t dpy = 0;
    double xScale = 1;
    double yScale = 1;
    // The placement as stored by files whose frame has no lmat; the sprite reader moves it there.
    std::shared_ptr<rt::Matrix> matrix;
    rt::InlineList<JointPt, 2> j;  // placed joints, limb-pose space (root at 500, 400)

    template <class V>
    void visit(V& v) {
        v("limbPicIndex", limbPicIndex);
        v("blurX", blurX);
        v("blurY", blurY);
        v("matrix", matrix);
        v("j", j);
        v("rotation", rotation);
        v("xScale", xScale);
        v("yScale", yScale);
        v("dpx", dpx);
        v("dpy", dpy);
    }

    static bool IsLowerBody(std::int32_t limb);
    // Copies picture index, rotation, scales, offsets and blur; not the matrix and not the joints.
    static void CopyLimbPose(LimbPose& to, const LimbPose& from);
};

}  // namespace Data
