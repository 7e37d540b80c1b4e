#pragma once
// Storage for the records of one decode. A sprite file holds a hundred thousand small records; made
// one allocation each, a cold load spends as long in the allocator and in faulting in its scattered
// pages as in reading them. The records of one decode are instead placed one after the other in a
// few large blocks.
//
// Ownership: each record is still a std::shared_ptr of its own (made with allocate_shared), and
// each one holds a share of the blocks, as does the arena itself until it is destroyed (with the
// shares it took ahead for records it has not made yet). The blocks are freed when the last of
// these shares goes, on whatever thread that is: a record that outlives the rest of its file keeps
// the whole of its file's blocks. The memory of a record freed earlier is not reused.
//
// Making records is for one thread at a time (the decoding one); releasing them is for any thread.
// Under AddressSanitizer the room of a record is marked unusable when the record is freed, so that
// a use after free is still caught.
#include <atomic>
#include <cstddef>
#include <memory>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace rt {

namespace detail {
class ArenaBlocks;
}

class RecordArena {
  public:
    // firstBlock: the size of the first block in bytes (later ones are a quarter of it).
    explicit RecordArena(std::size_t firstBlock);
    ~RecordArena();
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    template <class R>
    std::shared_ptr<R> make();

    // Bytes placed in the blocks so far (records and their shared-ownership counters).
    std::size_t used() const;
    // Gives the unused end of the last block back to the system, when that block came from it
    // directly (large blocks); records made afterwards go to a new block.
    void trim();

  private:
    detail::ArenaBlocks* blocks_;
};

namespace detail {

// The blocks and the count of their shares (the arena's own and one per record still allocated).
class ArenaBlocks {
  public:
    explicit ArenaBlocks(std::size_t firstBlock) : next_(firstBlock) {}
    ArenaBlocks(const ArenaBlocks&) = delete;
    ArenaBlocks& operator=(const ArenaBlocks&) = delete;

    // Room for one object, and a share for it.
    void* allocate(std::size_t bytes, std::size_t align) {
        std::size_t at = (top_ + (align - 1)) & ~(align - 1);
        if (!block_ || at + bytes > size_) {
            grow(bytes + align);
            at = (top_ + (align - 1)) & ~(align - 1);
        }
        top_ = at + bytes;
        if (top_ > faulted_) faultIn();
        used_ += bytes;
        if (unclaimed_ == 0) claimShares();
        --unclaimed_;
        ASAN_UNPOISON_MEMORY_REGION(block_ + at, bytes);
        return block_ + at;
    }
    // Gives back the share of the object at p; the last share frees the blocks.
    void release(void* p, std::size_t bytes) {
        ASAN_POISON_MEMORY_REGION(p, bytes);
        release();
    }
    void release() { release(1); }
    // Gives back the arena's own share and the shares it took ahead for records it did not make.
    void releaseArena() {
        const std::size_t held = 1 + unclaimed_;
        unclaimed_ = 0;
        release(held);
    }
    std::size_t used() const { return used_; }
    void trim();

  private:
    ~ArenaBlocks();
    void grow(std::size_t atLeast);
    void faultIn();
    void destroy() { delete this; }
    void release(std::size_t n) {
        if (shares_.fetch_sub(n, std::memory_order_acq_rel) == n) destroy();
    }
    // A locked add per record costs as much as placing the record: the arena takes its records'
    // shares a batch at a time, ahead of making them (the blocks then live at least as long as the
    // arena, which they do anyway).
    void claimShares() {
        constexpr std::size_t kBatch = 4096;
        shares_.fetch_add(kBatch, std::memory_order_relaxed);
        unclaimed_ = kBatch;
    }

    std::atomic<std::size_t> shares_{1};
    std::size_t unclaimed_ = 0;   // shares taken ahead for records still to be made (arena thread only)
    std::byte* block_ = nullptr;  // the block being filled; its first bytes link to the one before
    std::size_t top_ = 0, size_ = 0, next_ = 0, used_ = 0;
    std::size_t faulted_ = 0;  // the block's pages below this are present
};

template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaBlocks* blocks;
    explicit ArenaAllocator(ArenaBlocks* b) : blocks(b) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : blocks(other.blocks) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for ordinary types only");
        return static_cast<T*>(blocks->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) { blocks->release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return blocks == other.blocks;
    }
};

}  // namespace detail

template <class R>
std::shared_ptr<R> RecordArena::make() {
    return std::allocate_shared<R>(detail::ArenaAllocator<R>(blocks_));
}

}  // namespace rt
