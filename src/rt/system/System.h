#pragma once
// The runtime's memory services: a full collection, which the game asks for at its quiet moments (a
// change of page, the start of a battle, a return from the background), and the memory the process
// holds.
#include <cstddef>
#include <cstdint>

namespace rt {

class System {
  public:
    // Gives the heap's free pages back to the system. Pictures and texts are freed as soon as their
    // last holder lets go of them, but the allocator keeps the pages they stood on for later use; a
    // collection returns them, so that what a long run holds follows what it uses now and not the
    // most it ever used. Takes up to a millisecond or two with the game's heap: not for every frame.
    static void gc();

    // The resident memory of the process in bytes (what it holds in RAM now), 0 where the system does
    // not tell.
    static std::uint64_t privateMemory();

    // The bytes the allocator has handed out and not had back (small blocks and large mapped ones
    // alike), 0 where the allocator does not tell. Unlike the resident memory it does not move with
    // what the allocator keeps in reserve or returns to the system, so it grows only with what the
    // program holds.
    static std::uint64_t heapInUse();

    // Makes the pages of a range that is about to be written whole present in one call. Fresh memory
    // otherwise costs a trap per 4 KiB page on its first write, and a data file's load writes tens
    // of megabytes of it. Only the whole pages inside the range are touched, and their contents are
    // left as they are; a small range, or a system without the call, is left alone.
    static void prefault(void* data, std::size_t bytes);
};

}  // namespace rt
