#pragma once
// Checks for relative paths that come from data (file names in data files, scripts, server replies)
// before they touch the file system: such a path must stay inside the folder it is resolved against.
#include <string>
#include <string_view>

namespace rt {

class SafePath {
  public:
    // Empty when rel is an acceptable relative path; otherwise why it is refused. Refused: the empty
    // path, absolute paths, ".." segments, backslashes and NUL characters.
    static std::string check(std::string_view rel);
    static bool isSafe(std::string_view rel) { return check(rel).empty(); }

    // base joined with rel when rel is acceptable; otherwise empty, with the reason in *why.
    static std::string resolve(const std::string& base, std::string_view rel, std::string* why = nullptr);

    // rel with control characters shown as \xNN, for messages about refused paths.
    static std::string printable(std::string_view rel);
};

}  // namespace rt
