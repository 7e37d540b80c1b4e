#pragma once
// Story: one story of the story mode. Reading from the story files is not here yet: only the fields
// that the battle screens show are present, and a record holds its defaults until then.
#include <map>
#include <optional>
#include <string>

namespace Storys {

class Story {
  public:
    std::optional<std::string> storyid;
    std::optional<std::string> bgid;
    std::optional<std::map<std::string, std::string>> storyname;  // the title by language code
};

}  // namespace Storys
