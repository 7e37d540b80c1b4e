#pragma once
// The touching pairs of the contact phase without testing every pair: the objects are swept in the
// order of their left box edges, and only objects whose boxes still reach the sweep's position are
// tested against the next one, and of those only the ones in the same bands of depth (z): a crowd
// stands at one front, so that many boxes reach along x, but few of them at the same depth. The pairs come
// out in the order of the loop over every pair that the contact phase is written as (later object of the list
// first, from the last down; for each, the earlier objects from the nearest down), so that what the phase
// does with them is unchanged.
#include <cstddef>
#include <span>
#include <vector>

namespace Game {

class Obj;

class ContactSweep {
  public:
    // Finds the pairs of list whose boxes overlap on all three axes. The boxes must stay as they are
    // while the pairs are used. The tables keep their capacity from one call to the next, so a sweep
    // kept from tick to tick allocates nothing once it has seen its largest list.
    void find(const std::vector<Obj*>& list);
    // The earlier list indices that touch the object at index later, from the nearest down.
    std::span<const int> earlierOf(int later) const {
        const auto k = static_cast<std::size_t>(later);
        return {earlier_.data() + first_[k], earlier_.data() + first_[k + 1]};
    }

    // Boxes overlap on all three axes (the test is the same either way round).
    template <class A, class B>
    static bool Touch(const A& a, const B& b) {
        return b.b < a.bx2 && a.b < b.bx2 && a.bz1 < b.bz2 && b.bz1 < a.bz2 && a.by1 < b.by2 && b.by1 < a.by2;
    }

  private:
    // An object's box as the sweep reads it (the fields of Obj).
    struct Box {
        int b, bx2, by1, by2, bz1, bz2;
    };
    // A swept object still in reach, with its box beside it: each step of the sweep reads every one
    // of them, and in a crowd they are many.
    struct Reaching {
        Box box;
        int index;
    };
    // Pairs met in the bands an object covers are tested and noted.
    void meet(const Box& o, int i, std::vector<Reaching>& band, int bandNo, bool wide);
    int bandOf(int z) const { return (z >> shift_) - base_; }

    std::vector<Box> boxes_;   // per list index
    std::vector<int> byLeft_;  // list indices by left box edge
    // Swept objects whose right edge is past the sweep's position, per band of depth (an object in
    // every band its depth covers); the ones of no depth, or of a very deep one, in wide_.
    std::vector<std::vector<Reaching>> bands_;
    std::vector<Reaching> wide_;
    int shift_ = 0, base_ = 0;
    std::vector<int> later_, partner_;  // the pairs found: the first pairs_ of them
    std::size_t pairs_ = 0;
    std::vector<int> fill_;     // per list index: the write position of its group in earlier_
    std::vector<int> first_;    // per list index: where its earlier partners start in earlier_
    std::vector<int> earlier_;  // the earlier partners, grouped by the later object
};

}  // namespace Game
