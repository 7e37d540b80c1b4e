#pragma once
// ObjI: an item of a battle (weapon, heavy object, potion, projectile, blast, flag, castle, camp,
// gate, fence). Beyond the scene object it keeps its durability and the timers of being taken.
//
// Only the state that combat reads and writes is here so far; the items' own tick, actions and
// drawing extend this class with the items work.
#include <string>

#include "Game/Obj.h"

namespace Game {

class ObjI : public Obj {
  public:
    using Obj::Obj;

    int dura = 0;   // durability; a potion's strength; 0 uses the item up
    int dura0 = 0;  // durability of the undamaged item
    int duraD = 0;  // durability lost per hit
    double duraFull = 0;
    int repair = 0;    // ticks since last hit near its attacker; a taken item waits while above 0
    int lifeTime = 0;  // ticks left to live; 0 for none
};

}  // namespace Game
