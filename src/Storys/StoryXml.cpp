/*
 * Finds child elements by name and turns their direct text into strings, ints or numbers. The
 * lookups test for an empty element or name first, so a missing child flows on as empty text and
 * ends as 0 in Int. Single is the one helper here that throws.
 */
#include "Storys/StoryXml.h"

#include "rt/value/Number.h"

namespace Storys::xml {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::string TextOf(const rt::Xml& e) {
    std::string out;
    if (!e) return out;
    for (pugi::xml_node n : e.node().children()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    }
    // For all-blank text b runs up to end, the second loop never starts and substr gives an empty
    // string. For " 12 " b stops at 1 and end at 3, which leaves "12".
    std::size_t b = 0, end = out.size();
    while (b < end && IsBlank(out[b])) ++b;
    while (end > b && IsBlank(out[end - 1])) --end;
    return out.substr(b, end - b);
}

std::int32_t IntOf(const std::string& text) {
    return rt::toInt32(rt::stringToNumber(text));
}

double NumberOf(const std::string& text) {
    return rt::stringToNumber(text);
}

std::vector<rt::Xml> All(const rt::Xml& e, std::string_view name) {
    if (!e || name.empty()) return {};
    return e.children(name);
}

bool Has(const rt::Xml& e, std::string_view name) {
    return e && !name.empty() && static_cast<bool>(e.child(name));
}

std::string Text(const rt::Xml& e, std::string_view name) {
    return Has(e, name) ? TextOf(e.child(name)) : std::string();
}

std::int32_t Int(const rt::Xml& e, std::string_view name) {
    return IntOf(Text(e, name));
}

rt::Xml Single(const rt::Xml& e, std::string_view name) {
    std::vector<rt::Xml> found = All(e, name);
    if (found.size() > 1)
        throw StoryXmlError("element <" + std::string(name) + "> appears " + std::to_string(found.size()) +
                            " times in <" + e.name() + ">, once expected");
    return found.empty() ? rt::Xml() : found.front();
}

}  // namespace Storys::xml
