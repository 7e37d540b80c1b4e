#pragma once
// A stretch of text that shares one format: the unit a text field keeps its content in.
#include <string>

#include "rt/text/TextFormat.h"

namespace rt {

struct TextRun {
    std::string text;   // valid UTF-8; "\n" breaks the line
    TextFormat format;  // every attribute set
};

}  // namespace rt
