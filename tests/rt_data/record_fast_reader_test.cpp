// The fast typed reader against the general one: the same records where it reads, and a plain
// "not mine" (null) wherever the input leaves the writer's shape or is damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/value/Amf3Writer.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "rt/value/RecordFastReader.h"

namespace {

struct Spot {  // anonymous: written as a dynamic object
    double x = 0, y = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct Mark {
    static constexpr const char* kAlias = "FastTest.Mark";
    int i = 0;
    std::optional<std::string> name;
    template <class V>
    void visit(V& v) {
        v("i", i);
        v("name", name);
    }
};

struct NamedMark : Mark {
    static constexpr const char* kAlias = "FastTest.NamedMark";
    using RecordBase = Mark;
    std::string label = "L";
    template <class V>
    void visit(V& v) {
        Mark::visit(v);
        v("label", label);
    }
};

struct Page {
    static constexpr const char* kAlias = "FastTest.Page";
    int n = 1;
    double scale = 1;
    bool shown = true;
    std::uint32_t color = 0;
    std::string title = "t";
    std::shared_ptr<Mark> mark;
    std::shared_ptr<Mark> sameMark;
    std::vector<std::shared_ptr<Mark>> marks;
    std::optional<std::vector<std::shared_ptr<Mark>>> maybeMarks;
    std::vector<Spot> spots;
    std::vector<std::vector<int>> table;
    std::vector<rt::Value> loose;
    std::shared_ptr<Page> next;
    template <class V>
    void visit(V& v) {
        v("n", n);
        v("scale", scale);
        v("shown", shown);
        v("color", color);
        v("title", title);
        v("mark", mark);
        v("sameMark", sameMark);
        v("marks", marks);
        v("maybeMarks", maybeMarks);
        v("spots", spots);
        v("table", table);
        v("loose", loose);
        v("next", next);
        v.accessor("count", [this] { return rt::Value(static_cast<int>(marks.size())); });
        v.accessor("empty", [] { return rt::Value::newArray(); });
    }
};

std::vector<std::uint8_t> encoded(const Page& p) {
    return rt::encodeRecord(p)->data();
}

std::shared_ptr<Page> general(const std::vector<std::uint8_t>& bytes) {
    return rt::decodeRecord<Page>(std::span<const std::uint8_t>(bytes));
}

std::shared_ptr<Page> fast(const std::vector<std::uint8_t>& bytes) {
    return rt::decodeRecordFast<Page, NamedMark>(std::span<const std::uint8_t>(bytes));
}

Page samplePage() {
    rt::registerClassAlias<Page>();
    rt::registerClassAlias<Mark>();
    rt::registerClassAlias<NamedMark>();
    Page p;
    p.n = -70000;
    p.scale = 0.25;
    p.shown = false;
    p.color = 0xFFFFFFFFu;  // beyond 29 bits: travels as a double
    p.title = "page";
    p.mark = std::make_shared<Mark>(Mark{5, "five"});
    p.sameMark = p.mark;
    auto seven = std::make_shared<Mark>(Mark{7, std::nullopt});
    p.marks = {p.mark, seven, nullptr, std::make_shared<Mark>()};
    p.maybeMarks = std::vector<std::shared_ptr<Mark>>{seven};
    p.spots = {{1, 2}, {3.5, -4}};
    p.table = {{1, 2, 3}, {}, {400000}};
    p.loose = {rt::Value(1), rt::Value("page"), rt::Value(nullptr)};
    p.next = std::make_shared<Page>();
    p.next->title = "page";  // a string reference
    p.next->mark = p.mark;   // a record reference from another record
    return p;
}

TEST(RecordFastReader, ReadsWhatTheGeneralReaderReads) {
    const auto bytes = encoded(samplePage());
    auto a = fast(bytes);
    auto b = general(bytes);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(rt::encodeRecord(*a)->data(), rt::encodeRecord(*b)->data());
    // Shared records stay shared.
    EXPECT_EQ(a->mark, a->sameMark);
    EXPECT_EQ(a->mark, a->marks[0]);
    EXPECT_EQ(a->mark, a->next->mark);
    EXPECT_EQ(a->marks[1], (*a->maybeMarks)[0]);
    EXPECT_EQ(a->color, 0xFFFFFFFFu);
    EXPECT_EQ(a->n, -70000);
}

// Shapes the writer does not make are left to the general reader.
TEST(RecordFastReader, GivesUpOnOtherShapes) {
    samplePage();
    {  // a record that references itself
        Page p;
        auto self = std::make_shared<Page>();
        self->next = self;
        p.next = self;
        const auto bytes = encoded(p);
        self->next = nullptr;  // the loop would keep it alive
        EXPECT_FALSE(fast(bytes));
        auto b = general(bytes);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->next, b->next->next);
        b->next->next = nullptr;
    }
    {  // a trait that names fewer members than the class has
        std::vector<std::uint8_t> out;
        rt::Amf3Writer w(out);
        rt::Value o = rt::Value::newObject();
        o.object()->alias = Page::kAlias;
        o.object()->dynamic = false;
        o.object()->sealed = {"n"};
        o.object()->members.set("n", rt::Value(3));
        w.writeValue(o);
        EXPECT_FALSE(fast(out));
        auto b = general(out);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->n, 3);
    }
}

// Every cut and every changed byte of a valid input: the fast reader never throws, and whatever it
// reads, the general reader reads the same.
TEST(RecordFastReader, DamagedInputIsNeverReadDifferently) {
    const auto good = encoded(samplePage());
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<std::uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(fast(bytes)) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x40, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = good;
            bytes[at] ^= flip;
            std::shared_ptr<Page> a;
            ASSERT_NO_THROW(a = fast(bytes)) << "byte " << at;
            if (!a) continue;
            std::shared_ptr<Page> b;
            ASSERT_NO_THROW(b = general(bytes)) << "byte " << at;
            ASSERT_TRUE(b) << "byte " << at;
            EXPECT_EQ(rt::encodeRecord(*a)->data(), rt::encodeRecord(*b)->data()) << "byte " << at;
        }
    }
}

}  // namespace
