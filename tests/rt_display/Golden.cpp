/*
 * Compares a drawn picture with a stored PNG and builds small pictures of known colours to draw
 * with. The comparison first looks at the environment, and either rewrites the fixture or reads
 * it, checks the size and counts the pixels that are too far off. Each failed comparison saves the
 * actual picture and names its path in the message. The outcome is returned as an assertion
 * result, so the calling test decides how to report it.
 */
#include "Golden.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "rt/display/DisplayError.h"
#include "rt/image/Png.h"

namespace golden {

namespace fs = std::filesystem;

::testing::AssertionResult matches(const rt::BitmapData& actual, const std::string& name, int tolerance,
                                   double allowedFraction) {
    fs::path fixture = fs::path(TOLLVANE_FIXTURES_DIR) / "display" / (name + ".png");
    fs::path outDir = fs::path(TOLLVANE_BINARY_DIR) / "golden-actual";
    const char* update = std::getenv("TOLLVANE_UPDATE_GOLDEN");
    // Only the exact value 1 switches to rewriting. That run succeeds without comparing anything.
    if (update && std::string(update) == "1") {
        fs::create_directories(fixture.parent_path());
        if (!rt::Png::writeFile(actual, fixture.string())) {
            return ::testing::AssertionFailure() << "cannot write " << fixture;
        }
        return ::testing::AssertionSuccess();
    }
    auto writeActual = [&]() {
        fs::create_directories(outDir);
        fs::path p = outDir / (name + ".png");
        rt::Png::writeFile(actual, p.string());
        return p.string();
    };
    std::shared_ptr<rt::BitmapData> expected;
    try {
        expected = rt::Png::readFile(fixture.string());
    } catch (const rt::DisplayError& e) {
        return ::testing::AssertionFailure()
               << "no fixture " << fixture << " (" << e.what() << "); actual written to " << writeActual();
    }
    // The loops below index both pictures with the actual size, so the sizes must agree first.
    if (expected->width() != actual.width() || expected->height() != actual.height()) {
        return ::testing::AssertionFailure() << name << ": size " << actual.width() << "x" << actual.height()
                                             << " differs from the fixture's " << expected->width() << "x"
                                             << expected->height() << "; actual written to " << writeActual();
    }
    long bad = 0;
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            std::uint32_t a = actual.getPixel32(x, y), e = expected->getPixel32(x, y);
            int diff = 0;
            for (int s = 0; s < 32; s += 8) {
                // Alpha is compared like the colours. The casts to int keep a difference such as
                // 0x10 - 0x20 negative instead of wrapping, and a pixel counts once however many
                // channels are off.
                diff = std::max(diff, std::abs(int((a >> s) & 0xFF) - int((e >> s) & 0xFF)));
            }
            if (diff > tolerance) ++bad;
            if (diff > worst) worst = diff, wx = x, wy = y;
        }
    }
    // The product is cut to a whole number: at 0.002 a 24 x 24 picture may have 1 bad pixel, an 8
    // x 8 one none.
    long allowed = static_cast<long>(allowedFraction * actual.width() * actual.height());
    if (bad > allowed) {
        std::ostringstream msg;
        msg << name << ": " << bad << " pixels differ by more than " << tolerance << " (worst " << worst
            << " at " << wx << "," << wy << ": actual 0x" << std::hex << actual.getPixel32(wx, wy)
            << " expected 0x" << expected->getPixel32(wx, wy) << std::dec << "); actual written to "
            << writeActual();
        return ::testing::AssertionFailure() << msg.str();
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<rt::BitmapData> marker(int size) {
    auto bd = std::make_shared<rt::BitmapData>(size, size, true, 0);
    // The figure is laid out on a 24 x 24 grid; at size 48 the unit is 2 and the stem is 8 x 40 at
    // (4, 4).
    double u = size / 24.0;
    bd->fillRect({2 * u, 2 * u, 4 * u, 20 * u}, 0xFFE02020);  // stem
    bd->fillRect({6 * u, 2 * u, 14 * u, 4 * u}, 0xFF20C020);  // top bar
    bd->fillRect({6 * u, 10 * u, 8 * u, 4 * u}, 0xFF2040E0);  // middle bar
    return bd;
}

std::shared_ptr<rt::BitmapData> checker(int cell, std::uint32_t a, std::uint32_t b) {
    auto bd = std::make_shared<rt::BitmapData>(cell * 2, cell * 2, true, a);
    bd->fillRect({double(cell), 0, double(cell), double(cell)}, b);
    bd->fillRect({0, double(cell), double(cell), double(cell)}, b);
    return bd;
}

}  // namespace golden
