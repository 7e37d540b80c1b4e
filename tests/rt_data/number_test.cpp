// The runtime's number rules and the conversions of rt::Value.
#include "rt/value/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rt/value/ByteArray.h"
#include "rt/value/Value.h"

namespace {

// In the tables below NaN as an expected result is a marker: it equals nothing, itself included,
// so the loops test for it with isnan in place of EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Number, ToInt32AndToUint32TruncateAndWrap) {
    struct Case {
        double in;
        std::int32_t i32;
        std::uint32_t u32;
    };
    // The fraction is dropped toward zero, then the rest is taken modulo 2^32; the signed form
    // subtracts 2^32 from results of 2^31 or more. So -3.9 becomes -3, which as unsigned is
    // 4294967296 - 3 = 4294967293. The largest double is a multiple of 2^32 and gives 0, as do NaN
    // and the infinities, which have no integer part to wrap.
    const Case cases[] = {
        {0.0, 0, 0u},
        {-0.0, 0, 0u},
        {3.9, 3, 3u},
        {-3.9, -3, 4294967293u},
        {kNaN, 0, 0u},
        {kInf, 0, 0u},
        {-kInf, 0, 0u},
        {2147483647.0, 2147483647, 2147483647u},
        {2147483648.0, -2147483647 - 1, 2147483648u},  // 2^31 wraps to the most negative int
        {-2147483648.0, -2147483647 - 1, 2147483648u},
        {-2147483649.0, 2147483647, 2147483647u},  // -2^31 - 1 wraps to the largest int
        {4294967295.0, -1, 4294967295u},
        {4294967296.0, 0, 0u},
        {4294967296.5, 0, 0u},
        {4294967297.9, 1, 1u},
        {-1.0, -1, 4294967295u},
        {1e20, 1661992960, 1661992960u},
        {-1e20, -1661992960, 2632974336u},
        {9007199254740993.0, 0, 0u},  // rounds to 2^53 when stored
        {1.7976931348623157e308, 0, 0u},
        {5e-324, 0, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::toInt32(c.in), c.i32) << c.in;
        EXPECT_EQ(rt::toUint32(c.in), c.u32) << c.in;
    }
}

TEST(Number, StringToNumberFollowsTheRuntime) {
    struct Case {
        const char* in;
        double out;  // NaN expected when NaN
    };
    // White space around the number is ignored, and a text with nothing else is 0, not NaN. What
    // remains must be a number to its last character, so "12abc" and "1 2" fail. Hexadecimal may
    // have a sign but needs digits, leading zeros do not mean octal, and "Infinity" counts only in
    // this spelling. Values too large for a double become infinite, and those too small become 0.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {" 12 ", 12},
        {"\t\n12.5\r\n", 12.5},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"0x", kNaN},
        {"0x1G", kNaN},
        {"abc", kNaN},
        {"12abc", kNaN},
        {"1e3", 1000},
        {"-1.5e-3", -0.0015},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"-", kNaN},
        {"e5", kNaN},
        {"1e", kNaN},
        {"Infinity", kInf},
        {"-Infinity", -kInf},
        {"infinity", kNaN},
        {"NaN", kNaN},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"00012", 12},
        {"1 2", kNaN},
        {"\xC2\xA0"
         "42\xC2\xA0",
         42},  // no-break spaces count as white space
    };
    for (const Case& c : cases) {
        double got = rt::stringToNumber(c.in);
        if (std::isnan(c.out))
            EXPECT_TRUE(std::isnan(got)) << '"' << c.in << "\" gave " << got;
        else
            EXPECT_EQ(got, c.out) << '"' << c.in << '"';
    }
}

TEST(Number, RoundHalfUp) {
    struct Case {
        double in, out;
    };
    // Ties go toward positive infinity, so 2.5 gives 3 but -2.5 gives -2. The row for 2^52 + 1
    // catches the simple floor(x + 0.5): at that size doubles are 1 apart, the sum rounds to the
    // even neighbour 4503599627370498, and the result would be one too high.
    const Case cases[] = {
        {2.5, 3},       {-2.5, -2},
        {2.4999, 2},    {-2.5001, -3},
        {0.5, 1},       {-0.5, -0.0},
        {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1 stays as it is
        {-7.5, -7},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::roundHalfUp(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(rt::roundHalfUp(kNaN)));
    EXPECT_EQ(rt::roundHalfUp(kInf), kInf);
    // The -0.5 row cannot show the sign, since 0 and -0 compare equal; the sign bit can.
    EXPECT_TRUE(std::signbit(rt::roundHalfUp(-0.2)));
}

TEST(Number, NumberToStringPrintsAsTheRuntime) {
    struct Case {
        double in;
        const char* out;
    };
    // Digits are the fewest that read back as the same double, which is why 0.1 stays short while
    // 0.1 + 0.2 needs seventeen. Plain notation reaches up to just below 1e21 and down to
    // 0.000001; beyond that an exponent is used, with a plus sign when it is positive. Minus zero
    // loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-17, "-17"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {-2.5, "-2.5"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {4294967296.0, "4294967296"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::numberToString(c.in), c.out);
}

TEST(ValueConversions, TableOfRuntimeConversions) {
    struct Case {
        rt::Value v;
        bool boolean;
        double number;  // NaN when NaN
        const char* text;
    };
    // The undefined in the middle prints as empty text inside an array, giving "1,,x", although on
    // its own it prints as "undefined".
    auto arr = rt::Value::newArray();
    arr.array()->dense = {rt::Value(1), rt::Value(), rt::Value("x")};
    // Truth of a string depends on its being empty and not on its number: "0" is true but converts
    // to 0. Conversion to a number trims " 0x1F " to 31, while toString keeps the spaces.
    // Undefined becomes NaN where null becomes 0.
    const Case cases[] = {
        {rt::Value(), false, kNaN, "undefined"},
        {rt::Value::null(), false, 0, "null"},
        {rt::Value(true), true, 1, "true"},
        {rt::Value(0), false, 0, "0"},
        {rt::Value(-5), true, -5, "-5"},
        {rt::Value(kNaN), false, kNaN, "NaN"},
        {rt::Value(2.5), true, 2.5, "2.5"},
        {rt::Value(""), false, 0, ""},
        {rt::Value("0"), true, 0, "0"},
        {rt::Value(" 0x1F "), true, 31, " 0x1F "},
        {rt::Value("abc"), true, kNaN, "abc"},
        {arr, true, kNaN, "1,,x"},
        {rt::Value::newObject(), true, kNaN, "[object Object]"},
        {rt::Value(rt::DateValue{0}), true, 0, "Thu Jan 1 00:00:00 GMT+0000 1970"},
        {rt::Value(4294967295u), true, 4294967295.0, "4294967295"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.toBoolean(), c.boolean) << c.text;
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(c.v.toNumber())) << c.text;
        else
            EXPECT_EQ(c.v.toNumber(), c.number) << c.text;
        EXPECT_EQ(c.v.toString(), c.text);
    }
    // Goes from text to 4294967296.5, drops the fraction and wraps 2^32 to 0.
    EXPECT_EQ(rt::Value("4294967296.5").toInt(), 0);
    EXPECT_EQ(rt::Value(-1).toUint(), 4294967295u);
    // The value is above the largest 32-bit signed int, so it is held as a double and does not
    // turn into -1.
    EXPECT_TRUE(rt::Value(4294967295u).isNumber());
    EXPECT_FALSE(rt::Value(4294967295u).isInt());
}

TEST(ValueConversions, UndefinedAndNullStayApart) {
    rt::Value u, n = rt::Value::null();
    EXPECT_TRUE(u.isUndefined());
    EXPECT_FALSE(u.isNull());
    EXPECT_TRUE(n.isNull());
    EXPECT_FALSE(u.strictEquals(n));
    EXPECT_FALSE(u.deepEquals(n));
    // An empty pointer makes a null value, not an array without storage behind it.
    EXPECT_TRUE(rt::Value(std::shared_ptr<rt::Array>()).isNull());
}

TEST(ValueAccess, MembersElementsAndHoles) {
    rt::Value o = rt::Value::newObject();
    o.set("b", 1);
    o.set("a", "x");
    // Replaces the value without moving the member, so the order stays that of first insertion and
    // "b" remains ahead of "a".
    o.set("b", 2);  // keeps its place
    ASSERT_EQ(o.object()->members.size(), 2u);
    EXPECT_EQ(o.object()->members.begin()->first, "b");
    EXPECT_EQ(o.get("b").toInt(), 2);
    // Reading a missing member gives undefined and does not create it, as the has check after it
    // shows.
    EXPECT_TRUE(o.get("missing").isUndefined());
    EXPECT_FALSE(o.has("missing"));

    rt::Value a = rt::Value::newArray();
    // A text that is an index addresses the dense part, which grows to four elements. "key" is no
    // index, so it becomes a named member and adds nothing to the length.
    a.set("3", "d");  // makes holes 0..2
    a.set("key", true);
    EXPECT_EQ(a.length(), 4u);
    EXPECT_TRUE(a.at(1).isUndefined());
    EXPECT_EQ(a.get("3").toString(), "d");
    EXPECT_TRUE(a.get("key").boolValue());
    EXPECT_TRUE(a.at(99).isUndefined());
    // As a dense element this would need four billion slots, so the length stays 4 and the value
    // is still found under the same text.
    a.set("4000000000", 1);  // far indices do not allocate holes
    EXPECT_EQ(a.length(), 4u);
    EXPECT_EQ(a.get("4000000000").toInt(), 1);
}

TEST(ValueEquality, NumbersCompareByValueAndDeepEqualsHandlesCycles) {
    // One side is stored as an int and the other as a double; equality looks at the number, not at
    // how it is held.
    EXPECT_TRUE(rt::Value(5).strictEquals(rt::Value(5.0)));
    EXPECT_FALSE(rt::Value(kNaN).strictEquals(rt::Value(kNaN)));
    EXPECT_TRUE(rt::Value(kNaN).deepEquals(rt::Value(kNaN)));

    // Builds an object that holds itself and a list, where the list holds the object and itself.
    // Each call makes a separate graph of the same shape.
    auto makeLoop = [] {
        rt::Value a = rt::Value::newArray();
        rt::Value o = rt::Value::newObject();
        o.set("self", o);
        o.set("list", a);
        a.array()->dense.push_back(o);
        a.array()->dense.push_back(a);
        return o;
    };
    rt::Value x = makeLoop(), y = makeLoop();
    // Equal in shape but not the same object, so deepEquals accepts what strictEquals refuses. The
    // walk must also stop when it meets a pair it is already comparing.
    EXPECT_TRUE(x.deepEquals(y));
    EXPECT_FALSE(x.strictEquals(y));
    // The extra item sits behind the cycles, so a comparison that gave up at the first repeat and
    // called the graphs equal would miss it.
    y.get("list").array()->dense.push_back(rt::Value(1));
    EXPECT_FALSE(x.deepEquals(y));
    for (rt::Value* v : {&x, &y}) {  // break the cycles for the leak checker
        // The list is reached through the object's members, so it is emptied before they are
        // cleared.
        v->get("list").array()->dense.clear();
        v->object()->members.clear();
    }
}

}  // namespace
