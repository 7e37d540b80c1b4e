/*
 * Compares rendered pictures with stored PNG fixtures and makes small pictures for tests to draw.
 * matches either rewrites the fixture or reads it, checks the size and then counts the pixels
 * whose channels are too far apart, writing the actual picture out on failure. It shares its
 * per-pixel measure, channelDiff, with differentPixels, which compares two pictures in memory.
 */
#include "support/Golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "rt/display/DisplayError.h"
#include "rt/display/Png.h"

namespace golden {

namespace fs = std::filesystem;

namespace {

// Gives the largest difference among the four 8-bit channels, alpha included: 0xFF102030 against
// 0xFF142028 differs by 0, 4, 0 and 8, so the result is 8. The casts to int matter, since an
// unsigned subtraction would wrap round when a is the smaller.
int channelDiff(std::uint32_t a, std::uint32_t e) {
    int diff = 0;
    for (int s = 0; s < 32; s += 8)
        diff = std::max(diff, std::abs(int((a >> s) & 0xFF) - int((e >> s) & 0xFF)));
    return diff;
}

}  // namespace

::testing::AssertionResult matches(const rt::BitmapData& actual, const std::string& folder,
                                   const std::string& name, int tolerance, double allowedFraction) {
    const fs::path fixture = fs::path(TOLLVANE_FIXTURES_DIR) / folder / (name + ".png");
    const char* update = std::getenv("TOLLVANE_UPDATE_GOLDEN");
    // Only the exact value "1" switches to updating. This comes before the fixture is read, so
    // that a fixture which does not exist yet can be created.
    if (update && std::string(update) == "1") {
        fs::create_directories(fixture.parent_path());
        if (!rt::Png::writeFile(actual, fixture.string()))
            return ::testing::AssertionFailure() << "cannot write " << fixture;
        return ::testing::AssertionSuccess();
    }
    auto writeActual = [&] {
        const fs::path dir = fs::path(TOLLVANE_BINARY_DIR) / "golden-actual" / folder;
        fs::create_directories(dir);
        const fs::path p = dir / (name + ".png");
        rt::Png::writeFile(actual, p.string());
        return p.string();
    };
    std::shared_ptr<rt::BitmapData> expected;
    // A DisplayError from reading becomes a failed assertion that names the fixture and the actual
    // picture, instead of an exception that ends the test.
    try {
        expected = rt::Png::readFile(fixture.string());
    } catch (const rt::DisplayError& e) {
        return ::testing::AssertionFailure()
               << "no fixture " << fixture << " (" << e.what() << "); actual written to " << writeActual();
    }
    // Sizes must agree before the loop below, which uses the same coordinates in both pictures.
    if (!expected || expected->width() != actual.width() || expected->height() != actual.height())
        return ::testing::AssertionFailure()
               << name << ": size " << actual.width() << "x" << actual.height()
               << " differs from the fixture's; actual written to " << writeActual();
    long bad = 0;
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const int diff = channelDiff(actual.getPixel32(x, y), expected->getPixel32(x, y));
            // A difference equal to the tolerance still passes. The worst pixel is tracked
            // separately for the message; among equals the first in row order is kept.
            if (diff > tolerance) ++bad;
            if (diff > worst) worst = diff, wx = x, wy = y;
        }
    // The cast rounds down: with the default fraction a 24 x 24 picture may have 1 bad pixel
    // (1.152), and a 20 x 20 one none (0.8).
    const long allowed = static_cast<long>(allowedFraction * actual.width() * actual.height());
    if (bad > allowed) {
        std::ostringstream msg;
        msg << folder << "/" << name << ": " << bad << " pixels differ by more than " << tolerance
            << " (allowed " << allowed << "; worst " << worst << " at " << wx << "," << wy << ": actual 0x"
            << std::hex << actual.getPixel32(wx, wy) << " expected 0x" << expected->getPixel32(wx, wy)
            << std::dec << "); actual written to " << writeActual();
        return ::testing::AssertionFailure() << msg.str();
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<rt::BitmapData> marker(int size) {
    auto bd = std::make_shared<rt::BitmapData>(size, size, true, 0);
    // The letter is laid out on a grid of 24 units, so a size of 48 doubles every measure; sizes
    // that are not multiples of 24 put edges at fractions of a pixel.
    double u = size / 24.0;
    bd->fillRect({2 * u, 2 * u, 4 * u, 20 * u}, 0xFFE02020);  // stem
    bd->fillRect({6 * u, 2 * u, 14 * u, 4 * u}, 0xFF20C020);  // top bar
    bd->fillRect({6 * u, 10 * u, 8 * u, 4 * u}, 0xFF2040E0);  // middle bar
    return bd;
}

std::shared_ptr<rt::BitmapData> checker(int cell, std::uint32_t a, std::uint32_t b) {
    // The whole picture starts in colour a; b then fills the top right and bottom left cells.
    auto bd = std::make_shared<rt::BitmapData>(cell * 2, cell * 2, true, a);
    bd->fillRect({double(cell), 0, double(cell), double(cell)}, b);
    bd->fillRect({0, double(cell), double(cell), double(cell)}, b);
    return bd;
}

int inkPixels(const rt::BitmapData& bd) {
    int n = 0;
    // Alpha is the top byte of the pixel, so faint edges up to and including 0x40 are not counted
    // as ink.
    for (int y = 0; y < bd.height(); ++y)
        for (int x = 0; x < bd.width(); ++x)
            if ((bd.getPixel32(x, y) >> 24) > 0x40) ++n;
    return n;
}

int differentPixels(const rt::BitmapData& a, const rt::BitmapData& b) {
    int n = 0;
    // Whatever lies outside the common size is ignored, so 0 does not prove that the pictures have
    // equal sizes.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (channelDiff(a.getPixel32(x, y), b.getPixel32(x, y)) > 0x40) ++n;
    return n;
}

}  // namespace golden
