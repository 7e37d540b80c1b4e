// Outside text quoted for one-line messages.
#include <gtest/gtest.h>

#include "rt/system/Log.h"

namespace {

TEST(ShortQuote, QuotesEscapesAndCuts) {
    struct Case {
        std::string text;
        // Limit in bytes, not counting the added quotes or dots: 4 keeps abcd of abcdefgh, while 3
        // would split the two-byte C3 A9, so the cut falls back to 2.
        std::size_t max;
        std::string quoted;
    };
    const Case cases[] = {
        {"aldric", 60, "\"aldric\""},
        {"a\"b\\c", 60, "\"a\\\"b\\\\c\""},
        {"tab\there\n", 60, "\"tab\\x09here\\x0A\""},
        {"abcdefgh", 4, "\"abcd...\""},
        {"ab\xC3\xA9z", 3, "\"ab...\""},  // never half a character
        {"", 60, "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::shortQuote(c.text, c.max), c.quoted) << c.text;
}

}  // namespace
