#include <gtest/gtest.h>

#include "rt/system/Quote.h"

namespace {

using rt::quoteForMessage;

TEST(QuoteForMessage, EscapesWhatATerminalWouldMisread) {
    struct Case {
        std::string text;
        const char* quoted;
    };
    const Case cases[] = {
        {"--bogus", "'--bogus'"},
        {"", "''"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"a\nb\tc\x1b[31m\x7f", "'a\\x0Ab\\x09c\\x1B[31m\\x7F'"},
        {std::string("nul\0here", 8), "'nul\\x00here'"},
        {"caf\xC3\xA9 \xE6\x88\xB0", "'caf\xC3\xA9 \xE6\x88\xB0'"},  // UTF-8 letters stay
        {"\xFF\xC3(\xE6\x88", "'\\xFF\\xC3(\\xE6\\x88'"},            // broken UTF-8 does not
        {"\xC0\xAF \xED\xA0\x80", "'\\xC0\\xAF \\xED\\xA0\\x80'"},   // overlong, surrogate
        {"a\xE2\x80\xAE"
         "b\xC2\x85",
         "'a\\xE2\\x80\\xAEb\\xC2\\x85'"},  // reordering, C1 control
    };
    for (const auto& c : cases) EXPECT_EQ(quoteForMessage(c.text), c.quoted) << c.quoted;
}

TEST(QuoteForMessage, CutsLongTextAndTellsItsLength) {
    EXPECT_EQ(quoteForMessage("abcdef", 6), "'abcdef'");
    EXPECT_EQ(quoteForMessage("abcdefg", 6), "'abcdef'... (7 bytes)");
    // Escapes and whole UTF-8 characters count as one each; a character is never cut in half.
    EXPECT_EQ(quoteForMessage("\x01\xE6\x88\xB0\xE6\x88\xB0", 2), "'\\x01\xE6\x88\xB0'... (7 bytes)");

    std::string huge(1 << 20, '\xFF');
    std::string quoted = quoteForMessage(huge);
    EXPECT_EQ(quoted.size(), 2 + 60 * 4 + std::string("... (1048576 bytes)").size());
    EXPECT_EQ(quoted.find('\xFF'), std::string::npos);
}

}  // namespace
