// AMF3 encoding of generic values: round trips, references, cycles and byte sequences written by
// hand from the published AMF3 format description.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/value/ByteArray.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh ByteArray per call gives each encoding its own empty reference tables, so expected bytes
// can be written without regard to earlier calls.
Bytes encode(const rt::Value& v) {
    rt::ByteArray b;
    b.writeObject(v);
    return b.data();
}

// Reads one value from the start and ignores what follows it; a caller that cares where the value
// ended passes endPos. A DataError from the reader goes through to the test.
rt::Value decode(const Bytes& bytes, std::size_t* endPos = nullptr) {
    rt::ByteArray b(bytes);
    rt::Value v = b.readObject();
    if (endPos) *endPos = b.position();
    return v;
}

rt::Value roundTrip(const rt::Value& v) {
    return decode(encode(v));
}

Bytes str(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
// Joins hex pieces and text pieces, so that a sequence can show its strings as text between the
// markers and lengths.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

rt::Value arrayOf(std::vector<rt::Value> items) {
    rt::Value a = rt::Value::newArray();
    a.array()->dense = std::move(items);
    return a;
}

TEST(Amf3RoundTrip, TableOfValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto bytesValue = std::make_shared<rt::ByteArray>(Bytes{0, 1, 2, 255});
    rt::Value sparse = rt::Value::newArray();
    sparse.set("2", "c");  // holes at 0 and 1
    sparse.set("name", 7);
    rt::Value dyn = rt::Value::newObject();
    dyn.set("x", 1.5);
    dyn.set("list", arrayOf({rt::Value(1), rt::Value("two")}));
    dyn.set("nothing", rt::Value());
    dyn.set("nil", nullptr);
    // No class is registered under this alias, so the value has to come back as a generic object.
    // The sealed list holds the names, while the values sit in members under the same names.
    auto sealed = std::make_shared<rt::Object>();
    sealed->alias = "Test.NeverRegistered";
    sealed->dynamic = false;
    sealed->sealed = {"a", "b"};
    sealed->members.set("a", 1);
    sealed->members.set("b", "bee");

    const rt::Value cases[] = {
        rt::Value(),
        rt::Value::null(),
        rt::Value(true),
        rt::Value(false),
        rt::Value(0),
        rt::Value(1),
        rt::Value(-1),
        rt::Value(268435455),   // 2^28 - 1
        rt::Value(-268435456),  // -2^28
        rt::Value(268435456),   // just outside: a double
        rt::Value(-268435457),
        rt::Value(2147483647),
        rt::Value(-2147483647 - 1),
        rt::Value(0.5),
        rt::Value(-1e300),
        rt::Value(nan),
        rt::Value(std::numeric_limits<double>::infinity()),
        rt::Value(""),
        rt::Value("hello"),
        rt::Value("h\xC3\xA9llo \xE4\xB8\xAD"),
        rt::Value(std::string(300, 'z')),
        rt::Value(rt::DateValue{0}),
        rt::Value(rt::DateValue{1.5e12}),
        rt::Value(rt::XmlValue{"<a b=\"1\"/>", false}),
        rt::Value(rt::XmlValue{"<doc/>", true}),
        arrayOf({}),
        arrayOf({rt::Value(), rt::Value::null(), rt::Value(3)}),
        sparse,
        dyn,
        rt::Value(sealed),
        rt::Value(bytesValue),
        arrayOf({rt::Value(bytesValue), arrayOf({rt::Value(std::make_shared<rt::ByteArray>())})}),
    };
    for (const rt::Value& v : cases) {
        rt::Value back = roundTrip(v);
        // deepEquals rather than strictEquals, because the table holds a NaN, which is not
        // strictly equal even to itself, and containers that come back as new holders.
        EXPECT_TRUE(back.deepEquals(v)) << v.toString();
        // Checked apart from deepEquals, so that mixing up undefined and null shows here even if
        // the comparison treated them alike.
        EXPECT_EQ(back.type() == rt::Value::Type::Undefined, v.isUndefined());
        EXPECT_EQ(back.isNull(), v.isNull());
    }
}

TEST(Amf3RoundTrip, IntegerBoundariesChooseTheEncoding) {
    struct Case {
        std::int32_t v;
        std::uint8_t marker;
        std::size_t size;
    };
    // Sizes include the marker byte. The short form carries 7 bits in each of its first three
    // bytes and 8 in a fourth: 127 needs one byte, 16383 (2^14 - 1) two, 2097151 (2^21 - 1) three.
    // Negative values are 29-bit two's complement with the top bit set, so even -1 takes all four.
    // Outside the 29-bit range the value becomes a double: marker plus 8 bytes.
    const Case cases[] = {
        {0, 0x04, 2},     {127, 0x04, 2},        {128, 0x04, 3},       {16383, 0x04, 3},
        {16384, 0x04, 4}, {2097151, 0x04, 4},    {2097152, 0x04, 5},   {268435455, 0x04, 5},
        {-1, 0x04, 5},    {-268435456, 0x04, 5}, {268435456, 0x05, 9}, {-268435457, 0x05, 9},
    };
    for (const Case& c : cases) {
        Bytes b = encode(rt::Value(c.v));
        // An assertion, not an expectation: b[0] below needs a byte to read.
        ASSERT_EQ(b.size(), c.size) << c.v;
        EXPECT_EQ(b[0], c.marker) << c.v;
        EXPECT_EQ(decode(b).toInt(), c.v);
    }
    // Doubles with integral values take the short form; -0 keeps its sign.
    EXPECT_EQ(encode(rt::Value(42.0)), (Bytes{0x04, 42}));
    // Zero and minus zero compare equal, so only the sign bit can show the loss. The integer form
    // has no minus zero, hence this value must travel as a double.
    rt::Value negZero = roundTrip(rt::Value(-0.0));
    EXPECT_TRUE(std::signbit(negZero.toNumber()));
}

TEST(Amf3RoundTrip, UndefinedAndNullSurviveInsideContainers) {
    rt::Value o = rt::Value::newObject();
    o.set("u", rt::Value());
    o.set("n", nullptr);
    rt::Value back = roundTrip(arrayOf({rt::Value(), rt::Value::null(), o}));
    EXPECT_TRUE(back.at(0).isUndefined());
    EXPECT_TRUE(back.at(1).isNull());
    // get gives undefined for a missing member too, so has is what proves that "u" was written and
    // read back.
    EXPECT_TRUE(back.at(2).has("u"));
    EXPECT_TRUE(back.at(2).get("u").isUndefined());
    EXPECT_TRUE(back.at(2).get("n").isNull());
}

TEST(Amf3References, SharedValuesAreWrittenOnceAndStayShared) {
    rt::Value inner = arrayOf({rt::Value(1)});
    rt::Value obj = rt::Value::newObject();
    obj.set("k", "some text");
    auto bytes = std::make_shared<rt::ByteArray>(Bytes{9, 9, 9});
    // Copies of a Value share their array, object or byte array, so inner, obj and bytes each
    // enter twice as the same holder. The last item repeats a string already written as a member
    // value of obj.
    rt::Value outer =
        arrayOf({inner, inner, obj, obj, rt::Value(bytes), rt::Value(bytes), rt::Value("some text")});
    Bytes enc = encode(outer);

    // "some text" appears once in the encoding; the repeats are references.
    std::string s(enc.begin(), enc.end());
    EXPECT_EQ(s.find("some text"), s.rfind("some text"));

    rt::Value back = decode(enc);
    // These compare the holders and not their contents: two equal but separate arrays would pass
    // deepEquals and fail here.
    EXPECT_EQ(back.at(0).array(), back.at(1).array());
    EXPECT_EQ(back.at(2).object(), back.at(3).object());
    EXPECT_EQ(back.at(4).byteArray(), back.at(5).byteArray());
    EXPECT_EQ(back.at(6).toString(), "some text");
    EXPECT_TRUE(back.deepEquals(outer));
}

TEST(Amf3References, TablesStartFreshForEveryTopLevelValue) {
    rt::ByteArray b;
    b.writeObject(rt::Value("again"));
    b.writeObject(rt::Value("again"));  // not a reference: the second call has its own table
    // Each call writes 7 bytes: the marker, the length 5 << 1 | 1 and five letters. A reference in
    // the second call would have taken only 2.
    EXPECT_EQ(b.length(), 2u * 7u);
    // Writing left the position at the end; both reads then run on from here and must use up the
    // data exactly.
    b.setPosition(0);
    EXPECT_EQ(b.readObject().toString(), "again");
    EXPECT_EQ(b.readObject().toString(), "again");
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(Amf3References, CyclesThroughArraysAndObjects) {
    rt::Value a = rt::Value::newArray();
    rt::Value o = rt::Value::newObject();
    // The array holds itself and the object, and the object holds the array and itself, so
    // references lead back both to the value being written and to one further out.
    a.array()->dense.push_back(a);
    a.array()->dense.push_back(o);
    o.set("owner", a);
    o.set("me", o);
    rt::Value back = roundTrip(a);
    EXPECT_EQ(back.at(0).array(), back.array());
    EXPECT_EQ(back.at(1).get("owner").array(), back.array());
    EXPECT_EQ(back.at(1).get("me").object(), back.at(1).object());
    // Has to finish as well as agree: a comparison that followed each link without remembering
    // where it had been would not return.
    EXPECT_TRUE(back.deepEquals(a));
    // Shared ownership never frees a cycle, so each graph is taken apart by hand. The object goes
    // first, because it is reached through the array's dense part, which the next line empties.
    for (rt::Value* v : {&a, &back}) {
        v->at(1).object()->members.clear();
        v->array()->dense.clear();
    }
    o.object()->members.clear();
}

// Byte sequences written from the format description.
TEST(Amf3Bytes, HandWrittenSequencesDecode) {
    // Each byte but the fourth uses its top bit to say that another follows. 0x81 0x00 is
    // therefore 1 << 7 | 0 = 128, and 0x7F alone is 127.
    EXPECT_EQ(decode({0x04, 0x7F}).toInt(), 127);
    EXPECT_EQ(decode({0x04, 0x81, 0x00}).toInt(), 128);
    EXPECT_EQ(decode({0x04, 0xFF, 0xFF, 0xFF, 0xFF}).toInt(), -1);
    // 0xBF gives 0x3F as its seven bits, leaving the 29th bit clear: the largest positive value.
    // 0xC0 in the next line sets only that bit, which counts as -2^28.
    EXPECT_EQ(decode({0x04, 0xBF, 0xFF, 0xFF, 0xFF}).toInt(), 268435455);
    EXPECT_EQ(decode({0x04, 0xC0, 0x80, 0x80, 0x00}).toInt(), -268435456);
    EXPECT_EQ(decode({0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}).toNumber(), 1.5);
    EXPECT_TRUE(decode({0x00}).isUndefined());
    EXPECT_TRUE(decode({0x01}).isNull());
    EXPECT_FALSE(decode({0x02}).boolValue());
    EXPECT_TRUE(decode({0x03}).boolValue());

    // "hello", then the same string by reference, inside a dense array of two.
    rt::Value pair = decode(cat({{0x09, 0x05, 0x01, 0x06, 0x0B}, str("hello"), {0x06, 0x00}}));
    // Lengths and counts carry a low bit of 1 for "inline": 0x05 is 2 << 1 | 1 items and 0x0B is 5
    // << 1 | 1 letters. The 0x01 after the count is an empty name that ends the list of named
    // members. In 0x06 0x00 the low bit is clear, so it is a reference to string 0.
    EXPECT_EQ(pair.length(), 2u);
    EXPECT_EQ(pair.at(0).toString(), "hello");
    EXPECT_EQ(pair.at(1).toString(), "hello");
    // The empty string never enters the table: index 0 still means "hello".
    rt::Value triple = decode(cat({{0x09, 0x07, 0x01, 0x06, 0x01, 0x06, 0x0B}, str("hello"), {0x06, 0x00}}));
    EXPECT_EQ(triple.at(0).toString(), "");
    EXPECT_EQ(triple.at(2).toString(), "hello");

    // Anonymous dynamic object {a: 1, b: "x"}.
    rt::Value anon = decode(cat(
        {{0x0A, 0x0B, 0x01, 0x03}, str("a"), {0x04, 0x01, 0x03}, str("b"), {0x06, 0x03}, str("x"), {0x01}}));
    // The header 0x0B is binary 1011: inline object, inline traits, not externalizable, dynamic,
    // with zero sealed names above those bits. The next 0x01 is the empty class name. Name and
    // value pairs follow until the empty name at the end.
    ASSERT_TRUE(anon.isObject());
    EXPECT_EQ(anon.object()->alias, "");
    EXPECT_TRUE(anon.object()->dynamic);
    EXPECT_EQ(anon.get("a").toInt(), 1);
    EXPECT_EQ(anon.get("b").toString(), "x");

    // Two sealed objects of one (unregistered) class; the second refers to the first one's traits.
    rt::Value typed = decode(cat({{0x09, 0x05, 0x01, 0x0A, 0x23, 0x0F},
                                  str("Foo.Bar"),
                                  {0x03},
                                  str("x"),
                                  {0x03},
                                  str("y"),
                                  {0x04, 0x01, 0x04, 0x02, 0x0A, 0x01, 0x04, 0x03, 0x06, 0x04}}));
    // Header 0x23 is binary 10 0011: two sealed names, not dynamic, traits inline. The values then
    // follow in the order of the names, without repeating them. The second object's header 0x01
    // has the traits bit clear, so it takes traits 0 and goes straight to its values.
    ASSERT_EQ(typed.length(), 2u);
    auto first = typed.at(0).object(), second = typed.at(1).object();
    EXPECT_EQ(first->alias, "Foo.Bar");
    EXPECT_FALSE(first->dynamic);
    EXPECT_EQ(first->sealed, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(typed.at(0).get("y").toInt(), 2);
    EXPECT_EQ(second->alias, "Foo.Bar");
    EXPECT_EQ(typed.at(1).get("x").toInt(), 3);
    // Class and member names share the string table with string values: "Foo.Bar" is 0, "x" is 1,
    // "y" is 2, and 0x04 is 2 << 1 with the inline bit clear.
    EXPECT_EQ(typed.at(1).get("y").toString(), "y");  // string reference 2: the member name "y"

    // Date: 1 second after the epoch.
    rt::Value date = decode({0x08, 0x01, 0x40, 0x8F, 0x40, 0, 0, 0, 0, 0});
    // 0x01 marks an inline date; the eight bytes after it are the big-endian double 1000, in
    // milliseconds.
    ASSERT_TRUE(date.isDate());
    EXPECT_EQ(date.dateValue().time, 1000.0);

    // Array with a string key and a dense part: {k: true, [0]: 5}.
    rt::Value mixed = decode(cat({{0x09, 0x03, 0x03}, str("k"), {0x03, 0x01, 0x04, 0x05}}));
    // The count 0x03 stands for one dense item and leaves out the named "k", which is why the
    // length is 1 although the array has two entries.
    EXPECT_EQ(mixed.length(), 1u);
    EXPECT_EQ(mixed.at(0).toInt(), 5);
    EXPECT_TRUE(mixed.get("k").boolValue());

    // A byte array, XML and an XML document.
    rt::Value ba = decode({0x0C, 0x07, 0x01, 0x02, 0x03});
    ASSERT_TRUE(ba.isByteArray());
    EXPECT_EQ(ba.byteArray()->data(), (Bytes{1, 2, 3}));
    rt::Value xml = decode(cat({{0x0B, 0x09}, str("<a/>")}));
    // The pointer is followed below, so the test stops here if the value is not XML. Markers 0x0B
    // and 0x07 carry the same kind of text and differ only in the document flag.
    ASSERT_NE(xml.xmlValue(), nullptr);
    EXPECT_EQ(xml.xmlValue()->text, "<a/>");
    EXPECT_FALSE(xml.xmlValue()->document);
    EXPECT_TRUE(decode(cat({{0x07, 0x09}, str("<a/>")})).xmlValue()->document);

    // Vectors read as arrays.
    rt::Value vi = decode({0x0D, 0x05, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
    // After the count comes a flag byte for a fixed length, then raw big-endian items of four
    // bytes with no marker of their own.
    EXPECT_EQ(vi.at(0).toInt(), 1);
    EXPECT_EQ(vi.at(1).toInt(), -1);
    rt::Value vu = decode({0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF});
    // The same four bytes that gave -1 above must stay positive here, so the value cannot be held
    // as a 32-bit int.
    EXPECT_EQ(vu.at(0).toNumber(), 4294967295.0);
    rt::Value vd = decode({0x0F, 0x03, 0x00, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(vd.at(0).toNumber(), 1.5);
    rt::Value vo = decode(cat({{0x10, 0x05, 0x00, 0x01, 0x06, 0x03}, str("s"), {0x01}}));
    // Object vectors add a type name, here the empty 0x01, and their items do have markers: the
    // string "s", then null.
    EXPECT_EQ(vo.at(0).toString(), "s");
    EXPECT_TRUE(vo.at(1).isNull());

    // A dictionary {"k": 5} reads as an object.
    rt::Value dict = decode(cat({{0x11, 0x03, 0x00, 0x06, 0x03}, str("k"), {0x04, 0x05}}));
    // One entry, a flag byte for weak keys, then the key and the value as two complete values with
    // their markers.
    EXPECT_EQ(dict.get("k").toInt(), 5);

    // An array holding itself by reference.
    rt::Value self = decode({0x09, 0x03, 0x01, 0x09, 0x00});
    // Reference 0 is the array still being read, so the reader has to enter it in its table before
    // it reads the items.
    EXPECT_EQ(self.at(0).array(), self.array());
    self.array()->dense.clear();

    // The position moves past exactly one value.
    std::size_t end = 0;
    // Two integers of two bytes each are given; only the first may be consumed.
    decode({0x04, 0x05, 0x04, 0x06}, &end);
    EXPECT_EQ(end, 2u);
}

TEST(Amf3Bytes, WriterProducesTheDescribedForms) {
    // Round trips would still pass if reader and writer shared a mistake, so the writer's bytes
    // are compared with sequences worked out by hand.
    EXPECT_EQ(encode(rt::Value("hello")), cat({{0x06, 0x0B}, str("hello")}));
    EXPECT_EQ(encode(arrayOf({rt::Value("ab"), rt::Value("ab")})),
              cat({{0x09, 0x05, 0x01, 0x06, 0x05}, str("ab"), {0x06, 0x00}}));
    rt::Value o = rt::Value::newObject();
    o.set("a", 1);
    EXPECT_EQ(encode(o), cat({{0x0A, 0x0B, 0x01, 0x03}, str("a"), {0x04, 0x01, 0x01}}));
    EXPECT_EQ(encode(rt::Value(std::make_shared<rt::ByteArray>(Bytes{7}))), (Bytes{0x0C, 0x03, 0x07}));
}

TEST(ByteArrayBasics, BigEndianNumbersUtfAndBounds) {
    rt::ByteArray b;
    b.writeInt(-2);
    b.writeUnsignedInt(0xA1B2C3D4u);
    // 0x12345 loses its leading 1 and is read back below as 0x2345.
    b.writeShort(0x12345);  // low 16 bits
    b.writeByte(-1);
    b.writeBoolean(true);
    b.writeDouble(-2.25);
    b.writeUTF("h\xC3\xA9");
    EXPECT_EQ(b.position(), b.length());
    EXPECT_EQ((Bytes(b.data().begin(), b.data().begin() + 8)),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xA1, 0xB2, 0xC3, 0xD4}));
    b.setPosition(0);
    EXPECT_EQ(b.readInt(), -2);
    EXPECT_EQ(b.readUnsignedInt(), 0xA1B2C3D4u);
    EXPECT_EQ(b.readUnsignedShort(), 0x2345);
    EXPECT_EQ(b.readByte(), -1);
    EXPECT_TRUE(b.readBoolean());
    EXPECT_EQ(b.readDouble(), -2.25);
    EXPECT_EQ(b.readUTF(), "h\xC3\xA9");
    // Every byte has been read by now, so even a single one more is past the end.
    EXPECT_THROW(b.readUnsignedByte(), rt::DataError);
    // The length prefix has 16 bits and reaches 65535; this text is one byte too long for it.
    EXPECT_THROW(b.writeUTF(std::string(65536, 'a')), rt::DataError);

    // A UTF string whose length runs past the end throws and leaves the position alone.
    rt::ByteArray shortUtf(Bytes{0x00, 0x05, 'a', 'b'});
    EXPECT_THROW(shortUtf.readUTF(), rt::DataError);
    EXPECT_EQ(shortUtf.position(), 0u);

    // Writing in the middle overwrites; readBytes/writeBytes copy ranges.
    rt::ByteArray c(Bytes{1, 2, 3, 4, 5});
    c.setPosition(1);
    // Replaces the byte at index 1 and moves the position to 2, where readBytes starts below.
    c.writeByte(9);
    EXPECT_EQ(c.data(), (Bytes{1, 9, 3, 4, 5}));
    rt::ByteArray dest(Bytes{0xAA});
    // Takes two bytes from c's position and stores them in dest from offset 1, which makes dest
    // grow from one byte to three. The position of c moves on to 4, leaving one byte, so the
    // request for five further down must fail.
    c.readBytes(dest, 1, 2);
    EXPECT_EQ(dest.data(), (Bytes{0xAA, 3, 4}));
    EXPECT_EQ(c.position(), 4u);
    EXPECT_THROW(c.readBytes(dest, 0, 5), rt::DataError);
    rt::ByteArray w;
    // The offset counts from the start of c, whatever its position: from 3 to the end gives 4 and
    // 5. An offset of 6 lies beyond its five bytes.
    w.writeBytes(c, 3);
    EXPECT_EQ(w.data(), (Bytes{4, 5}));
    EXPECT_THROW(w.writeBytes(c, 6), rt::DataError);
    // Shortening below the current position of 4 pulls the position back to the new end.
    c.setLength(2);
    EXPECT_EQ(c.position(), 2u);
}

TEST(ByteArrayZlib, CompressUncompressRoundTrip) {
    rt::ByteArray b;
    b.writeUTF("Spt");
    // Gives 5 + 4 * 1000 = 4005 bytes with much repetition, enough for the compressed form to be
    // clearly smaller.
    for (int i = 0; i < 1000; ++i) b.writeInt(i);
    Bytes original = b.data();
    b.compress();
    EXPECT_EQ(b.position(), b.length());
    EXPECT_LT(b.length(), original.size());
    EXPECT_EQ(b.data()[0], 0x78);  // zlib header
    b.uncompress();
    // compress leaves the position at the end, uncompress at the start, so the readUTF below needs
    // no setPosition.
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.data(), original);
    EXPECT_EQ(b.readUTF(), "Spt");
}

}  // namespace
