#pragma once
// A line of an input script that cannot be understood (the message names the line), or a script
// that cannot be read (line 0).
#include <stdexcept>
#include <string>

namespace rt {

class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(int line, const std::string& what)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line(line) {}

    int line;
};

}  // namespace rt
