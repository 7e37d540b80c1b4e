#pragma once
// Reads the SVG files of vector art symbols (the format is described in content/art/README.md):
//   - the root <svg>'s origin is the registration point; 1 user unit is 1 pixel; its width, height and
//     viewBox only matter to editors;
//   - every top-level <g> is one frame, in document order; its data-label (or inkscape:label)
//     attribute is the frame label; a document without top-level <g> is a single frame;
//   - definitions (<defs>, <style>, gradients, patterns, clip paths, masks, filters, markers, symbols)
//     at top level are shared by all frames; other top-level drawing outside a <g> is ignored;
//   - inside a frame, a <g> with an id is a named child clip: its transform (with those of the groups
//     around it) places the child's origin, its content is drawn in the child's own space, and it may
//     hold named children of its own; with a data-frames attribute, each group directly inside it is
//     one frame of the child (labelled by its data-label).
#include <memory>
#include <stdexcept>
#include <string>

#include "rt/symbols/SymbolDef.h"

namespace rt {

class SvgSymbolReader {
  public:
    // Thrown for a file that cannot be read or is not an SVG document.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    static std::shared_ptr<const SymbolDef> readFile(const std::string& path);
    // baseDir resolves relative image references inside the document.
    static std::shared_ptr<const SymbolDef> parse(const std::string& svgText,
                                                  const std::string& baseDir = "");
};

}  // namespace rt
