#pragma once
// Hands web addresses to the desktop's opener (xdg-open), the way the game opens the store and rating
// pages. Only http and https addresses are opened; anything else is ignored. The address travels as
// one argv entry of a directly executed program, never through a shell. Every address handed over is
// also recorded as a line of "urls.txt" in the data folder; headless runs only record.
#include <string>

namespace rt {

class UrlOpener {
  public:
    // True for an http:// or https:// address without spaces or control characters.
    static bool isOpenable(const std::string& url);
    // Records and (when launching is on) opens url. Returns false for addresses that are not opened.
    static bool open(const std::string& url);
    // Off in headless runs and tests: addresses are recorded, no program is started.
    static void setLaunching(bool on);
    static bool isLaunching();

    static std::string fileName() { return "urls.txt"; }
};

}  // namespace rt
