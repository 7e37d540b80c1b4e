#pragma once
// A content pack for a run of the game that differs from the built one in a few entries: everything
// else is a link to the built pack's own files, so making one costs no copy of the pack.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

// Mirrors the pack `built` at `at`. Each entry of `changed` (a path relative to the pack, such as
// "spt_data/aldric.spt" or "art") is written with its text instead, or left out when its text is
// nullopt; the folders on its way are made, with links to the rest of their entries.
inline void linkedPack(const std::filesystem::path& at,
                       const std::map<std::string, std::optional<std::string>>& changed,
                       const std::filesystem::path& built = std::filesystem::path(TOLLVANE_BINARY_DIR) /
                                                            "content",
                       const std::string& prefix = "") {
    namespace fs = std::filesystem;
    fs::create_directories(at);
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        const std::string rel = prefix + name;
        if (auto it = changed.find(rel); it != changed.end()) {
            if (it->second) std::ofstream(at / name, std::ios::binary) << *it->second;
            continue;
        }
        bool onTheWay = false;
        for (const auto& change : changed) onTheWay = onTheWay || change.first.rfind(rel + "/", 0) == 0;
        if (onTheWay)
            linkedPack(at / name, changed, entry.path(), rel + "/");
        else
            fs::create_symlink(entry.path(), at / name);
    }
}
