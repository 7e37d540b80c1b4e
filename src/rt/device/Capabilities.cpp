/*
 * Answers device questions from one process-wide state, whose density and language list the
 * setters may override. The language lookup prefers a list that was set, then LANGUAGE, then the
 * locale variables, and ends with "en", so callers always get at least one entry.
 */
#include "rt/device/Capabilities.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace rt {

namespace {

struct CapabilityState {
    double dpi = 326;
    std::vector<std::string> languages;  // empty: from the environment
};

CapabilityState& state() {
    static CapabilityState s;
    return s;
}

}  // namespace

std::string Capabilities::os() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

double Capabilities::screenDPI() {
    return state().dpi;
}

void Capabilities::setScreenDPI(double dpi) {
    // Zero, negative and NaN values fail this test and leave the earlier density in place.
    if (dpi > 0) state().dpi = dpi;
}

std::vector<std::string> Capabilities::languages() {
    if (!state().languages.empty()) return state().languages;
    std::vector<std::string> out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string s = list;
        std::size_t pos = 0;
        // The last piece has no colon after it, so its end becomes s.size() and pos then passes
        // it, ending the loop: "zh_TW:en" gives "zh-TW", then "en" with pos 9.
        while (pos <= s.size()) {
            std::size_t colon = s.find(':', pos);
            if (colon == std::string::npos) colon = s.size();
            std::string tag = languageTagFromLocale(s.substr(pos, colon - pos));
            if (!tag.empty()) out.push_back(tag);
            pos = colon + 1;
        }
    }
    if (out.empty()) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (!v || !*v) continue;
            std::string tag = languageTagFromLocale(v);
            if (!tag.empty()) out.push_back(tag);
            // The first variable that is set decides, even without a tag: LC_ALL=C hides
            // LANG=de_DE and leaves "en".
            break;
        }
    }
    if (out.empty()) out.push_back("en");
    return out;
}

void Capabilities::setLanguages(std::vector<std::string> languages) {
    state().languages = std::move(languages);
}

std::string Capabilities::languageTagFromLocale(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "";
    for (char& c : name)
        if (c == '_') c = '-';
    return name;
}

}  // namespace rt
