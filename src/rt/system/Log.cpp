/*
 * Sends each traced line to a bounded history and then to the installed sink, or to stderr without
 * one. One mutex guards both the history and the sink. Log::Capture builds on setSink: it installs
 * a sink that stores lines and passes them on, and puts the previous one back when destroyed.
 */
#include "rt/system/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace rt {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::deque<std::string> recent;
};

LogState& state() {
    // Created on first use, so tracing works even from another file's static initializers.
    static LogState s;
    return s;
}

}  // namespace

void trace(const std::string& line) {
    LogState& s = state();
    Log::Sink sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.recent.push_back(line);
        if (s.recent.size() > Log::kKeep) s.recent.pop_front();
        // Works on a copy, so a sink replaced meanwhile by setSink stays callable until this line
        // is written.
        sink = s.sink;
    }
    // The sink runs outside the lock so that it may trace or read the log itself.
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

Log::Sink Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    Sink previous = std::move(s.sink);
    s.sink = std::move(sink);
    return previous;
}

std::vector<std::string> Log::recent(std::size_t n) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Clamped because stepping back further than the deque's size would be undefined.
    std::size_t count = n < s.recent.size() ? n : s.recent.size();
    return std::vector<std::string>(s.recent.end() - static_cast<std::ptrdiff_t>(count), s.recent.end());
}

bool Log::recentContains(const std::string& text) {
    for (const auto& line : recent())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::clearRecent() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.recent.clear();
}

struct Log::Capture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

Log::Capture::Capture() : state_(std::make_shared<State>()) {
    // The new sink forwards to the one it replaces, so nested captures and a test's own sink all see
    // every line.
    auto captured = state_;
    // The previous sink is known only once setSink returns, after the lambda is built, so the
    // lambda reaches it through this shared slot.
    auto forward = std::make_shared<Sink>();
    previous_ = setSink([captured, forward](const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(captured->mutex);
            captured->lines.push_back(line);
        }
        // Called after the lock is released, so the earlier sink may read this capture's lines.
        if (*forward) {
            (*forward)(line);
        }
    });
    *forward = previous_;
}

Log::Capture::~Capture() {
    // Nested captures must end in reverse order, or an ended one's sink is installed again. The
    // lambda shares ownership of the state, so a trace still running its copy stays valid.
    setSink(previous_);
}

std::vector<std::string> Log::Capture::lines() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->lines;
}

bool Log::Capture::contains(const std::string& text) const {
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace rt
