#pragma once
// Base of the pixel filters. A filter works on a premultiplied ARGB32 image in place; the image has
// already been enlarged by margins() on each side, so glows and blurs can spread into it.
#include <cstdint>
#include <memory>

namespace rt {

class SceneSignature;

struct FilterMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class BitmapFilter {
  public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // How far the output may reach beyond the input on each side, in pixels.
    virtual FilterMargins margins() const { return {}; }
    // Adds every setting that changes the filtered pixels (the settings are public and may change).
    virtual void addTo(SceneSignature& sig) const = 0;
    // pixels: width x height premultiplied ARGB32, stride in bytes.
    virtual void apply(std::uint32_t* pixels, int width, int height, int stride) const = 0;
};

}  // namespace rt
