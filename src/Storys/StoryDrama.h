#pragma once
// StoryDrama: the scripted scene of a bar: its command word, its actors and its actions in order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Storys/DramaAction.h"
#include "Storys/DramaObj.h"

namespace rt {
class Xml;
}

namespace Storys {

class StoryDrama {
  public:
    std::string state;  // the command word the bar start acts on ("start", "end", ...)
    std::optional<std::vector<std::shared_ptr<DramaObj>>> o;
    std::optional<std::vector<std::shared_ptr<DramaAction>>> a;

    // Reads a <drama> element.
    void LoadDrama(const rt::Xml& e);
};

}  // namespace Storys
