#pragma once
// Whether a text field sizes itself to its text, and which edge stays put when it does.
//   NONE:   the field keeps the width and height it was given; text beyond them is cut off.
//   LEFT:   the left edge stays; without word wrap the width follows the text, the height always does.
//   CENTER: as LEFT, but the field grows and shrinks about its horizontal centre.
//   RIGHT:  as LEFT, but the right edge stays.

namespace rt {

enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

}  // namespace rt
