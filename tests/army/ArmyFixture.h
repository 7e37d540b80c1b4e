/*
 * Builds a small four-sided battle on top of BattleTest and takes it down again after each test.
 * SetUp swaps in counting sounds, registers the sprites, fills the World lists that are indexed by
 * side, and only then binds the stage and places the view. Nearly all of this is static state
 * shared by the process, so TearDown restores or clears it before the base class finishes. Tests
 * add heroes through addHero and read the outcome from soldiersOf, notices and the two play
 * counters.
 */
#pragma once
// Shared set-up of the army tests: a bound stage with start points for sides 0 and 1, four army
// sides, registered sprites for soldiers, a hero and the mounts, and sound effects that count their
// plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/Bg.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_team_ai.h"
#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"

namespace army {

using namespace Game;
using Data::G;
using Data::Global;

// A sound effect that only counts its plays.
struct CountingSfx : Sfx {
    CountingSfx() : Sfx("none", 1) {}
    // The base class is not called, so a play makes no sound and leaves only the count.
    void Play(double /*volume*/, double /*pan*/) override { ++plays; }
    int plays = 0;
};

// A missing key gives the text "null" instead of an empty optional.
inline std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}

inline std::shared_ptr<Data::Bg_keypoint> keypoint(int x, int z) {
    auto k = std::make_shared<Data::Bg_keypoint>();
    k->x = x;
    k->z = z;
    return k;
}

inline std::shared_ptr<Data::Bg_team_ai> plan(int start) {
    auto p = std::make_shared<Data::Bg_team_ai>();
    p->start_pt = start;
    return p;
}

class ArmyTest : public battle_objects::BattleTest {
  protected:
    // A notice waiting in the world's queue.
    struct Notice {
        int code;
        std::string text;
        std::uint32_t colour;
        bool html;
    };
    // The queue is four parallel lists, where entry i of each belongs to notice i; this joins them
    // into one record per notice.
    std::vector<Notice> notices() const {
        std::vector<Notice> out;
        for (std::size_t i = 0; i < world.alertT.size(); ++i)
            out.push_back({world.alertT[i], world.alertB[i], world.alertC[i], world.alertH[i]});
        return out;
    }
    // All four lists are emptied together, since notices() takes its length from alertT and
    // indexes the others with it.
    void clearNotices() {
        world.alertT.clear();
        world.alertB.clear();
        world.alertC.clear();
        world.alertH.clear();
    }
    void SetUp() override {
        BattleTest::SetUp();
        savedSfx_ = std::move(G::sfx);
        // A vector that has been moved from has no promised content, so it is cleared before the
        // resize fills it with null slots.
        G::sfx.clear();
        G::sfx.resize(106);
        hireSfx = install(G::sfxHireTroop);
        moneySfx = install(G::sfxMoney);
        savedR_ = Global::r;
        savedRp_ = Global::rp;
        clearNotices();
        G::ClearGameLog();
        // The sprites must be registered before the troop entries below, because soldierEntry
        // looks its sprite up in sptHash.
        for (const char* id : {"soldier", "hero", "horse", "horse_monster", "horse_triceratops"}) {
            // Standing on foot and in the saddle.
            battle_objects::SpriteBuilder b(id);
            Data::Frame& stand = b.frame();
            b.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
            b.action(C::_rid, C::_basic, C::_stand, &stand, "rid_stand");
            b.spt->id = id;
            b.spt->isSoldier = std::string(id) == "soldier";
            Global::sptHash[id] = b.spt;
        }
        World::bt_money = {1000, 1000, 1000, 1000};
        World::bt_exist = {true, true, true, true};
        World::bt_lose = {false, false, false, false};
        // Maps side to team; here each side is a team of its own, so all four are opponents.
        World::bt_team = {0, 1, 2, 3};
        World::bt_ambush = {false, false, false, false};
        World::bt_ambush_troop = {{}, {}, {}, {}};
        // The three hire lists run in parallel: side 0 can hire entry 0, "soldier", at price 100.
        World::bt_hire_id = {{"soldier"}, {"soldier"}, {"soldier"}, {"soldier"}};
        World::bt_hire_price = {{100}, {100}, {100}, {100}};
        World::bt_hire_h = {{""}, {""}, {""}, {""}};
        World::bt_troop = {{}, {}, {}, {}};
        World::bt_hired_no = {0, 0, 0, 0};
        // Each side gets its own entry object, so changing one side's troop leaves the others
        // alone.
        for (auto& side : World::bt_troop) side.push_back(soldierEntry());
        World::bt_battle_scale = 1;
        World::bt_soldier_lev = 1;
        World::bt_ally_green = World::bt_ally_money = World::bt_ally_time = 0;
        Global::battleMode = true;
        Global::battleLocalTeam = 0;
        Global::playing_act = 0;

        // Side 0 starts at key point 0 on the left half, side 1 at key point 1 on the right half;
        // the plans of sides 2 and 3 name a key point the stage lacks.
        auto stage = std::make_shared<Data::Bg>();
        stage->w = 1000;
        stage->w2 = 2000;
        stage->h = 800;
        stage->topY2 = 100;
        stage->botY2 = 900;
        stage->keypoint = {keypoint(200, 500), keypoint(1800, 600)};
        stage->team_ai = {plan(0), plan(1), plan(7), plan(-1)};
        world.SetBg(stage);
        world.sclX = 300;
        // The view is 960 wide, from 300 to 1260.
        world.sclX2 = 1260;
        world.sclY = 150;
        world.clock = 500;
    }
    void TearDown() override {
        // This destroys the counting effects, so hireSfx and moneySfx must not be used from here
        // on.
        G::sfx = std::move(savedSfx_);
        Global::r = savedR_;
        Global::rp = savedRp_;
        // The ids must match those registered in SetUp, or a sprite would stay in the table for
        // later tests.
        for (const char* id : {"soldier", "hero", "horse", "horse_monster", "horse_triceratops"})
            Global::sptHash.erase(id);
        World::bt_money.clear();
        World::bt_exist.clear();
        World::bt_lose.clear();
        World::bt_team.clear();
        World::bt_ambush.clear();
        World::bt_ambush_troop.clear();
        World::bt_hire_id.clear();
        World::bt_hire_price.clear();
        World::bt_hire_h.clear();
        World::bt_troop.clear();
        World::bt_hired_no.clear();
        World::last_command_ai = World::last_command_x = World::last_command_y = World::last_command_r = 0;
        World::last_command_ai_half = World::last_command_x_half = World::last_command_y_half =
            World::last_command_r_half = 0;
        World::bt_ally_green = World::bt_ally_money = World::bt_ally_time = 0;
        Global::battleMode = false;
        Global::battleLocalTeam = -1;
        Global::playing_act = 0;
        G::ClearGameLog();
        clearNotices();
        BattleTest::TearDown();
    }

    // The entry is returned without joining a side; the caller adds it to World::bt_troop.
    static std::shared_ptr<Data::Bt_troop> soldierEntry(int refillPrice = 30) {
        auto e = std::make_shared<Data::Bt_troop>();
        e->spt = Global::sptHash["soldier"];
        e->spt_id = "soldier";
        e->refill_price = refillPrice;
        return e;
    }
    // A hero entry of the side with one character on the field.
    ObjH& addHero(int side, double hp = 100) {
        auto e = std::make_shared<Data::Bt_troop>();
        e->spt = Global::sptHash["hero"];
        e->spt_id = "hero";
        e->troop_type = C::_troopType_hero;
        e->num = 1;
        // The character is created with the team of the side, but its own bt_team field then takes
        // the side number. The two are equal only as long as World::bt_team maps each side to
        // itself.
        ObjH* h =
            world.CreateObjH("hero", World::bt_team[static_cast<std::size_t>(side)], -1, -1, 0, 0, 0, "");
        h->bt_team = side;
        // A plain pointer: the entry lives on because the side's list shares its ownership from
        // the end of this method.
        h->bt_troop = e.get();
        h->hp = hp;
        h->mHpRed = 100;
        e->obj_list.push_back(h);
        World::bt_troop[static_cast<std::size_t>(side)].push_back(e);
        return *h;
    }
    // The characters raised for the side since the world began, in creation order (mounts apart).
    std::vector<ObjH*> soldiersOf(int side) const {
        std::vector<ObjH*> out;
        for (Obj* o : world.registry())
            if (auto* h = dynamic_cast<ObjH*>(o);
                h && h->bt_team == side && h->spt && h->spt->id == "soldier")
                out.push_back(h);
        return out;
    }
    CountingSfx* hireSfx = nullptr;
    CountingSfx* moneySfx = nullptr;

  private:
    // G::sfx owns the effect and the returned pointer only observes it. The id must lie below the
    // size set in SetUp, as the index is not checked.
    static CountingSfx* install(int id) {
        auto s = std::make_unique<CountingSfx>();
        CountingSfx* raw = s.get();
        G::sfx[static_cast<std::size_t>(id)] = std::move(s);
        return raw;
    }
    std::vector<std::unique_ptr<Sfx>> savedSfx_;
    std::vector<double> savedR_;
    int savedRp_ = 0;
};

}  // namespace army
