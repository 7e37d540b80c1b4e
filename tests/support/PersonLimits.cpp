#include "PersonLimits.h"

namespace testplay {

PersonLimits PersonLimits::person(std::uint32_t seed) {
    // A draw of its own from the seed, apart from the player's small choices.
    std::uint32_t h = seed * 2246822519u + 374761393u;
    h ^= h >> 15;
    h *= 2654435761u;
    h ^= h >> 13;
    PersonLimits limits;
    limits.reaction = 5 + static_cast<int>(h % 4);
    limits.presses = 8;
    limits.changes = 10;
    return limits;
}

bool KeyGate::pass(int frame) {
    if (perSecond_ <= 0) return true;
    while (!frames_.empty() && frames_.front() <= frame - kFramesInASecond) frames_.pop_front();
    if (static_cast<int>(frames_.size()) >= perSecond_) return false;
    frames_.push_back(frame);
    return true;
}

bool Noticed::look(bool now, int frame, int reaction, const void* subject) {
    if (!now || subject != subject_) since_ = -1;
    subject_ = subject;
    if (!now) return false;
    if (since_ < 0) since_ = frame;
    return frame - since_ >= reaction;
}

}  // namespace testplay
