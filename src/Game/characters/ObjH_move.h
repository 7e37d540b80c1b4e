#pragma once
// Helpers shared by the movement sources of ObjH (ObjH_move.cpp, ObjH_dash.cpp, ObjH_jump.cpp,
// ObjH_roll.cpp).
namespace Data {
class ActionGroup;
}

namespace Game::move {

// A player's key counts for a sequence while it is at most this many ticks old (minus one).
constexpr int kKeyWindow = 15;

// The group has action n of type t (a null group has none).
bool HasAction(const Data::ActionGroup* group, int t, int n);

}  // namespace Game::move
