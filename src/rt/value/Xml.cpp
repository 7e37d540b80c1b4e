#include "rt/value/Xml.h"

#include "rt/value/Number.h"

namespace rt {

Xml::Result Xml::parse(std::string_view text, bool keepBlankText) {
    auto doc = std::make_shared<pugi::xml_document>();
    const unsigned options = pugi::parse_default | (keepBlankText ? pugi::parse_ws_pcdata : 0u);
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
