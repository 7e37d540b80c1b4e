// Records of a large decode placed together in an arena: what they read, and how long their
// storage lives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "rt/value/RecordArena.h"

namespace {

struct ArenaPoint {  // anonymous: read in place
    double x = 0, y = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

struct ArenaItem {
    static constexpr const char* kAlias = "Test.ArenaItem";
    std::int32_t n = 0;
    std::string name;
    std::vector<ArenaPoint> points;
    std::shared_ptr<ArenaItem> next;  // shares an earlier item
    template <class V>
    void visit(V& v) {
        v("n", n);
        v("name", name);
        v("points", points);
        v("next", next);
    }
};

struct ArenaPack {
    static constexpr const char* kAlias = "Test.ArenaPack";
    std::vector<std::shared_ptr<ArenaItem>> items;
    template <class V>
    void visit(V& v) {
        v("items", items);
    }
};

// A pack whose encoding is far above the size from which records are placed together.
ArenaPack bigPack(int count) {
    rt::registerClassAlias<ArenaItem>();  // the items' class, for the decodes that follow
    ArenaPack pack;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<ArenaItem>();
        item->n = i;
        item->name = "item number " + std::to_string(i) + " with a name longer than a short string";
        item->points = {{i * 0.5, -i * 0.25}, {1.0 / (i + 1), 2.0}};
        if (i > 0) item->next = pack.items[static_cast<std::size_t>(i / 2)];
        pack.items.push_back(std::move(item));
    }
    return pack;
}

// Counts its living instances through a counter it shares with the test.
struct Probe {
    std::shared_ptr<int> alive;
    std::string text = "a text that does not fit in the string itself";
    ~Probe() {
        if (alive) --*alive;
    }
};

TEST(RecordArena, LargeDecodeReadsWhatWasWritten) {
    const ArenaPack pack = bigPack(3000);
    const auto bytes = rt::encodeRecord(pack);
    ASSERT_GT(bytes->length(), 64u * 1024);
    auto back = rt::decodeRecord<ArenaPack>(*bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->items.size(), pack.items.size());
    for (std::size_t i = 0; i < pack.items.size(); ++i) {
        ASSERT_TRUE(back->items[i]);
        EXPECT_EQ(back->items[i]->n, pack.items[i]->n);
        EXPECT_EQ(back->items[i]->name, pack.items[i]->name);
        ASSERT_EQ(back->items[i]->points.size(), 2u);
        EXPECT_EQ(back->items[i]->points[1].x, pack.items[i]->points[1].x);
    }
    // Shared records stay shared, and the whole reads back to the same bytes.
    EXPECT_EQ(back->items[7]->next, back->items[3]);
    EXPECT_EQ(rt::encodeRecord(*back)->data(), bytes->data());
    // A deep copy of a large record is placed together too, and shares nothing with the original.
    auto copy = rt::cloneRecord(*back);
    ASSERT_EQ(copy->items.size(), back->items.size());
    EXPECT_NE(copy->items[0], back->items[0]);
    EXPECT_EQ(rt::encodeRecord(*copy)->data(), bytes->data());
}

TEST(RecordArena, ARecordOutlivesItsDecodeAndEveryOtherRecordOfIt) {
    std::shared_ptr<ArenaItem> kept;
    std::weak_ptr<ArenaItem> sibling;
    {
        // Large enough for blocks of whole large pages, whose unused end is given back.
        const auto bytes = rt::encodeRecord(bigPack(25000));
        ASSERT_GT(bytes->length(), 2u << 20);
        auto back = rt::decodeRecord<ArenaPack>(*bytes);
        ASSERT_TRUE(back);
        kept = back->items[1500];
        sibling = back->items[10];
    }
    EXPECT_TRUE(sibling.expired());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->n, 1500);
    EXPECT_EQ(kept->name, "item number 1500 with a name longer than a short string");
    ASSERT_TRUE(kept->next);
    EXPECT_EQ(kept->next->n, 750);
    // The last share goes on another thread.
    std::thread([k = std::move(kept)]() mutable { k.reset(); }).join();
}

TEST(RecordArena, RecordsAreDestroyedWhenTheirLastOwnerGoesAndTheStorageWhenTheLastRecordDoes) {
    auto alive = std::make_shared<int>(0);
    std::vector<std::shared_ptr<Probe>> probes;
    std::weak_ptr<Probe> watched;
    {
        rt::RecordArena arena(1024);
        for (int i = 0; i < 100; ++i) {  // more than the first block holds
            probes.push_back(arena.make<Probe>());
            probes.back()->alive = alive;
            ++*alive;
        }
        EXPECT_GE(arena.used(), 100 * sizeof(Probe));
        watched = probes[50];
        arena.trim();  // records made after a trim go to a new block
        probes.push_back(arena.make<Probe>());
        probes.back()->alive = alive;
        ++*alive;
    }
    EXPECT_EQ(*alive, 101);  // the arena's end does not end its records
    probes.erase(probes.begin() + 40, probes.begin() + 60);
    EXPECT_EQ(*alive, 81);
    EXPECT_TRUE(watched.expired());
    for (const auto& p : probes) EXPECT_EQ(p->text, "a text that does not fit in the string itself");
    probes.clear();
    EXPECT_EQ(*alive, 0);
}

TEST(RecordArena, ManyMoreRecordsThanOneBatchOfSharesOutliveTheArenaAndGoLastToFirst) {
    // The arena takes its records' shares ahead, a batch at a time: the storage must still live
    // exactly as long as its last record, however many batches were taken, whichever goes last
    // and on whatever thread (a share too few frees the storage under living records, a share too
    // many never frees it: the sanitizer build reports both).
    auto alive = std::make_shared<int>(0);
    std::vector<std::shared_ptr<Probe>> probes;
    {
        rt::RecordArena arena(std::size_t{1} << 20);  // a first block of 1 MiB
        for (int i = 0; i < 20000; ++i) {
            probes.push_back(arena.make<Probe>());
            probes.back()->alive = alive;
            ++*alive;
        }
        arena.trim();
    }
    ASSERT_EQ(*alive, 20000);
    for (std::size_t i = 0; i < probes.size(); i += 997)
        EXPECT_EQ(probes[i]->text, "a text that does not fit in the string itself");
    // The first half goes here from the back, the rest on another thread.
    for (std::size_t i = probes.size() / 2; i-- > 0;) probes[i].reset();
    EXPECT_EQ(*alive, 10000);
    std::thread([p = std::move(probes)]() mutable { p.clear(); }).join();
    EXPECT_EQ(*alive, 0);
    // An arena that made nothing gives back its own share alone.
    { rt::RecordArena unused(std::size_t{1} << 20); }
}

TEST(RecordArena, AMidSizedDecodeKeepsItsRecordsWhenTheRestOfItGoes) {
    // An input whose records fill between one and two MiB, in a first block whose unused end is
    // given back after the decode: a record kept alone keeps what it refers to.
    std::shared_ptr<ArenaItem> kept;
    {
        const auto bytes = rt::encodeRecord(bigPack(6000));
        ASSERT_GT(bytes->length() / 2 * 5, std::size_t{1} << 20);
        ASSERT_LT(bytes->length() / 2 * 5, std::size_t{2} << 20);
        auto back = rt::decodeRecord<ArenaPack>(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(rt::encodeRecord(*back)->data(), bytes->data());
        kept = back->items[5999];
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->n, 5999);
    EXPECT_EQ(kept->name, "item number 5999 with a name longer than a short string");
    ASSERT_TRUE(kept->next && kept->next->next);
    EXPECT_EQ(kept->next->next->n, 1499);
    EXPECT_EQ(kept->points[1].x, 1.0 / 6000);
}

TEST(RecordArena, SmallDecodesAndDamagedLargeOnesBehaveAsBefore) {
    // A small value still decodes (its records are made one by one).
    auto small = rt::decodeRecord<ArenaPack>(*rt::encodeRecord(bigPack(3)));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->items.size(), 3u);
    // A large input cut short is refused as before, and what it had made is freed.
    auto bytes = rt::encodeRecord(bigPack(2000));
    std::vector<std::uint8_t> cut(bytes->data().begin(), bytes->data().begin() + bytes->data().size() / 2);
    EXPECT_THROW(rt::decodeRecord<ArenaPack>(std::span<const std::uint8_t>(cut)), rt::DataError);
}

}  // namespace
