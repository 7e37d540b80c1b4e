/*
 * Finds the file behind a sound name and loads it on first use through the mixer's current device.
 * The clip is kept and loaded again when the device generation changes, while the file search is
 * done once. Length and playback both go through that clip, and a missing file becomes a clip of
 * length 0.
 */
#include "rt/media/Sound.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <set>

#include "rt/media/AudioClip.h"
#include "rt/media/SoundChannel.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"

namespace rt {

namespace {

// A relative path that climbs out of the content folder (or hides a NUL) is refused.
bool isSafeRelative(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // Compares whole path components, so "a..b.ogg" passes and "x/../b.ogg" does not.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Returns the first regular file found, or an empty string. The exact name wins; then the
// extension is swapped, so "01.mp3" falls back to "01.ogg", then "01.wav". An absolute path skips
// the content folder.
std::string resolve(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path full;
    if (!path.empty() && path[0] == '/') {
        if (path.find('\0') != std::string::npos) return "";
        full = path;
    } else {
        if (!isSafeRelative(path)) return "";
        full = fs::path(Paths::contentDir()) / path;
    }
    // With an error code the file checks return false on failure instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) return full.string();
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        fs::path alt = full;
        alt.replace_extension(ext);
        if (fs::is_regular_file(alt, ec)) return alt.string();
    }
    return "";
}

// Every name resolve looks for, so the message names the file the pack really lacks (a track named
// "01.mp3" is read from "01.ogg").
std::string candidates(const std::string& path) {
    std::string others;
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        const std::string alt = std::filesystem::path(path).replace_extension(ext).string();
        if (alt != path) others += (others.empty() ? "" : " or ") + alt;
    }
    const bool absolute = !path.empty() && path[0] == '/';
    return path + " (nor " + others + (absolute ? ")" : " in " + Paths::contentDir() + ")");
}

}  // namespace

bool Sound::reportOnce(const std::string& path) {
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> hold(lock);
    // The insert succeeds only for a path not seen before. The set lasts for the whole process and
    // is shared by all callers.
    return reported.insert(path).second;
}

Sound::Sound(std::string path) : path_(std::move(path)) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromLibrary(const std::string& className) {
    return std::make_shared<Sound>("sound/" + className + ".ogg");
}

// Never returns null. The reference is to the member, which a later call may replace after a
// device change.
const std::shared_ptr<AudioClip>& Sound::clip() {
    std::uint64_t generation = SoundMixer::deviceGeneration();
    if (clip_ && clipDevice_ == generation) return clip_;
    clipDevice_ = generation;
    // A missing file also leaves a clip behind, so the search and its message are not repeated for
    // this object.
    if (!clip_) {
        file_ = resolve(path_);
        if (file_.empty() && reportOnce(path_)) trace("Sound file not found: " + candidates(path_));
    }
    clip_ = file_.empty() ? std::make_shared<AudioClip>(path_, 0) : SoundMixer::device().load(file_);
    return clip_;
}

double Sound::length() {
    return clip()->lengthMs;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform& transform) {
    return SoundMixer::play(clip(), startMs, loops, transform);
}

}  // namespace rt
