// Text from outside the game made fit to show: one rule for every text a server sends, and XML
// documents that keep the text after a character 0.
#include <gtest/gtest.h>

#include <string>

#include "rt/text/Utf8.h"
#include "rt/value/Xml.h"

namespace {

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD, as each byte that is not UTF-8 shows

TEST(DisplayText, InvalidBytesShowAsReplacementsAndControlsAsSpacesWithNothingLost) {
    struct Case {
        const char* what;
        std::string in;
        std::string lines;    // with line breaks kept
        std::string oneLine;  // without
    } cases[] = {
        {"plain text", "Ask a friend", "Ask a friend", "Ask a friend"},
        {"Chinese", "\xE6\x9C\x89\xE7\xA2\xBC", "\xE6\x9C\x89\xE7\xA2\xBC", "\xE6\x9C\x89\xE7\xA2\xBC"},
        {"a stray byte", "\xE6\x9C\x89\xFF code", "\xE6\x9C\x89" + kBad + " code",
         "\xE6\x9C\x89" + kBad + " code"},
        {"a sequence cut short, then text",
         "a\xE6\x9C"
         "b",
         "a" + kBad + kBad + "b", "a" + kBad + kBad + "b"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         "a" + kBad + kBad + "b", "a" + kBad + kBad + "b"},
        {"an encoded surrogate",
         "a\xED\xA0\x80"
         "b",
         "a" + kBad + kBad + kBad + "b", "a" + kBad + kBad + kBad + "b"},
        {"tab and escape", "tab\there\x1B[1mbold", "tab here [1mbold", "tab here [1mbold"},
        {"NUL and what follows", std::string("before\0after", 12), "before after", "before after"},
        {"bell, DEL and a C1 control",
         "a\x07"
         "b\x7F"
         "c\xC2\x85"
         "d",
         "a b c d", "a b c d"},
        {"line breaks", "one\ntwo\r\nthree\rfour", "one\ntwo\nthree\nfour", "one two  three four"},
        {"signs beyond the controls", "\xC2\xA0\xE2\x80\xA6\xF0\x9F\x98\x80",
         "\xC2\xA0\xE2\x80\xA6\xF0\x9F\x98\x80", "\xC2\xA0\xE2\x80\xA6\xF0\x9F\x98\x80"},
        {"nothing", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::Utf8::forDisplay(c.in, true), c.lines) << c.what;
        EXPECT_EQ(rt::Utf8::forDisplay(c.in, false), c.oneLine) << c.what;
    }
}

// pugixml's strings end at a character 0: without care the text after "&#0;" would be gone.
TEST(DisplayText, AnXmlTextKeepsWhatFollowsACharacterZero) {
    struct Case {
        std::string xml;
        std::string allText;  // of the root, as the text rule then shows it
    } cases[] = {
        {"<r>before&#0;after</r>", "before after"},
        {"<r>before&#x00;after&#000;end</r>", "before after end"},
        {std::string("<r>raw\0byte</r>", 15), "raw byte"},
        {"<r><![CDATA[as &#0; written]]></r>", "as &#0; written"},
        {"<r><!-- &#0; -->kept</r>", "kept"},
        {"<r>&#10;&#48;&#x30;</r>", "\n00"},  // other references as they are
    };
    for (const Case& c : cases) {
        const rt::Xml::Result doc = rt::Xml::parse(c.xml, true);
        ASSERT_TRUE(doc.ok()) << c.xml << ": " << doc.error;
        EXPECT_EQ(rt::Utf8::forDisplay(doc.root.allText(), true), c.allText) << c.xml;
    }
    // The offset of an error still points where the text has it.
    const std::string error = rt::Xml::parse("<r>&#x0000;<</r>").error;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error, rt::Xml::parse("<r>&#x0001;<</r>").error);
}

}  // namespace
