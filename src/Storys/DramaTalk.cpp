#include "Storys/DramaTalk.h"

#include "Storys/StoryXml.h"

namespace Storys {

void DramaTalk::LoadDramaTalk(const rt::Xml& e) {
    if (xml::Has(e, "s")) {
        s = xml::Text(e, "s");
        n = s;
    } else {
        s.reset();
        n.reset();
    }
    i = xml::Int(e, "i");
    if (xml::Has(e, "n")) n = xml::Text(e, "n");
    if (xml::Has(e, "team")) team = xml::Int(e, "team");
    if (xml::Has(e, "b5")) txt["b5"] = xml::Text(e, "b5");
    if (xml::Has(e, "en")) txt["en"] = xml::Text(e, "en");
    a = xml::Has(e, "a") ? xml::Text(e, "a") : "0";
}

}  // namespace Storys
