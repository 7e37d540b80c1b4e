#include "rt/symbols/SvgPicture.h"

#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "rt/image/CairoHandles.h"
#include "rt/system/Log.h"
#include "rt/text/FontLibrary.h"

namespace rt {

namespace {

// The fragments are written with a 1 x 1 view box and a 1 x 1 viewport, so user units are pixels.
const RsvgRectangle kUnitViewport{0, 0, 1, 1};

// The drawing without its texts. Without any font librsvg's extents of a text carry no metrics (any
// number, up to millions of pixels), which would make the drawing's bounds and every picture made of
// it that large; a text that cannot be measured takes no room and shows nothing, as in a text field.
// The drawing as it is when it is not XML that can be written back.
std::string withoutTexts(const std::string& svg) {
    pugi::xml_document doc;
    if (!doc.load_buffer(svg.data(), svg.size(), pugi::parse_full)) return svg;
    std::vector<pugi::xml_node> texts;
    for (const pugi::xpath_node& found : doc.select_nodes("//*[local-name()='text']"))
        texts.push_back(found.node());
    if (texts.empty()) return svg;
    for (pugi::xml_node& text : texts) text.parent().remove_child(text);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

std::shared_ptr<GObjectPtr<RsvgHandle>> SvgPicture::load(const std::string& svg, const std::string& baseDir,
                                                         std::string* error) {
    FontLibrary::init();  // texts in the drawing take their fonts from the shipped set
    const std::string drawn = FontLibrary::anyFont() ? std::string() : withoutTexts(svg);
    const std::string& source = FontLibrary::anyFont() ? svg : drawn;
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(source.data(), static_cast<gssize>(source.size()), nullptr));
    GObjectPtr<GFile> base(baseDir.empty() ? nullptr : g_file_new_for_path((baseDir + "/_").c_str()));
    GError* err = nullptr;
    GObjectPtr<RsvgHandle> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &err));
    GErrorPtr loadError(err);
    stream.reset();  // the handle has read the whole document
    base.reset();
    if (!handle) {
        if (error) *error = loadError ? loadError->message : "unreadable SVG";
        return nullptr;
    }
    return std::make_shared<GObjectPtr<RsvgHandle>>(std::move(handle));
}

void SvgPicture::measure() {
    RsvgRectangle ink{}, logical{};
    GError* err = nullptr;
    bool measured = rsvg_handle_get_geometry_for_layer(
        handle_->get(), layer_.empty() ? nullptr : layer_.c_str(), &kUnitViewport, &ink, &logical, &err);
    GErrorPtr geometryError(err);
    if (measured && ink.width > 0 && ink.height > 0) bounds_ = Rectangle(ink.x, ink.y, ink.width, ink.height);
}

std::shared_ptr<SvgPicture> SvgPicture::fromText(const std::string& svg, const std::string& baseDir,
                                                 std::string* error) {
    auto handle = load(svg, baseDir, error);
    if (!handle) return nullptr;
    std::shared_ptr<SvgPicture> p(new SvgPicture());
    p->handle_ = std::move(handle);
    p->measure();
    return p;
}

std::vector<std::shared_ptr<SvgPicture>> SvgPicture::layersFromText(const std::string& svg,
                                                                    const std::string& baseDir,
                                                                    const std::vector<std::string>& ids,
                                                                    std::string* error) {
    std::vector<std::shared_ptr<SvgPicture>> pictures;
    auto handle = load(svg, baseDir, error);
    if (!handle) return pictures;
    for (const std::string& id : ids) {
        std::shared_ptr<SvgPicture> p(new SvgPicture());
        p->handle_ = handle;
        p->layer_ = "#" + id;
        p->measure();
        pictures.push_back(std::move(p));
    }
    return pictures;
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::render(cairo_t* cr) const {
    if (empty()) return;
    GError* err = nullptr;
    bool drawn = layer_.empty()
                     ? rsvg_handle_render_document(handle_->get(), cr, &kUnitViewport, &err)
                     : rsvg_handle_render_layer(handle_->get(), cr, layer_.c_str(), &kUnitViewport, &err);
    GErrorPtr owned(err);
    if (!drawn)
        trace(std::string("SvgPicture: drawing failed: ") + (owned ? owned->message : "unknown error"));
}

}  // namespace rt
