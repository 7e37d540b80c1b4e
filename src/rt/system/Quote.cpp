#include "rt/system/Quote.h"

#include <cstdint>

namespace rt {

namespace {

// Length of the valid UTF-8 sequence at text[i] and its code point; 0 when the bytes there are not one.
std::size_t utf8Sequence(std::string_view text, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t len = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Characters that a terminal shows as nothing, or that move or reorder the text around them.
bool invisible(char32_t cp) {
    return cp < 0xA0                          // C1 controls
           || cp == 0x200E || cp == 0x200F    // direction marks
           || (cp >= 0x2028 && cp <= 0x202E)  // line and paragraph separators, embeddings
           || (cp >= 0x2066 && cp <= 0x2069)  // direction isolates
           || cp == 0xFEFF;                   // byte order mark
}

void appendEscaped(std::string& out, std::uint8_t b) {
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

}  // namespace

std::string quoteForMessage(std::string_view text, std::size_t max) {
    std::string out = "'";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < max) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        ++shown;
        if (b < 0x80) {
            if (b == '\\' || b == '\'') {
                out += '\\';
                out += static_cast<char>(b);
            } else if (b >= 0x20 && b < 0x7F) {
                out += static_cast<char>(b);
            } else {
                appendEscaped(out, b);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t len = utf8Sequence(text, i, cp);
        if (len == 0) {
            appendEscaped(out, b);
            ++i;
        } else if (invisible(cp)) {
            for (std::size_t k = 0; k < len; ++k) appendEscaped(out, static_cast<std::uint8_t>(text[i + k]));
            i += len;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    out += '\'';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace rt
