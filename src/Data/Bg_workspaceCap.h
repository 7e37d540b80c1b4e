/*
 * Holds one capture record as plain fields with defaults and passes them to a visitor one by one,
 * each under a text name. The visitor receives references to most fields, so it can read the
 * record or fill it; the two pictures are the exception.
 */
#pragma once
// A rectangle of a workspace that becomes a layer's picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "rt/value/Value.h"

namespace rt {
// The forward declaration is enough because shared_ptr may point to an incomplete type; code that
// creates or uses the picture needs the full class.
class BitmapData;
}

namespace Data {

struct Bg_workspaceCap {
    static constexpr const char* kAlias = "Data.Bg_workspaceCap";

    std::optional<std::string> layerId;
    bool initLayerAttributes = true;
    std::int32_t layerX = 0;
    std::int32_t layerY = 0;
    std::int32_t layerXDiv = 0;
    std::int32_t layerYDiv = 0;
    std::int32_t layerYCenter = 0;
    std::int32_t layerXOffset = 0;
    std::int32_t layerXEnd = 0;
    std::int32_t layerXRepeatNo = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    double ss = 1;
    double ssy = 0;
    std::shared_ptr<rt::BitmapData> bitmap;   // run-time: the captured picture
    std::shared_ptr<rt::BitmapData> bitmapH;  // run-time: dropped together with bitmap
    bool trans = false;

    template <class V>
    void visit(V& v) {
        // The text is independent of the member's name: renaming the member alone leaves what the
        // visitor sees unchanged.
        v("layerId", layerId);
        v("initLayerAttributes", initLayerAttributes);
        v("layerX", layerX);
        v("layerY", layerY);
        v("layerXDiv", layerXDiv);
        v("layerYDiv", layerYDiv);
        v("layerYCenter", layerYCenter);
        v("layerXOffset", layerXOffset);
        v("layerXEnd", layerXEnd);
        v("layerXRepeatNo", layerXRepeatNo);
        v("x", x);
        v("y", y);
        v("sx", sx);
        v("sy", sy);
        v("ss", ss);
        v("ssy", ssy);
        // Both picture names yield null instead of the pointers, so a visitor meets the names but
        // gets no run-time picture.
        v.accessor("bitmap", [] { return rt::Value::null(); });
        v.accessor("bitmapH", [] { return rt::Value::null(); });
        v("trans", trans);
    }
};

}  // namespace Data
