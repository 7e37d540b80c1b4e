#pragma once
// The runtime's navigateToURL: opens a web address in the desktop's browser (see UrlOpener).
#include <string>

#include "rt/device/UrlOpener.h"

namespace rt {

inline void navigateToURL(const std::string& url) {
    UrlOpener::open(url);
}

}  // namespace rt
