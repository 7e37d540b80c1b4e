#pragma once
// A canvas in which a stage's pictures are composed before captures are cut out of it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Bg_workspaceCap.h"
#include "Data/Bg_workspacePic.h"
#include "rt/value/Value.h"

namespace rt {
class BitmapData;
}

namespace Data {

struct Bg_workspace {
    static constexpr const char* kAlias = "Data.Bg_workspace";

    std::optional<std::string> id;
    std::int32_t w = 2880;
    std::int32_t h = 800;
    std::int32_t all_sx = 0;
    bool fillBg = false;
    std::uint32_t bgColor = 0;
    std::vector<std::shared_ptr<Bg_workspacePic>> pic;
    std::vector<std::shared_ptr<Bg_workspaceCap>> cap;
    std::shared_ptr<rt::BitmapData> bm;  // run-time: the composed picture

    template <class V>
    void visit(V& v) {
        v("id", id);
        v("w", w);
        v("h", h);
        v("all_sx", all_sx);
        v("fillBg", fillBg);
        v("bgColor", bgColor);
        v("pic", pic);
        v("cap", cap);
        v.accessor("bm", [] { return rt::Value::null(); });
    }

    // Composes bm from the pictures (Bg_layers.cpp). Returns with bm null while a picture or a
    // paste source is not ready, or when the workspace has no size.
    void RegenBm();

    // Set while the workspace is being composed: a paste chain that leads back here stops.
    bool composing = false;
};

}  // namespace Data
