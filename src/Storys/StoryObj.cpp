#include "Storys/StoryObj.h"

#include "Storys/StoryXml.h"

namespace Storys {

namespace {
std::optional<std::string> TextIfPresent(const rt::Xml& e, const char* name) {
    if (!xml::Has(e, name)) return std::nullopt;
    return xml::Text(e, name);
}
}  // namespace

void StoryObj::LoadObj(const rt::Xml& e) {
    if (xml::Has(e, "id")) {
        id.emplace();
        for (const rt::Xml& c : xml::All(e, "id")) id->push_back(xml::TextOf(c));
    }
    hp = xml::Has(e, "hp") ? xml::Int(e, "hp") : 100;
    allowsom = !xml::Has(e, "nosom");
    mp = xml::Has(e, "mp") ? xml::Int(e, "mp") : 0;
    mmp = xml::Has(e, "mmp") ? xml::Int(e, "mmp") : 0;
    h = TextIfPresent(e, "h");
    n = TextIfPresent(e, "n");
    po = TextIfPresent(e, "po");
    a = TextIfPresent(e, "a");
    times = xml::Has(e, "times") ? xml::Int(e, "times") : 1;
    facing = xml::Has(e, "facing") ? xml::Int(e, "facing") : 1;
    x = xml::Int(e, "x");
    x1 = xml::Has(e, "x1") ? xml::Int(e, "x1") : 0;
    z = xml::Int(e, "z");
    y = xml::Has(e, "y") ? xml::Int(e, "y") : 0;
    if (xml::Has(e, "zr")) zr = xml::Int(e, "zr");
    if (xml::Has(e, "grp")) grp = xml::Int(e, "grp");
    if (xml::Has(e, "bossGrp")) bossGrp = xml::Int(e, "bossGrp");
    if (xml::Has(e, "toHire")) toHire = true;
    if (xml::Has(e, "linv")) lie_invincible = true;

    // A walker wears its own code as appearance and comes in at half HP unless told otherwise.
    const char* walker = xml::Has(e, "wk") ? "wk" : xml::Has(e, "wks") ? "wks" : nullptr;
    if (walker) {
        wk = xml::Text(e, walker);
        a = wk;
        hp = 50;
        allowsom = walker[2] == 's';
        if (xml::Has(e, "hp")) hp = xml::Int(e, "hp");
    } else {
        wk.reset();
    }
    // x 0 would stand on the stage's edge: one step in from the side the record faces from.
    if (x == 0) x = facing != 0 ? -1 : 1;

    if (xml::Has(e, "ratio")) {
        ratio.emplace();
        for (const rt::Xml& c : xml::All(e, "ratio")) ratio->push_back(xml::NumberOf(xml::TextOf(c)));
    }
}

}  // namespace Storys
