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
// The lists a record holds as std::pmr::vector take their storage from the arena too, when the
// reader gives them its resource(): a frame's per-slot lists are as many bytes as its records. Such
// a list keeps a share of the blocks for its storage, as a record does; it may only be given the
// arena's resource while it is a member of one of the arena's records, so that the blocks are
// there whenever it grows (its copies take the ordinary heap). A list that grows after the arena is
// gone takes its new storage from the ordinary heap.
//
// Making records is for one thread at a time (the decoding one); releasing them is for any thread.
// Under AddressSanitizer the room of a record is marked unusable when the record is freed, so that
// a use after free is still caught.
#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>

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
    // The storage of lists held by the arena's records (see above).
    std::pmr::memory_resource* resource() const;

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
class ArenaBlocks final : public std::pmr::memory_resource {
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
        open_ = false;
        release(held);
    }
    std::size_t used() const { return used_; }
    void trim();

  private:
    ~ArenaBlocks() override;
    // Lists placed in the arena. Once the arena is gone, a list that grows takes the ordinary heap
    // (the arena's memory is not reused, so edits after the decode would only add to it), with a
    // share of the blocks all the same: its resource is this object.
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        if (align > alignof(std::max_align_t))
            throw std::bad_alloc();  // blocks are aligned for ordinary types
        if (open_) return allocate(bytes, align);
        void* p = ::operator new(bytes);
        shares_.fetch_add(1, std::memory_order_relaxed);
        return p;
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t) override {
        if (holds(p)) {
            release(p, bytes);
        } else {
            ::operator delete(p);
            release();
        }
    }
    // True for memory of the blocks (which no longer change once the arena is gone).
    bool holds(const void* p) const;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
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
    bool open_ = true;            // the arena is still there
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
