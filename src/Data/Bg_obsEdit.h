/*
 * Keeps an outline whose bounding box is measured again after each added point; Bg::GenObs turns
 * it into obstacles.
 */
#pragma once
// An obstacle outline as the stage file stores it (stage units); obstacles are generated from it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Bg_obsPt.h"

namespace Data {

struct Bg_obsEdit {
    static constexpr const char* kAlias = "Data.Bg_obsEdit";

    std::optional<std::string> id;
    std::int32_t xDiv = 0;
    std::int32_t xEnd = 0;
    // Unless forCamera is set, a positive count gives copies xDiv apart and a negative one none;
    // at 0, xDiv 300 from bx1 0 tiles three copies below a limit of 900.
    std::int32_t xRepeatNo = 0;
    std::vector<std::shared_ptr<Bg_obsPt>> pt;
    std::vector<std::shared_ptr<Bg_obsPt>> bPt;
    std::int32_t bx1 = 0;
    std::int32_t bx2 = 0;
    std::int32_t by1 = 0;
    std::int32_t by2 = 0;
    bool stand = false;
    std::int32_t h = 9999;
    std::string groupId = "0";
    bool forCamera = false;

    template <class V>
    void visit(V& v) {
        v("id", id);
        v("xDiv", xDiv);
        v("xEnd", xEnd);
        v("xRepeatNo", xRepeatNo);
        v("pt", pt);
        v("bPt", bPt);
        v("bx1", bx1);
        v("bx2", bx2);
        v("by1", by1);
        v("by2", by2);
        v("stand", stand);
        v("h", h);
        v("groupId", groupId);
        v("forCamera", forCamera);
    }

    void AddPt(const std::shared_ptr<Bg_obsPt>& point);
    void AddBPt(const std::shared_ptr<Bg_obsPt>& point);
    // Also renews the edge lines of pt; bPt only widens the box, and with no points every side is
    // -1.
    void MeasureBB();
};

}  // namespace Data
