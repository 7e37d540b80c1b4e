#pragma once
// A PNG picture decoded on the runtime's worker pool (rt::WorkerPool) while the caller goes on. The
// caller takes the result where it would have decoded the picture itself, waiting for it if needed
// (or decoding it then when no worker has begun), so the results and their order do not depend on the
// threads' timing. A decoding dropped before a worker begins it is never run.
//
// Each decoding gives a picture of its own, also for bytes equal to those of an earlier one: copying
// an earlier picture of equal bytes instead was tried and saved nothing measurable in a battle's load
// (the workers have decoded most pictures before they are asked for).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "rt/system/WorkerPool.h"

namespace rt {

class BitmapData;

class PngDecoding {
  public:
    // Starts decoding size bytes at data; owner keeps them alive and unchanged until the decoding ends.
    PngDecoding(std::shared_ptr<const void> owner, const std::uint8_t* data, std::size_t size);
    ~PngDecoding();
    PngDecoding(const PngDecoding&) = delete;
    PngDecoding& operator=(const PngDecoding&) = delete;

    // The decoded picture, or null with error saying why (as Png::decode would have thrown it).
    // Once only.
    std::shared_ptr<BitmapData> take(std::string& error);

  private:
    struct Result {
        std::shared_ptr<BitmapData> picture;
        std::string error;
    };
    std::shared_ptr<Result> result_ = std::make_shared<Result>();  // written by the job alone
    WorkerPool::Handle job_;
};

}  // namespace rt
