// The stall report's watch over a battle's objective: five minutes of game time in which the enemy
// castle, or a foe held at his last HP, loses nothing is a stalled objective, even while the
// fighters around it hurt each other; a blow to the objective starts the count afresh.
#include <gtest/gtest.h>

#include <memory>

#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "support/StallWatch.h"

namespace campaign_play {
namespace {

using Game::ObjH;
using Game::World;

struct Scene {
    World world;
    std::shared_ptr<Data::Spt> sprite = std::make_shared<Data::Spt>();
    std::unique_ptr<ObjH> hero, soldier, castle, boss;

    Scene() {
        sprite->id = "someone";
        sprite->type = Data::Spt::HUMAN;
        hero = make(0, 500);
        soldier = make(1, 100);
        soldier->isSoldier = true;
        castle = make(1, 3000);
        castle->type = Data::Spt::ITEM;
        castle->ite_type = Game::C::_itemType_castle;
        boss = make(1, 900);
    }
    std::unique_ptr<ObjH> make(int team, double hp) {
        auto o = std::make_unique<ObjH>("o", &world, "com", team);
        o->spt = sprite;
        o->type = Data::Spt::HUMAN;
        o->inObj = true;
        o->hp = o->mHp = hp;
        world.obj.push_back(o.get());
        return o;
    }
    // Plays `ticks` ticks in which the soldier keeps losing HP and the castle repairs itself.
    void play(testplay::StallWatch& watch, int ticks) {
        for (int t = 0; t < ticks; ++t) {
            ++world.clock;
            soldier->hp = soldier->hp > 2 ? soldier->hp - 1 : soldier->mHp;
            if (castle->hp < castle->mHp) castle->hp += 1;
            watch.look(world);
        }
    }
};

TEST(StallWatch, AnObjectiveThatLosesNothingForFiveMinutesIsStalledWhileOthersFight) {
    Scene s;
    testplay::StallWatch watch;
    s.castle->hp = 2000;
    s.play(watch, testplay::StallWatch::kObjectiveStallTicks + 10);
    EXPECT_EQ(watch.stalls(), 0);  // somebody lost HP all along
    EXPECT_EQ(watch.objectiveStalls(), 1);
    EXPECT_GE(watch.longestObjectiveTicks(), testplay::StallWatch::kObjectiveStallTicks);
    EXPECT_NE(watch.firstObjectiveStallScene().find("objective:"), std::string::npos);
}

TEST(StallWatch, ABlowToTheObjectiveStartsItsCountAfresh) {
    struct Case {
        const char* what;
        bool castle;  // else the boss at his last HP is the objective
    } cases[] = {{"the castle", true}, {"a boss at 1 HP", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        testplay::StallWatch watch;
        if (!c.castle) {
            s.castle->inObj = false;
            s.boss->hp = 1;
        }
        s.play(watch, testplay::StallWatch::kObjectiveStallTicks - 100);
        if (c.castle)
            s.castle->hp -= 50;
        else
            s.boss->hp = 0.5;
        s.play(watch, testplay::StallWatch::kObjectiveStallTicks - 100);
        EXPECT_EQ(watch.objectiveStalls(), 0);
        s.play(watch, 200);
        EXPECT_EQ(watch.objectiveStalls(), 1);
    }
}

TEST(StallWatch, ABossWithHisHPLeftIsNoObjective) {
    Scene s;
    testplay::StallWatch watch;
    s.castle->inObj = false;
    s.play(watch, testplay::StallWatch::kObjectiveStallTicks * 2);
    EXPECT_EQ(watch.objectiveStalls(), 0);
    EXPECT_EQ(watch.firstObjectiveStallFrom(), -1);
}

}  // namespace
}  // namespace campaign_play
