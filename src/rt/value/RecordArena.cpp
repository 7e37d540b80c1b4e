#include "rt/value/RecordArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "rt/system/System.h"

// Large blocks come straight from the system on Linux, except under AddressSanitizer: its leak
// check looks for pointers only in memory it handed out itself, so it would take every record's
// contents held in such a block for leaked.
#if defined(__SANITIZE_ADDRESS__)
#define TOLLVANE_ARENA_LARGE_PAGES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLLVANE_ARENA_LARGE_PAGES 0
#endif
#endif
#if !defined(TOLLVANE_ARENA_LARGE_PAGES) && defined(__linux__) && defined(MADV_HUGEPAGE)
#define TOLLVANE_ARENA_LARGE_PAGES 1
#endif
#ifndef TOLLVANE_ARENA_LARGE_PAGES
#define TOLLVANE_ARENA_LARGE_PAGES 0
#endif

namespace rt {

namespace detail {

namespace {

// Each block starts with this header; records follow it.
struct BlockHeader {
    std::byte* before;  // the block filled before this one
    std::size_t size;
    bool mapped;  // taken from the system directly, not from the allocator
};
constexpr std::size_t kHeader =
    (sizeof(BlockHeader) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);

BlockHeader& headerOf(std::byte* block) {
    return *std::launder(reinterpret_cast<BlockHeader*>(block));
}

#if TOLLVANE_ARENA_LARGE_PAGES
// A cold load spends most of its time faulting in the pages its records are written to, one trap
// per 4 KiB page. A large block is aligned to 2 MiB and marked for large pages: where the system
// allows it, each whole 2 MiB of it is faulted in with one trap (elsewhere page by page, as before).
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t systemPage() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

std::byte* mapLargeBlock(std::size_t& size) {
    size = roundUp(size, systemPage());
    const std::size_t span = size + kLargePage;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = roundUp(start, kLargePage);
    if (aligned > start) munmap(p, aligned - start);
    if (start + span > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), start + span - aligned - size);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // advice only: failure is harmless
    return reinterpret_cast<std::byte*>(aligned);
}
#endif

}  // namespace

void ArenaBlocks::grow(std::size_t atLeast) {
    std::size_t size = std::max(next_, atLeast + kHeader);
    std::byte* block = nullptr;
    bool mapped = false;
#if TOLLVANE_ARENA_LARGE_PAGES
    // A first block of half a large page or more takes a whole one: faulting in one large page
    // costs a cold load less than faulting in half of it page by page, and the readers trim the
    // unused end once they are done (that end then goes back to the system).
    if (!block_ && size >= kLargePage / 2) size = std::max(size, kLargePage);
    if (size >= kLargePage) {
        block = mapLargeBlock(size);
        mapped = true;
    }
#endif
    if (!block) block = static_cast<std::byte*>(::operator new(size));
    new (block) BlockHeader{block_, size, mapped};
    ASAN_POISON_MEMORY_REGION(block + kHeader, size - kHeader);  // opened record by record
    // The first block is sized for the whole input; the input's estimate is seldom far off, so
    // later blocks are a quarter of it.
    if (!block_) next_ = std::max<std::size_t>(size / 4, 4096);
    block_ = block;
    top_ = kHeader;
    size_ = size;
    faulted_ = 0;
    faultIn();
}

void ArenaBlocks::faultIn() {
    // The block's pages are made present a stretch at a time ahead of the records rather than trap
    // by trap as records land on them; not all at once, as the input's estimate of the block's
    // size is a generous one, and each page made present is one the system clears. Shorter
    // stretches clear less past the last record but make the system call four times as often, and
    // a set-up decoding sprites on several threads waited the longer for them.
    constexpr std::size_t kStretch = 256 * 1024;
    const std::size_t from = faulted_;
    faulted_ = std::min(size_, std::max(top_, from + kStretch));
    System::prefault(block_ + from, faulted_ - from);
}

void ArenaBlocks::trim() {
#if TOLLVANE_ARENA_LARGE_PAGES
    if (!block_ || !headerOf(block_).mapped) return;
    const std::size_t keep = roundUp(top_, systemPage());
    if (keep >= size_) return;
    munmap(block_ + keep, size_ - keep);
    headerOf(block_).size = keep;
    size_ = keep;
#endif
}

ArenaBlocks::~ArenaBlocks() {
    while (block_) {
        const BlockHeader header = headerOf(block_);
        ASAN_UNPOISON_MEMORY_REGION(block_, header.size);
        if (header.mapped) {
#if TOLLVANE_ARENA_LARGE_PAGES
            munmap(block_, header.size);
#endif
        } else {
            ::operator delete(block_);
        }
        block_ = header.before;
    }
}

}  // namespace detail

RecordArena::RecordArena(std::size_t firstBlock)
    : blocks_(new detail::ArenaBlocks(std::max<std::size_t>(firstBlock, 256))) {}

RecordArena::~RecordArena() {
    blocks_->releaseArena();
}

std::size_t RecordArena::used() const {
    return blocks_->used();
}

void RecordArena::trim() {
    blocks_->trim();
}

}  // namespace rt
