#pragma once
// A group that moves a set of layers and obstacle outlines together.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg_layer.h"

namespace Data {

struct Bg_layerGroup {
    static constexpr const char* kAlias = "Data.Bg_layerGroup";

    explicit Bg_layerGroup(std::string id = "") : id(std::move(id)) {}

    std::string id;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<std::shared_ptr<Bg_layer>> layer;  // run-time: rebuilt by Bg::ReallocateLayersToGroup

    template <class V>
    void visit(V& v) {
        v("id", id);
        v("x", x);
        v("y", y);
        v("w", w);
        v("h", h);
        v("layer", layer);
    }
};

}  // namespace Data
