#pragma once
// The address a loader slot requests for a data file: the download prefix, the file's relative
// path and a "?random=" suffix that keeps caches from answering with an old copy.
#include <string>

namespace Data {

struct DownloadAddress {
    // The event type of a refused request (a security error); the runtime's content loader raises
    // IO_ERROR for those, so this only serves listeners that want both.
    static constexpr const char* kSecurityError = "securityError";
    // The download prefix put in front of a data file's relative path.
    static constexpr const char* kPrefix = "./";

    // kPrefix + path + "?random=" + a random number in [0, 1000000) as the runtime writes numbers.
    static std::string Make(const std::string& path);
    // The content-folder path of an address: without the prefix and without the query.
    static std::string ContentPath(const std::string& address);
};

}  // namespace Data
