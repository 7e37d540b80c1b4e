/*
 * Each object owns one folder on disk from constructor to destructor, so paths taken from it go
 * stale when it ends.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir {
  public:
    explicit TempDir(const std::string& tag) {
        // Tag "a" in process 41 gives tollvane_a_41_0, then tollvane_a_41_1.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tollvane_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids recur, so a killed run may have left this name behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error code keeps a failed removal from throwing out of the destructor, which would
        // terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // A file that cannot be opened reads as an empty string, just like an empty one.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    std::filesystem::path path_;
};
