#include "rt/display/Graphics.h"

namespace rt {

void Graphics::clear() {
    ops_.clear();
}
void Graphics::lineStyle(double, std::uint32_t, double, bool, std::string_view, std::string_view,
                         std::string_view, double) {}
void Graphics::beginFill(std::uint32_t, double) {}
void Graphics::beginGradientFill(GradientType, std::vector<std::uint32_t>, std::vector<double>,
                                 std::vector<double>, const Matrix&, SpreadMethod, InterpolationMethod,
                                 double) {}
void Graphics::endFill() {}
void Graphics::moveTo(double, double) {}
void Graphics::lineTo(double, double) {}
void Graphics::curveTo(double, double, double, double) {}
void Graphics::drawRect(double, double, double, double) {}
void Graphics::drawRoundRect(double, double, double, double, double, double) {}
void Graphics::drawCircle(double, double, double) {}
void Graphics::drawEllipse(double, double, double, double) {}
Rectangle Graphics::bounds() const {
    return {};
}
bool Graphics::hitTest(double, double) const {
    return false;
}
void Graphics::render(cairo_t*, double, bool) const {}

}  // namespace rt
