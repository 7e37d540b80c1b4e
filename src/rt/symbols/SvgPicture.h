#pragma once
// One piece of vector drawing: a small SVG document, parsed once by librsvg and drawn as often as
// needed. Its user space is the local space of the display object that shows it (1 unit = 1 pixel,
// origin at the registration point); nothing is clipped. Its texts use the shipped fonts (see
// FontLibrary). Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "rt/geom/Rectangle.h"
#include "rt/image/CairoHandles.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

class SvgPicture {
  public:
    // Parses svg (a whole document). baseDir resolves relative image references (empty: none).
    // Returns null and sets *error when librsvg refuses the document.
    static std::shared_ptr<SvgPicture> fromText(const std::string& svg, const std::string& baseDir,
                                                std::string* error = nullptr);
    // Parses svg once for several pictures, each the group of the document with one of ids,
    // drawn and measured alone as if it were the whole document. Returns no pictures and sets
    // *error when librsvg refuses the document.
    static std::vector<std::shared_ptr<SvgPicture>> layersFromText(const std::string& svg,
                                                                   const std::string& baseDir,
                                                                   const std::vector<std::string>& ids,
                                                                   std::string* error = nullptr);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // The area the drawing covers (strokes included); empty for a picture that draws nothing.
    const Rectangle& bounds() const { return bounds_; }
    bool empty() const { return bounds_.isEmpty(); }
    // Draws in the current user space of cr, at full opacity.
    void render(cairo_t* cr) const;

  private:
    SvgPicture() = default;
    static std::shared_ptr<GObjectPtr<RsvgHandle>> load(const std::string& svg, const std::string& baseDir,
                                                        std::string* error);
    void measure();
    std::shared_ptr<GObjectPtr<RsvgHandle>> handle_;  // shared by the pictures of one document
    std::string layer_;                               // "#id" of the group drawn; empty: the whole document
    Rectangle bounds_;
};

}  // namespace rt
