#pragma once
// One placed, scrolling layer of a stage (a captured picture or an item sprite).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Data/Bg_workspaceCap.h"
#include "rt/value/Value.h"

namespace Game {
class ObjI;
}

namespace Data {

struct Bg_layer {
    static constexpr const char* kAlias = "Data.Bg_layer";

    std::optional<std::string> id;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t z = 0;
    double ss = 1;
    double ssy = 0;
    bool isItem = false;
    bool manual = false;
    Game::ObjI* itemObj = nullptr;  // run-time: the item object drawing an item layer (world-owned)
    std::int32_t xDiv = 0;
    std::int32_t yDiv = 0;
    std::int32_t yCenter = 0;
    std::int32_t xEnd = 0;
    std::int32_t xOffset = 0;
    std::int32_t xRepeatNo = 0;
    std::shared_ptr<Bg_workspaceCap> cap;  // run-time: the capture assigned to the layer
    std::string groupId = "0";

    template <class V>
    void visit(V& v) {
        v("id", id);
        v("x", x);
        v("y", y);
        v("w", w);
        v("h", h);
        v("z", z);
        v("ss", ss);
        v("ssy", ssy);
        v("isItem", isItem);
        v("manual", manual);
        v.accessor("itemObj", [] { return rt::Value::null(); });
        v("xDiv", xDiv);
        v("yDiv", yDiv);
        v("yCenter", yCenter);
        v("xEnd", xEnd);
        v("xOffset", xOffset);
        v("xRepeatNo", xRepeatNo);
        v.accessor("cap", [] { return rt::Value::null(); });
        v("groupId", groupId);
    }
};

}  // namespace Data
