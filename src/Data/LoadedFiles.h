#pragma once
// The state of a data file in one of Global's loaded-file tables (Global::spt, Global::limbInfoFile,
// Global::bgInfoFile), keyed by the file's key (its relative path):
//   no entry           never started, or the last attempt failed;
//   an entry of null   "loading...": a request for it is in flight;
//   the loaded object  final.
#include <memory>
#include <string>
#include <unordered_map>

namespace Data {

struct LoadedFiles {
    template <class T>
    using Table = std::unordered_map<std::string, std::shared_ptr<T>>;

    // The loaded object, or null while the file is absent or loading.
    template <class T>
    static std::shared_ptr<T> loaded(const Table<T>& table, const std::string& key) {
        auto it = table.find(key);
        return it == table.end() ? nullptr : it->second;
    }
    template <class T>
    static bool isLoading(const Table<T>& table, const std::string& key) {
        auto it = table.find(key);
        return it != table.end() && !it->second;
    }
    template <class T>
    static void markLoading(Table<T>& table, const std::string& key) {
        table[key] = nullptr;
    }
    template <class T>
    static void forget(Table<T>& table, const std::string& key) {
        table.erase(key);
    }
};

}  // namespace Data
