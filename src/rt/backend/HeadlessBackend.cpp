#include "rt/backend/HeadlessBackend.h"

#include "rt/backend/FramePacing.h"
#include "rt/display/BitmapData.h"
#include "rt/system/Clock.h"

namespace rt {

void HeadlessBackend::startClock() {
    Clock::setVirtual(true);
}

void HeadlessBackend::waitForFrame(double frameRate) {
    Clock::advance(FramePacing::frameMs(frameRate));
}

void HeadlessBackend::present(const BitmapData& frame, const Rectangle& changed) {
    const Rectangle part = changed.intersection(frame.rect());
    if (part.isEmpty()) return;
    ++presented_.frames;
    presented_.pixels += static_cast<std::int64_t>(part.width) * static_cast<std::int64_t>(part.height);
    presented_.last = part;
}

}  // namespace rt
