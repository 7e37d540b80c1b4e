#include "rt/display/Loader.h"

#include <exception>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/PngDecoding.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "rt/value/ByteArray.h"

namespace rt {

Loader::Loader() : info_(*this) {}

Loader::~Loader() {
    *alive_ = false;
}

std::shared_ptr<BitmapData> Loader::bitmapData() const {
    return content_ ? content_->bitmapData() : nullptr;
}

// A pending load: its bytes and their decoding on a worker.
struct Loader::Decoding {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::unique_ptr<PngDecoding> picture;
};

void Loader::loadBytes(const ByteArray& bytes) {
    const std::uint64_t generation = ++generation_;
    auto decoding = std::make_shared<Decoding>();
    decoding->bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.data());
    info_.bytesTotal_ = decoding->bytes->size();
    info_.bytesLoaded_ = 0;
    // The picture is decoded on a worker meanwhile (the job sees only its bytes and its result);
    // the completion still comes at the start of the next frame, waiting for the decode if needed.
    decoding->picture =
        std::make_unique<PngDecoding>(decoding->bytes, decoding->bytes->data(), decoding->bytes->size());
    // A Loader owned by a shared_ptr stays alive until its load is done; one that is not is only
    // completed while it still exists.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    std::weak_ptr<bool> alive = alive_;
    Scheduler::post([this, self, alive, generation, decoding] {
        if (alive.expired()) return;
        finish(generation, *decoding);
    });
}

void Loader::finish(std::uint64_t generation, Decoding& decoding) {
    if (generation != generation_) return;  // cancelled or replaced by a newer load
    std::string error;
    std::shared_ptr<BitmapData> picture = decoding.picture->take(error);
    info_.bytesLoaded_ = decoding.bytes->size();
    if (!picture) {
        trace("Loader: the picture could not be decoded: " + error);
        Event e(Event::IO_ERROR);
        info_.dispatchEvent(e);
        return;
    }
    if (content_ && content_->parent() == this) removeChild(content_.get());
    content_ = std::make_shared<Bitmap>(picture);
    addChild(content_);
    info_.width_ = picture->width();
    info_.height_ = picture->height();
    Event init(LoaderInfo::INIT);
    info_.dispatchEvent(init);
    Event complete(Event::COMPLETE);
    info_.dispatchEvent(complete);
}

void Loader::close() {
    ++generation_;
}

void Loader::unload() {
    ++generation_;
    if (content_ && content_->parent() == this) removeChild(content_.get());
    content_.reset();
    info_.width_ = info_.height_ = 0;
    info_.bytesLoaded_ = info_.bytesTotal_ = 0;
}

}  // namespace rt
