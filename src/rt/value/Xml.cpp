#include "rt/value/Xml.h"

#include "rt/value/Number.h"

namespace rt {

namespace {

// The length of a reference to character 0 at s[i] ("&#0;", "&#x00;", ...), 0 when there is none.
std::size_t zeroReferenceAt(std::string_view s, std::size_t i) {
    if (s.compare(i, 2, "&#") != 0) return 0;
    std::size_t k = i + 2;
    if (k < s.size() && (s[k] == 'x' || s[k] == 'X')) ++k;
    const std::size_t digits = k;
    while (k < s.size() && s[k] == '0') ++k;
    return k > digits && k < s.size() && s[k] == ';' ? k + 1 - i : 0;
}

// The parsed document's strings end at a character 0, so a text holding one (a NUL byte, or a
// reference to it, which no XML text may hold) would lose all that follows it. Each is read as
// character 1 instead, in as many bytes: a control character as well, which whoever shows the text
// treats as any other, and the rest of the text is kept. Inside CDATA sections and comments a
// reference is text, left as it is.
std::string withoutCharacterZero(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::string_view verbatimEnd;
        if (s.compare(i, 9, "<![CDATA[") == 0)
            verbatimEnd = "]]>";
        else if (s.compare(i, 4, "<!--") == 0)
            verbatimEnd = "-->";
        if (!verbatimEnd.empty()) {
            const std::size_t end = s.find(verbatimEnd, i);
            const std::size_t stop = end == std::string_view::npos ? s.size() : end + verbatimEnd.size();
            for (; i < stop; ++i) out += s[i] == '\0' ? '\x01' : s[i];
            continue;
        }
        if (const std::size_t n = zeroReferenceAt(s, i)) {
            // Its last digit made a 1: the same length, so an error's offset still points into the text.
            out.append(s.substr(i, n - 2));
            out += "1;";
            i += n;
        } else {
            out += s[i] == '\0' ? '\x01' : s[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

Xml::Result Xml::parse(std::string_view text, bool keepBlankText) {
    auto doc = std::make_shared<pugi::xml_document>();
    const unsigned options = pugi::parse_default | (keepBlankText ? pugi::parse_ws_pcdata : 0u);
    std::string mended;
    if (text.find('\0') != std::string_view::npos || text.find("&#") != std::string_view::npos) {
        mended = withoutCharacterZero(text);
        text = mended;
    }
    pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size(), options);
    Result result;
    if (!parsed) {
        result.error =
            std::string("Not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    // pugixml accepts several top-level elements; a document has exactly one.
    pugi::xml_node root;
    for (pugi::xml_node n : doc->children()) {
        if (n.type() == pugi::node_element) {
            if (root) {
                result.error = "Not XML: more than one root element";
                return result;
            }
            root = n;
        }
    }
    if (!root) {
        result.error = "Not XML: no root element";
        return result;
    }
    result.root = Xml(std::move(doc), root);
    return result;
}

std::string Xml::name() const {
    return node_.name();
}

std::string Xml::text() const {
    return node_.text().get();
}

std::string Xml::allText() const {
    struct Joiner : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
            return true;
        }
    } joiner;
    pugi::xml_node node = node_;  // a handle: traversing changes nothing of the document
    node.traverse(joiner);
    return joiner.text;
}

bool Xml::hasAttr(std::string_view name) const {
    return static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

std::string Xml::attr(std::string_view name, std::string_view fallback) const {
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    return a ? std::string(a.value()) : std::string(fallback);
}

std::int32_t Xml::attrInt(std::string_view name, std::int32_t fallback) const {
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    return a ? toInt32(stringToNumber(a.value())) : fallback;
}

double Xml::attrNumber(std::string_view name, double fallback) const {
    pugi::xml_attribute a = node_.attribute(std::string(name).c_str());
    return a ? stringToNumber(a.value()) : fallback;
}

Xml Xml::child(std::string_view name) const {
    if (!node_) return {};
    pugi::xml_node c = node_.child(std::string(name).c_str());
    return c ? Xml(doc_, c) : Xml();
}

std::vector<Xml> Xml::children(std::string_view name) const {
    std::vector<Xml> out;
    if (!node_) return out;
    for (pugi::xml_node c : node_.children()) {
        if (c.type() != pugi::node_element) continue;
        if (!name.empty() && name != c.name()) continue;
        out.push_back(Xml(doc_, c));
    }
    return out;
}

}  // namespace rt
