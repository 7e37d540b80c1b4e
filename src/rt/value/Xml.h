#pragma once
// XML documents (story lists, story scripts, server replies) over pugixml. Parsing never throws:
// text that is not well-formed XML with exactly one root element gives an error result.
// An Xml is a handle to one element that keeps its document alive; copies share the document.
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Xml {
  public:
    struct Result;

    // Parses text. Bytes that are not XML (an HTML error page, plain text, a truncated reply) give a
    // result with a readable error and an empty root. A text of blanks alone between two elements is
    // dropped, unless keepBlankText (for allText of a text with markup inside: "<b>a</b> <i>b</i>").
    // A character 0 (a NUL byte, or "&#0;") is read as character 1, so the text after it is kept.
    static Result parse(std::string_view text, bool keepBlankText = false);

    Xml() = default;

    bool empty() const { return !node_; }
    explicit operator bool() const { return !empty(); }

    std::string name() const;
    // The text content directly inside the element (its first text or CDATA child), "" when none.
    std::string text() const;
    // All the text inside the element, its children's included, joined in document order (the markup
    // between them left out): "<a><b>x</b> y</a>" gives "x y".
    std::string allText() const;

    bool hasAttr(std::string_view name) const;
    // The attribute's value, or fallback when it is missing.
    std::string attr(std::string_view name, std::string_view fallback = "") const;
    // The attribute converted as the runtime converts a string to int: "12" -> 12, " 7 " -> 7,
    // "0x10" -> 16, "abc" -> 0, "3.9" -> 3; fallback when it is missing.
    std::int32_t attrInt(std::string_view name, std::int32_t fallback = 0) const;
    // The attribute as a runtime number (NaN for non-numeric text); fallback when it is missing.
    double attrNumber(std::string_view name, double fallback) const;

    // The first child element with this name, or an empty Xml.
    Xml child(std::string_view name) const;
    // The child elements with this name in document order; all child elements when name is empty.
    std::vector<Xml> children(std::string_view name = {}) const;

    // The underlying node, for what the accessors above do not cover (valid while this Xml lives).
    pugi::xml_node node() const { return node_; }

  private:
    Xml(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {}

    std::shared_ptr<pugi::xml_document> doc_;
    pugi::xml_node node_;
};

struct Xml::Result {
    Xml root;           // the document element; empty on error
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

}  // namespace rt
