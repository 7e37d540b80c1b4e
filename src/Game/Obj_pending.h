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

// ManList::hpattack += amount: landing damage credited to a player slot's character.
void AddHpAttack(NetworkData::ManList& slot, int amount);

// Global::CalcObjLevel: the stats of the character for the level; the percentage scales its
// maximum HP.
void CalcObjLevel(ObjH& o, double level, int hpPercent);

// --- items, as catching and carrying use them
// ObjI::SetA: an item's own action switch (group, type, number).
void ItemSetA(Obj& item, int agi, int ati, int ai);

// ManList::reserved_remain of a player slot: soldiers still in reserve.
int ReservedRemain(const NetworkData::ManList& slot);
void SetReservedRemain(NetworkData::ManList& slot, int remain);

// --- story character spawn: a player slot's ManList::exist, ManList::team and ManList::mlo
// (Story_pending.cpp)
bool SlotExists(const NetworkData::ManList& slot);
int SlotTeam(const NetworkData::ManList& slot);
ObjH* SlotCharacter(const NetworkData::ManList& slot);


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

namespace Game::pending {

// --- character tick (Tick_pending.cpp)
// Global::manlist[0].mlo: the hero of the first player slot, null when none. While the slot list is
// empty (tests of the tick alone) it is the character last given to SetFirstSlotHero.
ObjH* FirstSlotHero();
void SetFirstSlotHero(ObjH* hero);
// ManList::butpress += 1: a tick in which the slot's key strings were rebuilt.
void AddButPress(NetworkData::ManList& slot);

}  // namespace Game::pending

namespace Game::pending {

// --- defeat, backups and re-spawn (Defeat_pending.cpp)
// Global::SetStrDef: the strength and defence factors and the MP bonus of a character whose
// controller changed, with the card bonuses of player-controlled heroes and the enemy stage rules.
void SetStrDef(Obj& o);
// The object is an item (ObjI) and ObjI::dura0, the durability that keeps a castle or camp a
// re-spawn site.
bool IsItem(const Obj& o);
int ItemDura0(const Obj& o);

}  // namespace Game::pending
