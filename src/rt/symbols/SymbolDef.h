#pragma once
// A parsed vector symbol: its frames, and on each frame its drawing and its named child clips in
// drawing order. Built once per symbol by SvgSymbolReader and shared (read-only) by every instance.
#include <memory>
#include <string>
#include <vector>

#include "rt/geom/Matrix.h"
#include "rt/symbols/SvgPicture.h"

namespace rt {

struct SymbolDef {
    // A named child clip: where it sits in its parent and what it holds (a one-frame symbol).
    struct Child {
        std::string name;
        Matrix placement;  // child's space to the parent's space
        std::shared_ptr<const SymbolDef> content;
        std::string key;  // identifies the authored child (same key: same child)
    };
    // One step of a frame's drawing order: a piece of drawing or a child clip.
    struct Item {
        std::shared_ptr<SvgPicture> picture;  // set for drawing
        std::shared_ptr<const Child> child;   // set for a child clip
    };
    struct Frame {
        std::string label;  // empty when the frame has none
        std::vector<Item> items;
    };

    std::vector<Frame> frames;  // at least one
};

}  // namespace rt
