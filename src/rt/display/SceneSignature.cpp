#include "rt/display/SceneSignature.h"

#include <atomic>
#include <cstring>

namespace rt {

std::uint64_t SceneSignature::nextStamp() {
    // Pictures may be made on worker threads (decoding), so the counter is atomic.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void SceneSignature::add(std::string_view s) {
    add(std::uint64_t(s.size()));
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        add(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    add(tail);
}

}  // namespace rt
