#pragma once
// StoryBg: the stage a bar moves to, and where.
#include <optional>
#include <string>

namespace rt {
class Xml;
}

namespace Storys {

class StoryBg {
  public:
    std::optional<std::string> bgId;  // stage id
    int x = 0;
    int z = 0;
    int y = 0;
    int facing = 0;

    // Reads a <bg> element: <bgid>, <x>, <z>, <y>, <facing>, each 0 or "" when missing.
    void LoadBg(const rt::Xml& e);
};

}  // namespace Storys
