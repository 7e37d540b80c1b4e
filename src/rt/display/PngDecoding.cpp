/*
 * Runs Png::decode as a pool job that shares the result block with this object, so the block lasts
 * as long as either needs it.
 */
#include "rt/display/PngDecoding.h"

#include <exception>

#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace rt {

PngDecoding::PngDecoding(std::shared_ptr<const void> owner, const std::uint8_t* data, std::size_t size) {
    job_ = WorkerPool::submit([owner = std::move(owner), data, size, out = result_] {
        try {
            out->picture = Png::decode(data, size);
            if (!out->picture) out->error = "no picture";
        } catch (const std::exception& e) {
            out->error = e.what();
        }
    });
}

PngDecoding::~PngDecoding() {
    WorkerPool::cancel(job_);
}

std::shared_ptr<BitmapData> PngDecoding::take(std::string& error) {
    // The job writes the result without a lock, so it is read only after this wait.
    WorkerPool::wait(job_);
    error = result_->error;
    return std::move(result_->picture);
}

}  // namespace rt
