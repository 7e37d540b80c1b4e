// Stand-in for the phase of the battle tick that is built with the army control; the work that
// builds the phase replaces it.
#include "Game/World.h"

namespace Game {

// The real one gives orders to every army that no human leads: reinforcement triggers, the target
// team, hiring, the path walk and the hand-out of the region command to the soldiers.
void World::ArmyComputerControl() {}

}  // namespace Game
