// The game's own quicksorts and RemoveItemsFromArray: where equal keys land matters for gameplay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data/Global.h"

using Data::Global;

namespace {

// Stands in for the scene objects, obstacles and queued hits the sorts order.
struct Item {
    // The tests fill an Item by position, as in {1, 5, 0, 0, 0, 0, {}, "6"}, so the order of these
    // fields is part of every list below. Moving a field would silently hand its number to another
    // key.
    int iz = 0;
    int psz = 0;
    int b = 10000;
    int x = 0;
    int x1 = 0;
    int x2 = 0;
    // An unset id plays the part of null, which the drama id sort treats differently from an empty
    // string when the other id is a number or text.
    std::optional<std::string> dramaId;
    // Not a sort key: it tells elements with equal keys apart, so a test can see which one landed
    // where.
    std::string tag;
};

std::vector<std::string> tags(const std::vector<Item*>& list) {
    std::vector<std::string> out;
    for (const Item* o : list) out.push_back(o->tag);
    return out;
}

// The result points into items, so items must outlive it and must not grow or shrink meanwhile.
// Sorting the result reorders the pointers and leaves items as it was.
std::vector<Item*> pointers(std::vector<Item>& items) {
    std::vector<Item*> list;
    for (Item& o : items) list.push_back(&o);
    return list;
}

// Traced as in referenceSort: the middle index is (0 + 3 + 1) / 2 = 2, so 7b is the pivot. The
// left scan stops at the 2, the right scan skips the 1 and stops at 7b, and their exchange puts 7b
// ahead of 7a.
TEST(Sorts, EqualKeysChangePlacesInDescendingSort) {
    // Keys 2, 7, 7, 1 with the sevens told apart: 7 (second), 7 (first), 2, 1.
    std::vector<Item> items = {{2, 0, 0, 0, 0, 0, {}, "2"},
                               {7, 0, 0, 0, 0, 0, {}, "7a"},
                               {7, 0, 0, 0, 0, 0, {}, "7b"},
                               {1, 0, 0, 0, 0, 0, {}, "1"}};
    auto list = pointers(items);
    Global::SortOnIzDesc(list, 0, 3);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"7b", "7a", "2", "1"}));
}

// Every key equals the pivot, so both scans stop at once: a and c are exchanged, then b with
// itself. A stable sort would leave a, b, c and fail here.
TEST(Sorts, AscendingEqualKeysEndReversed) {
    std::vector<Item> items = {
        {5, 0, 0, 0, 0, 0, {}, "a"}, {5, 0, 0, 0, 0, 0, {}, "b"}, {5, 0, 0, 0, 0, 0, {}, "c"}};
    auto list = pointers(items);
    Global::SortOnIz(list, 0, 2);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"c", "b", "a"}));
}

// For two elements the pivot is the second, and neither scan moves past an equal key, so one
// exchange takes place per call. An even number of calls restores the order, which is why the list
// is sorted twice.
TEST(Sorts, TwoEqualKeysSwapOnEveryCall) {
    std::vector<Item> items = {{0, 0, 3, 0, 0, 0, {}, "a"}, {0, 0, 3, 0, 0, 0, {}, "b"}};
    auto list = pointers(items);
    Global::SortOnBDesc(list, 0, 1);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"b", "a"}));
    Global::SortOnBDesc(list, 0, 1);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Global::tO<Item*>, &items[1]);  // the temporary keeps the last element it carried
}

TEST(Sorts, EmptyRangeReadsNothingAndOneElementStays) {
    std::vector<Item*> empty;
    Global::SortOnIzDesc(empty, 0, -1);  // would read element 0 if it looked at the list
    std::vector<Item> one = {{4, 0, 0, 0, 0, 0, {}, "only"}};
    auto list = pointers(one);
    // With left equal to right the element is at most exchanged with itself, and no part is left
    // to sort further.
    Global::SortOnIzDesc(list, 0, 0);
    EXPECT_EQ(tags(list), std::vector<std::string>{"only"});
}

// The element tagged 6 has the lowest iz in the sorted range, 1, but its sum 1 + 5 puts it ahead
// of 2 + 2 and 3 + 0. Sorting on iz alone would give 3, 4, 6.
TEST(Sorts, DepthKeyIsIzPlusPszAndRangeIsInclusive) {
    std::vector<Item> items = {{9, 0, 0, 0, 0, 0, {}, "out"},
                               {1, 5, 0, 0, 0, 0, {}, "6"},
                               {3, 0, 0, 0, 0, 0, {}, "3"},
                               {2, 2, 0, 0, 0, 0, {}, "4"},
                               {0, 0, 0, 0, 0, 0, {}, "tail"}};
    auto list = pointers(items);
    Global::SortOnIzDesc(list, 1, 3);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"out", "6", "4", "3", "tail"}));
}

// In the braces the fourth number is x, the fifth x1 and the sixth x2. The hits get different
// orders from x1 and x2, so a sort that read the wrong one of the two would show.
TEST(Sorts, ObstaclesAndHitsByTheirOwnKeys) {
    std::vector<Item> obs = {
        {0, 0, 0, 10, 0, 0, {}, "10"}, {0, 0, 0, 30, 0, 0, {}, "30"}, {0, 0, 0, 20, 0, 0, {}, "20"}};
    auto o = pointers(obs);
    Global::ObsSortOnXDesc(o, 0, 2);
    EXPECT_EQ(tags(o), (std::vector<std::string>{"30", "20", "10"}));

    std::vector<Item> hits = {
        {0, 0, 0, 0, 5, 1, {}, "a"}, {0, 0, 0, 0, 2, 9, {}, "b"}, {0, 0, 0, 0, 8, 4, {}, "c"}};
    auto h = pointers(hits);
    Global::AInfoSortOnX1(h, 0, 2);
    EXPECT_EQ(tags(h), (std::vector<std::string>{"b", "a", "c"}));
    // This sort starts from the order b, a, c left by the one before; with x2 of 9, 1 and 4 it has
    // to move c in front of a.
    Global::AInfoSortOnX2Desc(h, 0, 2);
    EXPECT_EQ(tags(h), (std::vector<std::string>{"b", "c", "a"}));
}

// The same templates take a vector of elements, where the whole Item moves, and a vector of shared
// pointers, where only the pointers do.
TEST(Sorts, ValueElementsAndSharedPointersSortToo) {
    std::vector<Item> values = {
        {1, 0, 0, 0, 0, 0, {}, "1"}, {3, 0, 0, 0, 0, 0, {}, "3"}, {2, 0, 0, 0, 0, 0, {}, "2"}};
    Global::SortOnIzDesc(values, 0, 2);
    EXPECT_EQ(values[0].tag, "3");
    EXPECT_EQ(values[2].tag, "1");

    std::vector<std::shared_ptr<Item>> shared = {std::make_shared<Item>(Item{0, 0, 0, 0, 0, 0, {}, "x"}),
                                                 std::make_shared<Item>(Item{0, 0, 0, 7, 0, 0, {}, "y"})};
    Global::ObsSortOnXDesc(shared, 0, 1);
    EXPECT_EQ(shared[0]->tag, "y");
}

// Traced descending as in referenceSort: the pivot is the 9 at index 3. The first pass exchanges 3
// with it, giving 9, 9, 1, 3, 4, 0, and only positions 2 to 5 remain to be sorted.
TEST(Sorts, IntegerSortsUseTheSamePartition) {
    std::vector<int> desc = {3, 9, 1, 9, 4, 0};
    Global::SortIntegerArrayDesc(desc, 0, 5);
    EXPECT_EQ(desc, (std::vector<int>{9, 9, 4, 3, 1, 0}));
    std::vector<int> asc = {3, 9, 1, 9, 4, 0};
    Global::SortIntegerArray(asc, 0, 5);
    EXPECT_EQ(asc, (std::vector<int>{0, 1, 3, 4, 9, 9}));
    std::vector<double> levels = {2000, 5000, 3000};
    Global::SortIntegerArrayDesc(levels, 0, 2);
    EXPECT_EQ(levels, (std::vector<double>{5000, 3000, 2000}));
}

// Tags are the positions in ids, starting at "0", so an expected list of tags reads as a list of
// original positions. The other keys keep their defaults.
std::vector<Item> dramaItems(std::initializer_list<std::optional<std::string>> ids) {
    std::vector<Item> items;
    int k = 0;
    for (const auto& id : ids) {
        Item o;
        o.dramaId = id;
        o.tag = std::to_string(k++);
        items.push_back(o);
    }
    return items;
}

// "ab" goes ahead of "a" because a string that merely continues another ranks above it.
TEST(Sorts, DramaIdsCompareAsStringsDescending) {
    auto items = dramaItems({std::string("a"), std::string("c"), std::string("ab"), std::string("b")});
    auto list = pointers(items);
    Global::SortOnDramaIdDesc(list, 0, 3);
    std::vector<std::string> ids;
    for (Item* o : list) ids.push_back(*o->dramaId);
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "b", "ab", "a"}));
    // String order, not number order: "10" sorts below "9".
    auto numeric = dramaItems({std::string("10"), std::string("9")});
    auto nl = pointers(numeric);
    Global::SortOnDramaIdDesc(nl, 0, 1);
    EXPECT_EQ(*nl[0]->dramaId, "9");
}

// The pivot is "-3". Null stays left of it since 0 > -3, while "5" meets "-3" as a string and is
// exchanged with it. The second pass then compares null with "5" as numbers and puts "5" first.
TEST(Sorts, NullDramaIdComparesAsZeroAgainstNumbers) {
    // With null on one side both compare as numbers: "5" > null (0) > "-3".
    auto items = dramaItems({std::nullopt, std::string("-3"), std::string("5")});
    auto list = pointers(items);
    Global::SortOnDramaIdDesc(list, 0, 2);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"2", "0", "1"}));
}

TEST(Sorts, DramaIdsThatSpellNoNumberStopBothScansNextToNull) {
    // Pivot null; "x" is neither above nor below it, so the two exchange like equal keys.
    auto items = dramaItems({std::string("x"), std::nullopt});
    auto list = pointers(items);
    Global::SortOnDramaIdDesc(list, 0, 1);
    EXPECT_EQ(tags(list), (std::vector<std::string>{"1", "0"}));
}

// Only the sign of the result is checked, not its size. The last pair rules out a plain byte
// comparison, since the UTF-8 byte F0 is above EF and would give the opposite order.
TEST(Sorts, StringComparisonUsesUtf16CodeUnits) {
    using Data::sort_detail::compareUtf16;
    EXPECT_LT(compareUtf16("ab", "abc"), 0);
    EXPECT_GT(compareUtf16("b", "abc"), 0);
    EXPECT_EQ(compareUtf16("same", "same"), 0);
    // U+1F600 (surrogates D83D DE00) sorts below U+FF01 in UTF-16, though above it by code point.
    EXPECT_LT(compareUtf16("\xF0\x9F\x98\x80", "\xEF\xBC\x81"), 0);
}

// The sort written out plainly from its description, as the reference: Hoare partitioning around the
// key of the middle element (a half rounding up), kept as a copy; keys equal to the pivot stop both
// scans and are exchanged. precedes(a, b): the key of a goes before the key of b.
using ItemOrder = bool (*)(const Item&, const Item&);

// Both bounds are inclusive, and an empty range has right below left. precedes must be false for a
// key against itself, or the scans would not stop at the pivot; the checked at() throws if one
// leaves the list.
void referenceSort(std::vector<Item>& list, int left, int right, ItemOrder precedes) {
    if (right < left) return;
    // Rounding up matters for ranges of even length: for 0 to 3 it picks index 2, where rounding
    // down would pick 1 and could leave equal keys in another order.
    const int m = (left + right + 1) / 2;
    // A copy is needed because an exchange can move the middle element while later comparisons
    // still need its key.
    const Item pivot = list.at(static_cast<std::size_t>(m));
    int i = left;
    int j = right;
    while (i <= j) {
        while (precedes(list.at(static_cast<std::size_t>(i)), pivot)) ++i;
        while (precedes(pivot, list.at(static_cast<std::size_t>(j)))) --j;
        // The scans may have crossed since the loop test, and exchanging then would undo the
        // partition. When they meet on one element it is exchanged with itself, so that both
        // indices still move on and the loop ends.
        if (i <= j) {
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    }
    // After the loop j lies below i. An element left between them has the pivot's key and is
    // already in place, so neither part includes it.
    if (left < j) referenceSort(list, left, j, precedes);
    if (i < right) referenceSort(list, i, right, precedes);
}

// A drama id as a number: empty is 0, an optional minus and digits is their value, anything else
// spells no number.
double referenceNumber(const std::string& id) {
    if (id.empty()) return 0;
    std::size_t k = id[0] == '-' ? 1 : 0;
    // A lone minus has no digits and spells no number. The result is NaN, for which every >
    // comparison is false, so such an id ties with null in both directions.
    if (k == id.size()) return std::nan("");
    double n = 0;
    for (; k < id.size(); ++k) {
        if (id[k] < '0' || id[k] > '9') return std::nan("");
        n = n * 10 + (id[k] - '0');
    }
    return id[0] == '-' ? -n : n;
}

// This is not a consistent ordering: "a" and "B" both tie with null, yet "a" ranks above "B".
// Where elements end therefore depends on the exact partition steps, and std::sort, which requires
// a strict weak ordering, could not serve as the reference.
bool dramaIdGreater(const Item& a, const Item& b) {
    // The random ids are ASCII or below U+D800, where byte order is UTF-16 order.
    if (a.dramaId && b.dramaId) return *a.dramaId > *b.dramaId;
    // Reached only when at least one id is null. Two nulls are both 0 and count as equal.
    const double x = a.dramaId ? referenceNumber(*a.dramaId) : 0;
    const double y = b.dramaId ? referenceNumber(*b.dramaId) : 0;
    return x > y;
}

// Ties one sort, in its versions for elements and for pointers, to the order it must produce. The
// plain function pointers accept only lambdas without captures.
struct SortMember {
    const char* name;
    void (*values)(std::vector<Item>&, int, int);
    void (*pointers)(std::vector<Item*>&, int, int);
    ItemOrder precedes;
};

const SortMember kMembers[] = {
    {"SortOnDramaIdDesc", &Global::SortOnDramaIdDesc<std::vector<Item>>,
     &Global::SortOnDramaIdDesc<std::vector<Item*>>, dramaIdGreater},
    {"SortOnIzDesc", &Global::SortOnIzDesc<std::vector<Item>>, &Global::SortOnIzDesc<std::vector<Item*>>,
     [](const Item& a, const Item& b) { return a.iz + a.psz > b.iz + b.psz; }},
    {"SortOnIz", &Global::SortOnIz<std::vector<Item>>, &Global::SortOnIz<std::vector<Item*>>,
     [](const Item& a, const Item& b) { return a.iz + a.psz < b.iz + b.psz; }},
    {"SortOnBDesc", &Global::SortOnBDesc<std::vector<Item>>, &Global::SortOnBDesc<std::vector<Item*>>,
     [](const Item& a, const Item& b) { return a.b > b.b; }},
};

// Random lists with many equal keys, null and non-numeric drama ids, sorted over random ranges:
// lists of the elements themselves and lists of pointers end exactly as the reference leaves them.
TEST(Sorts, ValueAndPointerListsMatchTheReferenceOnRandomLists) {
    const std::vector<std::optional<std::string>> ids = {std::nullopt,
                                                         "",
                                                         "0",
                                                         "3",
                                                         "10",
                                                         "-3",
                                                         "7",
                                                         "a",
                                                         "b",
                                                         "ab",
                                                         "B",
                                                         "\xC3\xA9",
                                                         "a drama id of more than fifteen bytes"};
    // The fixed seed gives the same lists on every run, so a failure can be repeated. The sequence
    // runs on across the members, so each sort gets lists of its own.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a few steps, so they are shifted out
        // before the remainder is taken. n must not be 0.
        return (seed >> 8) % n;
    };
    for (const SortMember& member : kMembers) {
        int differ = 0;
        for (int round = 0; round < 2000; ++round) {
            const int n = static_cast<int>(next(24));
            std::vector<Item> items(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) {
                Item& o = items[static_cast<std::size_t>(k)];
                // Small ranges force ties: iz + psz takes only the values 0 to 6, while a list can
                // hold 23 elements.
                o.iz = static_cast<int>(next(5));
                o.psz = static_cast<int>(next(3));
                o.b = static_cast<int>(next(4));
                o.dramaId = ids[next(static_cast<std::uint32_t>(ids.size()))];
                o.tag = std::to_string(k);
            }
            const int left = n == 0 ? 0 : static_cast<int>(next(static_cast<std::uint32_t>(n)));
            // right runs from left - 1, an empty range, to n - 1. With n = 10 and left = 4 it is 3
            // to 9; with n = 0 it can only be -1.
            const int right = left - 1 + static_cast<int>(next(static_cast<std::uint32_t>(n - left + 1)));

            std::vector<Item> expected = items;
            referenceSort(expected, left, right, member.precedes);
            std::vector<std::string> want;
            for (const Item& o : expected) want.push_back(o.tag);

            std::vector<Item> values = items;
            member.values(values, left, right);
            std::vector<std::string> gotValues;
            for (const Item& o : values) gotValues.push_back(o.tag);

            // Points into items, which is still unsorted because the calls above worked on copies.
            // All three sorts therefore start from the same order.
            std::vector<Item*> list = pointers(items);
            member.pointers(list, left, right);

            // Mismatches are counted and reported once per member, so a broken sort does not print
            // up to 2000 failures.
            if (gotValues != want || tags(list) != want) ++differ;
        }
        EXPECT_EQ(differ, 0) << member.name << ": lists sorted differently from the reference";
    }
}

struct RemoveCase {
    std::vector<int> positions;
    std::vector<std::string> expected;
};

class RemoveItems : public ::testing::TestWithParam<RemoveCase> {};

// Traced for {1, 4, 1}: position 4 goes first and takes e, then 1 takes b, and the repeated 1
// takes c, which has moved up. Going upwards instead would shift the later positions.
TEST_P(RemoveItems, RemovesFromTheHighestPositionDown) {
    std::vector<std::string> list = {"a", "b", "c", "d", "e", "f"};
    const std::vector<int> positions = GetParam().positions;
    std::vector<int> given = positions;
    // Binding to a reference lets the next check show that the caller's own list comes back and
    // not a copy.
    std::vector<std::string>& result = Global::RemoveItemsFromArray(list, given);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list, GetParam().expected);
    EXPECT_EQ(given, positions);  // the list of positions is not changed
}

// The edge cases: a position past the end removes nothing, -1 counts back from the end and removes
// f, and -10, which reaches before the start, removes the first element.
INSTANTIATE_TEST_SUITE_P(Examples, RemoveItems,
                         ::testing::Values(RemoveCase{{1, 4, 1}, {"a", "d", "f"}},
                                           RemoveCase{{4, 0, 2}, {"b", "d", "f"}},
                                           RemoveCase{{}, {"a", "b", "c", "d", "e", "f"}},
                                           RemoveCase{{9}, {"a", "b", "c", "d", "e", "f"}},
                                           RemoveCase{{-1}, {"a", "b", "c", "d", "e"}},
                                           RemoveCase{{-10}, {"b", "c", "d", "e", "f"}}));

}  // namespace
