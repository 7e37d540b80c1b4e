/*
 * Checks an address, records it, and only then, if launching is on, starts a separate process for
 * it. The switch is one flag for the whole process, off until setLaunching turns it on.
 */
#include "rt/device/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "rt/device/DeviceLog.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

bool& launching() {
    static bool on = false;
    return on;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Starts xdg-open url detached: the middle child exits at once so the opener is never left a zombie.
void launch(const std::string& url) {
    // Everything the child needs is made before fork: only async-signal-safe calls may follow it.
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        trace("navigateToURL: cannot start the opener");
        return;
    }
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(program, argv);
            // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers
            // inherited through fork.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated; it stays short because the child exits
    // right after its own fork.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool UrlOpener::isOpenable(const std::string& url) {
    std::size_t prefix = 0;
    if (startsWithNoCase(url, "https://"))
        prefix = 8;
    else if (startsWithNoCase(url, "http://"))
        prefix = 7;
    else
        return false;
    if (url.size() <= prefix) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenable(url)) {
        trace("navigateToURL: not opening '" + DeviceLog::escape(url) + "' (only http and https addresses)");
        return false;
    }
    DeviceLog::append(fileName(), {url});
    if (launching()) launch(url);
    return true;
}

void UrlOpener::setLaunching(bool on) {
    launching() = on;
}

bool UrlOpener::isLaunching() {
    return launching();
}

}  // namespace rt
