#include "Storys/DramaObj.h"

#include "Storys/StoryXml.h"

namespace Storys {

namespace {
std::optional<std::string> TextIfPresent(const rt::Xml& e, const char* name) {
    if (!xml::Has(e, name)) return std::nullopt;
    return xml::Text(e, name);
}
}  // namespace

void DramaObj::LoadDramaObj(const rt::Xml& e) {
    s = xml::Text(e, "s");
    id = xml::Text(e, "id");
    a = TextIfPresent(e, "a");
    ite = TextIfPresent(e, "ite");
    att = TextIfPresent(e, "att");
    rid = TextIfPresent(e, "rid");
    f = xml::Int(e, "f");
    if (xml::Has(e, "c")) c = xml::Int(e, "c");
    if (xml::Has(e, "t")) t = xml::Int(e, "t");
    x = xml::Int(e, "x");
    if (xml::Has(e, "y")) y = xml::Int(e, "y");
    z = xml::Int(e, "z");
}

}  // namespace Storys
