/*
 * Describes one paint entry as plain values with defaults, which a visitor reads or fills by
 * reference through visit. Nothing here checks a value, so zero or negative counts and scales stay
 * as given.
 */
#pragma once
// One picture (or a grid of copies of it) painted into a workspace.
#include <cstdint>
#include <optional>
#include <string>

namespace Data {

struct Bg_workspacePic {
    static constexpr const char* kAlias = "Data.Bg_workspacePic";

    std::optional<std::string> name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t col_sx = 0;
    std::int32_t col_sy = 0;
    std::int32_t col = 1;
    std::int32_t coln = 0;
    std::int32_t row_sx = 0;
    std::int32_t row_sy = 0;
    std::int32_t row = 1;
    // An absent path and an empty one are distinct here, whereas the two pasteWS ids start as
    // empty strings and have no absent state.
    std::optional<std::string> bitmapPath;
    std::string pasteWS_bgId;
    std::string pasteWS_wsId;
    double scaleX = 1;
    double scaleY = 1;
    double o = 0;
    std::int32_t loop = 0;
    std::int32_t dur = 0;

    template <class V>
    void visit(V& v) {
        // A field added to the struct reaches no visitor until it also gets a line here.
        v("name", name);
        v("x", x);
        v("y", y);
        v("col_sx", col_sx);
        v("col_sy", col_sy);
        v("col", col);
        v("coln", coln);
        v("row_sx", row_sx);
        v("row_sy", row_sy);
        v("row", row);
        v("bitmapPath", bitmapPath);
        v("pasteWS_bgId", pasteWS_bgId);
        v("pasteWS_wsId", pasteWS_wsId);
        v("scaleX", scaleX);
        v("scaleY", scaleY);
        v("o", o);
        v("loop", loop);
        v("dur", dur);
    }
};

}  // namespace Data
