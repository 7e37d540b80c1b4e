// Lists of slots: copies share slots until one of them changes, a change never shows in another
// list, and whatever a list (or a counted reference taken from it) points to stays alive.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "rt/value/RecordFastReader.h"
#include "rt/value/SlotList.h"

namespace {

struct Pose {
    static constexpr const char* kAlias = "SlotTest.Pose";
    int turn = 0;
    template <class V>
    void visit(V& v) {
        v("turn", turn);
    }
};

struct Strip {
    static constexpr const char* kAlias = "SlotTest.Strip";
    std::shared_ptr<Pose> lead;
    rt::SlotList<Pose> poses;
    std::optional<rt::SlotList<Pose>> more;
    std::shared_ptr<Pose> tail;
    template <class V>
    void visit(V& v) {
        v("lead", lead);
        v("poses", poses);
        v("more", more);
        v("tail", tail);
    }
};

struct Reel {
    static constexpr const char* kAlias = "SlotTest.Reel";
    std::vector<std::shared_ptr<Strip>> strips;
    template <class V>
    void visit(V& v) {
        v("strips", strips);
    }
};

// A record held in slots that refers to another one.
struct Knot {
    static constexpr const char* kAlias = "SlotTest.Knot";
    int n = 0;
    std::shared_ptr<Knot> next;
    template <class V>
    void visit(V& v) {
        v("n", n);
        v("next", next);
    }
};

struct Rope {
    static constexpr const char* kAlias = "SlotTest.Rope";
    rt::SlotList<Knot> knots;
    std::shared_ptr<Knot> end;
    rt::SlotList<Knot> again;
    template <class V>
    void visit(V& v) {
        v("knots", knots);
        v("end", end);
        v("again", again);
    }
};

// The record read back from its bytes by the fast reader and by the general one.
template <class R, class Bytes>
std::pair<std::shared_ptr<R>, std::shared_ptr<R>> readBack(const Bytes& bytes) {
    const std::span<const std::uint8_t> in(bytes);
    return {rt::decodeRecordFast<R>(in), rt::decodeRecord<R>(in)};
}

std::shared_ptr<Pose> pose(int turn) {
    auto p = std::make_shared<Pose>();
    p->turn = turn;
    return p;
}

TEST(SlotList, ACopyKeepsItsSlotsWhenTheOtherChanges) {
    rt::SlotList<Pose> a;
    a.push_back(pose(1));
    a.push_back(nullptr);
    a.push_back(pose(3));
    const rt::SlotList<Pose> b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.begin(), b.begin());  // shared, not copied
    a.set(0, pose(10));
    a.resize(4);
    EXPECT_EQ(a.size(), 4u);
    EXPECT_FALSE(a[3]);
    EXPECT_EQ(a[0]->turn, 10);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0]->turn, 1);
    EXPECT_FALSE(b[1]);
    EXPECT_EQ(b[2], a[2]);  // the records themselves are shared
}

TEST(SlotList, ARecordLivesAsLongAsAListOrAReferenceHoldsIt) {
    std::weak_ptr<Pose> watched;
    std::shared_ptr<Pose> kept;
    {
        rt::SlotList<Pose> a;
        auto p = pose(5);
        watched = p;
        a.push_back(std::move(p));
        rt::SlotList<Pose> b = a;
        a.clear();
        EXPECT_FALSE(watched.expired());
        kept = b.shared(0);
        b.set(0, pose(6));  // b's own slots: its owner of the first record goes
        EXPECT_EQ(b[0]->turn, 6);
    }
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(kept->turn, 5);
    kept = nullptr;
    EXPECT_TRUE(watched.expired());
}

// Read by either reader, slots keep the file's sharing, with members before and after them, and
// outlive the reader and the rest of the record.
TEST(SlotList, ReadersKeepTheSharingOfTheFile) {
    rt::registerClassAlias<Strip>();
    rt::registerClassAlias<Pose>();
    Strip s;
    s.lead = pose(1);
    auto shared = pose(2);
    s.poses.push_back(s.lead);
    s.poses.push_back(shared);
    s.poses.push_back(nullptr);
    s.poses.push_back(shared);
    s.more.emplace();
    s.more->push_back(shared);
    s.more->push_back(pose(3));
    s.tail = shared;
    const auto bytes = rt::encodeRecord(s)->data();
    auto [fast, general] = readBack<Strip>(bytes);
    ASSERT_TRUE(fast);
    ASSERT_TRUE(general);
    for (const std::shared_ptr<Strip>& r : {fast, general}) {
        ASSERT_EQ(r->poses.size(), 4u);
        EXPECT_EQ(r->poses[0], r->lead);
        EXPECT_EQ(r->poses[1], r->poses[3]);
        EXPECT_FALSE(r->poses[2]);
        ASSERT_TRUE(r->more);
        EXPECT_EQ((*r->more)[0], r->poses[1]);
        EXPECT_EQ((*r->more)[1]->turn, 3);
        EXPECT_EQ(r->tail, r->poses[1]);
        EXPECT_EQ(rt::encodeRecord(*r)->data(), bytes);
    }
    const rt::SlotList<Pose> kept = fast->poses;
    std::weak_ptr<Pose> lead = fast->lead;
    fast = nullptr;
    ASSERT_FALSE(lead.expired());
    EXPECT_EQ(kept[0]->turn, 1);
    EXPECT_EQ(kept[3]->turn, 2);
}

// Lists read one after another mostly point, slot by slot, to the records the list before pointed
// to; where they do not (another record, a new one, an empty slot, a longer list), each slot still
// takes the record its own reference names.
TEST(SlotList, ListsInARowKeepTheirOwnRecords) {
    rt::registerClassAlias<Reel>();
    rt::registerClassAlias<Strip>();
    rt::registerClassAlias<Pose>();
    auto a = pose(1), b = pose(2), c = pose(3);
    Reel reel;
    const std::vector<std::vector<std::shared_ptr<Pose>>> rows = {
        {a, b, c}, {a, b, c}, {a, c, b}, {a, nullptr, pose(4)}, {a, b, c, pose(5)}, {nullptr, b}, {c, b, a}};
    for (const auto& row : rows) {
        auto strip = std::make_shared<Strip>();
        strip->poses.assign(row);
        reel.strips.push_back(strip);
    }
    const auto bytes = rt::encodeRecord(reel)->data();
    const auto [fast, general] = readBack<Reel>(bytes);
    ASSERT_TRUE(fast);
    ASSERT_TRUE(general);
    for (const std::shared_ptr<Reel>& r : {fast, general}) {
        ASSERT_EQ(r->strips.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const rt::SlotList<Pose>& got = r->strips[k]->poses;
            ASSERT_EQ(got.size(), rows[k].size()) << k;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(static_cast<bool>(got[i]), static_cast<bool>(rows[k][i])) << k << " " << i;
                if (got[i]) {
                    EXPECT_EQ(got[i]->turn, rows[k][i]->turn) << k << " " << i;
                }
            }
        }
        const auto& s = r->strips;
        EXPECT_EQ(s[0]->poses[1], s[2]->poses[2]);  // b, at another place
        EXPECT_EQ(s[0]->poses[2], s[2]->poses[1]);  // c
        EXPECT_EQ(s[4]->poses[1], s[5]->poses[1]);
        EXPECT_EQ(s[6]->poses[0], s[0]->poses[2]);
        EXPECT_NE(s[3]->poses[2], s[4]->poses[2]);  // a new record, then c again
        EXPECT_EQ(rt::encodeRecord(*r)->data(), bytes);
    }
}

// A record first read into a slot has no owner of its own: what refers to it later shares what
// keeps the slots. Whatever the reader makes of records that refer to such records (a record in a
// slot referring to another, a member referring to one, a slot taking a record that refers to
// one), every record goes when the last list or reference holding it goes.
TEST(SlotList, RecordsReferredToFromSlotsAndMembersAllGo) {
    rt::registerClassAlias<Rope>();
    rt::registerClassAlias<Knot>();
    auto knot = [](int n, std::shared_ptr<Knot> next) {
        auto k = std::make_shared<Knot>();
        k->n = n;
        k->next = std::move(next);
        return k;
    };
    std::vector<Rope> ropes(3);
    {
        auto first = knot(1, nullptr);
        ropes[0].knots.assign({first, knot(2, first)});  // in a slot, referring to another
    }
    {
        auto first = knot(1, nullptr);
        ropes[1].knots.assign({first});
        ropes[1].end = first;  // a member referring to one
        ropes[1].again.assign({knot(3, nullptr), first});
    }
    {
        auto first = knot(1, nullptr);
        ropes[2].knots.assign({first});
        ropes[2].end = knot(2, first);          // held by a member, referring to one ...
        ropes[2].again.assign({ropes[2].end});  // ... then taken by a slot
    }
    for (std::size_t k = 0; k < ropes.size(); ++k) {
        const auto bytes = rt::encodeRecord(ropes[k])->data();
        for (const bool fast : {true, false}) {
            std::weak_ptr<Knot> watched;
            {
                const std::span<const std::uint8_t> in(bytes);
                auto r = fast ? rt::decodeRecordFast<Rope>(in) : rt::decodeRecord<Rope>(in);
                if (!r) {
                    EXPECT_TRUE(fast) << k;  // the fast reader may leave it to the general one
                    continue;
                }
                EXPECT_EQ(rt::encodeRecord(*r)->data(), bytes) << k;
                watched = r->knots.shared(0);
            }
            EXPECT_TRUE(watched.expired()) << k << " " << fast;
        }
    }
}

}  // namespace
