#pragma once
// The content's art library: symbol classes by name, read from the art folder (the content folder's
// "art/" unless another folder is set). A name N is the file N.svg (a vector symbol) or N.png (a
// bitmap symbol); see content/art/README.md. Files are read on first use and kept. Main thread only.
#include <memory>
#include <string>

#include "rt/display/SymbolClass.h"

namespace rt {

class SymbolLibrary {
  public:
    // The folder to read symbols from; empty restores the default. Drops the cached symbols.
    static void setArtDir(const std::string& dir);
    static std::string artDir();

    // The class of that name, or null when there is none (unknown name, a name that is no plain file
    // name, or a file that cannot be read; the last writes a line to the debug log).
    static std::shared_ptr<const SymbolClass> find(const std::string& name);
    // Forgets every symbol read so far (the files are read again when next asked for).
    static void clearCache();
};

// The class of that name; throws ReferenceError when the library has none.
std::shared_ptr<const SymbolClass> getDefinitionByName(const std::string& name);

}  // namespace rt
