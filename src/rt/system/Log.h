#pragma once
// The debug log: where soft data errors and diagnostic lines go (the runtime's trace output).
// Lines go to stderr unless a sink is installed; the last lines are also kept so a test can read
// them back. Safe to call from any thread.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Writes one line to the debug log.
void trace(const std::string& line);

class Log {
  public:
    using Sink = std::function<void(const std::string&)>;

    // Replaces the output of trace (an empty sink restores stderr). Returns the previous sink.
    static Sink setSink(Sink sink);
    // The last n lines written (oldest first); at most kKeep lines are kept.
    static std::vector<std::string> recent(std::size_t n = kKeep);
    // True when one of the kept lines contains text.
    static bool recentContains(const std::string& text);
    static void clearRecent();

    static constexpr std::size_t kKeep = 256;

    // Collects the lines written while it lives. They are forwarded to a sink installed before it,
    // if any, but not to stderr, so tests that provoke errors stay quiet.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<std::string> lines() const;
        bool contains(const std::string& text) const;

      private:
        struct State;
        std::shared_ptr<State> state_;
        Sink previous_;
    };
};

}  // namespace rt
