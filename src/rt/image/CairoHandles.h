#pragma once
// Owners of the C library handles the runtime draws with (cairo, pango, GLib objects). Each handle is
// released exactly once by its owner, also when an exception leaves the scope between creating the
// handle and the end of its use.
#include <cairo.h>

#include <memory>

typedef struct _GError GError;
typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoFontDescription PangoFontDescription;

namespace rt {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
struct CairoFontOptionsRelease {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
// Drops one reference of anything derived from GObject (layouts, contexts, SVG handles, streams).
struct GObjectRelease {
    void operator()(void* object) const;
};
struct GErrorRelease {
    void operator()(GError* error) const;
};
struct PangoAttrListRelease {
    void operator()(PangoAttrList* list) const;
};
struct PangoFontDescriptionRelease {
    void operator()(PangoFontDescription* desc) const;
};

using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoPtr = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;
using CairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoFontOptionsRelease>;
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;
using GErrorPtr = std::unique_ptr<GError, GErrorRelease>;
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoAttrListRelease>;
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionRelease>;

}  // namespace rt
