#pragma once
// The game's quicksort (Data/Global_sort.h) of a list of objects by an integer key, run on a copy of
// the keys beside the objects: the sort compares each key many times, and reading it from the object
// each time costs a trip to memory per comparison. The same quicksort on the same keys makes the same
// exchanges, so the list comes out exactly as the game's sort leaves it (equal keys included).
#include <vector>

#include "Data/Global.h"

namespace Game {

template <class Object, class KeyOf, class Precedes>
void SortByCachedKey(std::vector<Object*>& list, const KeyOf& keyOf, const Precedes& precedes) {
    struct Keyed {
        int key;
        Object* object;
    };
    if (list.size() < 2) return;
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (Object* o : list) keyed.push_back({keyOf(*o), o});
    Data::sort_detail::quicksort(
        keyed, 0, static_cast<int>(keyed.size()) - 1, [](const Keyed& k) { return k.key; }, precedes,
        [&keyed](int i, int j) {
            const Keyed t = keyed[static_cast<std::size_t>(i)];
            keyed[static_cast<std::size_t>(i)] = keyed[static_cast<std::size_t>(j)];
            keyed[static_cast<std::size_t>(j)] = t;
        });
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = keyed[k].object;
}

}  // namespace Game
