#pragma once
// Golden-image checks for the text and symbol tests: a picture is compared with the PNG fixture
// tests/fixtures/<folder>/<name>.png channel by channel with a small tolerance, so that small
// differences in font rasterising between library versions pass. A mismatch writes the actual picture
// to <build>/golden-actual/<folder>/<name>.png; TOLLVANE_UPDATE_GOLDEN=1 rewrites the fixture instead.
#include <gtest/gtest.h>

#include <string>

#include "rt/display/BitmapData.h"

namespace textgolden {

::testing::AssertionResult matches(const rt::BitmapData& actual, const std::string& folder,
                                   const std::string& name, int tolerance = 24,
                                   double allowedFraction = 0.01);

// Number of pixels whose alpha is above 0x40.
int inkPixels(const rt::BitmapData& bd);
// Number of pixels that differ by more than 0x40 in some channel (sizes must match).
int differentPixels(const rt::BitmapData& a, const rt::BitmapData& b);

}  // namespace textgolden
