#include "Storys/StoryBar.h"

#include "Storys/StoryXml.h"

namespace Storys {

void StoryBar::LoadBar(const rt::Xml& e) {
    if (xml::Has(e, "left")) left = xml::Int(e, "left");
    if (xml::Has(e, "right")) right = xml::Int(e, "right");
    if (xml::Has(e, "bot")) bot = xml::Int(e, "bot");
    if (xml::Has(e, "bgm")) bgm = xml::Text(e, "bgm");
    if (const rt::Xml b = xml::Single(e, "bg")) {
        auto read = std::make_shared<StoryBg>();
        read->LoadBg(b);
        bg = std::move(read);
    }
    if (const rt::Xml d = xml::Single(e, "drama")) {
        auto read = std::make_shared<StoryDrama>();
        read->LoadDrama(d);
        drama = std::move(read);
    }
    if (xml::Has(e, "walk")) walk = xml::Text(e, "walk");
    if (xml::Has(e, "effect")) effect = xml::Text(e, "effect");
    for (const rt::Xml& o : xml::All(e, "obj")) {
        auto read = std::make_shared<StoryObj>();
        read->LoadObj(o);
        if (!obj) obj.emplace();
        obj->push_back(std::move(read));
    }
}

}  // namespace Storys
