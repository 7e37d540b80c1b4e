#include "rt/backend/HeadlessBackend.h"

#include "rt/backend/FramePacing.h"
#include "rt/system/Clock.h"

namespace rt {

void HeadlessBackend::startClock() {
    Clock::setVirtual(true);
}

void HeadlessBackend::waitForFrame(double frameRate) {
    Clock::advance(FramePacing::frameMs(frameRate));
}

}  // namespace rt
