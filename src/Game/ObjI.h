#pragma once
// ObjI: an item of a battle (weapon, heavy object, potion, projectile, blast, linked item, flag,
// castle, camp, gate, fence), made from the shared item sprite. Beyond the scene object it keeps its
// durability, the timers of being taken and what the character tick sets on the items it spawns.
//
// The items' own tick, actions and drawing extend this class with the items work.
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
    int repair = 0;  // ticks since last hit near its attacker; a taken item waits while above 0
    int lifeTime = 0, MLifeTime = 0;  // ticks left to live (0 for none) and the full life time

    double vz0 = 0;  // depth speed given at creation
    // A linked item follows this character at the offsets (a link of the world, cleared with it).
    Obj* attachO2 = nullptr;
    int attachx = 0, attachy = 0, attachz = 0;

    // --- object registry (ObjI_pending.cpp until the items are built)
    // Copies the item's behaviour properties from its action group.
    void setAGProperties();
};

}  // namespace Game
