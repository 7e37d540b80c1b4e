#pragma once
// ObjI: an item of a battle (projectile, blast, potion, weapon, linked item ...), made from the
// shared item sprite. Only what the character tick sets on the items it spawns is here so far; the
// items' own tick and drawing extend this class.
#include "Game/Obj.h"

namespace Game {

class ObjI : public Obj {
  public:
    using Obj::Obj;

    double vz0 = 0;  // depth speed given at creation
    // A linked item follows this character at the offsets (a link of the world, cleared with it).
    Obj* attachO2 = nullptr;
    int attachx = 0, attachy = 0, attachz = 0;
    int lifeTime = 0, MLifeTime = 0;  // ticks left and the full life time
};

}  // namespace Game
