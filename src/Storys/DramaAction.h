#pragma once
// DramaAction: one action of a drama: either a talk line or the moves of some actors, never both.
#include <memory>
#include <optional>
#include <vector>

#include "Storys/DramaA.h"
#include "Storys/DramaTalk.h"

namespace rt {
class Xml;
}

namespace Storys {

class DramaAction {
  public:
    std::shared_ptr<DramaTalk> t;                           // the talk line; null for moves
    std::optional<std::vector<std::shared_ptr<DramaA>>> a;  // the moves; unset for a talk line

    // Reads an <a> action element: a <t> child makes it a talk line and its <a> children are not read.
    void LoadDramaAction(const rt::Xml& e);
};

}  // namespace Storys
