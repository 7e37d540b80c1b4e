#pragma once
// UTF-8 helpers for the text code: texts reach pango only as valid UTF-8, and character positions
// (as setTextFormat and maxChars count them) are code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

class Utf8 {
  public:
    // s with every invalid or overlong sequence, lone surrogate and NUL byte replaced by U+FFFD.
    static std::string sanitize(std::string_view s);
    // Text from outside the game (a server's reply) made fit to show, by one rule: each byte that is
    // not part of a valid sequence (a stray byte, an overlong form, a surrogate) becomes U+FFFD, and each
    // control character (U+0000 to U+001F, U+007F to U+009F) a space, so that nothing after one is lost
    // and the words on either side of it stay apart. With keepLineBreaks a line break ("\n", "\r\n" or
    // a lone "\r") is kept, as one "\n".
    static std::string forDisplay(std::string_view s, bool keepLineBreaks);
    // Number of code points of valid UTF-8.
    static std::size_t length(std::string_view s);
    // Byte offset of code point index i (the byte length for i at or past the end).
    static std::size_t offsetOf(std::string_view s, std::size_t i);
    // Removes the last code point (nothing for an empty string).
    static void popBack(std::string& s);
    // The UTF-8 encoding of one code point (U+FFFD for values that are not characters).
    static std::string encode(char32_t c);
};

}  // namespace rt
