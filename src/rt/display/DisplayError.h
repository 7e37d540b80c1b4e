#pragma once
// Misuse of the display list or bitmaps that the runtime refuses: an invalid bitmap size, a child
// index out of range, removing an object that is not a child, adding an object into itself.
#include <stdexcept>
#include <string>

namespace rt {

class DisplayError : public std::runtime_error {
  public:
    explicit DisplayError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rt
