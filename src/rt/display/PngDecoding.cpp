#include "rt/display/PngDecoding.h"

#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/PictureStamp.h"
#include "rt/display/Png.h"

namespace rt {

namespace {

// The pictures taken so far, by their bytes: what a later decoding of equal bytes may copy. An entry
// holds neither the bytes nor the picture, only what tells whether both are still there and the
// picture still shows what was decoded (its change stamp).
class Decoded {
  public:
    // An earlier picture decoded from bytes equal to these, still unchanged; null when there is none.
    std::shared_ptr<BitmapData> find(std::size_t key, const std::uint8_t* data, std::size_t size) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto range = table_.equal_range(key);
        for (auto it = range.first; it != range.second; ++it) {
            const Entry& e = it->second;
            if (e.size != size) continue;
            const auto bytes = e.owner.lock();
            auto picture = e.picture.lock();
            if (!bytes || !picture || pictureStamp(*picture) != e.stamp) continue;
            // Equal to these bytes now, and so of the hash the entry was filed under when its picture
            // was decoded: the earlier bytes are still those the picture was decoded from.
            if (std::memcmp(e.data, data, size) == 0) return picture;
        }
        return nullptr;
    }

    void add(std::size_t key, const std::shared_ptr<const void>& owner, const std::uint8_t* data,
             std::size_t size, const std::shared_ptr<BitmapData>& picture) {
        std::lock_guard<std::mutex> lock(mutex_);
        // An entry of the same bytes whose bytes or picture are gone (the same picture decoded again
        // by a later load) gives way to this one. Those of bytes not decoded again are swept out once
        // kSweepEvery entries have been added since the last sweep, so that they never number more
        // than that. (A sweep at twice the live entries let the few that each battle's load left
        // behind build up for some 25 battles before the first went.)
        auto range = table_.equal_range(key);
        for (auto it = range.first; it != range.second;)
            it = gone(it->second) ? table_.erase(it) : std::next(it);
        if (table_.size() >= sweepAt_) {
            std::erase_if(table_, [](const auto& kv) { return gone(kv.second); });
            sweepAt_ = table_.size() + kSweepEvery;
        }
        table_.emplace(key, Entry{owner, data, size, picture, pictureStamp(*picture)});
    }

    std::size_t size() {
        std::lock_guard<std::mutex> lock(mutex_);
        return table_.size();
    }

  private:
    // Small, so that the entries a battle's load leaves behind are swept within a few battles; a
    // sweep looks at every entry, a few hundred once a battle has loaded, and costs far less than
    // the 32 decodings or copies between two sweeps.
    static constexpr std::size_t kSweepEvery = 32;
    struct Entry {
        std::weak_ptr<const void> owner;
        const std::uint8_t* data;
        std::size_t size;
        std::weak_ptr<BitmapData> picture;
        std::uint64_t stamp;
    };
    static bool gone(const Entry& e) { return e.owner.expired() || e.picture.expired(); }
    std::mutex mutex_;
    std::unordered_multimap<std::size_t, Entry> table_;
    std::size_t sweepAt_ = kSweepEvery;
};

Decoded& decoded() {
    static Decoded table;
    return table;
}

std::size_t keyOf(const std::uint8_t* data, std::size_t size) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace

PngDecoding::PngDecoding(std::shared_ptr<const void> owner, const std::uint8_t* data, std::size_t size)
    : owner_(owner), data_(data), size_(size) {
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

std::size_t PngDecoding::picturesTracked() {
    return decoded().size();
}

std::shared_ptr<BitmapData> PngDecoding::take(std::string& error) {
    const std::size_t key = keyOf(data_, size_);
    if (auto earlier = decoded().find(key, data_, size_)) {
        // A job a worker is running finishes on its own: it writes only into its own result.
        WorkerPool::cancel(job_);
        error.clear();
        return earlier->clone();
    }
    WorkerPool::wait(job_);
    error = result_->error;
    std::shared_ptr<BitmapData> picture = std::move(result_->picture);
    if (picture) decoded().add(key, owner_, data_, size_, picture);
    return picture;
}

}  // namespace rt
