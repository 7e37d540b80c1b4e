#pragma once
// Operations of neighbouring subsystems that the stage binding and the army call but that are built
// elsewhere (the stage model). Army_pending.cpp holds their stand-ins, with the least behaviour.
namespace Data {
class Bg;
}
namespace Game {
class World;
}

namespace Game::pending {

// Bg::GenRealObjBg: the stage makes the item objects of its sprite layers in the world.
void GenRealObjBg(Data::Bg& stage, World& world);

}  // namespace Game::pending
