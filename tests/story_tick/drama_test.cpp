// Dramas: a bar's drama starts the scene (the cast put away, the smoothing kept), places its
// actors, plays its steps as the actors finish their moves or the player presses attack on talk,
// ends the scene; guard skips bars up to the next stopping point.
#include "StoryTickFixture.h"
#include "Storys/DramaObj.h"
#include "rt/system/Log.h"

namespace story_tick {
namespace {

// Drives the world's drama calls by hand, one DramaStep standing for one tick. Each test builds a
// bar with a drama of actors and steps, starts it through StartBar, then reads the step index, the
// flags and the placed actors. The characters' own ticks are not run here, so a move stays
// unfinished until the test clears the actor's dramaA. The skip tests use the story's list of bars
// instead and call StorySkip.
class Dramas : public StoryTickTest {
  protected:
    // The fixture and Global::storyChosen share one story, so bars that a test pushes to `story`
    // are the ones StorySkip walks through.
    void SetUp() override {
        StoryTickTest::SetUp();
        Global::storyMode = true;
        story = std::make_shared<Storys::Story>();
        Global::storyChosen = story;
    }
    // Builds the description of an actor, not a living object. The overload with a single id looks
    // up the object that the start made from it.
    std::shared_ptr<Storys::DramaObj> Actor(const std::string& id, const std::string& sprite) {
        auto o = std::make_shared<Storys::DramaObj>();
        o->id = id;
        o->s = sprite;
        o->x = 300;
        o->z = 300;
        return o;
    }
    // An actor that becomes an item: what it places is cast to ObjI below, where the keeper is
    // cast to ObjH.
    std::shared_ptr<Storys::DramaObj> Lantern(const std::string& id) {
        auto o = std::make_shared<Storys::DramaObj>();
        o->id = id;
        o->s = "item";
        o->ite = "Lantern";
        o->x = 320;
        o->y = -40;
        o->z = 300;
        o->c = -3;
        return o;
    }
    // Starts the bar's drama as the bar change does, with the bar as the one playing.
    void StartBar(const std::shared_ptr<StoryBar>& bar) {
        // prevBar is a raw pointer, so the caller must keep the bar alive for as long as the drama
        // plays.
        world.StartDrama(*bar->drama);
        world.prevBar = bar.get();
    }
    // Searches objZ alone, so a character that has been put away is not found. The first match
    // wins; no match gives nullptr, which the tests assert against before they use the object.
    Obj* Actor(const std::string& dramaId) {
        for (Obj* o : world.objZ)
            if (o->dramaId == dramaId) return o;
        return nullptr;
    }
    std::shared_ptr<Storys::Story> story;
};

TEST_F(Dramas, StartPutsTheCastAwayAndPlacesTheActors) {
    ObjH& hero = Make("hero", 0, 0);
    // Leftovers of normal play: each is set to something the start has to reset, so the
    // expectations below cannot pass on default values.
    world.sclX = 400;
    world.goGoGo = 30;
    world.ff = world.quickSkip = true;
    Global::smoo = true;
    auto bar = Bar();
    bar->drama = Drama("start", {Step({}, true)});
    bar->drama->o = std::vector<std::shared_ptr<Storys::DramaObj>>{Actor("keeper", "ally"), Lantern("lamp")};
    StartBar(bar);
    EXPECT_TRUE(world.playingDrama);
    EXPECT_TRUE(world.inputIgnored);
    EXPECT_FALSE(world.ff || world.quickSkip);
    EXPECT_EQ(world.goGoGo, 0);
    EXPECT_EQ(world.sclX, World::NotDefined);
    EXPECT_TRUE(world.obj_are_backuped);
    // The hero is only out of objZ, not released; the same reference is read again after the end
    // drama, when it must be back.
    EXPECT_FALSE(hero.inObjZ);
    ASSERT_NE(Actor("keeper"), nullptr);
    ASSERT_NE(Actor("lamp"), nullptr);
    EXPECT_TRUE(world.actionPerforming);
    EXPECT_EQ(world.actionI, 0);
    EXPECT_EQ(world.dramaAction, (*bar->drama->a)[0]);
    EXPECT_TRUE(Global::smoo_backuped && Global::smoo_backup);

    // A second start keeps the setting saved before the first.
    Global::smoo = false;
    // smoo is false by now. Had this start saved it again, smoo_backup would turn false and the
    // end would restore the wrong setting.
    auto again = Bar();
    again->drama = Drama("start");
    world.StartDrama(*again->drama);
    EXPECT_TRUE(Global::smoo_backup);

    auto end = Bar();
    end->drama = Drama("end");
    // playingDrama and inputIgnored are still up from the starts; these two are raised here so
    // that the end has all four to clear.
    world.drama_hit_g = world.yellowEffect = true;
    world.StartDrama(*end->drama);
    EXPECT_FALSE(world.playingDrama || world.inputIgnored || world.drama_hit_g || world.yellowEffect);
    EXPECT_TRUE(hero.inObjZ);
    // smoo was false just before the end, so true can only come from the saved setting.
    EXPECT_TRUE(Global::smoo);
    EXPECT_FALSE(Global::smoo_backuped);
}

// What one start state does to the player's side. A false field means that the value stays as the
// loop set it. The hero begins at 100 HP: fullHp expects 500, halfHp 250, and neither leaves 100.
struct StartStateCase {
    const char* state;
    bool soldierLeaves, fullHp, halfHp, twoLives, teammateLeaves;
};

TEST_F(Dramas, StartStatesAdjustThePlayersSide) {
    const StartStateCase cases[] = {
        {"start", false, false, false, false, false},
        {"start_and_kill_soldiers", true, false, false, false, false},
        {"start_and_kill_soldiers_full_hp_hero_min_2_lives", true, true, false, true, false},
        {"start_and_kill_soldiers_full_hp_hero", true, true, false, false, false},
        {"start_and_kill_all_com_teammates", true, false, false, false, true},
        {"start_full_hp", false, true, false, false, false},
        {"start_add_half_hp", false, false, true, false, false},
    };
    // Both the soldier and the teammate point to this one object, so being hired does not tell
    // them apart; it must outlive the loop.
    Storys::StoryObj hired;
    hired.toHire = true;
    for (const StartStateCase& c : cases) {
        SCOPED_TRACE(c.state);
        // Every case starts a drama and so puts a cast away. Without emptying the backups too, the
        // former case's cast would carry over into this one.
        world.ReleaseAll();
        world.obj_are_backuped = false;
        world.objZ_backup.clear();
        world.obj_backup.clear();
        ObjH& hero = Make("hero", 0, 0);
        hero.hp = 100;
        // The mark is put on the sprite before Make builds the soldier from it.
        Global::sptHash["bandit"]->isSoldier = true;
        ObjH& soldier = Make("bandit", 0);
        soldier.storyO = &hired;
        ObjH& teammate = Make("ally", 0);
        teammate.storyO = &hired;
        teammate.horseLife = 0;
        auto bar = Bar();
        bar->drama = Drama(c.state);
        world.StartDrama(*bar->drama);
        // Those who leave are marked deleted rather than freed at once, which is why the
        // references can still be read here.
        EXPECT_EQ(soldier.deleted, c.soldierLeaves);
        EXPECT_EQ(teammate.deleted, c.teammateLeaves);
        EXPECT_DOUBLE_EQ(hero.hp, c.fullHp ? 500 : c.halfHp ? 250 : 100);
        // The lives are checked only on a teammate who stays: 0 rises to 2 in the one state that
        // asks for two lives.
        if (!c.teammateLeaves) {
            EXPECT_EQ(teammate.horseLife, c.twoLives ? 2 : 0);
        }
        EXPECT_TRUE(world.playingDrama);
        world.playingDrama = false;
    }
}

TEST_F(Dramas, StepsAdvanceWhenTheMovesAreDoneOrTalkIsPressed) {
    // Kept in a variable because the test later checks that the keeper received this very move, by
    // its address.
    auto walk = Move("keeper", 700);
    auto bar = Bar();
    bar->drama = Drama("start", {Step({walk}), Step({}, true), Step({Move("nobody", 10)})});
    bar->drama->o = std::vector<std::shared_ptr<Storys::DramaObj>>{Actor("keeper", "ally")};
    StartBar(bar);
    auto* keeper = dynamic_cast<ObjH*>(Actor("keeper"));
    ASSERT_NE(keeper, nullptr);

    // The first call hands the move out, and later calls wait for it: the index stays at 0 until
    // dramaA is empty.
    EXPECT_TRUE(world.DramaStep());
    EXPECT_EQ(keeper->dramaA, walk.get());
    EXPECT_EQ(world.actionI, 0);
    EXPECT_TRUE(world.DramaStep());
    EXPECT_EQ(world.actionI, 0);  // still walking
    keeper->dramaA = nullptr;     // the character finished its move
    world.DramaStep();
    EXPECT_EQ(world.actionI, 1);

    // A line of talk waits for attack; the bubble plays.
    for (int t = 0; t < 5; ++t) world.DramaStep();
    EXPECT_EQ(world.actionI, 1);
    world.drama_hit_a = true;
    world.DramaStep();
    // The press must be taken back before the next step, which has no talk: there it would switch
    // fast forward on, as the next test shows.
    world.drama_hit_a = false;
    EXPECT_EQ(world.actionI, 2);

    // Moves for an id that nobody bears are done at once; then the drama runs out of steps.
    world.DramaStep();
    // 3 is one past the last of the steps 0 to 2. The next call still returns true while it clears
    // actionPerforming; only the one after that returns false.
    EXPECT_EQ(world.actionI, 3);
    EXPECT_TRUE(world.DramaStep());
    EXPECT_FALSE(world.actionPerforming);
    EXPECT_FALSE(world.DramaStep());
}

TEST_F(Dramas, AttackOnAStepWithoutTalkFastForwards) {
    auto bar = Bar();
    bar->drama = Drama("start", {Step({Move("keeper", 700)})});
    bar->drama->o = std::vector<std::shared_ptr<Storys::DramaObj>>{Actor("keeper", "ally")};
    StartBar(bar);
    world.drama_hit_a = true;
    world.DramaStep();
    EXPECT_TRUE(world.ff);
    // Fast forward does not finish the step: the keeper still has its move, so the index stays at
    // 0.
    EXPECT_EQ(world.actionI, 0);
}

TEST_F(Dramas, ItemMovesPlaceTurnAttachAndBreak) {
    auto place = Move("lamp", 500, 1);
    place->y = -20;
    place->z = 320;
    // No position is given, so the lamp stays where it is; wac names the actor to hang on to. The
    // last move puts the word \"selfkill\" there instead.
    auto attach = Move("lamp");
    attach->wac = "keeper";
    auto nothing = Move("lamp");
    auto breakIt = Move("lamp");
    breakIt->wac = "selfkill";
    auto bar = Bar();
    bar->drama = Drama("start", {Step({place}), Step({attach}), Step({nothing}), Step({breakIt})});
    bar->drama->o = std::vector<std::shared_ptr<Storys::DramaObj>>{Actor("keeper", "ally"), Lantern("lamp")};
    StartBar(bar);
    auto* lamp = dynamic_cast<ObjI*>(Actor("lamp"));
    Obj* keeper = Actor("keeper");
    ASSERT_NE(lamp, nullptr);
    // Attached beforehand, to show that a move with a position lets go of the holder.
    lamp->attachO2 = keeper;

    world.DramaStep();
    EXPECT_EQ(lamp->x, 500);
    EXPECT_EQ(lamp->y, -20);
    EXPECT_EQ(lamp->z, 320);
    EXPECT_EQ(lamp->facing, 1);
    EXPECT_EQ(lamp->attachO2, nullptr);
    EXPECT_EQ(world.actionI, 1);  // items carry no move: the step is done at once

    world.DramaStep();
    EXPECT_EQ(lamp->attachO2, keeper);
    // The offset is the lamp's place less the keeper's at the moment of attaching: 500 - 300 = 200
    // and 320 - 300 = 20.
    EXPECT_EQ(lamp->attachx, 200);
    EXPECT_EQ(lamp->attachz, 20);

    world.DramaStep();  // x -1, f -1, no wac: nothing changes
    EXPECT_EQ(lamp->attachO2, keeper);
    EXPECT_EQ(lamp->x, 500);
    EXPECT_EQ(lamp->facing, 1);

    lamp->dura = 5;
    world.DramaStep();
    EXPECT_EQ(lamp->dura, 0);
}

TEST_F(Dramas, SoundMovesAreRangeChecked) {
    // A sound move carries its number as text in ac, and its id belongs to no actor.
    auto sound = [](const char* ac) {
        auto m = Move("sfx");
        m->ac = ac;
        return m;
    };
    auto bar = Bar();
    bar->drama = Drama("start", {Step({sound("12")}), Step({sound("not a number")}), Step({sound("500")}),
                                 Step({sound("-3")})});
    StartBar(bar);
    rt::Log::Capture cap;
    for (int t = 0; t < 4; ++t) world.DramaStep();
    // Text that is no number reads as 0, so sound 0 plays. 500 and -3 are only logged, yet their
    // steps are done as well, which brings the index to 4 in four ticks.
    EXPECT_EQ(plays(12), 1);
    EXPECT_EQ(plays(0), 1);
    EXPECT_EQ(world.actionI, 4);
    EXPECT_EQ(cap.lines(),
              (std::vector<std::string>{"Drama sound 500 undefined.", "Drama sound -3 undefined."}));
}

TEST_F(Dramas, GuardSkipsBarsUpToTheNextStop) {
    for (int i = 0; i < 5; ++i) story->bar.push_back(Bar());
    story->bar[1]->obj = std::vector<std::shared_ptr<Storys::StoryObj>>{Enemy("bandit")};
    story->bar[3]->drama = Drama("end");
    // From bar 1 the skip passes bar 2 and stops at bar 3, whose drama is a stopping point. The
    // enemy of bar 1 must not appear on the way.
    world.bar_i = 1;
    world.drama_hit_g = true;
    world.actionPerforming = true;
    EXPECT_TRUE(world.StorySkip());
    EXPECT_EQ(world.bar_i, 3);
    EXPECT_FALSE(world.drama_hit_g || world.actionPerforming);
    EXPECT_TRUE(world.quickSkip && world.ff);
    EXPECT_TRUE(world.objZ.empty());  // the passed bars brought nobody on
    EXPECT_FALSE(world.StorySkip());  // no guard, no skip

    // The bar at which a skip from bar 0 must stop. The fast fade is no stopping point, so that
    // skip runs through all five bars and ends at 5, one past the last.
    const std::pair<const char*, int> stops[] = {
        {"storyend", 1}, {"shutterClose", 1}, {"fadeToBlack", 1}, {"fadeToBlackFast", 5}};
    for (const auto& [effect, want] : stops) {
        // Bar 3 would otherwise still stop the skip that has to run to the end.
        story->bar[3]->drama = nullptr;
        story->bar[1]->effect = effect;
        world.bar_i = 0;
        // A skip uses up the guard press, so it is raised anew for each effect.
        world.drama_hit_g = true;
        world.StorySkip();
        EXPECT_EQ(world.bar_i, want) << effect;
    }
}

TEST_F(Dramas, SkipWithNoBarLeftStopsAtOnce) {
    Global::storyChosen = nullptr;
    world.drama_hit_g = true;
    // With no story chosen the press still counts as handled: the call returns true and turns
    // skipping on, but the bar index does not move.
    EXPECT_TRUE(world.StorySkip());
    EXPECT_EQ(world.bar_i, 0);
    EXPECT_TRUE(world.quickSkip && world.ff);
}

}  // namespace
}  // namespace story_tick
