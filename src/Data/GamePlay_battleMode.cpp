// The starting position of an army battle: battle type and teams, the armies' purses, troops and
// hire lists read from their troop strings, the stage's buildings and flags given to their armies,
// wild horses, and the commanders' hero troops.
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "Data/Bg.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_team_ai.h"
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

using Game::C;
using Game::Obj;
using Game::ObjH;
using Game::ObjI;
using Game::World;

// Army numbers run from 0 to 3. Fit grows the per-army arrays to at least this length, so an index
// that has passed IsArmy fits every array Fit has handled.
constexpr int kArmies = 4;

// No range check is made here: an army of -1 would turn into a huge index. Callers test with
// IsArmy or HasSide first, or count up from 0.
std::size_t At(int army) {
    return static_cast<std::size_t>(army);
}

bool IsArmy(int army) {
    return army >= 0 && army < kArmies;
}

// Whether the side arrays hold an army's side (team) for this battle.
bool HasSide(int army) {
    return IsArmy(army) && At(army) < World::bt_team.size();
}

// Grows a per-army array but never shortens it or touches entries already there. With two entries
// it gains two copies of fill; with four or more it stays as it is, old values included, which is
// why Init_BattleMode still resets the entries afterwards.
template <class T>
void Fit(std::vector<T>& v, const T& fill) {
    if (v.size() < kArmies) v.resize(kArmies, fill);
}

// The start point of an army: the key point its plan names; null when the stage has none.
const Bg_keypoint* StartPoint(int army) {
    if (!IsArmy(army) || At(army) >= World::team_ai.size() || !World::team_ai[At(army)]) return nullptr;
    // The plan stores an index into World::keypoint, so a negative or too large one is answered
    // with null like a missing plan. The pointer returned is not owning and lasts only as long as
    // the key point it came from.
    const int k = World::team_ai[At(army)]->start_pt;
    if (k < 0 || static_cast<std::size_t>(k) >= World::keypoint.size()) return nullptr;
    return World::keypoint[static_cast<std::size_t>(k)].get();
}

// The position in the list is the army, the value its side, and equal values fight together. Type
// 12 gives 0, 1, 1, 31: armies 1 and 2 share side 1 against army 0. The value 31 fills the places
// of armies that do not take part in types 11, 12 and 111. Type 1111 ends in the default, four
// separate sides.
std::vector<int> TeamsOf(int battleType) {
    switch (battleType) {
        case 11:
            return {0, 1, 31, 31};
        case 12:
            return {0, 1, 1, 31};
        case 111:
            return {0, 1, 2, 31};
        case 121:
            return {0, 1, 2, 1};
        case 13:
            return {0, 1, 1, 1};
        case 22:
            return {0, 1, 0, 1};
        default:
            return {0, 1, 2, 3};
    }
}

// Adds the x and z gaps instead of taking the straight line, and ignores height: 300 apart in x
// and 40 in z counts as 340. It is used for comparing distances in the nearest-object searches
// below.
int Dist(const Obj& a, const Obj& b) {
    return rt::toInt32(std::abs(a.x - b.x) + std::abs(a.z - b.z));
}

// Reads one army's troop string into its purse, hire list, troops and ambush list. A string whose
// ambush numbers do not fit an integer is damaged: it is rejected whole and the army keeps no troops.
void ReadArmyTroops(int army, const std::string& s) {
    {
        // The first pass only checks and changes nothing in World, so a rejected string leaves the
        // army exactly as Init_BattleMode reset it. A number of -1 means that no number is open;
        // digits before the colon are not looked at.
        bool ambushPart = false;
        long long number = -1;
        for (const char c : s) {
            if (c == ':') ambushPart = true;
            if (!ambushPart) continue;
            if (c >= '0' && c <= '9') {
                // The sum is kept in a long long and tested after each digit. Since it is at most
                // the int maximum before the next digit, multiplying by ten cannot overflow:
                // 2147483647 passes, 2147483648 is rejected.
                number = (number < 0 ? 0 : number) * 10 + (c - '0');
                if (number > std::numeric_limits<int>::max()) {
                    G::logOrTrace("Formation string of army " + std::to_string(army) + " rejected, " +
                                  Global::PlayingStageName() + ": ambush number too large");
                    return;
                }
            } else if (c != '$' && c != '*' && MountOfModifier(c).empty() && c != ':') {
                // Only a troop ends a number; signs the army reader ignores leave it open.
                if (IsTroopChar(c)) number = -1;
            }
        }
    }
    const std::size_t a = At(army);
    bool ambushPart = false;
    std::string mount;
    for (const char c : s) {
        if (c == '$') {
            // Added on top of the 50 the reset gave, so two such signs leave the army with 150.
            // The sign counts on either side of the colon.
            World::bt_money[a] += 50;
        } else if (c == '*') {
            World::bt_finalblow[a] = true;
        } else if (c >= '0' && c <= '9') {
            if (!ambushPart) continue;
            // A digit after the colon sets this flag; the colon alone, or a troop without a
            // number, does not.
            World::bt_ambush[a] = true;
            // Numbers and troops share one list in string order. A digit extends the number at the
            // end of the list, or opens a new one behind a troop: after the colon, 1, 2, a troop
            // and 3 give 12, the troop, 3. Signs in between do not close a number, which the
            // checking pass above mirrors.
            auto& list = World::bt_ambush_troop[a];
            if (!list.empty() && std::holds_alternative<int>(list.back()))
                std::get<int>(list.back()) = std::get<int>(list.back()) * 10 + (c - '0');
            else
                list.emplace_back(c - '0');
        } else if (!MountOfModifier(c).empty()) {
            // Held until the next troop character uses it; a second modifier before that replaces
            // the first.
            mount = MountOfModifier(c);
        } else if (c == ':') {
            ambushPart = true;
        } else if (IsTroopChar(c)) {
            const TroopKind kind = TroopKindOf(c);
            const int price = kind.price + MountPrice(mount);
            auto t = std::make_shared<Bt_troop>(kind.spt_id);
            t->troop_type = C::_troopType_soldier;
            t->h = mount;
            t->refill_price = price;
            if (ambushPart) {
                // Ambush troops stay out of the hire lists and the normal troop list, and no id is
                // assigned to them here.
                World::bt_ambush_troop[a].emplace_back(t);
            } else {
                // The three hire lists run in parallel: the same index in id, price and mount
                // describes one offer. Adding to or removing from one of them alone would pair a
                // troop with the wrong price or mount.
                World::bt_hire_id[a].push_back(kind.spt_id);
                World::bt_hire_price[a].push_back(price);
                World::bt_hire_h[a].push_back(mount);
                // The id is the troop's index in its army's list, so it has to be read before the
                // push.
                t->id = static_cast<int>(World::bt_troop[a].size());
                World::bt_troop[a].push_back(t);
            }
            // A mount applies to one troop only; without this the next troop would inherit both
            // the mount and its price.
            mount.clear();
        }
    }
}

// The mount slot 0's hero rides.
std::string MountKindOf(const std::string& heroId) {
    if (heroId == GameContent::heroId(9) || heroId == GameContent::heroId(15)) return "horse_monster";
    if (heroId == GameContent::heroId(17)) return "horse_triceratops";
    return "horse";
}

// Walks the world's objects once and treats items by kind. It needs World::bt_team of this battle
// and bt_castle_obj already sized, so it has to run after both. Each building or gate searches the
// whole list again for its partner, so the position of flags and buildings in the list does not
// matter.
void AssignBuildings(World& w) {
    for (Obj* o : w.objZ) {
        auto* item = dynamic_cast<ObjI*>(o);
        // The cast drops everything that is not an item. The comparison relies on the numeric
        // order of the item types, with flag as the lowest one handled here; the gate search below
        // likewise relies on castle to camp being one unbroken range.
        if (!item || item->ite_type < C::_itemType_flag) continue;
        if (item->bt_team >= 0) {
            if (HasSide(item->bt_team)) {
                item->team = item->aTeam = World::bt_team[At(item->bt_team)];
            } else {
                G::logOrTrace("Army set-up: item of unknown army " + std::to_string(item->bt_team) + " in " +
                              Global::PlayingStageName());
            }
        }
        const int kind = item->ite_type;
        // Castles not held by army 0 are scaled up by the stage rule, and a factor of 1 or less
        // leaves them alone. The result is worked out from dura0, not from the current value: 1000
        // with a factor of 1.5 gives 1500. The card below can therefore only reach army 0's
        // castle.
        if (kind == C::_itemType_castle && item->bt_team != 0) {
            if (Global::enemy_castle_hp > 1) {
                item->dura = rt::toInt32(item->dura0 * Global::enemy_castle_hp);
                item->duraFull = item->dura;
            }
        } else if (kind == C::_itemType_castle && Global::gamesetup_card == C::card_15) {
            item->dura = item->dura0 * 3;
            item->duraFull = item->dura;
        }
        if (kind == C::_itemType_castle || kind == C::_itemType_mine || kind == C::_itemType_camp) {
            // The strict comparison means that of two equally near flags the earlier in the list
            // wins. If no flag qualifies, flagObj keeps what it had.
            int best = 99999999;
            for (Obj* f : w.objZ) {
                auto* flag = dynamic_cast<ObjI*>(f);
                if (!flag || flag->ite_type != C::_itemType_flag) continue;
                if (kind == C::_itemType_castle) {
                    // A castle takes only a flag at its back: facing 0 accepts a smaller x, facing
                    // 1 a larger one. Mines and camps accept a flag on any side.
                    const bool behind =
                        (item->facing == 0 && flag->x < item->x) || (item->facing == 1 && flag->x > item->x);
                    if (!behind) continue;
                }
                const int d = Dist(*item, *flag);
                if (d < best) {
                    best = d;
                    item->flagObj = flag;
                }
            }
            if (kind == C::_itemType_castle) {
                if (IsArmy(item->bt_team)) World::bt_castle_obj[At(item->bt_team)] = item;
            }
        } else if (kind == C::_itemType_flag) {
            static constexpr const char* kFlags[] = {"flaga", "flagb", "flagc", "flagd"};
            // The army is checked before it is used as an index, so an unowned flag, with a
            // negative army, gets the neutral name instead of reading outside the array.
            const char* name = IsArmy(item->bt_team) ? kFlags[item->bt_team] : "flag0";
            const auto group = Global::iteHash.find(name);
            if (group != Global::iteHash.end())
                item->SetA(group->second, C::_basic, 2);
            else
                G::logOrTrace(std::string("Item ") + name + " undefined.");
        } else if (kind == C::_itemType_gate || kind == C::_itemType_fence) {
            // Keeps the frame the item was placed with, because fi is overwritten below and the
            // frame choice counts from this one.
            item->attachf = item->fi;
            int best = 99999999;
            Obj* owner = nullptr;
            for (Obj* b : w.objZ) {
                auto* building = dynamic_cast<ObjI*>(b);
                if (!building || building->ite_type < C::_itemType_castle ||
                    building->ite_type > C::_itemType_camp)
                    continue;
                const int d = Dist(*item, *building);
                if (d < best) {
                    best = d;
                    owner = building;
                }
            }
            if (owner) {
                item->attachO = owner;
                // The building's side in this battle, whether or not the pass has reached it yet: a
                // building still to come holds the team it was made with, which the stage took from
                // the side arrays of the battle before, so a fence ahead of its castle in the list
                // would fight for whoever held that castle last time (or for nobody, in the first).
                item->team = HasSide(owner->bt_team) ? World::bt_team[At(owner->bt_team)] : owner->team;
                item->bt_team = owner->bt_team;
            }
            // Frames are counted from the placed frame: one further for no army, then two per army
            // starting at three. From frame 10 that is 11 unowned, 13 for army 0, 15 for army 1
            // and 19 for army 3. The index is checked before fi and f change, so the two stay in
            // step.
            const int fi = item->bt_team < 0 ? item->attachf + 1 : item->attachf + 3 + 2 * item->bt_team;
            if (item->spt && fi >= 0 && static_cast<std::size_t>(fi) < item->spt->frame.size() &&
                item->spt->frame[static_cast<std::size_t>(fi)]) {
                item->fi = fi;
                item->f = item->spt->frame[static_cast<std::size_t>(fi)].get();
            } else {
                G::logOrTrace("Army set-up: gate frame " + std::to_string(fi) + " missing in " +
                              Global::PlayingStageName());
            }
        }
    }
}

// Expects the armies' troop lists to be reset and filled and the hero's team already set for this
// battle. Slots that are empty, follow a commander or have no hero get no troop, though their
// rpCheck is still cleared.
void MakeHeroTroop(World& w, std::size_t i) {
    auto& slot = *Global::manlist[i];
    slot.rpCheck.clear();
    if (!slot.exist || slot.commander != -1) return;
    ObjH* hero = slot.mlo;
    if (!hero) return;
    const int army = hero->bt_team;
    if (!IsArmy(army) || !IsArmy(slot.team)) {
        G::logOrTrace("Army set-up: slot " + std::to_string(i) + " has no army, " +
                      Global::PlayingStageName());
        return;
    }
    slot.reserved_remain = 0;
    slot.number = 1;
    slot.reserved = 0;
    hero->invC = -120;

    const std::string heroId = hero->spt ? hero->spt->id : std::string();
    auto t = std::make_shared<Bt_troop>(heroId);
    GamePlay::temptroop = t;
    t->num = 1;
    t->troop_type = C::_troopType_hero;
    t->displayName = hero->displayName;
    auto& troops = World::bt_troop[At(slot.team)];
    // Again the index in the army's list, so hero troops carry on behind those of the troop
    // string: after five soldier troops the hero's gets id 5.
    t->id = static_cast<int>(troops.size());
    // Outside side 0, even slots get half 1 and odd slots half 2. On side 0 the chosen heroes are
    // cut in the middle: with five of them the limit is 2.4, so slots 0 to 2 get half 2 and slots
    // 3 and 4 half 1.
    if (hero->team != 0)
        hero->half_i = static_cast<int>(i % 2) + 1;
    else
        hero->half_i =
            static_cast<double>(i) < static_cast<double>(Global::gamesetup_hero.size()) * 0.5 - 0.1 ? 2 : 1;
    t->obj_list.push_back(hero);
    t->refill_price = 100;
    if (t->spt && t->spt->teamApp) {
        t->refill_price = 10;
        // The look is one letter by army: 0 gives a, 3 gives d.
        hero->SetApp(std::string(1, static_cast<char>('a' + army)));
    }
    t->con = slot.con;
    t->cid = slot.cid;
    t->reserved = Global::gamesetup_card == C::card_13 && slot.con >= 0 ? 23 : 2;
    troops.push_back(t);
    // A plain pointer: the troop is kept alive by the army's list and by temptroop, not by the
    // hero.
    hero->bt_troop = t.get();

    if (const Bg_keypoint* p = StartPoint(slot.team)) {
        hero->ix = p->x;
        hero->x = p->x;
        hero->iz = p->z;
        hero->z = p->z;
    } else {
        G::logOrTrace("Army set-up: no start point for army " + std::to_string(slot.team) + " in " +
                      Global::PlayingStageName());
    }
    hero->commanderObj = hero;
    if (slot.con >= 0) {
        World::bt_with_human[At(slot.team)] = true;
        if (slot.cid == Global::cid) Global::battleLocalTeam = slot.team;
    }
    // The hero faces the middle of the map and moves 700 towards it, while ix keeps the start
    // point. On a width of 4000, x 500 becomes 1200 with facing 0, and x 3500 becomes 2800 with
    // facing 1.
    const double w2 = w.bg ? w.bg->w2 : 0;
    if (hero->x < w2 * 0.5) {
        hero->facing = 0;
        hero->x += 700;
    } else {
        hero->facing = 1;
        hero->x -= 700;
    }
    // The hero counts as its own commander until this finds the lowest earlier slot of the same
    // army with con of 0 or more. Stopping at the first match gives later heroes of that army the
    // same commander.
    for (std::size_t k = 0; k < i; ++k) {
        const auto& earlier = Global::manlist[k];
        if (earlier && earlier->exist && earlier->commander == -1 && earlier->mlo &&
            earlier->team == slot.team && earlier->con >= 0) {
            hero->commanderObj = earlier->mlo;
            break;
        }
    }
    slot.mlo = hero;
    slot.charid = heroId;
    hero->ml = &slot;
    if (slot.commander == -1 && slot.con == -1) hero->listenAllHuman = true;

    // Slot 0 always rides, with a mount chosen by its hero; other slots ride only if their sprite
    // has a horse. When the mount cannot be made the hero stays on foot, with the troop already
    // complete.
    const bool mounted = i == 0 || (hero->spt && hero->spt->hasHorse);
    if (!mounted) return;
    const std::string kind = i == 0 ? MountKindOf(heroId) : "horse";
    ObjH* mount =
        w.CreateObjH(kind, -1, -1, -1, rt::toInt32(hero->x), rt::toInt32(hero->z), hero->facing, "");
    if (!mount) {
        G::logOrTrace("Army set-up: no mount " + kind + " for " + heroId);
        return;
    }
    if (i != 0) mount->SetApp("a");
    // Rider and mount point at each other, and both links are set before the hero is switched to
    // the riding action.
    hero->rid = mount;
    mount->rod = hero;
    mount->str = hero->str;
    mount->team = mount->aTeam = hero->team;
    mount->invC = -120;
    hero->SetA(C::_rid, C::_basic, C::_stand);
    if (i != 0 && hero->spt && hero->spt->isSoldier) {
        hero->ownHorse = mount;
        mount->horseOwner = hero;
        mount->quiet = true;
        mount->disableDust = true;
    }
}

}  // namespace

// The order of the steps carries the result: sides come before buildings and heroes, array sizes
// before the unchecked writes, the reset before the troop strings, and the strings before the hero
// troops that are appended to them.
void GamePlay::Init_BattleMode() {
    if (!world) return;
    World& w = *world;
    Global::battleLocalTeam = -1;
    Global::battle3ArmyOrder = 0;

    const std::string id = w.bg && w.bg->id ? *w.bg->id : std::string();
    // An id with none of the three beginnings leaves battleType and battleTeamNo at whatever they
    // held before.
    const std::string head = id.substr(0, 7);
    if (head == "battle2") {
        Global::battleType = 11;
        Global::battleTeamNo = 2;
    } else if (head == "battle3") {
        Global::battleType = Global::enemy_team_ally == 12 ? 12 : 111;
        Global::battleTeamNo = 3;
        if (id.substr(0, 9) == "battle3sw") Global::battle3ArmyOrder = 1;
    } else if (head == "battle4") {
        const int ally = Global::enemy_team_ally;
        Global::battleType = ally == 1232 ? 121 : ally == 123 ? 13 : ally == 1212 ? 22 : 1111;
        Global::battleTeamNo = 4;
    }
    if (w.bg) MapGadget::InitMiniMapBg(*w.bg);
    World::bt_team = TeamsOf(Global::battleType);

    Fit(World::bt_exist, false);
    Fit(w.bt_atk_def, 1.0);
    Fit(World::bt_kill, 0);
    Fit(World::bt_q, 0.0);
    Fit(World::bt_reg_q, std::vector<double>(12, 0.0));
    Fit(World::bt_rand_q, 0.0);
    Fit(World::bt_money, 0.0);
    for (auto* v :
         {&World::bt_at, &World::bt_tg, &World::bt_tg0, &World::bt_af, &World::bt_tr, &World::bt_tr0})
        Fit(*v, -1);
    Fit(World::bt_lose, false);
    Fit(World::bt_half, false);
    Fit(World::bt_with_human, false);
    Fit(World::bt_troop, {});
    Fit(World::bt_ambush_troop, {});
    Fit(World::bt_hire_id, {});
    Fit(World::bt_hire_price, {});
    Fit(World::bt_hire_h, {});
    Fit(World::bt_hired_no, 0);
    Fit(World::bt_ambush, false);
    Fit(World::bt_finalblow, false);
    Fit(World::bt_castle_obj, static_cast<ObjI*>(nullptr));

    for (int army = 0; army < kArmies; ++army) {
        const std::size_t a = At(army);
        // Armies beyond the team count are only marked as absent; their other entries keep old
        // values, so bt_exist has to be consulted first.
        if (army >= Global::battleTeamNo) {
            World::bt_exist[a] = false;
            continue;
        }
        w.bt_atk_def[a] = army == 0 && Global::gamesetup_card == C::card_14 ? 1.3 : 1;
        World::bt_kill[a] = 0;
        World::bt_q[a] = 0;
        if (World::bt_reg_q[a].size() < 12) World::bt_reg_q[a].resize(12);
        for (int k = 0; k < 12; ++k) World::bt_reg_q[a][static_cast<std::size_t>(k)] = 0;
        // One draw per army taking part, so the number of armies shifts the later draws. A draw of
        // 0.37 gives 7.
        World::bt_rand_q[a] = rt::toInt32(std::floor(Global::NextRandom() * 20));
        World::bt_money[a] = 50;
        const Bg_keypoint* p = StartPoint(army);
        World::bt_at[a] = p ? w.GetRegionFromPoint(p->x, p->z) : -1;
        World::bt_tg[a] = World::bt_tg0[a] = World::bt_af[a] = World::bt_tr[a] = World::bt_tr0[a] = -1;
        World::bt_lose[a] = false;
        World::bt_half[a] = false;
        World::bt_exist[a] = true;
        World::bt_with_human[a] = false;
        World::bt_troop[a].clear();
        World::bt_ambush_troop[a].clear();
        World::bt_hire_id[a].clear();
        World::bt_hire_price[a].clear();
        World::bt_hired_no[a] = 0;
        World::bt_hire_h[a].clear();
        World::bt_ambush[a] = false;
        World::bt_finalblow[a] = false;
    }

    World::bt_ally_green = 0;
    World::bt_ally_time = 0;
    // A positive green_cheat overrides the stage flag: 2 wins over the 1 set here. The money is
    // written only if the result is positive.
    if (Global::you_can_ally_green) World::bt_ally_green = 1;
    if (Global::green_cheat > 0) World::bt_ally_green = Global::green_cheat;
    if (World::bt_ally_green > 0) World::bt_ally_money = 100;

    AssignBuildings(w);

    if (w.bg) {
        for (int k = 0; k < w.bg->battleteamno; ++k) {
            // The draws are taken one after another into variables because C++ does not fix the
            // order in which call arguments are evaluated; drawing inside the call could swap the
            // values between compilers.
            const double r1 = Global::NextRandom(), r2 = Global::NextRandom(), r3 = Global::NextRandom();
            const int x = rt::toInt32(400 + r1 * (w.bg->w2 - 800));
            // Horses start 200 past the upper edge and spread over 30 percent of the depth left
            // after taking off 400. With edges at 1000 and 2400, a draw of 0.5 gives 1350.
            const int z = rt::toInt32(r2 * (w.bg->botY2 - w.bg->topY2 - 400) * 0.3 + w.bg->topY2 + 200);
            w.CreateObjH("horse", -1, -1, -1, x, z, rt::toInt32(std::floor(r3 * 2)), "");
        }
    }

    for (const auto& slot : Global::manlist) {
        if (!slot) continue;
        slot->herokill = slot->soldierkill = slot->hpattack = slot->exp = slot->butpress = slot->lost = 0;
        slot->mlos.clear();
    }
    // Has to come before MakeHeroTroop, which reads the hero's team to choose its half and hands
    // it on to the mount.
    for (const auto& slot : Global::manlist) {
        if (!slot || !slot->exist || !slot->mlo) continue;
        const int army = slot->mlo->bt_team;
        if (IsArmy(army)) slot->mlo->team = slot->mlo->aTeam = World::bt_team[At(army)];
    }
    World::bt_soldier_lev = Global::playing_lv + 1;

    const StageEntry* entry = Global::PlayingStageEntry();
    if (!entry) G::logOrTrace("Army set-up: no stage entry for " + Global::PlayingStageName());
    for (int army = 0; army < Global::battleTeamNo && army < kArmies; ++army) {
        // An army without a string keeps its 50 and gets no soldier troops; its heroes are still
        // set up below.
        if (!entry || !entry->troops || At(army) >= entry->troops->size()) continue;
        ReadArmyTroops(army, (*entry->troops)[At(army)]);
    }

    for (std::size_t i = 0; i < Global::manlist.size(); ++i)
        if (Global::manlist[i]) MakeHeroTroop(w, i);
}

}  // namespace Data
