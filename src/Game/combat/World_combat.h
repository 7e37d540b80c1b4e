#pragma once
// Helpers shared by the world's combat sources (contact tests, repel, hit application, victim
// counters, special effects). Not for other code.
#include <vector>

namespace Data {
class Attack;
}

namespace Game {

class Obj;

namespace combat {

// The entry of the global attack table at ref; null (and a debug-log line) when there is none.
Data::Attack* AttackAt(int ref);
// Whether the already-hit list holds the object.
bool Contains(const std::vector<Obj*>& list, const Obj* o);

// A weight as a divisor: damaged data (0, negative or not a number) counts as the default 1, so a
// knock-back never becomes infinite.
inline double WeightDivisor(double w) {
    return w > 0 ? w : 1.0;
}

// Whether a human player plays the team.
bool TeamHasHuman(int team);

}  // namespace combat

}  // namespace Game
