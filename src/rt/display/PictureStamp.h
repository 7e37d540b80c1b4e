#pragma once
// Change stamps of bitmaps, kept with their pixels (on the cairo surface). A stamp is given on the
// first ask and replaced whenever BitmapData changes the pixels, so two equal stamps mean the same
// pixels; a stamp is never given twice. What a stamp was found to hold is remembered with it: whether
// every pixel is fully opaque (a picture stored with an alpha channel often is, and an opaque picture
// is copied instead of blended).
#include <cairo.h>

#include <cstdint>

namespace rt {

class BitmapData;

// The stamp of the pixels; 0 for a disposed bitmap.
std::uint64_t pictureStamp(const BitmapData& bitmap);
// Whether every pixel is fully opaque: always for an opaque bitmap; for a transparent one the pixels
// are looked at on the first ask after each change.
bool pictureOpaque(const BitmapData& bitmap);
// Called by BitmapData before it changes the pixels of surface.
void noteChange(cairo_surface_t* surface);

}  // namespace rt
