// Typed records through the field visitor: registry, reading, writing, deep copies.
#include "rt/value/Record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "rt/value/ByteArray.h"

namespace {

// Held by value in Frame::joints, so no shared pointer to a joint exists; a later reference to one
// has nothing to share.
struct Joint {  // anonymous: no alias
    double x = 0, y = 0;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
    }
};

// The defaults of w and h differ from 0, so a test can tell a member that was missing (10, 20)
// from one that was read as null (0).
struct Box {
    static constexpr const char* kAlias = "Test.Box";
    int x = 0, y = 0, w = 10, h = 20;
    template <class V>
    void visit(V& v) {
        v("x", x);
        v("y", y);
        v("w", w);
        v("h", h);
    }
};

// The defaults differ from what a null or zero input gives: a missing name stays "no name", a null
// one becomes "". As an optional, note also keeps null apart from an empty text.
struct Attack {
    static constexpr const char* kAlias = "Test.Attack";
    std::string name = "no name";
    int i = -1;
    std::uint32_t flags = 0;
    double power = 1.5;
    bool hit = true;
    std::optional<std::string> note;
    template <class V>
    void visit(V& v) {
        v("name", name);
        v("i", i);
        v("flags", flags);
        v("power", power);
        v("hit", hit);
        v("note", note);
    }
};

struct NamedAttack : Attack {
    static constexpr const char* kAlias = "Test.NamedAttack";
    using RecordBase = Attack;
    std::string label = "L";
    template <class V>
    void visit(V& v) {
        // The parent's visit runs first, so its members come before label. Without this call the
        // derived record would lose name, i and the others on both writing and reading.
        Attack::visit(v);
        v("label", label);
    }
};

// Holds about one member of each kind the reader must handle. attack and sameAttack can point to
// one record, and next can close a cycle, which the owner must break by hand.
struct Frame {
    static constexpr const char* kAlias = "Test.Frame";
    int duration = 3;
    std::shared_ptr<Attack> attack;
    std::shared_ptr<Attack> sameAttack;
    std::vector<std::shared_ptr<Box>> boxes;
    std::vector<Joint> joints;
    Box bounds;
    std::shared_ptr<Frame> next;
    std::vector<std::vector<int>> table;
    rt::Value extra;
    std::shared_ptr<rt::ByteArray> pic;
    std::optional<std::vector<int>> maybe;
    template <class V>
    void visit(V& v) {
        v("duration", duration);
        v("attack", attack);
        v("sameAttack", sameAttack);
        v("boxes", boxes);
        v("joints", joints);
        v("bounds", bounds);
        v("next", next);
        v("table", table);
        v("extra", extra);
        v("pic", pic);
        v("maybe", maybe);
        // A computed member: it is written like a field but has no storage, so reading skips it.
        // With duration 7 it gives 70.
        v.accessor("at", [this] { return rt::Value(duration * 10); });
    }
};

// Classes that no test registers.
struct NeverRegistered {
    // The tests depend on this alias staying out of the registry: once registered, readObject
    // would give a record in place of the plain object they check.
    static constexpr const char* kAlias = "Test.NeverRegistered";
    int d = 4;
    template <class V>
    void visit(V& v) {
        v("d", d);
        v.accessor("at", [this] { return rt::Value(d * 10); });
    }
};
struct IntsWritten {
    static constexpr const char* kAlias = "Test.IntsWritten";
    // AMF3 integers have 29 bits with sign, from -268435456 to 268435455. So a is the largest that
    // fits, while b and c each lie one step outside.
    int a = 268435455, b = 268435456, c = -268435457;
    std::uint32_t u = 4294967295u;
    double whole = 12.0, half = 0.5;
    template <class V>
    void visit(V& v) {
        v("a", a);
        v("b", b);
        v("c", c);
        v("u", u);
        v("whole", whole);
        v("half", half);
    }
};

// Registering again adds nothing, so a test can call this first and pass alone or in any order.
// NeverRegistered and IntsWritten must stay out of this list.
void registerAll() {
    rt::registerClassAlias<Box>();
    rt::registerClassAlias<Attack>();
    rt::registerClassAlias<NamedAttack>();
    rt::registerClassAlias<Frame>();
}

// A sealed typed object written generically, as another writer could have made it.
rt::Value typedObject(const std::string& alias, std::vector<std::pair<std::string, rt::Value>> members,
                      bool dynamic = false) {
    auto o = std::make_shared<rt::Object>();
    o->alias = alias;
    o->dynamic = dynamic;
    for (auto& [k, v] : members) {
        // Sealed names form the object's trait, in the order the caller gave. For a dynamic object
        // the list stays empty and the members are kept in the map alone.
        if (!dynamic) o->sealed.push_back(k);
        o->members.set(k, v);
    }
    return rt::Value(o);
}

// Sends a generic value through bytes into a typed record. Gives null if the value is of another
// class or no object, and lets a DataError from the reader pass to the caller. An object that
// occurs twice inside v travels the second time as a reference.
template <class R>
std::shared_ptr<R> readBack(const rt::Value& v) {
    rt::ByteArray b;
    b.writeObject(v);
    // Writing leaves the position at the end, and readRecord starts from the position, so it must
    // go back first.
    b.setPosition(0);
    return rt::readRecord<R>(b);
}

// Gives a frame that shares an attack and a box, holds a null box, and owns itself through next.
// The caller must reset next when done, or the frame is never freed.
std::shared_ptr<Frame> sampleFrame() {
    auto f = std::make_shared<Frame>();
    f->duration = 7;
    f->attack = std::make_shared<Attack>();
    f->attack->name = "punch";
    f->attack->i = 4;
    f->attack->note = "n";
    f->sameAttack = f->attack;
    auto box = std::make_shared<Box>();
    box->w = 55;
    f->boxes = {box, box, nullptr};
    f->joints = {{1, 2}, {3.5, -4}};
    f->bounds.h = 99;
    f->table = {{1, 2}, {}, {-3}};
    f->extra = rt::Value("extra");
    f->pic = std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{1, 2, 3});
    f->next = f;  // a cycle
    return f;
}

TEST(Records, RegisteringTwiceIsOnce) {
    rt::registerClassAlias<Box>();
    rt::registerClassAlias<Box>();
    auto aliases = rt::registeredClassAliases();
    // The registry also holds what other tests registered, so this counts one alias and does not
    // compare the whole list.
    EXPECT_EQ(std::count(aliases.begin(), aliases.end(), "Test.Box"), 1);
    EXPECT_TRUE(rt::isClassAliasRegistered("Test.Box"));
    EXPECT_TRUE(rt::isClassAliasRegistered<Box>());
    EXPECT_FALSE(rt::isClassAliasRegistered("Test.NeverRegistered"));
}

TEST(Records, RoundTripKeepsMembersSharingAndCycles) {
    registerAll();
    auto f = sampleFrame();
    rt::ByteArray b;
    // The frame is passed by reference while f->next points to the same object. The writer has to
    // recognise the two as one for g->next to come back as g.
    rt::writeRecord(b, *f);
    EXPECT_EQ(b.position(), b.length());
    b.setPosition(0);
    auto g = rt::readRecord<Frame>(b);
    ASSERT_TRUE(g);
    EXPECT_EQ(b.position(), b.length());
    EXPECT_EQ(g->duration, 7);
    ASSERT_TRUE(g->attack);
    EXPECT_EQ(g->attack->name, "punch");
    EXPECT_EQ(g->attack->i, 4);
    EXPECT_EQ(g->attack->note, std::optional<std::string>("n"));
    EXPECT_EQ(g->attack, g->sameAttack);  // one record, referenced twice
    ASSERT_EQ(g->boxes.size(), 3u);
    EXPECT_EQ(g->boxes[0], g->boxes[1]);
    EXPECT_EQ(g->boxes[0]->w, 55);
    EXPECT_EQ(g->boxes[2], nullptr);
    ASSERT_EQ(g->joints.size(), 2u);
    EXPECT_EQ(g->joints[1].x, 3.5);
    EXPECT_EQ(g->joints[1].y, -4);
    EXPECT_EQ(g->bounds.h, 99);
    EXPECT_EQ(g->table, f->table);
    EXPECT_EQ(g->extra.toString(), "extra");
    ASSERT_TRUE(g->pic);
    EXPECT_EQ(g->pic->data(), f->pic->data());
    EXPECT_FALSE(g->maybe.has_value());
    EXPECT_EQ(g->next, g);

    // The shared attack's alias and name travel once.
    std::string text(b.data().begin(), b.data().end());
    // The first and the last occurrence are at the same place, so there is no second one. That the
    // texts arrived at all is shown by the reads above.
    EXPECT_EQ(text.find("Test.Attack"), text.rfind("Test.Attack"));
    EXPECT_EQ(text.find("punch"), text.rfind("punch"));

    // As a generic value: readObject gives an object whose as<Frame>() is the record.
    b.setPosition(0);
    rt::Value v = b.readObject();
    // The handle shares the record inside v and is no copy, which is why the set through v further
    // down is seen through h.
    auto h = v.as<Frame>();
    ASSERT_TRUE(h);
    EXPECT_EQ(v.object()->alias, "Test.Frame");
    EXPECT_EQ(v.as<Box>(), nullptr);
    EXPECT_EQ(v.get("duration").toInt(), 7);
    EXPECT_EQ(v.get("at").toInt(), 70);
    EXPECT_EQ(v.get("attack").as<Attack>(), h->attack);
    v.set("duration", 9.9);  // a double into an int member
    EXPECT_EQ(h->duration, 9);

    // Each of the three frames owns itself through next; without these resets none would be freed
    // and the leak check would report them.
    f->next.reset();
    g->next.reset();
    h->next.reset();
}

// Takes one optional list through its three states: empty comes back present with no elements, {5,
// 6} comes back equal, and unset comes back unset, not as an empty list.
TEST(Records, OptionalListsKeepNullApartFromEmpty) {
    registerAll();
    Frame f;
    f.maybe = std::vector<int>{};
    auto g = rt::cloneRecord(f);
    ASSERT_TRUE(g->maybe.has_value());
    EXPECT_TRUE(g->maybe->empty());
    f.maybe = std::vector<int>{5, 6};
    EXPECT_EQ(rt::cloneRecord(f)->maybe, f.maybe);
    f.maybe.reset();
    EXPECT_FALSE(rt::cloneRecord(f)->maybe.has_value());
}

TEST(Records, UnknownAliasReadsAsPlainObjectAndTypedReadGivesNull) {
    rt::Value written = typedObject("Test.NeverRegistered", {{"d", rt::Value(5)}, {"other", rt::Value("x")}});
    rt::ByteArray b;
    b.writeObject(written);
    b.setPosition(0);
    rt::Value v = b.readObject();
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.object()->alias, "Test.NeverRegistered");
    // With no class known for the alias no record is made; the alias and the members stay readable
    // on the generic object, including "other", which the struct lacks.
    EXPECT_EQ(v.object()->record, nullptr);
    EXPECT_EQ(v.get("d").toInt(), 5);
    EXPECT_EQ(v.get("other").toString(), "x");
    EXPECT_EQ(v.as<NeverRegistered>(), nullptr);

    // A registered reader given another class also gets null.
    registerAll();
    rt::ByteArray boxBytes;
    rt::writeRecord(boxBytes, Box{});
    boxBytes.setPosition(0);
    EXPECT_EQ(rt::readRecord<Attack>(boxBytes), nullptr);
    // Though the result is null, the whole value has been consumed, so a value after it in the
    // same bytes could still be read.
    EXPECT_EQ(boxBytes.position(), boxBytes.length());
    rt::ByteArray notAnObject;
    notAnObject.writeObject(rt::Value(3));
    notAnObject.setPosition(0);
    EXPECT_EQ(rt::readRecord<Attack>(notAnObject), nullptr);
}

TEST(Records, HandWrittenSealedObjectsWithATraitReference) {
    registerAll();
    // [Box{x:1, y:2, w:3, h:4}, Box(traits by reference){x: 2.9, y: -1, w: "x" by reference, h: null}]
    std::vector<std::uint8_t> bytes = {
        0x09, 0x05, 0x01, 0x0A, 0x43, 0x11, 'T',  'e',  's',  't',  '.',  'B',  'o',  'x',  0x03, 'x',  0x03,
        'y',  0x03, 'w',  0x03, 'h',  0x04, 0x01, 0x04, 0x02, 0x04, 0x03, 0x04, 0x04, 0x0A, 0x01, 0x05, 0x40,
        0x07, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x02, 0x01};
    // No setPosition is needed here: an array made from existing bytes is read from its start.
    rt::ByteArray b(bytes);
    rt::Value v = b.readObject();
    EXPECT_EQ(b.position(), bytes.size());
    auto first = v.at(0).as<Box>(), second = v.at(1).as<Box>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->h, 4);
    EXPECT_EQ(second->x, 2);  // 2.9 truncated
    EXPECT_EQ(second->y, -1);
    // A value that cannot convert still overwrites the member: w becomes 0 and does not keep its
    // default of 10. The same holds for the null given to h, whose default is 20.
    EXPECT_EQ(second->w, 0);  // the text "x" is not a number
    EXPECT_EQ(second->h, 0);  // null
}

TEST(Records, MembersConvertAsTheRuntimeAssigns) {
    registerAll();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct IntCase {
        rt::Value in;
        int out;
    };
    // Numbers drop their fraction toward zero, then wrap modulo 2^32 into the signed range:
    // 4294967296.5 becomes 2^32 and so 0, and -2147483649 plus 2^32 gives 2147483647. NaN and
    // infinity give 0. Text is parsed as a number first, with spaces around it ignored and
    // hexadecimal accepted. The lowest int is spelled -2147483647 - 1 because 2147483648 does not
    // fit an int before the minus applies.
    const IntCase ints[] = {
        {rt::Value(3.9), 3},
        {rt::Value(-3.9), -3},
        {rt::Value(2147483648.0), -2147483647 - 1},
        {rt::Value(4294967296.5), 0},
        {rt::Value(-2147483649.0), 2147483647},
        {rt::Value(nan), 0},
        {rt::Value(std::numeric_limits<double>::infinity()), 0},
        {rt::Value("12"), 12},
        {rt::Value(" 0x1F "), 31},
        {rt::Value::null(), 0},
        {rt::Value(), 0},
        {rt::Value(true), 1},
        {rt::Value(-268435456), -268435456},
    };
    for (const auto& c : ints) {
        auto a = readBack<Attack>(typedObject("Test.Attack", {{"i", c.in}}));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->i, c.out) << c.in.toString();
        EXPECT_EQ(a->name, "no name");  // missing members keep their defaults
        EXPECT_EQ(a->power, 1.5);
    }

    // Each member differs in kind from its field. -1.0 wraps to 2^32 - 1 in the unsigned flags,
    // null empties name but unsets note, and "bogus", which the class lacks, is skipped without an
    // error.
    auto a = readBack<Attack>(typedObject("Test.Attack", {{"flags", rt::Value(-1.0)},
                                                          {"power", rt::Value(7)},
                                                          {"hit", rt::Value(0)},
                                                          {"name", rt::Value::null()},
                                                          {"note", rt::Value::null()},
                                                          {"bogus", rt::Value("ignored")}}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->flags, 4294967295u);
    EXPECT_EQ(a->power, 7.0);
    EXPECT_FALSE(a->hit);
    EXPECT_EQ(a->name, "");
    EXPECT_FALSE(a->note.has_value());

    auto b = readBack<Attack>(typedObject("Test.Attack", {{"name", rt::Value(12.5)},
                                                          {"hit", rt::Value("x")},
                                                          {"note", rt::Value("")},
                                                          {"flags", rt::Value(4294967296.5)}}));
    EXPECT_EQ(b->name, "12.5");
    // Text is true when it is not empty, whatever it says; it is not parsed as a number here.
    EXPECT_TRUE(b->hit);
    EXPECT_EQ(b->note, std::optional<std::string>(""));
    EXPECT_EQ(b->flags, 0u);

    // Members in another order than the record's, and as dynamic members, read the same.
    auto reversed = readBack<Attack>(typedObject(
        "Test.Attack", {{"hit", rt::Value(false)}, {"i", rt::Value(8)}, {"name", rt::Value("r")}}));
    // Members are matched by name and not by position, so i gets 8 although it comes second here
    // as well as after hit, which the record visits last but one.
    EXPECT_EQ(reversed->i, 8);
    EXPECT_EQ(reversed->name, "r");
    EXPECT_FALSE(reversed->hit);
    auto dynamic = readBack<Attack>(typedObject(
        "Test.Attack", {{"i", rt::Value(9)}, {"extra", rt::Value(1)}, {"name", rt::Value("d")}}, true));
    // The unknown "extra" stands between two known members; skipping it must consume its value, or
    // name would be read from the wrong place.
    EXPECT_EQ(dynamic->i, 9);
    EXPECT_EQ(dynamic->name, "d");
}

TEST(Records, IntegersInRangeTravelAsIntegersOthersAsDoubles) {
    IntsWritten r;
    std::vector<std::uint8_t> out;
    rt::Amf3Writer w(out);
    w.writeRecord(rt::recordClassOf<IntsWritten>(), &r, &r);  // not registered: reads back generically
    rt::ByteArray b(out);
    rt::Value v = b.readObject();
    // The generic read shows which kind each number travelled as, something a typed read would
    // hide by converting to the field's type.
    EXPECT_TRUE(v.get("a").isInt());
    EXPECT_EQ(v.get("a").toInt(), 268435455);
    EXPECT_FALSE(v.get("b").isInt());
    EXPECT_EQ(v.get("b").toNumber(), 268435456.0);
    EXPECT_FALSE(v.get("c").isInt());
    EXPECT_EQ(v.get("c").toNumber(), -268435457.0);
    EXPECT_EQ(v.get("u").toNumber(), 4294967295.0);
    // The field is a double, but 12.0 has no fraction and lies in range, so it travels as an
    // integer; 0.5 cannot.
    EXPECT_TRUE(v.get("whole").isInt());
    EXPECT_EQ(v.get("half").toNumber(), 0.5);
}

TEST(Records, AnonymousStructsHeldByValueTakeEarlierObjectsButCannotBeReferencedLater) {
    registerAll();
    // One object is used for all the joints below. The writer goes by identity, so its first use
    // is written out and each later one is a reference.
    const rt::Value joint = typedObject("", {{"x", rt::Value(3)}, {"y", rt::Value(4)}}, true);
    const auto jointList = [&](int n) {
        rt::Value list = rt::Value::newArray();
        for (int i = 0; i < n; ++i) list.array()->dense.push_back(joint);
        return list;
    };
    // The object was read before as a plain value: the joints copy its members.
    auto f = readBack<Frame>(typedObject("Test.Frame", {{"extra", joint}, {"joints", jointList(2)}}));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->joints.size(), 2u);
    for (const Joint& j : f->joints) {
        EXPECT_EQ(j.x, 3);
        EXPECT_EQ(j.y, 4);
    }
    // Read in place first, a joint keeps nothing that a later reference could share: refused, not
    // silently read as a default joint.
    EXPECT_THROW(readBack<Frame>(typedObject("Test.Frame", {{"joints", jointList(1)}, {"extra", joint}})),
                 rt::DataError);
    // Here the list refers to itself: the second joint is a reference to the first, which was read
    // in place, so even a single member can cause the refusal.
    EXPECT_THROW(readBack<Frame>(typedObject("Test.Frame", {{"joints", jointList(2)}})), rt::DataError);
}

TEST(Records, AccessorsAreWrittenAndIgnoredOnReading) {
    NeverRegistered r;
    r.d = 6;
    std::vector<std::uint8_t> out;
    rt::Amf3Writer w(out);
    w.writeRecord(rt::recordClassOf<NeverRegistered>(), &r, &r);
    rt::ByteArray b(out);
    rt::Value v = b.readObject();
    // The accessor takes its place among the sealed names in visiting order, so a reader sees it
    // as an ordinary member.
    EXPECT_EQ(v.object()->sealed, (std::vector<std::string>{"d", "at"}));
    EXPECT_EQ(v.get("at").toInt(), 60);

    registerAll();
    auto f = readBack<Frame>(typedObject("Test.Frame", {{"at", rt::Value("not a number")}, {"duration", 5}}));
    // The text under "at" is neither converted nor refused, and duration after it is still read
    // correctly.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->duration, 5);
}

TEST(Records, WrongKindsOfMembers) {
    registerAll();
    // A record member given another class is an error naming the member.
    auto box = std::make_shared<Box>();
    try {
        readBack<Frame>(typedObject("Test.Frame", {{"attack", rt::Value::record(box)}}));
        FAIL() << "expected DataError";
    } catch (const rt::DataError& e) {
        // The message holds the path from the class alias to the member, so bad data can be traced
        // to the field that refused it.
        EXPECT_NE(std::string(e.what()).find("Test.Frame.attack"), std::string::npos) << e.what();
    }
    // So is an object of an unregistered class (the usual sign of a missing registration).
    try {
        readBack<Frame>(typedObject("Test.Frame", {{"attack", typedObject("Test.NeverRegistered", {})}}));
        FAIL() << "expected DataError";
    } catch (const rt::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("unregistered"), std::string::npos) << e.what();
    }
    // A list member needs a list: text in its place is an error, unlike a wrong element inside a
    // list, which becomes null.
    EXPECT_THROW(readBack<Frame>(typedObject("Test.Frame", {{"boxes", rt::Value("text")}})), rt::DataError);
    // Lists are untyped: elements of another kind read as null.
    rt::Value list = rt::Value::newArray();
    list.array()->dense = {rt::Value::record(box), rt::Value::record(std::make_shared<Attack>()),
                           rt::Value(3)};
    auto f = readBack<Frame>(typedObject("Test.Frame", {{"boxes", list}}));
    ASSERT_TRUE(f);
    // Elements of the wrong kind keep their places as null, so the list still has three entries
    // and the indexes of the others do not shift.
    ASSERT_EQ(f->boxes.size(), 3u);
    EXPECT_TRUE(f->boxes[0]);
    EXPECT_FALSE(f->boxes[1]);
    EXPECT_FALSE(f->boxes[2]);
}

TEST(Records, DerivedRecordsReadWhereTheBaseIsExpected) {
    registerAll();
    auto named = std::make_shared<NamedAttack>();
    named->name = "derived";
    named->label = "lbl";
    rt::Value v = rt::Value::record(named);
    // A record wrapped in a value is handed back as the same object, for its own class as well as
    // for its parent, and gives null for an unrelated class.
    EXPECT_EQ(v.as<NamedAttack>(), named);
    ASSERT_TRUE(v.as<Attack>());
    EXPECT_EQ(v.as<Attack>()->name, "derived");
    EXPECT_EQ(v.as<Box>(), nullptr);

    auto f = readBack<Frame>(typedObject("Test.Frame", {{"attack", v}}));
    ASSERT_TRUE(f && f->attack);
    EXPECT_EQ(f->attack->name, "derived");
    // The cast is valid because the reader made a whole NamedAttack behind the Attack pointer. Had
    // it made just the parent part, label would not exist.
    EXPECT_EQ(static_cast<NamedAttack*>(f->attack.get())->label, "lbl");
}

TEST(Records, DroppedCyclicValuesAreFreedAndKeptOnesSurvive) {
    registerAll();
    rt::Value loop = rt::Value::newArray();
    // The array's second element is the array itself, so it keeps itself alive until its elements
    // are cleared at the end of the test.
    loop.array()->dense = {rt::Value(1), loop};
    // "bogus" is not a member of Frame: its array is dropped, but "extra" refers to the same array.
    auto f = readBack<Frame>(typedObject("Test.Frame", {{"bogus", loop}, {"extra", loop}}));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->extra.length(), 2u);
    EXPECT_EQ(f->extra.at(0).toInt(), 1);
    // The reference inside the array leads back to the same array, so the cycle was rebuilt and
    // not unrolled into copies.
    EXPECT_EQ(f->extra.at(1).array(), f->extra.array());
    // Breaks the cycle that was read; dropping f alone would leave the array owned by its own
    // element.
    f->extra.array()->dense.clear();
    // Only dropped: the leak checker of the sanitizer build sees whether it was freed.
    auto g = readBack<Frame>(typedObject("Test.Frame", {{"bogus", loop}, {"duration", 2}}));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->duration, 2);
    // A whole value of another class, holding a cycle, read where a Frame is expected.
    EXPECT_EQ(readBack<Frame>(typedObject("Test.NeverRegistered", {{"d", loop}})), nullptr);
    loop.array()->dense.clear();
}

TEST(Records, CloneIsADeepIndependentCopy) {
    registerAll();
    auto f = sampleFrame();
    auto c = rt::cloneRecord(*f);
    ASSERT_TRUE(c);
    EXPECT_NE(c, f);
    EXPECT_NE(c->attack, f->attack);
    // Sharing inside the copy mirrors the original: both members point to one new attack, and next
    // leads to the copy itself and not back to f.
    EXPECT_EQ(c->attack, c->sameAttack);
    EXPECT_EQ(c->next, c);
    EXPECT_NE(c->pic, f->pic);
    c->attack->name = "changed";
    c->boxes[0]->w = 1;
    c->joints[0].x = 100;
    c->pic->data()[0] = 42;
    // Each change above went through a different kind of member: a shared record, a list of
    // records, a list of structs and a byte array. The original must keep its value in all four.
    EXPECT_EQ(f->attack->name, "punch");
    EXPECT_EQ(f->boxes[0]->w, 55);
    EXPECT_EQ(f->joints[0].x, 1);
    EXPECT_EQ(f->pic->data()[0], 1);
    // The copy has a cycle of its own, so both frames need the reset.
    f->next.reset();
    c->next.reset();
}

TEST(Records, EncodeAndDecodeIgnoreThePosition) {
    Box box;
    box.x = 3;
    auto bytes = rt::encodeRecord(box);
    EXPECT_EQ(bytes->position(), bytes->length());
    // The position is at the end here, yet the decode reads from the start and leaves the position
    // where it was. readRecord, in contrast, reads from the position and moves it.
    auto back = rt::decodeRecord<Box>(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 3);
    EXPECT_EQ(bytes->position(), bytes->length());
}

}  // namespace
