/*
 * Turns a kind of person into fixed limits for one battle and applies them frame by frame.
 * PersonKind is read from and written back to command options, and person draws the reaction from
 * it by seed. KeyGate and Noticed keep state between calls, so each needs frame numbers that do
 * not run backwards.
 */
#include "PersonLimits.h"

namespace testplay {

PersonLimits PersonLimits::person(std::uint32_t seed, const PersonKind& kind) {
    // A draw of its own from the seed, apart from the player's small choices.
    std::uint32_t h = seed * 2246822519u + 374761393u;
    // The shifts mix high bits into the low ones, which matter most to the remainder below. The
    // same seed and kind give the same reaction, so a battle can be repeated.
    h ^= h >> 15;
    h *= 2654435761u;
    h ^= h >> 13;
    PersonLimits limits;
    // Both ends count: 5 to 8 gives a span of 4, remainders 0 to 3 and reactions 5 to 8. slowest
    // must not be below fastest, or the span could be 0 and the remainder undefined.
    const auto span = static_cast<std::uint32_t>(kind.slowest - kind.fastest + 1);
    limits.reaction = kind.fastest + static_cast<int>(h % span);
    limits.presses = kind.presses;
    limits.changes = kind.changes;
    return limits;
}

std::string PersonKind::describe() const {
    const std::string frames = fastest == slowest
                                   ? std::to_string(fastest)
                                   : std::to_string(fastest) + " to " + std::to_string(slowest);
    return "person (acts on what happens " + frames + " frames late, at most " + std::to_string(presses) +
           " presses and " + std::to_string(changes) + " changes of held keys a second)";
}

std::string PersonKind::arguments() const {
    const PersonKind usual;
    std::string args;
    const auto add = [&args](const std::string& option) { args += (args.empty() ? "" : " ") + option; };
    // The reaction is written as a whole range even if only one end differs, in the form
    // withReaction reads.
    if (fastest != usual.fastest || slowest != usual.slowest)
        add("--reaction " + std::to_string(fastest) + "-" + std::to_string(slowest));
    if (presses != usual.presses) add("--presses " + std::to_string(presses));
    if (changes != usual.changes) add("--changes " + std::to_string(changes));
    return args;
}

std::optional<PersonKind> PersonKind::withReaction(PersonKind kind, const std::string& text) {
    const auto number = [](const std::string& t) -> std::optional<int> {
        // At most two digits are let through, so stoi cannot throw.
        if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(t);
    };
    // "7" sets both ends to 7. "5-", "-5" and "5-8-9" are refused, because one side is then empty
    // or holds a dash.
    const auto dash = text.find('-');
    const auto lo = number(text.substr(0, dash));
    const auto hi = dash == std::string::npos ? lo : number(text.substr(dash + 1));
    if (!lo || !hi || *lo > *hi || *hi > 60) return std::nullopt;
    kind.fastest = *lo;
    kind.slowest = *hi;
    return kind;
}

bool KeyGate::pass(int frame) {
    if (perSecond_ <= 0) return true;
    while (!frames_.empty() && frames_.front() <= frame - kFramesInASecond) frames_.pop_front();
    // Refused events are not stored and so do not prolong the wait: with a limit of 8 and events
    // passed on frames 0 to 7, the next may pass on frame 31.
    if (static_cast<int>(frames_.size()) >= perSecond_) return false;
    frames_.push_back(frame);
    return true;
}

bool Noticed::look(bool now, int frame, int reaction, const void* subject) {
    // A condition true from frame 100 with a reaction of 5 is noticed from frame 105 on. Call this
    // on every frame, since a lapse between calls would go unseen and the count would run on.
    if (!now || subject != subject_) since_ = -1;
    subject_ = subject;
    if (!now) return false;
    if (since_ < 0) since_ = frame;
    return frame - since_ >= reaction;
}

}  // namespace testplay
