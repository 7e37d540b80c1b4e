#pragma once
// What a Loader reports about its load: the events "init", "complete" and "ioError" are sent here
// (event.target is this LoaderInfo; loader() leads back to the Loader and its name).
#include <cstddef>
#include <memory>

#include "rt/system/Event.h"

namespace rt {

class DisplayObject;
class Loader;

class LoaderInfo : public EventDispatcher {
  public:
    static constexpr const char* INIT = "init";

    explicit LoaderInfo(Loader& loader) : loader_(&loader) {}

    Loader* loader() const { return loader_; }
    // The loaded picture's size in pixels (0 until the load completes).
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesLoaded() const { return bytesLoaded_; }
    std::size_t bytesTotal() const { return bytesTotal_; }

  private:
    friend class Loader;
    Loader* loader_;
    int width_ = 0;
    int height_ = 0;
    std::size_t bytesLoaded_ = 0;
    std::size_t bytesTotal_ = 0;
};

}  // namespace rt
