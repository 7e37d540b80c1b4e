#include "Storys/DramaA.h"

#include "Storys/StoryXml.h"

namespace Storys {

void DramaA::LoadDramaA(const rt::Xml& e) {
    id = xml::Text(e, "id");
    f = xml::Has(e, "f") ? xml::Int(e, "f") : -1;
    x = xml::Has(e, "x") ? xml::Int(e, "x") : -1;
    y = xml::Has(e, "y") ? xml::Int(e, "y") : -1;
    t = xml::Has(e, "t") ? xml::Int(e, "t") : -2;
    if (xml::Has(e, "c")) c = xml::Int(e, "c");
    z = xml::Int(e, "z");
    if (xml::Has(e, "ac")) ac = xml::Text(e, "ac");
    if (xml::Has(e, "wac")) wac = xml::Text(e, "wac");
}

}  // namespace Storys
