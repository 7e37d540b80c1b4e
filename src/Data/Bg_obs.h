/*
 * Holds one generated obstacle: SetAttributes scales and shifts an outline, then passes each
 * vertex through AddPt, which derives the edge lines.
 */
#pragma once
// An obstacle generated from an outline, in world units (twice the stage units).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg_obsEdit.h"
#include "Data/Bg_obsPt.h"

namespace Data {

struct Bg_layerGroup;

struct Bg_obs {
    static constexpr const char* kAlias = "Data.Bg_obs";

    std::vector<std::shared_ptr<Bg_obsPt>> pt;
    std::int32_t x = 0;
    std::int32_t x2 = 0;
    std::int32_t y = 0;
    std::int32_t y2 = 0;
    bool stand = false;
    std::int32_t h = 9999;
    std::string id;

    template <class V>
    void visit(V& v) {
        v("pt", pt);
        v("x", x);
        v("x2", x2);
        v("y", y);
        v("y2", y2);
        v("stand", stand);
        v("h", h);
        v("id", id);
    }

    // Call in outline order: each edge runs from the previous vertex, so the first keeps its NaN
    // line.
    void AddPt(const std::shared_ptr<Bg_obsPt>& point);
    // Appends to pt without clearing it, so use a new object. Group x 100, dx 5 and bx1 10 give x
    // = 230.
    void SetAttributes(const Bg_obsEdit& edit, std::int32_t dx,
                       const std::vector<std::shared_ptr<Bg_layerGroup>>& groups);
};

}  // namespace Data
