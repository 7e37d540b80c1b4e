/*
 * Builds request addresses and strips them back to content paths.
 */
#include "Data/DownloadAddress.h"

#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Data {

std::string DownloadAddress::Make(const std::string& path) {
    return std::string(kPrefix) + path + "?random=" + rt::numberToString(rt::Random::random() * 1000000);
}

std::string DownloadAddress::ContentPath(const std::string& address) {
    // Without a '?' find gives npos and substr keeps everything; "././a.dat?random=5" becomes
    // "a.dat".
    std::string p = address.substr(0, address.find('?'));
    while (p.rfind("./", 0) == 0) p.erase(0, 2);
    return p;
}

}  // namespace Data
