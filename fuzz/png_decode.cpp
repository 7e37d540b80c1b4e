// libFuzzer target for the PNG reader. The game reads the pictures our tools write in one pass of its
// own and leaves every other PNG to cairo's reader; the two must agree. Every failure must be an
// rt::DisplayError, and a picture the game's reader takes must come out of cairo's reader with the
// same size and the same pixels; anything else (crash, sanitizer report, other exception, other
// pixels) is a finding.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayError.h"
#include "rt/display/Png.h"

namespace {

std::shared_ptr<rt::BitmapData> read(const std::uint8_t* data, std::size_t size, bool throughCairo) {
    try {
        return throughCairo ? rt::Png::decodeThroughCairo(data, size) : rt::Png::decode(data, size);
    } catch (const rt::DisplayError&) {
        return nullptr;
    }
}

bool samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    cairo_surface_t* sa = a.surface();
    cairo_surface_t* sb = b.surface();
    cairo_surface_flush(sa);
    cairo_surface_flush(sb);
    const unsigned char* pa = cairo_image_surface_get_data(sa);
    const unsigned char* pb = cairo_image_surface_get_data(sb);
    const int strideA = cairo_image_surface_get_stride(sa), strideB = cairo_image_surface_get_stride(sb);
    const std::size_t rowBytes = std::size_t(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(pa + std::size_t(y) * strideA, pb + std::size_t(y) * strideB, rowBytes) != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ours = read(data, size, false);
    const auto cairos = read(data, size, true);
    // Both fail alike, or both give the same picture.
    if (!ours != !cairos) std::abort();
    if (ours && !samePixels(*ours, *cairos)) std::abort();
    return 0;
}
