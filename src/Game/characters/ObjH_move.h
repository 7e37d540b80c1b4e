#pragma once
// Helpers shared by the movement sources of ObjH (ObjH_move.cpp, ObjH_dash.cpp, ObjH_jump.cpp,
// ObjH_roll.cpp) and by every other source that asks whether an action group has an action.
#include <cstddef>
#include <string>

namespace Data {
class ActionGroup;
}

namespace Game::move {

// A player's key counts for a sequence while it is at most this many ticks old (minus one).
constexpr int kKeyWindow = 15;

// The group has action n of type t (a null group has none).
bool HasAction(const Data::ActionGroup* group, int t, int n);

// The key string is exactly these letters. The key strings are a few letters long and every
// character's tick holds them against dozens of sequences: most differ in length, and the rest are
// told apart by a comparison of known length, where comparing as strings calls out to memcmp.
template <std::size_t N>
bool KeysAre(const std::string& keys, const char (&letters)[N]) {
    return keys.size() == N - 1 && std::char_traits<char>::compare(keys.data(), letters, N - 1) == 0;
}

// Letters pos .. pos + len - 1 of a key string, as far as it has them.
inline std::string KeyPart(const std::string& s, std::size_t pos, std::size_t len) {
    return pos < s.size() ? s.substr(pos, len) : std::string();
}

}  // namespace Game::move
