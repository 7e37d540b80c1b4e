#pragma once
// One cached frame picture and the position of the frame's root point in it (at the render scale).
#include <cstdint>
#include <memory>

#include "rt/value/Value.h"

namespace rt {
class BitmapData;
}

namespace Data {

struct RenderedPic {
    static constexpr const char* kAlias = "Data.RenderedPic";

    std::shared_ptr<rt::BitmapData> bitmap;
    std::int32_t rootX = 0;
    std::int32_t rootY = 0;

    template <class V>
    void visit(V& v) {
        v.accessor("bitmap", [] { return rt::Value::null(); });  // pictures are never stored
        v("rootX", rootX);
        v("rootY", rootY);
    }
};

}  // namespace Data
