// Feeds arbitrary text to the story readers: as a story list, a story body, a per-language text
// file and a language list. Damaged stories must end in StoryXmlError or be read; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Data/Global.h"
#include "Storys/Story.h"
#include "Storys/StoryXml.h"
#include "rt/system/Log.h"
#include "rt/value/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        rt::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rt::Xml::Result parsed = rt::Xml::parse(text);
    if (!parsed.ok()) return 0;
    const rt::Xml& root = parsed.root;

    for (const rt::Xml& e : root.children("story")) {
        Storys::Story header;
        try {
            header.LoadStoryHeader(e);
        } catch (const Storys::StoryXmlError&) {
        }
    }
    Storys::Story story;
    try {
        story.LoadStoryBody(root);
    } catch (const Storys::StoryXmlError&) {
    }
    story.LoadStoryLang(root, "en");
    try {
        Data::Global::ReadStoryLangList(text);
    } catch (const Storys::StoryXmlError&) {
    }
    Data::Global::StoryLangExist.clear();
    return 0;
}
