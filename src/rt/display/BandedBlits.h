#pragma once
// Blits collected while a frame is composed and drawn together, split into horizontal bands of
// target rows that a small fixed set of threads draws at once. Every band draws every job, in the
// order they came, clipped to its own rows; a blit's rows do not depend on each other, so the
// pixels are the same as drawing the jobs one after another on one thread.
//
// The threads only read the pictures and write the target's rows of their band: every cairo call
// (flushing, dirty marking, the painting the blitter cannot take) stays on the owner's thread, which
// draws bands too and returns from flush() only when every band is done.
#include <cairo.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "rt/display/AffineBlit.h"

namespace rt {

class BandedBlits {
  public:
    // threads: how many threads draw, the calling one included; 1 draws everything on the caller
    // (a large flush band by band as well, for the cache).
    explicit BandedBlits(int threads);
    ~BandedBlits();
    BandedBlits(const BandedBlits&) = delete;
    BandedBlits& operator=(const BandedBlits&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    bool empty() const { return queued_ == 0; }
    // Queues a job set up for target; the pixels it points to must stay as they are until flush().
    void add(const BlitJob& job, cairo_surface_t* target) {
        slot(target) = job;
        keep();
    }
    // The same with the job set up in place, where it is queued, instead of copied there: slot()
    // gives the job at the end of the queue for target, to be set whole (it holds what an earlier
    // job left there) and then kept with keep() or left out with drop() before anything else is
    // queued or drawn. Inline, as every picture of a frame is queued through them; and the room of
    // the jobs drawn before is used again as it is, without blanking each job (120 bytes, which the
    // compiler cleared with a string store, slow to start for each of the many pictures).
    BlitJob& slot(cairo_surface_t* target) {
        if (target != target_) retarget(target);
        if (queued_ == jobs_.size()) jobs_.emplace_back();
        return jobs_[queued_++];
    }
    void keep() {
        const BlitJob& job = jobs_[queued_ - 1];
        if (queued_ == 1) {
            left_ = job.x0;
            top_ = job.y0;
            right_ = job.x1;
            bottom_ = job.y1;
        } else {
            left_ = std::min(left_, job.x0);
            top_ = std::min(top_, job.y0);
            right_ = std::max(right_, job.x1);
            bottom_ = std::max(bottom_, job.y1);
        }
        area_ += static_cast<long long>(job.x1 - job.x0) * (job.y1 - job.y0);
    }
    void drop() { --queued_; }
    // Queues filling x0..x1 by y0..y1 of target (whole pixels, within it) with pixel.
    void fill(cairo_surface_t* target, int x0, int y0, int x1, int y1, std::uint32_t pixel);
    // Draws every queued job and empties the queue; the target is marked changed where they drew.
    void flush();

    // How many threads a stage uses by default: a few, never more than the machine's cores.
    static int defaultThreads();

  private:
    // Draws what is queued for the target before, and queues for target from now on.
    void retarget(cairo_surface_t* target);
    void drawBand(int band) const;
    // Draws the queued jobs on this thread, a band of rows at a time (the same pixels).
    void drawInCacheBands();
    void work();
    void stop();

    // The queued jobs; the room after them is kept for the next ones.
    std::span<const BlitJob> queue() const { return {jobs_.data(), queued_}; }

    std::vector<BlitJob> jobs_;  // the queue is its first queued_ jobs
    std::size_t queued_ = 0;
    // drawInCacheBands' lists, kept for their room: the jobs of band b are bandOrder_[bandStart_[b]]
    // up to bandOrder_[bandStart_[b + 1]].
    std::vector<std::size_t> bandStart_, bandNext_, bandOrder_;
    cairo_surface_t* target_ = nullptr;  // not owned: the surface the queued jobs draw on
    int top_ = 0, bottom_ = 0;           // rows the queued jobs touch
    int left_ = 0, right_ = 0;           // and columns
    long long area_ = 0;                 // pixels they touch, to judge whether bands pay off
    long long cacheBandBytes_;           // the size of drawInCacheBands' bands, for this machine
    int resting_ = 0;                    // large flushes left to draw on the calling thread alone

    // The bands of the flush under way, handed out one at a time under the lock.
    std::mutex lock_;
    std::condition_variable start_, finished_;
    int bands_ = 0, bandRows_ = 0, next_ = 0, done_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace rt
