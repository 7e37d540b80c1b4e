// World: one battle tick. The phases run in a fixed order, each seeing what the earlier ones did:
// the objects move in their own update before the contact tests look at their boxes, and caught
// victims, riders and held items are put in place after every hit of the tick. Also here: the drama
// key phase, the clocks and countdowns, the object update loops, the contact and hit passes, the
// rule counter and the army battle's time limit.
#include <algorithm>
#include <cmath>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/combat/ContactSweep.h"
#include "Game/items/ObjI.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

using Data::Global;

namespace {

constexpr int kTicksPerMinute = 1980;
constexpr int kTicksPerSecond = 33;

bool IsHuman(const Obj& o) {
    return o.type == Data::Spt::HUMAN;
}

}  // namespace

namespace {

// The phases of one tick, in their order, each with the kind of match and the state in which it
// runs; a phase whose condition is false is skipped whole. Each condition is looked at just before
// its phase, so it sees what the earlier phases of the tick did.
struct TickPhase {
    const char* name;
    bool (*when)(const World&);
    void (World::*run)();
};

bool Always(const World&) {
    return true;
}

const TickPhase kPhases[] = {
    {"drama keys", [](const World&) { return Global::storyMode; }, &World::DramaKeys},
    {"clocks", Always, &World::RunClocks},
    {"objects", Always, &World::RunObjects},
    {"obstacles and bounds", [](const World& w) { return w.bg != nullptr; }, &World::ObstaclesAndBounds},
    {"contacts and hits", Always, &World::ContactsAndHits},
    {"camera", Always, &World::Camera},
    {"sounds", Always, &World::PlayQueuedSfx},
    {"mini-map", [](const World&) { return Global::battleMode; }, &World::MiniMapFrame},
    {"rule counter and time limit", Always, &World::RuleCounterAndTimeLimit},
    {"army census", [](const World& w) { return Global::battleMode && w.checkRuleC % 5 == 0; },
     &World::ArmyCensus},
    {"army control", [](const World& w) { return Global::battleMode && w.checkRuleC % 5 == 0; },
     &World::ArmyControl},
    {"results", [](const World&) { return Global::vsMode || Global::battleMode; }, &World::CheckResult},
    {"story", [](const World&) { return Global::storyMode && !Global::vsMode && !Global::battleMode; },
     &World::RunStory},
    {"drawing order, clock and notices", Always, &World::DrawingOrderClockAndNotices},
    // Only stages whose rules let the player ally the green army put it in play.
    {"green army",
     [](const World&) {
         return Global::battleMode && World::bt_ally_green >= 10 && Global::battleTeamNo > 2;
     },
     &World::GreenArmyTurn},
    {"duel aid",
     [](const World&) {
         return Global::playing_mode == C::mode_duel && Global::playing_act >= 0 && Global::playing_act <= 4;
     },
     &World::DuelAid},
    {"minute events", [](const World& w) { return Global::battleMode && w.clock % kTicksPerMinute == 0; },
     &World::MinuteEvents},
    {"key records", Always, &World::FillKeys},
};

}  // namespace

void World::Run() {
    tickPhases.clear();
    for (const TickPhase& phase : kPhases) {
        if (!phase.when(*this)) continue;
        tickPhases.push_back(phase.name);
        (this->*phase.run)();
    }
}

void World::DramaKeys() {
    if (!Global::storyMode) return;
    drama_hit_a = false;
    if (!playingDrama && !(storyEffect >= 4000 && storyEffect <= 4999)) return;
    // The players' characters wait off stage during a drama and get no update of their own: only
    // their latest key is looked at, as a signal to the scene, and then dropped.
    for (di = static_cast<int>(objZ_backup.size()) - 1; di >= 0; --di) {
        if (di >= static_cast<int>(objZ_backup.size())) continue;
        soH = dynamic_cast<ObjH*>(objZ_backup[static_cast<std::size_t>(di)]);
        if (!soH || soH->con < 0) continue;
        ObjH& h = *soH;
        h.TakeHandedKeys();
        if (h.keyS1 == "a") drama_hit_a = true;
        if (h.keyS1 == "g") {
            // A guard press waits while a screen effect of 5000 or more holds the scene.
            if (storyEffect >= 0 && storyEffect <= 4999) {
                drama_hit_g = true;
                h.keyS1.clear();
            }
        } else {
            h.keyS1.clear();
        }
        h.keyS2.clear();
        h.keyS3.clear();
        h.keyS4.clear();
        h.keyS5.clear();
        h.keyP = 0;
        h.pR = h.pL = h.pD = h.pU = false;
    }
    soH = nullptr;
}

void World::RunClocks() {
    dig24 = (dig24 + 1) % 24;
    dig12 = dig24 % 12;
    dig6 = dig12 % 6;
    dig = 1 - dig;
    ObjH::hp_recover = (ObjH::hp_recover + 1) % 36;
    ObjH::mp_recover = (ObjH::mp_recover + 1) % 3;

    if (Global::time_limit > 1 && winTeam < 0) {
        Global::time_limit -= 1;
        Global::time1 = Global::time_limit / kTicksPerMinute;
        Global::time2 = (Global::time_limit - Global::time1 * kTicksPerMinute) / kTicksPerSecond;
        if (Global::time_limit == 1) {
            // The stage's time is up: the player's side falls where it stands.
            for (r0 = static_cast<int>(objZ.size()) - 1; r0 >= 0; --r0) {
                if (r0 >= static_cast<int>(objZ.size())) continue;
                Obj* o = objZ[static_cast<std::size_t>(r0)];
                ro = o;
                if (o->team != 0 || !(o->hp > 0) || !IsHuman(*o)) continue;
                o->hp = 0;
                if (o->ati == C::_hurt && o->ai == C::_lie) continue;
                o->SetA(C::_nor, C::_hurt, C::_fall1);
                if (o->vy > -30) o->vy = -30;
            }
        }
    }

    if (!playingDrama) {
        if (Global::time_count > 1) {
            // Once the battle is decided the timer stops short of its penalty.
            if (winTeam < 0 || Global::time_count > 2) Global::time_count -= 1;
            Global::time1 = (Global::time_count + 31) / kTicksPerMinute;
            Global::time2 = (Global::time_count + 31 - Global::time1 * kTicksPerMinute) / kTicksPerSecond;
        }
        if (Global::card_timer > 0) {
            Global::card_timer -= 1;
            Global::cardtime1 = (Global::card_timer + 32) / kTicksPerMinute;
            Global::cardtime2 =
                (Global::card_timer + 32 - Global::cardtime1 * kTicksPerMinute) / kTicksPerSecond;
        }
    }
}

void World::RunObjects() {
    // Duplicate effects are suppressed within one tick only.
    lotx = -999;
    ObjH::wobj = &obj;
    ObjH::wobjZ = &objZ;
    // The length is taken once: objects made during the loop wait for the next tick. The element is
    // read afresh at each index, since an object may leave the list in its own update.
    for (r0 = static_cast<int>(objZ.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(objZ.size())) continue;
        Obj* o = objZ[static_cast<std::size_t>(r0)];
        ro = o;
        o->Run();
        if (Global::battleMode && o->mapC == drawMapC) DrawMapDot(*o);
    }
    for (r0 = static_cast<int>(objT.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(objT.size())) continue;
        Obj* o = objT[static_cast<std::size_t>(r0)];
        ro = o;
        o->Run();
        if (!o->deleted) continue;
        const auto k = static_cast<std::size_t>(r0);
        if (k < objT.size() && objT[k] == o) {
            objT.erase(objT.begin() + r0);
        } else {
            std::erase(objT, o);
        }
    }
    ro = nullptr;
    if (obj.size() > 1) Global::SortOnBDesc(obj, 0, static_cast<int>(obj.size()) - 1, objSortBuffer);
}

void World::ObstaclesAndBounds() {
    for (r1 = static_cast<int>(obj.size()) - 1; r1 >= 0; --r1) {
        if (r1 >= static_cast<int>(obj.size())) continue;
        Obj* o = obj[static_cast<std::size_t>(r1)];
        ro1 = o;
        // Flags and buildings stand where they were built.
        if (o->ite_type < C::_itemType_flag) ObsCheck(*o);
        BoundCheck(*o);
    }
    ro1 = nullptr;
}

namespace {

// Every unordered pair of live objects whose boxes overlap on all three axes gets Interact, the
// later object of the list first: from the last object down, each with the earlier ones from the
// nearest down. Written as that loop over every pair, from the pair (r1, r2) on with o1 the object
// met at r1; the list is read afresh at each index, as objects may leave it on the way.
void InteractEveryPairFrom(World& w, int r1, Obj* o1, int r2) {
    auto& obj = w.obj;
    for (w.r1 = r1; w.r1 >= 1; --w.r1) {
        if (w.r1 != r1) {
            if (w.r1 >= static_cast<int>(obj.size())) continue;
            o1 = obj[static_cast<std::size_t>(w.r1)];
            w.ro1 = o1;
            if (o1->hp == 0) continue;
            r2 = w.r1 - 1;
        }
        for (w.r2 = r2; w.r2 >= 0; --w.r2) {
            if (w.r2 >= static_cast<int>(obj.size())) continue;
            Obj* o2 = obj[static_cast<std::size_t>(w.r2)];
            w.ro2 = o2;
            if (o2->hp == 0 || o1->hp == 0) continue;
            if (ContactSweep::Touch(*o1, *o2)) w.Interact(*o1, *o2);
        }
    }
}

}  // namespace

void World::ContactsAndHits() {
    // The same pairs in the same order as the loop over every pair, found by a sweep along x: only
    // touching pairs can do anything in that loop, and the boxes stay put until it ends (they are
    // set in the objects' own update). An interaction neither adds objects to the list nor takes
    // them out; should one ever do, the loop over every pair goes on from there.
    {
        ContactSweep& sweep = contactSweep;
        sweep.find(obj);
        const std::size_t listed = obj.size();
        bool changed = false;
        for (r1 = static_cast<int>(listed) - 1; r1 >= 1; --r1) {
            Obj* o1 = obj[static_cast<std::size_t>(r1)];
            ro1 = o1;
            if (o1->hp == 0) continue;
            for (const int earlier : sweep.earlierOf(r1)) {
                r2 = earlier;
                Obj* o2 = obj[static_cast<std::size_t>(r2)];
                ro2 = o2;
                if (o2->hp == 0 || o1->hp == 0) continue;
                if (!ContactSweep::Touch(*o1, *o2)) continue;
                Interact(*o1, *o2);
                if (obj.size() != listed) {
                    InteractEveryPairFrom(*this, r1, o1, r2 - 1);
                    changed = true;
                    break;
                }
            }
            if (changed) break;
        }
    }
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(obj.size())) continue;
        Obj* o = obj[static_cast<std::size_t>(r0)];
        ro = o;
        if (o->aList.empty()) continue;
        ImplementAttack(*o);
        o->aList.clear();
    }
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(obj.size())) continue;
        Obj* o = obj[static_cast<std::size_t>(r0)];
        ro = o;
        if (o->ax == 0 && o->az == 0) continue;
        if (!o->hdr) {
            o->x += o->ax;
            o->ix = rt::toInt32(o->x);
            o->z += o->az;
            o->iz = rt::toInt32(o->z);
        }
        if (!o->standedBy.empty()) StandedAxy(*o, o->standedBy);
        o->ax = 0;
        o->az = 0;
    }
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(obj.size())) continue;
        Obj* o = obj[static_cast<std::size_t>(r0)];
        ro = o;
        if (o->cat) o->PosCatchee();
        if (o->rod) o->PosRider();
        if (o->ite) o->PosItem();
    }
    ro = nullptr;
    ro1 = nullptr;
    ro2 = nullptr;
}

void World::RuleCounterAndTimeLimit() {
    checkRuleC = (checkRuleC + 1) % 30;
    if (!Global::battleMode) return;
    if (clock != Global::bt_tl || winTeam >= 0) return;
    ObjI* castle = bt_castle_obj.empty() ? nullptr : bt_castle_obj[0];
    if (!castle || castle->dura0 <= 0) return;

    AlertPush(7245, Global::GetWord("timesup").value_or("timesup") + "!", 0xFFFFFF, false, true);
    castle->dura = 0;
    castle->repair = 0;
    if (bt_lose.empty()) bt_lose.resize(4, false);
    bt_lose[0] = true;
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        if (r0 >= static_cast<int>(obj.size())) continue;
        Obj* o = obj[static_cast<std::size_t>(r0)];
        ro = o;
        if (IsHuman(*o) && o->hp > 0 && o->bt_team == 0) {
            o->hp = 0;
            if (!(o->ati == C::_hurt && o->ai == C::_lie)) {
                const auto* h = dynamic_cast<const ObjH*>(o);
                if (h && h->have_fall_action) o->SetA(C::_nor, C::_hurt, C::_fall1);
            }
            if (o->vy > -30) o->vy = -30;
        } else if (o->ite_type > C::_itemType_castle && o->bt_team == 0) {
            // Mines, camps, gates and fences of the beaten side belong to nobody.
            o->team = o->aTeam = o->bt_team = -1;
            if (o->flagObj) {
                const auto flag = Global::iteHash.find("flag0");
                if (flag != Global::iteHash.end())
                    o->flagObj->SetA(flag->second, C::_basic, 2);
                else
                    Data::G::logOrTrace("World::Run: no item group \"flag0\" for an ownerless flag");
            }
        }
    }
    ro = nullptr;
    if (!bt_troop.empty())
        for (const auto& entry : bt_troop[0])
            if (entry) entry->reserved = 0;
    castle->mapC = -1;
}

void World::DrawingOrderClockAndNotices() {
    SortDrawOrder();
    AdvanceClock();
}

}  // namespace Game
