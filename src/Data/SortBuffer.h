#pragma once
// The working space of the sorts on object keys (Global::SortOnBDesc, SortOnIzDesc, SortOnIz): each
// element of the sorted range with its key, read once before sorting.
#include <vector>

namespace Data {

template <class E>
struct SortEntry {
    int key;
    E element;
};

template <class E>
using SortBuffer = std::vector<SortEntry<E>>;

}  // namespace Data
