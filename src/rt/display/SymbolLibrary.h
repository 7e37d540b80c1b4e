#pragma once
// The content's art library: symbol classes by name, read from the art folder (the content folder's
// "art/" unless another folder is set). A name N is the file N.svg (a vector symbol) or N.png (a
// bitmap symbol); see content/art/README.md. Files are read on first use and kept; a bitmap symbol's
// decoded picture only until the next collection that finds no one else holding it (see
// releaseUnusedPictures). Main thread only.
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
    // Forgets the bitmap symbols that only the library holds now. Their pictures are the art's largest
    // (the tutorial pages alone come to some 9 MB decoded) and every instance is a copy, so keeping
    // each one ever read made a long session's memory climb with the screens it happened to visit;
    // the runtime's collection calls this at the game's quiet moments, and a picture asked for again
    // is read again (a few milliseconds at a page change). Vector symbols stay: they are small and
    // are drawn on almost every screen.
    static void releaseUnusedPictures();
};

// The class of that name; throws ReferenceError when the library has none.
std::shared_ptr<const SymbolClass> getDefinitionByName(const std::string& name);

}  // namespace rt
