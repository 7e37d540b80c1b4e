/*
 * Judges a relative path by its text alone, without touching the file system. resolve joins a path
 * to its base only after check has accepted it, and reports the refusal otherwise.
 */
#include "rt/net/SafePath.h"

namespace rt {

std::string SafePath::check(std::string_view rel) {
    if (rel.empty()) return "empty path";
    if (rel.find('\0') != std::string_view::npos) return "path contains a NUL character";
    if (rel.find('\\') != std::string_view::npos) return "path contains a backslash";
    if (rel.front() == '/') return "absolute path";
    std::size_t start = 0;
    // The end position itself is included, so a path ending in "/" has a last, empty segment,
    // which is accepted.
    while (start <= rel.size()) {
        std::size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        // Whole segments are compared: "a/../b" is refused, "a..b/c" is not.
        if (rel.substr(start, end - start) == "..") return "path leaves its folder (\"..\")";
        start = end + 1;
    }
    return {};
}

std::string SafePath::resolve(const std::string& base, std::string_view rel, std::string* why) {
    std::string reason = check(rel);
    if (!reason.empty()) {
        if (why) *why = std::move(reason);
        return {};
    }
    std::string out = base;
    // An empty base adds no slash, which would turn the result into an absolute path.
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(rel);
    return out;
}

std::string SafePath::printable(std::string_view rel) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : rel) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so UTF-8 names stay readable; a line feed becomes \x0A.
        if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 15]);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace rt
