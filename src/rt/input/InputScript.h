#pragma once
// The timed input of a headless run, read from a text script. One command per line:
//
//   <frame> down|move|up <x> <y> [id]   a touch point (id 0 when left out) in stage coordinates
//   <frame> tap <x> <y> [id]            down on that frame, up on the next
//   <frame> touch <id> begin|move|end <x> <y>   the same touch point commands, id first
//   <frame> key <code> down|up          a key, by runtime key code (65 is A, 37 is left, ...)
//   <frame> deactivate|activate         the application leaves or returns to the foreground
//   <frame> resize <width> <height>     the window takes a new size, as a window resized by hand
//
// Frames count from 1. Blank lines are skipped and '#' starts a comment. Commands of the same frame
// are delivered in the order they appear.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rt/input/InputCommand.h"
#include "rt/input/InputScriptError.h"

namespace rt {

class InputScript {
  public:
    // Throws InputScriptError for the first line that is not a valid command.
    static InputScript parse(std::string_view text);
    // Longest script read (a frame-by-frame script of a long run stays far below it).
    static constexpr std::size_t kMaxBytes = std::size_t(16) << 20;
    // Reads a regular file of at most maxBytes. Throws InputScriptError (line 0, the message naming
    // the file) when it cannot be read, is a folder, device or pipe, or is longer.
    static InputScript load(const std::string& path, std::size_t maxBytes = kMaxBytes);

    // All commands, ordered by frame; same-frame commands keep their script order.
    const std::vector<InputCommand>& commands() const { return commands_; }
    // The commands of one frame, in delivery order.
    std::vector<InputCommand> forFrame(int frame) const;
    // The last frame any command falls on (0 for an empty script).
    int lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

  private:
    std::vector<InputCommand> commands_;
};

}  // namespace rt
