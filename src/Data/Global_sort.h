#pragma once
// The game's own sorts (included by Global.h). Gameplay depends on where equal keys land, so every
// member is the same quicksort: the pivot is the key of the middle element (a half rounded up), the
// scans stop on keys equal to the pivot, and stopped elements are exchanged through the sort's
// static temporary. Lists may hold the elements themselves or pointers to them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "rt/value/Number.h"

namespace Data {

namespace sort_detail {

// The element itself, or what it points to.
template <class E>
decltype(auto) deref(E& e) {
    if constexpr (requires { *e; })
        return (*e);
    else
        return (e);
}

template <class E>
int asInt(const E& e) {
    if constexpr (std::is_floating_point_v<E>)
        return rt::toInt32(static_cast<double>(e));
    else
        return static_cast<int>(e);
}

// A drama id read in place: null, or the element's own string.
struct DramaKey {
    bool present = false;
    const std::string* text = nullptr;
    const std::string& str() const { return *text; }
};

// The pivot's drama id, copied: when the list holds the elements themselves, an exchange overwrites
// the element the pivot was read from, and the pivot must stay what it was.
struct DramaPivot {
    bool present = false;
    std::string text;
    const std::string& str() const { return text; }
};

inline DramaKey dramaKeyOf(const std::optional<std::string>& id) {
    return id ? DramaKey{true, &*id} : DramaKey{};
}
inline DramaKey dramaKeyOf(const std::string& id) {
    return DramaKey{true, &id};
}
inline DramaKey dramaKeyOf(const std::string* id) {
    return id ? DramaKey{true, id} : DramaKey{};
}

// Compares two UTF-8 strings by their UTF-16 code units, as the runtime's strings compare.
int compareUtf16(const std::string& a, const std::string& b);

// The pivot as the sort keeps it: a copy of the key. Integer keys are copies already.
template <class K>
K pivotOf(const K& key) {
    return key;
}
inline DramaPivot pivotOf(const DramaKey& key) {
    return key.present ? DramaPivot{true, *key.text} : DramaPivot{};
}

// Descending order of drama ids: two present ids compare as strings; when either is null both
// compare as numbers (null 0, an id by the number it spells), and an id that spells no number
// is neither greater nor smaller than anything.
constexpr auto dramaGreater = [](const auto& a, const auto& b) {
    if (a.present && b.present) return compareUtf16(a.str(), b.str()) > 0;
    double x = a.present ? rt::stringToNumber(a.str()) : 0.0;
    double y = b.present ? rt::stringToNumber(b.str()) : 0.0;
    return x > y;
};

// The quicksort. key(element) gives the key, precedes(a, b) tells whether key a goes before key b,
// exchange(i, j) swaps two elements through the sort's temporary.
template <class List, class Key, class Precedes, class Exchange>
void quicksort(List& list, int left, int right, const Key& key, const Precedes& precedes,
               const Exchange& exchange) {
    if (right < left) return;
    // The middle, a half rounded up: floor((left + right) / 2 + 0.5) for the indices of a list,
    // which are never negative.
    const int m = static_cast<int>((static_cast<long long>(left) + right + 1) / 2);
    const auto pivot = pivotOf(key(list[static_cast<std::size_t>(m)]));
    int i = left;
    int j = right;
    while (i <= j) {
        // The pivot's own element, and after the first exchange the exchanged ones, stop these
        // scans; the bounds only guard against a list changed behind the sort's back.
        while (i < right && precedes(key(list[static_cast<std::size_t>(i)]), pivot)) ++i;
        while (j > left && precedes(pivot, key(list[static_cast<std::size_t>(j)]))) --j;
        if (i <= j) {
            exchange(i, j);
            ++i;
            --j;
        }
    }
    if (left < j) quicksort(list, left, j, key, precedes, exchange);
    if (i < right) quicksort(list, i, right, key, precedes, exchange);
}

template <class List>
using Element = std::remove_cvref_t<decltype(std::declval<List&>()[0])>;

// The same quicksort with each element's key read once, before sorting: the keys of the object
// lists are fields of the objects, and reading them through the list fetched every compared object
// again at each comparison. The elements travel with their keys (in entries, which only grows), and
// the list and the temporary end as the exchanges through the list itself leave them.
template <class List, class Key, class Precedes, class Temp>
void quicksortOnReadKeys(List& list, int left, int right, const Key& key, const Precedes& precedes,
                         Temp& temp, SortBuffer<Element<List>>& entries) {
    if (right < left) return;
    using Entry = SortEntry<Element<List>>;
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(key(list[0]))>, int>);
    // Indexed as the list is, so that the pivots are taken at the same places; only [left, right]
    // is written and read.
    if (entries.size() < static_cast<std::size_t>(right) + 1)
        entries.resize(static_cast<std::size_t>(right) + 1);
    for (int i = left; i <= right; ++i) {
        auto& e = list[static_cast<std::size_t>(i)];
        entries[static_cast<std::size_t>(i)] = Entry{key(e), e};
    }
    std::optional<Element<List>> last;  // what the temporary would carry last
    auto exchange = [&entries, &last](int i, int j) {
        std::swap(entries[static_cast<std::size_t>(i)], entries[static_cast<std::size_t>(j)]);
        last = entries[static_cast<std::size_t>(j)].element;
    };
    auto keyOf = [](const Entry& e) { return e.key; };
    quicksort(entries, left, right, keyOf, precedes, exchange);
    for (int i = left; i <= right; ++i)
        list[static_cast<std::size_t>(i)] = std::move(entries[static_cast<std::size_t>(i)].element);
    if (last) temp = *last;
}

template <class List, class Temp>
auto exchangeThrough(List& list, Temp& temp) {
    return [&list, &temp](int i, int j) {
        auto& a = list[static_cast<std::size_t>(i)];
        auto& b = list[static_cast<std::size_t>(j)];
        temp = a;
        a = b;
        b = temp;
    };
}

constexpr auto greater = [](const auto& a, const auto& b) { return a > b; };
constexpr auto less = [](const auto& a, const auto& b) { return a < b; };

}  // namespace sort_detail

template <class List>
void Global::SortIntegerArrayDesc(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](const auto& e) { return asInt(e); };
    auto exchange = [&list](int i, int j) {
        tempi = asInt(list[static_cast<std::size_t>(i)]);
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(j)];
        list[static_cast<std::size_t>(j)] = tempi;
    };
    quicksort(list, left, right, key, greater, exchange);
}

template <class List>
void Global::SortIntegerArray(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](const auto& e) { return asInt(e); };
    auto exchange = [&list](int i, int j) {
        tempi = asInt(list[static_cast<std::size_t>(i)]);
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(j)];
        list[static_cast<std::size_t>(j)] = tempi;
    };
    quicksort(list, left, right, key, less, exchange);
}

template <class List>
void Global::AInfoSortOnX2Desc(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).x2); };
    quicksort(list, left, right, key, greater, exchangeThrough(list, tAinfo<Element<List>>));
}

template <class List>
void Global::AInfoSortOnX1(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).x1); };
    quicksort(list, left, right, key, less, exchangeThrough(list, tAinfo<Element<List>>));
}

template <class List>
void Global::ObsSortOnXDesc(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).x); };
    quicksort(list, left, right, key, greater, exchangeThrough(list, tObs<Element<List>>));
}

template <class List>
void Global::SortOnBDesc(List& list, int left, int right, SortBuffer<typename List::value_type>& buffer) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).b); };
    quicksortOnReadKeys(list, left, right, key, greater, tO<Element<List>>, buffer);
}

template <class List>
void Global::SortOnBDesc(List& list, int left, int right) {
    SortBuffer<typename List::value_type> buffer;
    SortOnBDesc(list, left, right, buffer);
}

template <class List>
void Global::SortOnIzDesc(List& list, int left, int right, SortBuffer<typename List::value_type>& buffer) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).iz + deref(e).psz); };
    quicksortOnReadKeys(list, left, right, key, greater, tO<Element<List>>, buffer);
}

template <class List>
void Global::SortOnIzDesc(List& list, int left, int right) {
    SortBuffer<typename List::value_type> buffer;
    SortOnIzDesc(list, left, right, buffer);
}

template <class List>
void Global::SortOnIz(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](auto& e) { return static_cast<int>(deref(e).iz + deref(e).psz); };
    SortBuffer<typename List::value_type> buffer;
    quicksortOnReadKeys(list, left, right, key, less, tO<Element<List>>, buffer);
}

template <class List>
void Global::SortOnDramaIdDesc(List& list, int left, int right) {
    using namespace sort_detail;
    auto key = [](auto& e) { return dramaKeyOf(deref(e).dramaId); };
    quicksort(list, left, right, key, dramaGreater, exchangeThrough(list, tO<Element<List>>));
}

template <class List>
List& Global::RemoveItemsFromArray(List& list, const std::vector<int>& positions) {
    std::vector<int> order = positions;
    const int count = static_cast<int>(order.size());
    if (count > 1) SortIntegerArray(order, 0, count - 1);
    for (int k = count - 1; k >= 0; --k) {
        // A removal of one element at a position, as the runtime's splice reads it.
        const long long length = static_cast<long long>(list.size());
        long long at = order[static_cast<std::size_t>(k)];
        if (at < 0) at = std::max(0LL, length + at);
        if (at < length) list.erase(list.begin() + at);
    }
    return list;
}

}  // namespace Data
