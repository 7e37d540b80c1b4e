// Stand-ins for the phases of the battle tick that are built with the army control, the results and
// the story, the drawing order and clock, the green army, the duel aid and the minute events. Each
// does the least the rest of the tick needs; the work that builds the phase replaces it.
#include "Game/World.h"

namespace Game {

// The real one gives orders to every army that no human leads: reinforcement triggers, the target
// team, hiring, the path walk and the hand-out of the region command to the soldiers.
void World::ArmyComputerControl() {}

// The real one counts down a running notice, counts the teams of versus-type matches, runs the
// victory wait and decides victory and defeat with the end message, sounds and music.
void World::RunResults() {}

// The real one runs the story phases: recruit count, bounds easing, victory wait or defeat test,
// story effects, the go-on signs, the skip, the drama steps and the change and start of story bars.
void World::RunStory() {}

// The real one also sorts objZ into drawing order with the stacks of objects standing on others,
// and starts the next queued notice when no story effect runs. The clocks advance here already, so
// that the time-bound phases see the battle's time.
void World::DrawingOrderClockAndNotices() {
    if (!playingDrama) fightclock += 1;
    clock += 1;
}

// The real one decides when the green army turns (GreenTurn) and when it asks to be bought again.
void World::GreenArmyTurn() {}

// The real one steps the damage factors hac, tac, cat and cah by the player's remaining HP share.
void World::DuelAid() {}

// The real one runs the card events of the minute, the enemy's growth, the hurry notices and the
// enemy alliances.
void World::MinuteEvents() {}

}  // namespace Game
