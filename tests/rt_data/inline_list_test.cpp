// A list with inline room keeps its values whether they fit in it or moved to the heap, through
// growth, copies and moves, and reads and writes as the std::vector it stands for.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/InlineList.h"
#include "rt/value/Record.h"
#include "rt/value/RecordFastReader.h"

namespace {

struct Point {
    double x = 0;
    double y = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
    bool operator==(const Point&) const = default;
};

struct Shape {
    static constexpr const char* kAlias = "InlineListTest.Shape";
    rt::InlineList<Point, 2> points;
    template <class V>
    void visit(V& v) {
        v("points", points);
    }
};

std::vector<Point> values(const rt::InlineList<Point, 2>& l) {
    return {l.begin(), l.end()};
}

TEST(InlineList, ValuesSurviveGrowthCopiesAndMoves) {
    for (std::size_t n : {0u, 1u, 2u, 3u, 9u}) {
        std::vector<Point> want;
        rt::InlineList<Point, 2> l;
        for (std::size_t i = 0; i < n; ++i) {
            want.push_back({double(i), -double(i)});
            l.push_back(want.back());
        }
        ASSERT_EQ(values(l), want) << n;
        rt::InlineList<Point, 2> copy = l;
        copy.push_back({100, 100});
        EXPECT_EQ(values(l), want) << n;  // a copy's change never shows in the original
        rt::InlineList<Point, 2> moved = std::move(l);
        EXPECT_EQ(values(moved), want) << n;
        EXPECT_TRUE(l.empty()) << n;
        l = moved;  // the moved-from list takes values again
        EXPECT_EQ(values(l), want) << n;
        moved = std::move(copy);
        want.push_back({100, 100});
        EXPECT_EQ(values(moved), want) << n;
        l.resize(n + 1);
        EXPECT_EQ(l[n], Point{}) << n;
        l = {{7, 8}};
        EXPECT_EQ(values(l), (std::vector<Point>{{7, 8}})) << n;
    }
}

TEST(InlineList, ReadsAsTheListItStandsFor) {
    rt::registerClassAlias<Shape>();
    for (std::size_t n : {0u, 2u, 5u}) {
        Shape s;
        for (std::size_t i = 0; i < n; ++i) s.points.push_back({0.5 * double(i), double(i)});
        const auto bytes = rt::encodeRecord(s)->data();
        const std::span<const std::uint8_t> in(bytes);
        for (const auto& r : {rt::decodeRecordFast<Shape>(in), rt::decodeRecord<Shape>(in)}) {
            ASSERT_TRUE(r) << n;
            EXPECT_EQ(values(r->points), values(s.points)) << n;
            EXPECT_EQ(rt::encodeRecord(*r)->data(), bytes) << n;
        }
    }
}

}  // namespace
