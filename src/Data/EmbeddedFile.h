#pragma once
// An embedded data file: a file that ships in the content pack and is read by name rather than
// fetched. `name` is the name the game knows it by (the variable name of Global, such as
// "globalDat", or a track name such as "01.mp3"); `path` is its place in the content folder.
// Making an instance reads the file anew each time, as constructing the embedded class did.
#include <memory>
#include <string>

namespace rt {
class ByteArray;
}

namespace Data {

class EmbeddedFile {
  public:
    EmbeddedFile() = default;
    EmbeddedFile(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {}

    std::string name;
    std::string path;  // relative to rt::Paths::contentDir()

    bool empty() const { return path.empty(); }
    // A new byte array holding the whole file, position 0; null (with a debug-log line) when the
    // content pack lacks the file or it cannot be read.
    std::shared_ptr<rt::ByteArray> newInstance() const;
    // The file's full path on disk.
    std::string fullPath() const;
};

}  // namespace Data
