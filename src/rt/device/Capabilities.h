#pragma once
// What the game may ask about the device: its operating system string, screen density and the
// user's preferred languages.
#include <string>
#include <vector>

namespace rt {

class Capabilities {
  public:
    // "Linux <release> <machine>", from uname. The game takes the last word as the device model.
    static std::string os();
    // Dots per inch the game lays out for. The stage is the 960 x 640 design size of the phone the
    // game was made for, so the desktop reports that phone's density whatever the monitor is.
    static double screenDPI();
    // Preferred languages, most preferred first, as language tags ("en", "zh-TW"). Read from the
    // environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); "en" when none is set.
    static std::vector<std::string> languages();

    static void setScreenDPI(double dpi);
    // Replaces the languages (the runner's --lang); an empty list returns to the environment's.
    static void setLanguages(std::vector<std::string> languages);

    // "zh_TW.UTF-8" -> "zh-TW"; "" for "C", "POSIX" and empty names.
    static std::string languageTagFromLocale(const std::string& locale);
};

}  // namespace rt
