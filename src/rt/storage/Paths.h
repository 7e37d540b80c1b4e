#pragma once
// Where the runtime keeps the player's files and finds the game's content.
//   data folder:    save stores, notifications, shares. Default $XDG_DATA_HOME/tollvane, else
//                   ~/.local/share/tollvane; the runner's --data-dir replaces it.
//   content folder: the content pack. Default "content" beside the executable.
// Folders are not created here; writers create what they need.
#include <string>

namespace rt {

class Paths {
  public:
    static std::string dataDir();
    static void setDataDir(const std::string& dir);  // empty restores the default
    static std::string contentDir();
    static void setContentDir(const std::string& dir);  // empty restores the default

    static std::string defaultDataDir();
    static std::string defaultContentDir();
    // The folder the running executable lives in ("." when it cannot be told).
    static std::string executableDir();

    // Opens the file name of the data folder (made when missing) for writing, appending or emptying it
    // first, without following a symbolic link: a link in the data folder cannot make the game write
    // to or truncate a file elsewhere. Gives the file descriptor, or -1 with errno set.
    enum class Write { Append, Truncate };
    static int openDataFile(const std::string& name, Write mode);
};

}  // namespace rt
