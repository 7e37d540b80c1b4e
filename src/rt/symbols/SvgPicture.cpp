#include "rt/symbols/SvgPicture.h"

#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include "rt/system/Log.h"

namespace rt {

namespace {

// The fragments are written with a 1 x 1 view box and a 1 x 1 viewport, so user units are pixels.
const RsvgRectangle kUnitViewport{0, 0, 1, 1};

}  // namespace

std::shared_ptr<SvgPicture> SvgPicture::fromText(const std::string& svg, const std::string& baseDir,
                                                 std::string* error) {
    GInputStream* stream =
        g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GFile* base = baseDir.empty() ? nullptr : g_file_new_for_path((baseDir + "/_").c_str());
    GError* err = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
    g_object_unref(stream);
    if (base) g_object_unref(base);
    if (!handle) {
        if (error) *error = err ? err->message : "unreadable SVG";
        if (err) g_error_free(err);
        return nullptr;
    }
    std::shared_ptr<SvgPicture> p(new SvgPicture());
    p->handle_ = handle;
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_layer(handle, nullptr, &kUnitViewport, &ink, &logical, &err)) {
        if (ink.width > 0 && ink.height > 0) p->bounds_ = Rectangle(ink.x, ink.y, ink.width, ink.height);
    } else if (err) {
        g_error_free(err);
    }
    return p;
}

SvgPicture::~SvgPicture() {
    if (handle_) g_object_unref(handle_);
}

void SvgPicture::render(cairo_t* cr) const {
    if (empty()) return;
    GError* err = nullptr;
    if (!rsvg_handle_render_document(handle_, cr, &kUnitViewport, &err)) {
        trace(std::string("SvgPicture: drawing failed: ") + (err ? err->message : "unknown error"));
        if (err) g_error_free(err);
    }
}

}  // namespace rt
