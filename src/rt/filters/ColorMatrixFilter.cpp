#include "rt/filters/ColorMatrixFilter.h"

namespace rt {

ColorMatrixFilter::ColorMatrixFilter() : matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}
ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) : ColorMatrixFilter() {
    for (std::size_t i = 0; i < m.size() && i < matrix.size(); ++i) matrix[i] = m[i];
}
std::shared_ptr<BitmapFilter> ColorMatrixFilter::clone() const {
    return std::make_shared<ColorMatrixFilter>(*this);
}
void ColorMatrixFilter::apply(std::uint32_t*, int, int, int) const {}

}  // namespace rt
