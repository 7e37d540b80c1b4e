// World: the army's soldiers come onto the field. A side hires an empty troop entry with money, an
// ambush list lets a wave appear at the view's edges, at the side's start point or around a point,
// and a side whose castle is badly damaged strikes back with refilled troops, healed heroes and
// money. Hires and waves share one routine that raises a field group of soldiers.
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_team_ai.h"
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

// A key without a word gives the text "null", so a log line is still built when its word is
// missing.
std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}

// Gives a pointer into the vector itself, or null when k is negative or past the end. The pointer
// is good only until that vector grows or shrinks.
template <class T>
const T* entryOf(const std::vector<T>& v, int k) {
    return k >= 0 && k < static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(k)] : nullptr;
}

// Returns a copy, or the caller's fallback for a side outside the array. The fallback decides how
// an unknown side counts, so choose it for each test.
template <class T>
T at(const std::vector<T>& v, int side, T fallback) {
    return side >= 0 && side < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(side)] : fallback;
}

// Null for an unknown side, an index past the side's list, or a slot that holds no entry; callers
// need just the one test.
Data::Bt_troop* troopEntry(int side, int index) {
    const auto* entries = entryOf(World::bt_troop, side);
    const auto* entry = entries ? entryOf(*entries, index) : nullptr;
    return entry ? entry->get() : nullptr;
}

// The side's start key point: the key point its team plan names; null when the stage lacks either.
const Data::Bg_keypoint* startPoint(int side) {
    const auto* plan = entryOf(World::team_ai, side);
    if (!plan || !*plan) return nullptr;
    const auto* point = entryOf(World::keypoint, (*plan)->start_pt);
    return point ? point->get() : nullptr;
}

std::string mountWord(const std::string& code) {
    if (code.empty()) return "";
    if (code == "h") return word("_horse");
    if (code == "m") return word("_monster");
    return word("_triceratops");
}

}  // namespace

void World::PlayHireSound() {
    // Once per tick, however many hires and waves the tick brings.
    if (last_hire_t == clock) return;
    // The cast to unsigned turns a negative id into a huge one, so the single size check below
    // rejects it as well.
    const auto id = static_cast<std::size_t>(G::sfxHireTroop);
    if (id < G::sfx.size() && G::sfx[id]) G::sfx[id]->Play(Global::soundVol, 0);
    last_hire_t = clock;
}

void World::ArmyNotice(int side, const std::string& key) {
    AlertPush(7159, word(key), SideNoticeColour(side), false, false);
    PlayHireSound();
}

// Looks at the first k slots only, and empty slots count towards k. A k beyond the list covers the
// whole list.
void World::RefillTroops(int side, int k) {
    const auto* entries = entryOf(bt_troop, side);
    if (!entries) return;
    for (int i = 0; i < k && i < static_cast<int>(entries->size()); ++i) {
        Data::Bt_troop* e = (*entries)[static_cast<std::size_t>(i)].get();
        if (!e) continue;
        // Troops on the field and in reserve count together. With an on-field number of 5, an
        // entry with num 4 and reserved 2 passes (6) and gets reserved 8, for a total of 12. An
        // entry already at 12 or more is left alone.
        if (e->num + e->reserved >= bt_soldier_onfield_num) {
            if (e->num + e->reserved < 12) e->reserved = 12 - e->num;
        } else if (side < static_cast<int>(bt_money.size())) {
            // An entry too weak to fill another field group gets no soldiers; the side is paid its
            // refill price instead.
            bt_money[static_cast<std::size_t>(side)] += e->refill_price;
        }
    }
}

void World::RallyHeroes(int side) {
    // The index is unsigned, so it is tested before it is lowered; the loop ends after slot 0
    // without wrapping round.
    for (auto k = objZ.size(); k-- > 0;) {
        Obj* o = objZ[k];
        if (!o || o->bt_team != side || o->type != Data::Spt::HUMAN || !o->bt_troop ||
            o->bt_troop->troop_type != C::_troopType_hero)
            continue;
        if (o->hp > 0) {
            // A floor, not a bonus: with mHpRed 500 a hero at 90 hp rises to 140, while one at 300
            // keeps his 300.
            if (o->hp < o->mHpRed * 0.28) o->hp = o->mHpRed * 0.28;
            if (o->hp_add <= 24) o->hp_add = 25;
        } else if (o->bt_troop->reserved < 1) {
            // A dead hero with no reserve gets a birth time 999 behind the clock; one with a
            // reserve keeps his own.
            o->bt_troop->born_time = clock - 999;
        }
    }
}

// Only a hire uses hireIndex and only Around uses x and z; the other kinds ignore them. The entry
// supplies the sprite for every kind, but its counts change only for a hire.
void World::RaiseSoldiers(int side, Data::Bt_troop& entry, Raise how, int hireIndex, int x, int z) {
    const std::shared_ptr<Data::Spt> sprite = entry.spt;
    if (!sprite) {
        G::logOrTrace("Army: troop " + entry.spt_id + " has no sprite");
        return;
    }
    const Data::Bg_keypoint* start = nullptr;
    // Ambush and Around take their places from the view or the given point, so they work on a
    // stage without a start point.
    if (how == Raise::Hire || how == Raise::Reinforce) {
        start = startPoint(side);
        if (!start) {
            G::logOrTrace("Army: side " + std::to_string(side) + " has no start point");
            return;
        }
    }
    // The side's heroes lead the soldiers in turn; a hero entry without a character leads none.
    std::vector<Obj*> heroes;
    if (const auto* entries = entryOf(bt_troop, side))
        for (const auto& e : *entries)
            if (e && e->troop_type == C::_troopType_hero)
                heroes.push_back(e->obj_list.empty() ? nullptr : e->obj_list.front());

    // A hire reads the mount code at its own index. Waves have no hire index and take the side's
    // first code.
    const auto* mountCodes = entryOf(bt_hire_h, side);
    const std::string* code = mountCodes ? entryOf(*mountCodes, how == Raise::Hire ? hireIndex : 0) : nullptr;
    const std::string mountCode = code ? *code : std::string();
    const double halfWidth = (bg ? bg->w2 : 0) * 0.5;

    for (int i = 0; i < bt_soldier_onfield_num; ++i) {
        ObjH* s = CreateObjH(sprite->id, at(bt_team, side, -1), -1, -1, 0, 0, 0, "");
        // A failed creation ends the group early. Soldiers raised before it stay, and the entry's
        // counts still match because each hired one is booked within its own pass.
        if (!s) return;
        s->invC = -60;
        s->bt_team = side;

        switch (how) {
            case Raise::Hire:
                // Off the field behind the start point, walking in; ix keeps the point.
                s->x = s->ix = start->x;
                s->z = s->iz = start->z;
                // A start at x 200 on a field 3000 wide gives facing 0 and x -150, while ix stays
                // 200.
                s->facing = s->x < halfWidth ? 0 : 1;
                s->x += s->facing == 0 ? -350 : 350;
                break;
            case Raise::Reinforce:
                s->x = start->x;
                s->z = s->iz = start->z;
                s->facing = s->x < halfWidth ? 0 : 1;
                // The opposite direction to a hire: from a start at x 200 the soldier appears at
                // 1200, inside the field. ix takes the shifted place, not the start point.
                s->x += s->facing == 0 ? 1000 : -1000;
                s->ix = rt::toInt32(s->x);
                break;
            case Raise::Ambush:
                // Odd soldiers come from the left edge and even ones from the right, each 200
                // outside the view, so a wave closes in from both sides.
                s->facing = i % 2 == 1 ? 0 : 1;
                s->x = s->facing == 0 ? sclX - 200 : sclX2 + 200;
                s->ix = rt::toInt32(s->x);
                s->z = sclY;
                s->iz = rt::toInt32(sclY);
                break;
            case Raise::Around: {
                // From the shared table, so that every player of a linked match places them alike.
                const double r1 = Global::NextRandom();
                const double r2 = Global::NextRandom();
                // A draw of 0.5 lands on the point itself; 0.25 gives 500 less in x and 250 less
                // in z.
                s->x = x + r1 * 2000 - 1000;
                s->z = z + r2 * 1000 - 500;
                s->facing = s->x < halfWidth ? 0 : 1;
                s->ix = rt::toInt32(s->x);
                break;
            }
        }

        s->SetLevel(bt_soldier_lev, 100);
        // Comes after SetLevel, so nothing the level sets can leave a soldier below 500.
        if (s->mMp < 500) s->mMp = s->mp = 500;
        // With two heroes, soldiers 0, 2 and 4 follow the first and 1 and 3 the second. The empty
        // check also keeps the modulo from dividing by zero.
        s->commanderObj = heroes.empty() ? nullptr : heroes[static_cast<std::size_t>(i) % heroes.size()];
        s->half_i = i % 2 + 1;

        if (how == Raise::Hire) {
            // The player's new soldiers follow the last order given to their half of the army.
            if (side == 0) {
                // Half 2 reads the plain last_command values and half 1 the ones ending in _half.
                // KeepClose is not passed on as it is; a new soldier gets Come instead.
                const bool second = s->half_i == 2;
                s->goAI = second ? last_command_ai : last_command_ai_half;
                s->gox = second ? last_command_x : last_command_x_half;
                s->goz = second ? last_command_y : last_command_y_half;
                s->gor = second ? last_command_r : last_command_r_half;
                if (s->goAI == ObjH::cmd_KeepClose) s->goAI = ObjH::cmd_Come;
            }
        } else {
            // ArmyControl clears oh1 at the end of each pass, so a wave may find none and then
            // keeps the target it was created with.
            if (oh1) s->tg = oh1;
            s->goAI = ObjH::cmd_FreeMove;
        }
        s->listenAllHuman = true;
        s->LabelBig = -2;

        // Either the sprite or the side's mount code is enough. A sprite with a horse but no code
        // gets the plain horse.
        if (sprite->hasHorse || !mountCode.empty()) {
            const std::string mountId = mountCode == "m"   ? "horse_monster"
                                        : mountCode == "t" ? "horse_triceratops"
                                                           : "horse";
            ObjH* m = CreateObjH(mountId, -1, -1, -1, rt::toInt32(s->x), rt::toInt32(s->z), s->facing, "");
            if (m) {
                m->SetApp("a");
                s->rid = m;
                // Rider and mount point at each other, so set or clear both links together. The
                // mount is created without a side and takes its team from the rider.
                m->rod = s;
                m->str = s->str;
                m->team = m->aTeam = s->team;
                m->invC = -120;
                s->SetA(C::_rid, C::_basic, C::_stand);
                if (sprite->isSoldier) {
                    s->ownHorse = m;
                    m->horseOwner = s;
                    m->quiet = m->disableDust = true;
                }
            }
        }
        // Side 0 wears look "a", side 2 look "c". CastleFall uses the same rule when it moves
        // soldiers to another side.
        s->SetApp(std::string(1, static_cast<char>('a' + side)));

        if (how == Raise::Hire) {
            // Only hired soldiers are tied to the entry here. HandOutOrder passes over characters
            // with neither a troop nor a clone parent, so wave soldiers can keep their free move.
            s->bt_troop = &entry;
            entry.obj_list.push_back(s);
            entry.reserved -= 1;
            entry.num += 1;
        }
    }
}

// Every check that can refuse the hire comes before the money is taken, so a refused hire costs
// nothing.
void World::TryHireTroop(int side, int index, bool auto_) {
    Data::Bt_troop* e = troopEntry(side, index);
    // An entry can be hired only when used up: nobody on the field and nobody in reserve.
    if (!e || e->reserved != 0 || e->num != 0) return;
    const auto* hireIds = entryOf(bt_hire_id, side);
    const int hireCount = hireIds ? static_cast<int>(hireIds->size()) : 0;
    if (index < 0 || index >= hireCount || !at(bt_exist, side, false)) return;
    // Soldiers come on at the side's start point: a stage without one hires nothing.
    if (!startPoint(side)) {
        G::logOrTrace("TryHireTroop: side " + std::to_string(side) + " has no start point");
        return;
    }
    const auto* prices = entryOf(bt_hire_price, side);
    const int* price = prices ? entryOf(*prices, index) : nullptr;
    if (!price || side >= static_cast<int>(bt_money.size())) return;
    // Price 150 at battle scale 2 costs 300, and a side holding exactly 300 can still pay.
    const double cost = bt_battle_scale * *price;
    double& money = bt_money[static_cast<std::size_t>(side)];
    if (money < cost) return;
    money -= cost;

    const std::string colour = SideLogColour(side);
    // The own side is tested before the team, since it would also match as an ally. The fallbacks
    // -1 and -2 differ so that two sides missing from the team list never pass as allies.
    const int local = Global::battleLocalTeam;
    std::string who;
    if (side == local)
        who = word("_you_");
    else if (local >= 0 && at(bt_team, side, -1) == at(bt_team, local, -2))
        who = word("_ally_");
    else
        who = word("_enemy_");
    G::AddGameLog("<font color='#" + colour + "'>" + who + "</font>" + word("hired") + "<font color='#" +
                      colour + "'>" + word(e->spt_id) + mountWord(e->h) + "</font>" +
                      (auto_ ? word("auto") : ""),
                  auto_ ? 0 : 1);

    e->reborn_period = 132;
    // Must be set before RaiseSoldiers, which takes each soldier out of it: 20 with 5 on the field
    // leaves reserved 15 and num 5.
    e->reserved = bt_soldier_num;
    if (!auto_) PlayHireSound();
    RaiseSoldiers(side, *e, Raise::Hire, index, 0, 0);

    if (static_cast<int>(bt_hired_no.size()) <= side)
        bt_hired_no.resize(static_cast<std::size_t>(side) + 1, 0);
    // Counted afresh rather than raised by one, so troops that have died out since the last hire
    // drop out of the number.
    int hired = 0;
    for (int k = 0; k < hireCount; ++k) {
        const Data::Bt_troop* t = troopEntry(side, k);
        if (t && (t->reserved > 0 || t->num > 0)) ++hired;
    }
    bt_hired_no[static_cast<std::size_t>(side)] = hired;
}

// The notice, the refill and the rally come before the look at the wave list, so a side with no
// waves left still gets them.
void World::AmbushOut(int side, bool reinforce, int x, int z) {
    last_ambush = clock;
    ArmyNotice(side, reinforce ? "enemy_reinforcement" : "enemy_ambush");
    RefillTroops(side, 1);
    RallyHeroes(side);

    if (side < 0 || side >= static_cast<int>(bt_ambush_troop.size())) return;
    auto& list = bt_ambush_troop[static_cast<std::size_t>(side)];
    // An x of -1 means no point was given. Any other x wins over the reinforce flag, which then
    // only picks the notice.
    const Raise how = x != -1 ? Raise::Around : reinforce ? Raise::Reinforce : Raise::Ambush;
    // One wave: the code at the head (if any) and the troop entries up to the next code, which
    // arms the next wave.
    while (!list.empty()) {
        // A copy, because the erase below would leave a reference dangling; it also keeps the
        // troop alive while its soldiers are raised.
        const AmbushEntry head = list.front();
        list.erase(list.begin());
        // With the list 5, A, B, 7, C this call drops 5, raises A and B, and stops with 7 in front
        // and the ambush armed. The next call drops 7 and raises C. A side that does not exist
        // uses up its wave without raising anyone.
        if (const auto* troop = std::get_if<std::shared_ptr<Data::Bt_troop>>(&head))
            if (*troop && at(bt_exist, side, false)) RaiseSoldiers(side, **troop, how, 0, x, z);
        if (list.empty()) break;
        if (std::holds_alternative<int>(list.front())) {
            if (side < static_cast<int>(bt_ambush.size())) bt_ambush[static_cast<std::size_t>(side)] = true;
            break;
        }
    }
}

void World::StrikeBack(int side) {
    const int act = Global::playing_act;
    ArmyNotice(side, "enemy_strikesback");
    // The first three entries up to act 1, four in act 2, and later up to a hundred, which
    // RefillTroops cuts to the list's length.
    RefillTroops(side, act <= 1 ? 3 : act == 2 ? 4 : 100);
    RallyHeroes(side);
    if (side >= 0 && side < static_cast<int>(bt_money.size()))
        bt_money[static_cast<std::size_t>(side)] += act <= 0 ? 50 : act == 1 ? 100 : act == 2 ? 150 : 200;
}

}  // namespace Game
