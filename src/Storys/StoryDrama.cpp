#include "Storys/StoryDrama.h"

#include "Storys/StoryXml.h"

namespace Storys {

void StoryDrama::LoadDrama(const rt::Xml& e) {
    if (xml::Has(e, "state")) state = xml::Text(e, "state");
    for (const rt::Xml& c : xml::All(e, "o")) {
        auto read = std::make_shared<DramaObj>();
        read->LoadDramaObj(c);
        if (!o) o.emplace();
        o->push_back(std::move(read));
    }
    for (const rt::Xml& c : xml::All(e, "a")) {
        auto read = std::make_shared<DramaAction>();
        read->LoadDramaAction(c);
        if (!a) a.emplace();
        a->push_back(std::move(read));
    }
}

}  // namespace Storys
