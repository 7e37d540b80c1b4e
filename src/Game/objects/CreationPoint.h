#pragma once
// The kinds of creation point a frame can carry (Data::Pt::int2): most make an item of the shared item
// sprite, one summons a clone of a hero (Pt::int3 names the hero) instead. Read by the character's
// spawning code and by anything that checks sprite data against it.
namespace Game::CreationPoint {

inline constexpr int kOwnAttacks = 1;  // the item hits every team and owns its attacks
inline constexpr int kTiltWhenAimed = 2;
inline constexpr int kLinked = 3;  // also Pt::int3 3
inline constexpr int kClone = 4;   // no item: summons or heals clones
inline constexpr int kBehind = 5;  // drawn behind: psz -148
inline constexpr int kDeeperWhenAimed = 6;

}  // namespace Game::CreationPoint
