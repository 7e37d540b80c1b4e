#include "rt/filters/BlurFilter.h"

namespace rt {

FilterMargins BlurFilter::margins() const {
    return {};
}
void BlurFilter::apply(std::uint32_t*, int, int, int) const {}

}  // namespace rt
