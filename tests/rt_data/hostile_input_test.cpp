// Damaged and hostile bytes: every reader of outside data reports rt::DataError, never crashes,
// and leaves the byte array as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Points to its own kind through a shared pointer, which lets the tests below build both long
// chains and a node that is its own next.
struct Node {
    static constexpr const char* kAlias = "Test.HostileNode";
    int id = 0;
    std::shared_ptr<Node> next;
    template <class V>
    void visit(V& v) {
        v("id", id);
        v("next", next);
    }
};

// Checks both halves of a failed read: the error is reported, and the position is back where the
// read began, however many bytes were consumed before the fault.
void expectDataError(const Bytes& bytes, const char* what) {
    rt::ByteArray b(bytes);
    b.setPosition(0);
    EXPECT_THROW(b.readObject(), rt::DataError) << what;
    EXPECT_EQ(b.position(), 0u) << what;
}

// A value using every kind of entry: strings and their references, traits, dates, byte arrays,
// nested arrays and objects.
Bytes richEncoding() {
    rt::Value o = rt::Value::newObject();
    o.set("name", "rich value");
    // Same text as "name", so the encoding holds a string reference as well.
    o.set("again", "rich value");
    o.set("when", rt::DateValue{1234.5});
    o.set("bytes", std::make_shared<rt::ByteArray>(Bytes{1, 2, 3, 4}));
    rt::Value list = rt::Value::newArray();
    // Puts the byte array already stored under "bytes" in the list again, which is written as an
    // object reference.
    list.array()->dense = {rt::Value(1), rt::Value(2.5), rt::Value(o.get("bytes")), rt::Value::null()};
    list.set("key", "value");
    o.set("list", list);
    o.set("xml", rt::XmlValue{"<x/>", false});
    auto sealed = std::make_shared<rt::Object>();
    sealed->alias = "Test.Sealed";
    sealed->dynamic = false;
    sealed->sealed = {"a"};
    // The lowest integer that still fits the short form, so cuts and damage also fall inside a
    // four-byte integer.
    sealed->members.set("a", -268435456);
    o.set("typed", sealed);
    o.set("typed2", sealed);
    rt::ByteArray b;
    b.writeObject(o);
    return b.data();
}

TEST(HostileAmf3, EveryTruncationIsAnError) {
    Bytes full = richEncoding();
    {
        // The whole encoding must read first; otherwise the failures below would say nothing about
        // truncation.
        rt::ByteArray ok(full);
        EXPECT_NO_THROW(ok.readObject());
    }
    // Covers every proper prefix, from no bytes at all to all but the last one, so a cut falls
    // inside each marker, length, string and reference.
    for (std::size_t n = 0; n < full.size(); ++n)
        expectDataError(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), "truncated");
}

TEST(HostileAmf3, BadReferencesAndMarkers) {
    // A clear low bit means a reference and the rest is the index: 0x02 is index 1, just past a
    // table with one entry. The byte array reference to an array has an index that exists but
    // leads to another type, so a range check alone would let it through. In 0x0A 0x07 the third
    // bit marks an externalizable class.
    const std::pair<Bytes, const char*> cases[] = {
        {{0x06, 0x02}, "string reference into an empty table"},
        {{0x09, 0x05, 0x01, 0x06, 0x03, 'a', 0x06, 0x02}, "string reference past the table"},
        {{0x0A, 0x00}, "object reference into an empty table"},
        {{0x09, 0x03, 0x01, 0x09, 0x02}, "array reference past the table"},
        {{0x0A, 0x05}, "trait reference into an empty table"},
        {{0x08, 0x02}, "date reference"},
        {{0x0C, 0x00}, "byte array reference"},
        {{0x09, 0x03, 0x01, 0x0C, 0x00}, "byte array reference to an array"},
        {{0x0B, 0x04}, "XML reference"},
        {{0x12}, "unknown marker"},
        {{0xFF}, "unknown marker 255"},
        {{0x0A, 0x07, 0x03, 'X'}, "externalizable class"},
    };
    for (const auto& [bytes, what] : cases) expectDataError(bytes, what);
}

TEST(HostileAmf3, HugeDeclaredLengthsFailBeforeAllocating) {
    // 0xFF 0xFF 0xFF 0xFF is 2^29 - 1, which without its low bit declares 268435455 items. The int
    // vector is modest instead: 0x81 0x01 is 129, so 64 ints or 256 bytes, with only 4 present.
    // The last header, shifted past its four flag bits, asks for 33554431 sealed names.
    const std::pair<Bytes, const char*> cases[] = {
        {{0x06, 0xFF, 0xFF, 0xFF, 0xFF}, "string"},
        {{0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, "array"},
        {{0x0C, 0xFF, 0xFF, 0xFF, 0xFF}, "byte array"},
        {{0x0B, 0xFF, 0xFF, 0xFF, 0xFF}, "XML"},
        {{0x0D, 0x81, 0x01, 0x00, 0, 0, 0, 0}, "int vector"},
        {{0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, "double vector"},
        {{0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01}, "object vector"},
        {{0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, "dictionary"},
        {{0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}, "sealed member count"},
    };
    for (const auto& [bytes, what] : cases) expectDataError(bytes, what);
}

// Every level is three bytes: an array, one dense item, no named members. The closing 0x01 is a
// null in the innermost array, so the data is complete and only its depth can be at fault.
Bytes nestedArrays(int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
    b.push_back(0x01);
    return b;
}

TEST(HostileAmf3, NestingIsLimited) {
    // 500 levels must be accepted and 600 refused. At 100000 levels a reader that recursed without
    // a limit would risk running out of stack.
    rt::ByteArray ok(nestedArrays(500));
    EXPECT_NO_THROW(ok.readObject());
    expectDataError(nestedArrays(600), "deep arrays");
    expectDataError(nestedArrays(100000), "very deep arrays");

    // The same through typed records: a chain of 600 nodes.
    rt::registerClassAlias<Node>();
    // Header 0x23 announces two sealed names and inline traits; 0x21 is 16 << 1 | 1 for the 16
    // letters of the alias. Changing kAlias to another length means changing this byte.
    Bytes chain = {0x0A, 0x23, 0x21};
    std::string alias = Node::kAlias;
    chain.insert(chain.end(), alias.begin(), alias.end());
    chain.insert(chain.end(), {0x05, 'i', 'd', 0x09, 'n', 'e', 'x', 't', 0x04, 0x00});
    // Each further node refers to traits 0, sets id to 1 and leaves its next to the following
    // round. Starting at 1 counts the node already written, so the chain has 600; the null after
    // the loop ends it.
    for (int i = 1; i < 600; ++i) chain.insert(chain.end(), {0x0A, 0x01, 0x04, 0x01});
    chain.push_back(0x01);
    rt::ByteArray b(chain);
    EXPECT_THROW(rt::readRecord<Node>(b), rt::DataError);

    // Writing refuses what it could not read back.
    rt::Value deep = rt::Value::newArray();
    rt::Value cur = deep;
    // Copies of a Value share the array, so pushing into cur extends the tree under deep, and cur
    // then steps down into the new array.
    for (int i = 0; i < 600; ++i) {
        rt::Value next = rt::Value::newArray();
        cur.array()->dense.push_back(next);
        cur = next;
    }
    rt::ByteArray out;
    out.writeByte(7);
    EXPECT_THROW(out.writeObject(deep), rt::DataError);
    // The byte written before the failed call stays and nothing of the refused value is left
    // behind it.
    EXPECT_EQ(out.data(), (Bytes{7}));
}

TEST(HostileAmf3, FailedReadsFreeTheCyclesTheyBuilt) {
    // An array holding itself, then the data ends: the half-read array must not leak.
    expectDataError({0x09, 0x05, 0x01, 0x09, 0x00}, "truncated self-referencing array");
    expectDataError({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00}, "truncated self-referencing object");
    // A record whose "next" is itself, then a third member that is missing.
    rt::registerClassAlias<Node>();
    // Header 0x33 declares three sealed names: id, next and z. The values stop after next, which
    // is reference 0, the node itself. The error therefore comes once the cycle exists, and the
    // reader has to undo it before it throws.
    Bytes b = {0x0A, 0x33, 0x21};
    std::string alias = Node::kAlias;
    b.insert(b.end(), alias.begin(), alias.end());
    b.insert(b.end(), {0x05, 'i', 'd', 0x09, 'n', 'e', 'x', 't', 0x03, 'z', 0x04, 0x01, 0x0A, 0x00});
    rt::ByteArray in(b);
    EXPECT_THROW(rt::readRecord<Node>(in), rt::DataError);
    EXPECT_EQ(in.position(), 0u);
}

TEST(HostileAmf3, ReferencedStringsCannotMultiplyMemory) {
    // One 40 000-byte string referenced 2 000 times: 80 MB of copies from 44 KB of input.
    Bytes b = {0x09};
    std::size_t count = 2001;
    // 2001 << 1 | 1 is 4003, which needs two bytes: 31 with the continuation bit (0x9F), then 35
    // (0x23). The string length below is 80001 and needs three: 0x84, 0xF1, 0x01.
    std::uint32_t h = static_cast<std::uint32_t>(count << 1 | 1);
    b.insert(b.end(),
             {static_cast<std::uint8_t>(0x80 | (h >> 7)), static_cast<std::uint8_t>(h & 0x7F), 0x01});
    std::uint32_t len = 40000u << 1 | 1;
    b.insert(b.end(),
             {0x06, static_cast<std::uint8_t>(0x80 | (len >> 14)),
              static_cast<std::uint8_t>(0x80 | ((len >> 7) & 0x7F)), static_cast<std::uint8_t>(len & 0x7F)});
    b.insert(b.end(), 40000, 'x');
    // Starts at 1 because the string itself is the first item. The bytes are well formed
    // throughout, so only the total size of the copies can be the reason to refuse them.
    for (std::size_t i = 1; i < count; ++i) b.insert(b.end(), {0x06, 0x00});
    expectDataError(b, "string bomb");
}

TEST(HostileAmf3, RandomDamageNeverCrashes) {
    Bytes base = richEncoding();
    // The fixed seed repeats the same 3000 inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        Bytes b = base;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Taken anew for each edit, since erasing and inserting change the size.
            std::size_t at = rng() % b.size();
            switch (rng() % 3) {
                case 0:
                    b[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:
                    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
            }
            // Keeps the size above zero for the next edit, where rng() % b.size() would otherwise
            // divide by zero.
            if (b.empty()) b.push_back(0);
        }
        rt::ByteArray in(b);
        // Damage may still leave a readable value, so both success and DataError pass. An
        // exception of another type is not caught and fails the test.
        try {
            rt::Value v = in.readObject();
            (void)v.toString();
            rt::releaseGraph(v);  // damaged references can make cycles
        } catch (const rt::DataError&) {
        }
    }
}

Bytes compressed(const Bytes& plain) {
    rt::ByteArray b(plain);
    b.compress();
    return b.data();
}

TEST(HostileZlib, InflateLimitStopsBombs) {
    // One zero byte more than the default limit, which compresses to a small fraction of that
    // size.
    Bytes bomb = compressed(Bytes(rt::ByteArray::kDefaultMaxInflated + 1, 0));
    EXPECT_LT(bomb.size(), 200000u);
    rt::ByteArray b(bomb);
    // A position other than 0 tells "left alone" apart from "rewound to the start" after the
    // failure.
    b.setPosition(3);
    EXPECT_THROW(b.uncompress(), rt::DataError);
    EXPECT_EQ(b.data(), bomb);
    EXPECT_EQ(b.position(), 3u);

    // Exactly at the limit is fine; one byte over is not.
    Bytes small = compressed(Bytes(4096, 'a'));
    rt::ByteArray atLimit(small);
    EXPECT_NO_THROW(atLimit.uncompress(4096));
    EXPECT_EQ(atLimit.length(), 4096u);
    rt::ByteArray over(small);
    EXPECT_THROW(over.uncompress(4095), rt::DataError);
    EXPECT_EQ(over.data(), small);

    // A ratio far above the usual one still comes back whole.
    Bytes pattern(1 << 20);
    // Repeats 0, 1, 2 over a megabyte, so the output is many times larger than the input and yet
    // below the default limit.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i % 3);
    rt::ByteArray big(compressed(pattern));
    big.uncompress();
    EXPECT_EQ(big.data(), pattern);
}

TEST(HostileZlib, DamagedStreamsAreErrorsAndChangeNothing) {
    Bytes plain;
    for (int i = 0; i < 5000; ++i) plain.push_back(static_cast<std::uint8_t>(i * 7 % 251));
    Bytes good = compressed(plain);
    std::vector<std::pair<Bytes, const char*>> cases;
    cases.push_back({{}, "empty"});
    cases.push_back({{0x78}, "header only"});
    // Five bytes cut off the four-byte checksum and the last byte of the compressed data.
    cases.push_back({Bytes(good.begin(), good.end() - 5), "truncated"});
    Bytes badHeader = good;
    // The low half of the first byte names the method, and zlib accepts only 8 there.
    badHeader[0] = 0x77;
    cases.push_back({badHeader, "bad header"});
    Bytes badCheck = good;
    // The xor is sure to change the byte. The body still inflates completely, so this error
    // appears only after all output has been produced.
    badCheck.back() ^= 0xFF;
    cases.push_back({badCheck, "bad Adler-32"});
    Bytes badBody = good;
    for (std::size_t i = 10; i < 40 && i < badBody.size(); ++i) badBody[i] = 0xFF;
    cases.push_back({badBody, "damaged body"});
    cases.push_back({{'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}, "not zlib"});
    for (const auto& [bytes, what] : cases) {
        rt::ByteArray b(bytes);
        EXPECT_THROW(b.uncompress(), rt::DataError) << what;
        EXPECT_EQ(b.data(), bytes) << what;
    }
    // The undamaged stream has to inflate, which ties the failures above to the damage done.
    rt::ByteArray ok(good);
    ok.uncompress();
    EXPECT_EQ(ok.data(), plain);
}

}  // namespace
