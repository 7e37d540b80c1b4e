#pragma once
// DramaAction: one action of a story drama, either a talk line or a set of actor moves, never both.
// Reading from a story file is not here yet: a record holds its defaults until then.
#include <memory>
#include <optional>
#include <vector>

#include "Storys/DramaA.h"
#include "Storys/DramaTalk.h"

namespace Storys {

class DramaAction {
  public:
    std::shared_ptr<DramaTalk> t;                           // the line; null for moves
    std::optional<std::vector<std::shared_ptr<DramaA>>> a;  // the moves; unset for a line
};

}  // namespace Storys
