#pragma once
// Golden-image checks: a picture is compared with the PNG fixture tests/fixtures/<folder>/<name>.png
// channel by channel with a tolerance, so that small differences in rasterising between library
// versions pass. A mismatch writes the actual picture to <build>/golden-actual/<folder>/<name>.png
// for a look; with TOLLVANE_UPDATE_GOLDEN=1 the fixture is rewritten from the actual picture instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "rt/display/BitmapData.h"

namespace golden {

::testing::AssertionResult matches(const rt::BitmapData& actual, const std::string& folder,
                                   const std::string& name, int tolerance = 8,
                                   double allowedFraction = 0.002);

// A small asymmetric test picture: an "F" of red stem, green top bar and blue middle bar on
// transparency, so that mirroring and rotation are visible.
std::shared_ptr<rt::BitmapData> marker(int size = 24);

// A 2 x 2 checker of the given colours in cells of `cell` pixels.
std::shared_ptr<rt::BitmapData> checker(int cell, std::uint32_t a, std::uint32_t b);

// Number of pixels whose alpha is above 0x40.
int inkPixels(const rt::BitmapData& bd);
// Number of pixels that differ by more than 0x40 in some channel, over the common size.
int differentPixels(const rt::BitmapData& a, const rt::BitmapData& b);

}  // namespace golden
