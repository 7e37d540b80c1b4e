/*
 * Finds art symbols by name, first in a cache and then on disk, where an .svg file wins over a
 * .png file of the same name. find returns null for a bad name and for a missing or unreadable
 * file, and getDefinitionByName turns that null into an exception. The folder and the cache live
 * in one static state.
 */
#include "rt/display/SymbolLibrary.h"

#include <filesystem>
#include <map>

#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/ReferenceError.h"
#include "rt/storage/Paths.h"
#include "rt/symbols/SvgSymbolReader.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

struct State {
    std::string artDir;  // empty: the default
    std::map<std::string, std::shared_ptr<const SymbolClass>, std::less<>> cache;
};

State& state() {
    static State s;
    return s;
}

// Class names are plain file names: letters, digits, '_', '$', '-' and inner dots.
bool validName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.back() == '.') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '$' || c == '-' || c == '.';
        if (!ok) return false;
        // Reading i + 1 stays inside the name because its last character is known not to be a dot.
        // "a.b" passes, "a..b" does not.
        if (c == '.' && name[i + 1] == '.') return false;
    }
    return true;
}

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form returns false where the other overload would throw.
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void SymbolLibrary::setArtDir(const std::string& dir) {
    state().artDir = dir;
    // Cached symbols came from the previous folder; those already handed out live on with their
    // holders.
    clearCache();
}

std::string SymbolLibrary::artDir() {
    if (!state().artDir.empty()) return state().artDir;
    return (std::filesystem::path(Paths::contentDir()) / "art").string();
}

std::shared_ptr<const SymbolClass> SymbolLibrary::find(const std::string& name) {
    State& s = state();
    if (auto it = s.cache.find(name); it != s.cache.end()) return it->second;
    if (!validName(name)) return nullptr;
    const std::filesystem::path dir = artDir();
    std::shared_ptr<const SymbolClass> cls;
    const std::filesystem::path svg = dir / (name + ".svg");
    const std::filesystem::path png = dir / (name + ".png");
    try {
        if (isFile(svg)) {
            cls = std::make_shared<SymbolClass>(name, SvgSymbolReader::readFile(svg.string()));
        } else if (isFile(png)) {
            std::shared_ptr<const BitmapData> picture = Png::readFile(png.string());
            if (picture) cls = std::make_shared<SymbolClass>(name, picture);
        }
    } catch (const std::exception& e) {
        trace("SymbolLibrary: symbol " + name + " cannot be read: " + e.what());
        return nullptr;
    }
    // Failures are not cached, so a file added later is found by the next call.
    if (cls) s.cache.emplace(name, cls);
    return cls;
}

void SymbolLibrary::clearCache() {
    state().cache.clear();
}

void SymbolLibrary::releaseUnusedPictures() {
    auto& cache = state().cache;
    std::erase_if(cache, [](const auto& entry) {
        // A count of 1 means that only the cache holds the symbol. A later find reads its file
        // again.
        return entry.second->kind() == SymbolClass::Kind::Bitmap && entry.second.use_count() == 1;
    });
}

std::shared_ptr<const SymbolClass> getDefinitionByName(const std::string& name) {
    if (auto cls = SymbolLibrary::find(name)) return cls;
    throw ReferenceError("Variable " + name + " is not defined.");
}

}  // namespace rt
