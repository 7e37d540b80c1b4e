// The contact phase's pair search: the sweep along x finds the same touching pairs, in the same
// order, as the loop over every pair (later object first, from the last down; for each, the earlier
// objects from the nearest down), whatever the boxes: crowded, spread out, shallow or deep, with equal
// edges, empty or inverted boxes, and in any list order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Game/combat/ContactSweep.h"
#include "Game/objects/Obj.h"

namespace {

using Game::ContactSweep;
using Game::Obj;

struct Layout {
    const char* name;
    int objects;
    int spread;  // positions fall in [0, spread) on a grid of step 10, so that edges often meet
    int widest;
    bool sortedByLeft;  // the list in the order the phase before leaves it: left edge, largest first
    int depth = 300;    // near edges fall in [nearest, nearest + depth)
    int deepest = 80;
    int nearest = 0;
};

std::vector<std::pair<int, int>> everyPair(const std::vector<Obj*>& list) {
    std::vector<std::pair<int, int>> pairs;
    for (int r1 = static_cast<int>(list.size()) - 1; r1 >= 1; --r1)
        for (int r2 = r1 - 1; r2 >= 0; --r2)
            if (ContactSweep::Touch(*list[static_cast<std::size_t>(r1)], *list[static_cast<std::size_t>(r2)]))
                pairs.emplace_back(r1, r2);
    return pairs;
}

TEST(ContactSweep, SamePairsInTheSameOrderAsEveryPair) {
    const Layout layouts[] = {
        {"none", 0, 100, 10, false},
        {"one", 1, 100, 10, false},
        {"two apart", 2, 2000, 10, false},
        {"a crowd", 200, 600, 80, true},
        {"a crowd unsorted", 200, 600, 80, false},
        {"spread out", 200, 20000, 120, true},
        {"wide and narrow", 120, 3000, 1500, true},
        {"all on one spot", 40, 10, 30, false},
        // The sweep keeps boxes in bands of depth: crowds over a deep field, boxes deeper than
        // several bands, depths below zero, and a field too deep for bands of the usual size.
        {"a deep crowd", 200, 600, 80, true, 3000, 80, -1500},
        {"deep and shallow", 150, 2000, 100, false, 2000, 1200, -40},
        {"a field of great depth", 120, 3000, 200, true, 2'000'000, 400'000, -1'000'000},
    };
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (const Layout& layout : layouts) {
        for (int round = 0; round < 5; ++round) {
            std::vector<std::unique_ptr<Obj>> owned;
            std::vector<Obj*> list;
            for (int k = 0; k < layout.objects; ++k) {
                owned.push_back(std::make_unique<Obj>("o" + std::to_string(k), nullptr));
                Obj& o = *owned.back();
                o.b = next(layout.spread / 10 + 1) * 10;
                // Some boxes are empty or inverted (a frame with no box, damaged data).
                const int kind = next(10);
                o.bx2 = kind == 0 ? o.b : kind == 1 ? o.b - 10 : o.b + 10 + next(layout.widest / 10 + 1) * 10;
                o.bz1 = layout.nearest + next(layout.depth / 10) * 10;
                o.bz2 = o.bz1 + next(layout.deepest / 10) * 10;
                o.by1 = -next(20) * 10;
                o.by2 = o.by1 + next(30) * 10;
                list.push_back(&o);
            }
            if (layout.sortedByLeft)
                for (std::size_t i = 1; i < list.size(); ++i)
                    for (std::size_t j = i; j > 0 && list[j - 1]->b < list[j]->b; --j)
                        std::swap(list[j - 1], list[j]);

            ContactSweep sweep;
            sweep.find(list);
            std::vector<std::pair<int, int>> found;
            for (int r1 = static_cast<int>(list.size()) - 1; r1 >= 1; --r1)
                for (const int r2 : sweep.earlierOf(r1)) found.emplace_back(r1, r2);
            const auto expected = everyPair(list);
            EXPECT_EQ(found, expected) << layout.name << ", round " << round;
            if (layout.objects >= 40) {
                EXPECT_FALSE(expected.empty()) << layout.name;
            }
        }
    }
}

// The sweep keeps nothing of an earlier list: a smaller list after a larger one is read afresh.
TEST(ContactSweep, ReusedForAnotherList) {
    std::vector<std::unique_ptr<Obj>> owned;
    std::vector<Obj*> list;
    for (int k = 0; k < 6; ++k) {
        owned.push_back(std::make_unique<Obj>("o" + std::to_string(k), nullptr));
        Obj& o = *owned.back();
        o.b = k * 50;
        o.bx2 = o.b + 80;
        o.bz1 = o.by1 = 0;
        o.bz2 = o.by2 = 10;
        list.push_back(&o);
    }
    ContactSweep sweep;
    sweep.find(list);
    list.resize(3);
    sweep.find(list);
    EXPECT_TRUE(sweep.earlierOf(0).empty());
    EXPECT_EQ(std::vector<int>(sweep.earlierOf(1).begin(), sweep.earlierOf(1).end()), std::vector<int>{0});
    EXPECT_EQ(std::vector<int>(sweep.earlierOf(2).begin(), sweep.earlierOf(2).end()), std::vector<int>{1});
}

}  // namespace
