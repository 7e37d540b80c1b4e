/*
 * Attaches a small record to a cairo surface on the first question about its stamp or, for a
 * transparent bitmap, its opacity. A change only replaces the stamp; the remembered opacity then
 * no longer matches it and is worked out again when next asked for.
 */
#include "rt/display/PictureStamp.h"

#include "rt/display/BitmapData.h"
#include "rt/display/SceneSignature.h"

namespace rt {

namespace {

struct Record {
    std::uint64_t stamp = 0;
    std::uint64_t opaqueChecked = 0;  // the stamp opaque was found for
    bool opaque = false;
};

// Cairo tells user data apart by the address of the key, not its contents.
const cairo_user_data_key_t kRecordKey{};

Record* record(cairo_surface_t* surface, bool make) {
    auto* r = static_cast<Record*>(cairo_surface_get_user_data(surface, &kRecordKey));
    if (r || !make) return r;
    r = new Record;
    r->stamp = SceneSignature::nextStamp();
    // Cairo frees the record with the surface; when attaching fails it has not taken the record,
    // so it is deleted here.
    if (cairo_surface_set_user_data(surface, &kRecordKey, r, [](void* p) {
            delete static_cast<Record*>(p);
        }) != CAIRO_STATUS_SUCCESS) {
        delete r;
        return nullptr;
    }
    return r;
}

}  // namespace

void noteChange(cairo_surface_t* surface) {
    // A surface never asked about has no stamp yet: its first ask gives a new one anyway.
    if (!surface) return;
    if (Record* r = record(surface, false)) r->stamp = SceneSignature::nextStamp();
}

std::uint64_t pictureStamp(const BitmapData& bitmap) {
    cairo_surface_t* s = bitmap.surface();
    if (!s) return 0;
    Record* r = record(s, true);
    // Without a record (out of memory) every ask is a change.
    return r ? r->stamp : SceneSignature::nextStamp();
}

bool pictureOpaque(const BitmapData& bitmap) {
    cairo_surface_t* s = bitmap.surface();
    if (!s) return false;
    if (!bitmap.transparent()) return true;
    Record* r = record(s, true);
    if (r && r->opaqueChecked == r->stamp) return r->opaque;
    const std::uint32_t* px = bitmap.pixels();
    const int w = bitmap.width(), h = bitmap.height();
    const int stride = bitmap.stride() / 4;
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
        const std::uint32_t* row = px + static_cast<std::ptrdiff_t>(y) * stride;
        // The AND keeps a full alpha byte only if every pixel of the row has one: FF and 80 give
        // 80.
        std::uint32_t all = 0xFF000000u;
        for (int x = 0; x < w; ++x) all &= row[x];
        opaque = all == 0xFF000000u;
    }
    if (r) {
        r->opaqueChecked = r->stamp;
        r->opaque = opaque;
    }
    return opaque;
}

}  // namespace rt
