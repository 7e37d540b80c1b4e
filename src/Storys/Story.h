#pragma once
// Story: one chapter of the story mode. The story list gives its header (id, stage, names); its
// body file gives its level and bars; per-language files add texts of its talk lines by index.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Storys/StoryBar.h"

namespace rt {
class Xml;
}

namespace Storys {

class Story {
  public:
    std::optional<std::string> storyid;
    int level = 0;
    std::optional<std::string> bgid;
    std::optional<std::map<std::string, std::string>> storyname;  // by language code
    bool bodyLoaded = false;
    std::vector<std::shared_ptr<StoryBar>> bar;
    std::map<std::string, std::map<int, std::string>> lang;  // texts by language code, then index

    // Reads a <story> element of the story list: <storyid>, <bgid> and exactly one <storyname>
    // whose child elements are the names by language code. Raises StoryXmlError when <storyname>
    // is missing, repeats or holds loose text.
    void LoadStoryHeader(const rt::Xml& e);
    // Reads the root of a body file once (nothing while bodyLoaded is set). The bars read before a
    // failing one stay.
    void LoadStoryBody(const rt::Xml& root);
    // Reads the root of a per-language file: each child gives the text <t> at the index <i>.
    // Texts at other indices stay.
    void LoadStoryLang(const rt::Xml& root, const std::string& code);
};

}  // namespace Storys
