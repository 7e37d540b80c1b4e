#pragma once
// A name that the runtime cannot resolve: getDefinitionByName of a class that the content does not
// hold. The game catches it where it asks for optional art.
#include <stdexcept>
#include <string>

namespace rt {

class ReferenceError : public std::runtime_error {
  public:
    explicit ReferenceError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace rt
