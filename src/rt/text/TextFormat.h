#pragma once
// Character and paragraph attributes of a text field. Every attribute may be unset: a format applied
// to text changes only the attributes it sets, and a field's default format fills the unset ones
// with the runtime defaults (Times New Roman, 12 pixels, black, regular, left-aligned).
#include <cstdint>
#include <optional>
#include <string>

#include "rt/text/TextFormatAlign.h"

namespace rt {

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;          // pixels per em
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<double> leading;        // extra pixels between lines
    std::optional<double> letterSpacing;  // extra pixels between characters

    TextFormat() = default;
    explicit TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
                        std::optional<std::uint32_t> color = std::nullopt,
                        std::optional<bool> bold = std::nullopt, std::optional<bool> italic = std::nullopt,
                        std::optional<bool> underline = std::nullopt,
                        std::optional<TextFormatAlign> align = std::nullopt)
        : font(std::move(font)),
          size(size),
          color(color),
          bold(bold),
          italic(italic),
          underline(underline),
          align(align) {}

    // The runtime's format for text that has no other: every attribute set.
    static TextFormat defaults() {
        TextFormat f(std::string("Times New Roman"), 12.0, 0x000000u, false, false, false,
                     TextFormatAlign::LEFT);
        f.leading = 0.0;
        f.letterSpacing = 0.0;
        return f;
    }

    // Sets every attribute that other sets; leaves the others as they are.
    void apply(const TextFormat& other) {
        if (other.font) font = other.font;
        if (other.size) size = other.size;
        if (other.color) color = other.color;
        if (other.bold) bold = other.bold;
        if (other.italic) italic = other.italic;
        if (other.underline) underline = other.underline;
        if (other.align) align = other.align;
        if (other.leading) leading = other.leading;
        if (other.letterSpacing) letterSpacing = other.letterSpacing;
    }

    // This format over a base: the base's attributes where this one leaves them unset.
    TextFormat over(const TextFormat& base) const {
        TextFormat f = base;
        f.apply(*this);
        return f;
    }

    bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
