/*
 * Makes a private temporary folder, ties its removal to the life of one ScratchFolder object, and
 * records stop signals in a flag. The path is the mark of ownership: an object with an empty path
 * owns nothing and removes nothing. The signal handler only notes the signal, so that the run can
 * end normally and destructors still run.
 */
#include "ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "rt/system/Quote.h"

namespace battlesim {

namespace fs = std::filesystem;

namespace {

// volatile sig_atomic_t is what a signal handler may write while ordinary code reads it.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int sig) {
    gStopSignal = sig;
    // The next one is not waited for.
    std::signal(sig, SIG_DFL);
}

}  // namespace

std::optional<ScratchFolder> ScratchFolder::make(std::string& error) {
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const bool named = env && *env;
    const std::string base = named ? env : "/tmp";
    const std::string which = named ? "TMPDIR " + rt::quoteForMessage(base, 200) : std::string("/tmp");
    if (!fs::path(base).is_absolute()) {
        error = "cannot make a scratch folder: " + which + " is not an absolute path";
        return std::nullopt;
    }
    std::string pattern = (fs::path(base) / "tollvane_battle_XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // zero-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp picks an unused name and makes the folder readable by its owner alone.
    if (!::mkdtemp(name.data())) {
        // Saved first, as later calls may change errno.
        const int e = errno;
        std::error_code ec;
        std::string why = std::strerror(e);
        if (!fs::exists(base, ec))
            why = "it does not exist";
        else if (!fs::is_directory(base, ec))
            why = "it is not a folder";
        error = "cannot make a scratch folder in " + which + ": " + why;
        return std::nullopt;
    }
    return ScratchFolder(std::string(name.data()));
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from string may keep its text, and its destructor would then delete the new owner's
    // folder.
    other.path_.clear();
}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
        // The folder held so far goes first, or nothing would remove it.
        remove();
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

ScratchFolder::~ScratchFolder() {
    remove();
}

void ScratchFolder::remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
}

void StopSignals::install() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

int StopSignals::received() {
    return gStopSignal;
}

void StopSignals::simulate(int sig) {
    gStopSignal = sig;
}

}  // namespace battlesim
