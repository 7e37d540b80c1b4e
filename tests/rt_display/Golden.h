#pragma once
// Golden-image checks for the display tests: a picture is compared with the PNG fixture
// tests/fixtures/display/<name>.png, channel by channel with a small tolerance. When it differs, the
// actual picture is written to <build>/golden-actual/<name>.png for a look. With the environment
// variable TOLLVANE_UPDATE_GOLDEN=1 the fixture is rewritten from the actual picture instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/display/BitmapData.h"

namespace golden {

// Fails the current test (with a message) when the picture does not match its fixture.
::testing::AssertionResult matches(const rt::BitmapData& actual, const std::string& name, int tolerance = 8,
                                   double allowedFraction = 0.002);

// A small asymmetric test picture: an "F" of red stem, green top bar and blue middle bar on
// transparency, so that mirroring and rotation are visible.
std::shared_ptr<rt::BitmapData> marker(int size = 24);

// A 2 x 2 checker of the given colours in cells of `cell` pixels.
std::shared_ptr<rt::BitmapData> checker(int cell, std::uint32_t a, std::uint32_t b);

}  // namespace golden
