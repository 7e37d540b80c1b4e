#include "rt/display/BandedBlits.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "rt/image/PixelMath.h"
#include "rt/system/WorkerPool.h"

namespace rt {

namespace {

// Below this many target pixels in a flush, waking the other threads costs more than they save.
constexpr long long kMinBandedArea = 32 * 1024;
// Bands per thread: the threads take bands one at a time, so one that is held up (by another process
// on the machine) leaves its share to the others instead of keeping them waiting.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 8;
// Flushes drawn on the calling thread alone after one that waited for the other threads longer than
// it drew (by a millisecond): on a machine with more threads running than cores, a thread that took a band
// may not run again for several milliseconds, and the frame waits for it.
constexpr int kRestAfterStall = 60;
// On one thread the jobs are drawn a band of target rows at a time too, every job of a band before
// the next band: a band of an eighth of the core's own (second level) cache stays in it while the
// pictures over it are blended, where drawing each picture whole walks the whole frame (a few
// megabytes) from each job to the next and waits for its rows to come back from memory. The band is
// no smaller than 128 KiB (for a cache of unknown size too), nor larger than 512 KiB: the larger the
// band, the fewer of a frame's pictures reach over its edge and are set up twice (on a core with
// 2 MiB of it, a 256 KiB band drew a battle frame 2 % faster than a 128 KiB one; 512 KiB no faster).
constexpr long long kLeastCacheBandBytes = 128 * 1024, kMostCacheBandBytes = 512 * 1024;

long long cacheBandBytes() {
    long long bytes = kLeastCacheBandBytes;
#if defined(_SC_LEVEL2_CACHE_SIZE)
    const long cache = sysconf(_SC_LEVEL2_CACHE_SIZE);
    if (cache > 0)
        bytes = std::clamp(static_cast<long long>(cache) / 8, kLeastCacheBandBytes, kMostCacheBandBytes);
#endif
    return bytes;
}

// How far ahead of the drawing a job's record is fetched (see drawInCacheBands).
constexpr std::size_t kJobsAhead = 3;

// Sets n pixels from p on, one block of whole rows. The stage's background is such a block, a band
// at a time: the band's old pixels (last frame's, long out of the core's cache) would be read back
// from memory before each store of a vector loop; the processor's string store of a block this large
// writes whole cache lines without reading them first, and so takes about half the time.
void fillBlock(std::uint32_t* p, std::size_t n, std::uint32_t px) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(px) : "memory");
#else
    fillPixels(p, static_cast<int>(n), px);
#endif
}

}  // namespace

BandedBlits::BandedBlits(int threads) : cacheBandBytes_(cacheBandBytes()) {
    try {
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        stop();  // the threads started so far
        throw;
    }
}

BandedBlits::~BandedBlits() {
    stop();
}

void BandedBlits::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    start_.notify_all();
    for (auto& t : workers_) t.join();
    workers_.clear();
}

int BandedBlits::defaultThreads() {
    // Half the cores, up to four: the rest stay free for the game's other threads (sound, the window)
    // and whatever else runs; on a machine with fewer than four cores one thread draws, which never
    // waits for another thread held up by the system. The cores are those this process may use: on
    // one core of a larger machine, drawing threads would only take turns with the frame's own.
    const unsigned cores = WorkerPool::usableCores();
    return cores < 4 ? 1 : static_cast<int>(std::min(cores / 2, 4u));
}

void BandedBlits::retarget(cairo_surface_t* target) {
    flush();
    target_ = target;
}

void BandedBlits::fill(cairo_surface_t* target, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
    if (x1 <= x0 || y1 <= y0) return;
    cairo_surface_flush(target);
    BlitJob job;
    job.rows = [](const BlitJob& j, int from, int to) {
        if (j.x1 - j.x0 == j.dstStride) {
            fillBlock(j.dst + from * j.dstStride, static_cast<std::size_t>((to - from) * j.dstStride),
                      j.fill);
            return;
        }
        for (int y = from; y < to; ++y) fillPixels(j.dst + y * j.dstStride + j.x0, j.x1 - j.x0, j.fill);
    };
    job.dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
    job.dstStride = cairo_image_surface_get_stride(target) / 4;
    job.x0 = x0;
    job.y0 = y0;
    job.x1 = x1;
    job.y1 = y1;
    job.fill = pixel;
    add(job, target);
}

void BandedBlits::drawBand(int band) const {
    const int from = top_ + band * bandRows_;
    const int to = std::min(bottom_, from + bandRows_);
    for (const BlitJob& job : queue()) job.draw(from, to);
}

void BandedBlits::drawInCacheBands() {
    const int rows = bottom_ - top_;
    const long long rowBytes = std::max(1, cairo_image_surface_get_stride(target_));
    const int bandRows = static_cast<int>(std::max<long long>(kMinBandRows, cacheBandBytes_ / rowBytes));
    const std::span<const BlitJob> jobs = queue();
    if (rows <= bandRows) {
        for (const BlitJob& job : jobs) job.draw(job.y0, job.y1);
        return;
    }
    // Each band's jobs in the order they came, in one array: counted, placed, then drawn band by band.
    const std::size_t count = static_cast<std::size_t>((rows + bandRows - 1) / bandRows);
    bandStart_.assign(count + 1, 0);
    // A row's band through a multiplication: two divisions for each job in each of the two passes
    // took longer than the rest of the sorting. With the reciprocal rounded up, the product's whole
    // part is the quotient's for any row and band height below 2^16 (its error stays below 1 / 2^16).
    const std::uint64_t reciprocal =
        ((std::uint64_t{1} << 32) + static_cast<unsigned>(bandRows) - 1) / static_cast<unsigned>(bandRows);
    auto bandOf = [reciprocal](int row) {
        return static_cast<int>((static_cast<std::uint64_t>(row) * reciprocal) >> 32);
    };
    auto bandsOf = [this, &bandOf](const BlitJob& job) {
        return std::pair<int, int>(bandOf(job.y0 - top_), bandOf(job.y1 - 1 - top_));
    };
    for (const BlitJob& job : jobs) {
        const auto [first, last] = bandsOf(job);
        for (int b = first; b <= last; ++b) ++bandStart_[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t b = 0; b < count; ++b) bandStart_[b + 1] += bandStart_[b];
    bandOrder_.resize(bandStart_[count]);
    bandNext_.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const auto [first, last] = bandsOf(jobs[i]);
        for (int b = first; b <= last; ++b) bandOrder_[bandNext_[static_cast<std::size_t>(b)]++] = i;
    }
    for (std::size_t b = 0; b < count; ++b) {
        const int from = top_ + static_cast<int>(b) * bandRows, to = std::min(bottom_, from + bandRows);
        const std::size_t end = bandStart_[b + 1];
        for (std::size_t k = bandStart_[b]; k < end; ++k) {
            // The jobs of a frame (thousands of small limbs) outgrow the core's cache with the band: a
            // job's record, read first of all, is asked for a few jobs ahead.
            if (k + kJobsAhead < end) {
                const char* ahead = reinterpret_cast<const char*>(&jobs[bandOrder_[k + kJobsAhead]]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(BlitJob) - 1);
            }
            jobs[bandOrder_[k]].draw(from, to);
        }
    }
}

void BandedBlits::flush() {
    if (empty()) return;
    const std::span<const BlitJob> jobs = queue();
    const int rows = bottom_ - top_;
    if (workers_.empty() || area_ < kMinBandedArea || rows < 2 * kMinBandRows || resting_ > 0) {
        if (resting_ > 0 && area_ >= kMinBandedArea) --resting_;
        if (area_ >= kMinBandedArea) {
            drawInCacheBands();
        } else {
            for (const BlitJob& job : jobs) job.draw(job.y0, job.y1);
        }
    } else {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point begun = Clock::now();
        const int wanted = std::min(threads() * kBandsPerThread, rows / kMinBandRows);
        std::unique_lock<std::mutex> hold(lock_);
        bandRows_ = (rows + wanted - 1) / wanted;
        bands_ = (rows + bandRows_ - 1) / bandRows_;
        next_ = 0;
        done_ = 0;
        start_.notify_all();
        while (next_ < bands_) {
            const int band = next_++;
            hold.unlock();
            drawBand(band);
            hold.lock();
            ++done_;
        }
        const Clock::time_point drawn = Clock::now();
        finished_.wait(hold, [this] { return done_ == bands_; });
        if (Clock::now() - drawn > drawn - begun + std::chrono::milliseconds(1)) resting_ = kRestAfterStall;
        // No band is left to take: the workers wait for the next flush and no longer read the jobs.
        bands_ = next_ = done_ = 0;
    }
    cairo_surface_mark_dirty_rectangle(target_, left_, top_, right_ - left_, bottom_ - top_);
    queued_ = 0;
    area_ = 0;
}

void BandedBlits::work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        start_.wait(hold, [this] { return stop_ || next_ < bands_; });
        if (stop_) return;
        const int band = next_++;
        hold.unlock();
        drawBand(band);
        hold.lock();
        if (++done_ == bands_) finished_.notify_one();
    }
}

}  // namespace rt
