#pragma once
// DramaTalk: one line of a drama: who says it and what, in the languages the body file carries
// ("b5", "en") and, through the index i, in the per-language texts of the story.
#include <map>
#include <optional>
#include <string>

namespace rt {
class Xml;
}

namespace Storys {

class DramaTalk {
  public:
    std::optional<std::string> s;            // speaker's sprite id
    std::optional<std::string> n;            // speaker's name; the sprite id unless <n> says otherwise
    int i = 0;                               // index of the line in the story's per-language texts
    std::string a = "0";                     // speaker's appearance id
    std::map<std::string, std::string> txt;  // the line by language code
    int team = 0;

    // Reads a <t> element.
    void LoadDramaTalk(const rt::Xml& e);
};

}  // namespace Storys
