#pragma once
// DramaTalk: one line spoken in a story drama. Reading from a story file is not here yet: only the
// fields that the talk box shows are present, and a record holds its defaults until then.
#include <map>
#include <optional>
#include <string>

namespace Storys {

class DramaTalk {
  public:
    std::optional<std::string> s;            // the speaker's sprite id
    std::optional<std::string> n;            // word key of the speaker's name
    int i = 0;                               // index of the line among the story's texts
    std::string a = "0";                     // the speaker's appearance id
    std::map<std::string, std::string> txt;  // the line by language code
    int team = 0;                            // the speaker's team
};

}  // namespace Storys
