#include "rt/filters/GlowFilter.h"

namespace rt {

FilterMargins GlowFilter::margins() const {
    return {};
}
void GlowFilter::apply(std::uint32_t*, int, int, int) const {}

}  // namespace rt
