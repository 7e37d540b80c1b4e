#pragma once
// DramaObj: an actor a drama places: a character or mount of sprite s, or (ite set) an item of the
// item sprite, optionally riding (rid) or attached to (att) another actor named by its drama id.
#include <optional>
#include <string>

namespace rt {
class Xml;
}

namespace Storys {

class DramaObj {
  public:
    std::optional<std::string> s;    // sprite id
    std::optional<std::string> ite;  // item kind: an action group name of the item sprite
    std::optional<std::string> att;  // drama id of the actor an item is attached to
    std::optional<std::string> rid;  // drama id of the mount ridden
    std::optional<std::string> id;   // the actor's drama id
    std::optional<std::string> a;    // appearance id
    int f = 0;                       // facing, 0 right, 1 left
    int t = 0;                       // team
    int x = 0;
    int y = 0;
    int z = 0;
    int c = -2;  // controller; -2 marks a drama actor that leaves with the drama

    // Reads an <o> element.
    void LoadDramaObj(const rt::Xml& e);
};

}  // namespace Storys
