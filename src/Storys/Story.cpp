#include "Storys/Story.h"

#include "Storys/StoryXml.h"
#include "rt/system/Log.h"

namespace Storys {

namespace {
bool NodeIsBlank(const pugi::xml_node& n) {
    for (const char* c = n.value(); *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
    return true;
}
}  // namespace

void Story::LoadStoryHeader(const rt::Xml& e) {
    storyid = xml::Text(e, "storyid");
    bgid = xml::Text(e, "bgid");
    const rt::Xml names = xml::Single(e, "storyname");
    if (!names) throw StoryXmlError("story " + *storyid + " has no <storyname>");
    // Only elements may stand in the names: a loose text has no language to go under.
    for (pugi::xml_node n : names.node().children()) {
        if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && !NodeIsBlank(n))
            throw StoryXmlError("story " + *storyid + ": loose text in <storyname>");
    }
    storyname.emplace();
    for (const rt::Xml& name : names.children()) (*storyname)[name.name()] = xml::TextOf(name);
}

void Story::LoadStoryBody(const rt::Xml& root) {
    if (bodyLoaded) return;
    bodyLoaded = true;
    bar.clear();
    if (xml::Has(root, "storylevel")) level = xml::Int(root, "storylevel");
    for (const rt::Xml& child : root.children()) {
        const std::string name = child.name();
        if (name == "storyid") {
            const std::string other = xml::TextOf(child);
            if (!storyid || other != *storyid)
                rt::trace("warning 1443.  header " + storyid.value_or("null") + " is loading body " + other);
        } else if (name == "bar") {
            auto b = std::make_shared<StoryBar>();
            b->LoadBar(child);
            bar.push_back(std::move(b));
        }
    }
}

void Story::LoadStoryLang(const rt::Xml& root, const std::string& code) {
    std::map<int, std::string>& texts = lang[code];
    for (const rt::Xml& child : root.children()) texts[xml::Int(child, "i")] = xml::Text(child, "t");
}

}  // namespace Storys
