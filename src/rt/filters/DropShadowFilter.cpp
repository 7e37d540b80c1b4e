#include "rt/filters/DropShadowFilter.h"

namespace rt {

FilterMargins DropShadowFilter::margins() const {
    return {};
}
void DropShadowFilter::apply(std::uint32_t*, int, int, int) const {}

}  // namespace rt
