// Stand-ins for what combat calls of subsystems not built yet: item creation, the player slots'
// kill counters and troop reserves, notices and ambushes. Each does the least.
#include <map>
#include <utility>

#include "Data/Global.h"
#include "Game/ObjI.h"
#include "Game/Obj_pending.h"
#include "Game/World.h"

namespace Game {

// The real one (the registry) makes an item of the shared item sprite's group agi in action ai, sets
// its properties from the group and puts it in play. Until then it is a bare item in play.
ObjI* World::AddObjI(int agi, int ai, int x, int z, int y, int facing, int team) {
    const auto found = Data::Global::sptHash.find("item");
    ObjI& item = NewObjI("", found != Data::Global::sptHash.end() ? found->second : nullptr, "com", team);
    item.x = item.ix = x;
    item.y = item.iy = y;
    item.z = item.iz = z;
    item.facing = facing;
    if (item.spt) pending::ItemSetA(item, agi, 0, ai);
    AddObjToObj(item);
    objZ.push_back(&item);
    item.inObjZ = true;
    return &item;
}

}  // namespace Game

namespace Game::pending {

std::vector<PushedAlert> pushedAlerts;
std::vector<AmbushCall> ambushes;

namespace {
std::map<std::pair<const NetworkData::ManList*, SlotCount>, int> slotKills;
std::map<const Data::Bt_troop*, int> troopReserved;
}  // namespace

// The real ones are the fields of the player slot and of the troop entry.
int SlotKills(const NetworkData::ManList& slot, SlotCount which) {
    const auto it = slotKills.find({&slot, which});
    return it == slotKills.end() ? 0 : it->second;
}
void AddSlotKills(const NetworkData::ManList& slot, SlotCount which, int n) {
    slotKills[{&slot, which}] += n;
}
int TroopReserved(const Data::Bt_troop& troop) {
    const auto it = troopReserved.find(&troop);
    return it == troopReserved.end() ? 0 : it->second;
}
void SetTroopReserved(const Data::Bt_troop& troop, int reserved) {
    troopReserved[&troop] = reserved;
}
void ClearSlotKills() {
    slotKills.clear();
    troopReserved.clear();
}

}  // namespace Game::pending

namespace Game {

// The real one (the notice queue) shows the notice now or after the current one. Until then the
// notices are only kept, newest last, for whoever reads them.
void World::AlertPush(int code, const std::string& text, int colour, bool html, bool now) {
    pending::pushedAlerts.push_back({code, text, colour, html, now});
}

// The real one (the army's computer control) sends the side's ambush troops out at (x, z).
void World::AmbushOut(int side, bool /*flag*/, int x, int z) {
    pending::ambushes.push_back({side, x, z});
}

}  // namespace Game
