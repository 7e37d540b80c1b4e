#include "Storys/DramaAction.h"

#include "Storys/StoryXml.h"

namespace Storys {

void DramaAction::LoadDramaAction(const rt::Xml& e) {
    if (const rt::Xml line = xml::Single(e, "t")) {
        auto read = std::make_shared<DramaTalk>();
        read->LoadDramaTalk(line);
        t = std::move(read);
        return;
    }
    for (const rt::Xml& c : xml::All(e, "a")) {
        auto read = std::make_shared<DramaA>();
        read->LoadDramaA(c);
        if (!a) a.emplace();
        a->push_back(std::move(read));
    }
}

}  // namespace Storys
