// The tints the screens lay over pictures: seven colour matrices that scale the red, green, blue and
// alpha channels, and the one filter of each that every screen shares.
#include "app/shell/MainTimeline.h"
#include "rt/filters/ColorMatrixFilter.h"

namespace Tollvane_fla {

namespace {

// The 4 x 5 colour matrix, in row order, that multiplies each channel by its factor.
std::vector<double> diagonal(double r, double g, double b, double a) {
    return {r, 0, 0, 0, 0, 0, g, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, a, 0};
}

}  // namespace

void MainTimeline::SetUpTints() {
    darkMatrix = diagonal(0, 0, 0, 1);
    dim3Matrix = diagonal(0.4, 0.4, 0.4, 1);
    dimMatrix = diagonal(0.6, 0.6, 0.6, 1);
    redMatrix = diagonal(0.8, 0.3, 0.3, 1);
    redMatrix2 = diagonal(0.7, 0.5, 0.5, 1);
    transMatrix = diagonal(1, 1, 1, 0.6);
    enemyheroMatrix = diagonal(0.7, 0.6, 0.5, 0.7);
    darkColorMatrix = std::make_shared<rt::ColorMatrixFilter>(darkMatrix);
    dim3ColorMatrix = std::make_shared<rt::ColorMatrixFilter>(dim3Matrix);
    dimColorMatrix = std::make_shared<rt::ColorMatrixFilter>(dimMatrix);
    redColorMatrix = std::make_shared<rt::ColorMatrixFilter>(redMatrix);
    redColorMatrix2 = std::make_shared<rt::ColorMatrixFilter>(redMatrix2);
    transColorMatrix = std::make_shared<rt::ColorMatrixFilter>(transMatrix);
    enemyheroColorMatrix = std::make_shared<rt::ColorMatrixFilter>(enemyheroMatrix);
}

}  // namespace Tollvane_fla
