#pragma once
// How the lines of a text field sit between its left and right edges.

namespace rt {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

}  // namespace rt
