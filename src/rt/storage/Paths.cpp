/*
 * Works out the data and content folders anew at each call: a folder that was set wins, and an
 * empty setting falls back to a default taken from the environment or the executable's location.
 */
#include "rt/storage/Paths.h"

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {

namespace {

struct PathState {
    std::string dataDir;
    std::string contentDir;
};

// Built on first use, so it is ready even when called during static initialization.
PathState& state() {
    static PathState s;
    return s;
}

}  // namespace

std::string Paths::defaultDataDir() {
    // XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With "/srv/x" the result is "/srv/x/tollvane"; an unset, empty or relative value falls
    // through to HOME.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tollvane";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/tollvane";
    return executableDir() + "/data";
}

std::string Paths::executableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

std::string Paths::defaultContentDir() {
    return executableDir() + "/content";
}

std::string Paths::dataDir() {
    const PathState& s = state();
    return s.dataDir.empty() ? defaultDataDir() : s.dataDir;
}

void Paths::setDataDir(const std::string& dir) {
    state().dataDir = dir;
}

std::string Paths::contentDir() {
    const PathState& s = state();
    return s.contentDir.empty() ? defaultContentDir() : s.contentDir;
}

void Paths::setContentDir(const std::string& dir) {
    state().contentDir = dir;
}

int Paths::openDataFile(const std::string& name, Write mode) {
    const std::string dir = dataDir();
    std::error_code ec;
    // An error here is not reported by itself: if the folder is still missing, the open below
    // fails and sets errno.
    std::filesystem::create_directories(dir, ec);
    const int how = mode == Write::Append ? O_APPEND : O_TRUNC;
    return ::open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | how, 0644);
}

}  // namespace rt
