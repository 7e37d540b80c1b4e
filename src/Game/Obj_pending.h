#pragma once
// Operations of neighbouring battle subsystems that the scene objects call but that are built
// elsewhere (army set-up, match slots). Battle_pending.cpp holds their stand-ins, with the least
// behaviour; the work that builds the owners replaces them there.
#include <string>
#include <vector>

namespace Data {
class Bt_troop;
}
namespace NetworkData {
class ManList;
}
namespace Game {
class Obj;
class ObjH;
}  // namespace Game

namespace Game::pending {

// Bt_troop::ReleaseAll: the troop entry drops its sprite and object list.
void ReleaseTroop(Data::Bt_troop& troop);
// ManList::hpattack += amount: landing damage credited to a player slot's character.
void AddHpAttack(NetworkData::ManList& slot, int amount);
// Bt_troop::troop_type of a troop entry.
int TroopType(const Data::Bt_troop& troop);

// Global::CalcObjLevel: the stats of the character for the level; the percentage scales its
// maximum HP.
void CalcObjLevel(ObjH& o, double level, int hpPercent);

// --- items, as catching and carrying use them
// ObjI::SetA: an item's own action switch (group, type, number).
void ItemSetA(Obj& item, int agi, int ati, int ai);

// ManList::reserved_remain of a player slot: soldiers still in reserve. Until the slots exist the
// counts are kept by slot here (0 for a slot never set).
int ReservedRemain(const NetworkData::ManList& slot);
void SetReservedRemain(const NetworkData::ManList& slot, int remain);

// --- story character spawn: a player slot's ManList::exist, ManList::team and ManList::mlo
// (Story_pending.cpp)
bool SlotExists(const NetworkData::ManList& slot);
int SlotTeam(const NetworkData::ManList& slot);
ObjH* SlotCharacter(const NetworkData::ManList& slot);

// --- commander orders (Command_pending.cpp)
// Bt_troop::selected of a troop entry: the player picked the troop for orders.
bool TroopSelected(const Data::Bt_troop& troop);

// --- computer control (Ai_pending.cpp)
// ObjI::dura0 of a building (castle, mine, camp, gate, fence): it is a target while this is above
// 0. Until items exist the values are kept by object here (0 for an object never set).
int BuildingDurability(const Obj& building);
void SetBuildingDurability(const Obj& building, int dura0);

}  // namespace Game::pending

// --- computer control's approach steps (AiSteps_pending.cpp)
namespace Game::pending {

// ObjI::attachO of a gate or fence: the building it belongs to (null when none or not an item).
// Until items exist the links are kept here, set by SetItemAttachO (tests) and forgotten with
// ClearItemAttachO.
Obj* ItemAttachO(const Obj& item);
void SetItemAttachO(const Obj& item, Obj* owner);
void ClearItemAttachO();

}  // namespace Game::pending

// --- kills and rewards (Combat_pending.cpp)
namespace Game::pending {

// The kill counters of a player slot (ManList::lost, herokill, soldierkill). Until the slots exist
// they are kept by slot here (0 for a slot never counted); ClearSlotKills forgets them.
enum class SlotCount { lost, herokill, soldierkill };
int SlotKills(const NetworkData::ManList& slot, SlotCount which);
void AddSlotKills(const NetworkData::ManList& slot, SlotCount which, int n);
// Bt_troop::reserved of a troop entry: troops in reserve, kept by entry until the entries exist.
int TroopReserved(const Data::Bt_troop& troop);
void SetTroopReserved(const Data::Bt_troop& troop, int reserved);
void ClearSlotKills();

// What the notice and ambush stand-ins were asked to do, oldest first (read by tests).
struct PushedAlert {
    int code;
    std::string text;
    int colour;
    bool html, now;
};
struct AmbushCall {
    int side, x, z;
};
extern std::vector<PushedAlert> pushedAlerts;
extern std::vector<AmbushCall> ambushes;

}  // namespace Game::pending
