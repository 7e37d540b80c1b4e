#pragma once
// A PNG picture decoded on the runtime's worker pool (rt::WorkerPool) while the caller goes on. The
// caller takes the result where it would have decoded the picture itself, waiting for it if needed
// (or decoding it then when no worker has begun), so the results and their order do not depend on the
// threads' timing. A decoding dropped before a worker begins it is never run.
//
// A content pack carries many pictures more than once (the same limb picture in the files of several
// sprites): a decoding whose bytes equal those of a picture taken earlier, which is still in use and
// unchanged since, is given a copy of that picture instead (the same pixels, for a small part of the
// cost), and its own decoding is dropped when no worker has begun it.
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

    // How many pictures taken so far are kept track of for later decodings of equal bytes, those
    // whose bytes or picture are gone included until they are swept out.
    static std::size_t picturesTracked();

  private:
    struct Result {
        std::shared_ptr<BitmapData> picture;
        std::string error;
    };
    std::shared_ptr<Result> result_ = std::make_shared<Result>();  // written by the job alone
    WorkerPool::Handle job_;
    std::shared_ptr<const void> owner_;
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace rt
