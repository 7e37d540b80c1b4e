/*
 * Checks, repairs, measures and builds UTF-8 text held in byte strings. The two cleaning functions
 * walk their input through decodeAt, which accepts or refuses one sequence at a time, and after a
 * refusal they move on by a single byte. Counting, indexing and removal do not validate: they
 * treat each byte outside the form 10xxxxxx as the start of a code point, so they need input that
 * is already valid.
 */
#include "rt/text/Utf8.h"

namespace rt {

namespace {

// Decodes one code point at s[i]; returns its byte length, or 0 when the bytes there are not valid.
std::size_t decodeAt(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t n;
    char32_t c;
    // min is the smallest value that needs this many bytes. The bytes C0 80 decode to 0, below
    // 0x80, and are refused as overlong.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    out = c;
    return n;
}

}  // namespace

std::string Utf8::sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        std::size_t n = decodeAt(s, i, c);
        if (n == 0 || c == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after a broken lead byte
            // survives. A cut-off E2 82 gives two replacement marks.
            i += 1;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Utf8::forDisplay(std::string_view s, bool keepLineBreaks) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t c = 0;
        const std::size_t n = decodeAt(s, i, c);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += 1;
        } else if (keepLineBreaks && (c == '\n' || c == '\r')) {
            out += '\n';
            // A "\r\n" pair is consumed as two bytes, so it yields one break and not two.
            i += c == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            out += ' ';
            i += n;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t Utf8::length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::size_t Utf8::offsetOf(std::string_view s, std::size_t i) {
    std::size_t count = 0;
    for (std::size_t b = 0; b < s.size(); ++b) {
        if ((static_cast<unsigned char>(s[b]) & 0xC0) != 0x80) {
            // An i equal to the number of code points never matches here and falls through to the
            // byte length.
            if (count == i) return b;
            ++count;
        }
    }
    return s.size();
}

void Utf8::popBack(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Continuation bytes come off first; the loop ends once the lead byte has gone too.
        if ((c & 0xC0) != 0x80) break;
    }
}

std::string Utf8::encode(char32_t c) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace rt
