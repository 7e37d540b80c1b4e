#pragma once
// StoryBar: one stretch of a story stage: its limits, music, stage change, objects and drama.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Storys/StoryBg.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "Storys/StoryScript.h"

namespace rt {
class Xml;
}

namespace Storys {

class StoryBar {
  public:
    static constexpr int unsetLimit = -1234;  // a limit the bar does not set

    std::shared_ptr<StoryBg> bg;  // stage change; null: the bar stays on the stage
    int left = unsetLimit;
    int right = unsetLimit;
    int bot = unsetLimit;
    std::shared_ptr<StoryScript> script;  // never filled from files
    std::optional<std::string> bgm;
    // Objects are shared with the characters placed from them (Obj::storyO), so that a bar list
    // replaced by a reload leaves those characters a live record.
    std::optional<std::vector<std::shared_ptr<StoryObj>>> obj;
    std::optional<std::string> walk;
    std::optional<std::string> effect;
    std::shared_ptr<StoryDrama> drama;

    // Reads a <bar> element.
    void LoadBar(const rt::Xml& e);
};

}  // namespace Storys
