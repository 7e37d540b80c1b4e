#pragma once
// The runtime's memory services: a full collection, which the game asks for at its quiet moments (a
// change of page, the start of a battle, a return from the background), and the memory the process
// holds.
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
};

}  // namespace rt
