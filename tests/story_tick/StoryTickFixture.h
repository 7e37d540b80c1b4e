/*
 * Gives the story tick tests a known starting state and the pieces to fill it. StoryTickTest
 * resets the global match state before and after a test, swaps counting effects into G::sfx and
 * registers small sprites by id; Make then turns such an id into a character in play, so a sprite
 * must be in Global::sptHash before a test asks for it. The free functions at the end build story
 * data from the inside out: moves go into steps and steps into dramas, while the tests themselves
 * put enemies into the object list of a bar.
 */
#pragma once
// Shared set-up of the story tick tests: characters of small sprites, an item sprite with a thunder
// group, sound effects that count their plays, a clean slate of the match statics, and stories
// built in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/DramaA.h"
#include "Storys/DramaAction.h"
#include "Storys/DramaTalk.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "battle_objects/BattleFixture.h"

namespace story_tick {

using namespace Game;
using battle_objects::SpriteBuilder;
using Data::Frame;
using Data::G;
using Data::Global;
using Data::Spt;
using Storys::StoryBar;

// A sound effect that only counts its plays.
struct CountingSfx : Sfx {
    CountingSfx() : Sfx("none", 1) {}
    void Play(double /*volume*/, double /*pan*/) override { ++plays; }
    int plays = 0;
};

// A music channel that remembers the last transform set on it.
struct FakeChannel : Data::GAudio::Channel {
    double position() const override { return 0; }
    void stop() override {}
    void setTransform(const Data::GAudio::Transform& t) override {
        last = t;
        ++sets;
    }
    // The listener is dropped and never called, so a track on this channel never reports its end;
    // 1 is just a fixed id to hand back.
    int addCompleteListener(std::function<void()>) override { return 1; }
    void removeCompleteListener(int) override {}
    Data::GAudio::Transform last;
    int sets = 0;
};

// A key missing from the word table yields the text "null", so a comparison with it fails visibly
// instead of throwing.
inline std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("null");
}

// Builds a sprite with three frames shared by five actions: standing and riding use the first,
// falling and lying the last. The id doubles as the key under which the fixture registers the
// sprite. The default soldierQ of 4 matches the reserve figures expected in the bar tests, so
// changing it can shift them.
inline std::shared_ptr<Spt> humanSprite(const std::string& id, int type = Spt::HUMAN, int soldierQ = 4) {
    SpriteBuilder s(id + "_name");
    Frame& stand = s.frame();
    Frame& kneel = s.frame();
    Frame& lie = s.frame(-1, true, 12);
    s.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
    s.action(C::_nor, C::_basic, C::_kneel, &kneel, "kneel");
    s.action(C::_nor, C::_hurt, C::_fall1, &lie, "fall1");
    s.action(C::_nor, C::_hurt, C::_lie, &lie, "lie");
    s.action(C::_rid, C::_basic, C::_stand, &stand, "ride");
    s.spt->id = id;
    s.spt->type = type;
    s.spt->mHp = 500;
    s.spt->soldierQ = soldierQ;
    return s.spt;
}

// The item sprite; with thunder, group 1 is the thunder bolt (named in lower case on purpose).
inline std::shared_ptr<Spt> itemSprite(bool thunder) {
    SpriteBuilder s("item");
    Frame& f = s.frame();
    s.action(0, C::_basic, 2, &f, "held");
    // Group 0 exists only once an action has been added to it, so the name is set after the
    // action; the same goes for group 1 below.
    s.spt->actionGroup[0]->name = "LANTERN";
    if (thunder) {
        s.action(1, C::_basic, 2, &f, "bolt");
        s.spt->actionGroup[1]->name = "auto_thunder";
    }
    s.spt->id = "item";
    s.spt->type = Spt::ITEM;
    return s.spt;
}

class StoryTickTest : public battle_objects::BattleTest {
  protected:
    void SetUp() override {
        Global::init();  // the word table, so that notices can be told apart
        BattleTest::SetUp();
        // The previous effects are parked here and handed back in TearDown, so other tests in the
        // same process find them unchanged.
        savedSfx_ = std::move(G::sfx);
        G::sfx.clear();
        G::sfx.resize(106);
        for (std::size_t i = 0; i < G::sfx.size(); ++i) {
            auto s = std::make_unique<CountingSfx>();
            // The plain pointer is taken before ownership moves into G::sfx. It stays valid as
            // long as that list keeps its effects, which is until TearDown.
            counters_.push_back(s.get());
            G::sfx[i] = std::move(s);
        }
        // Must come before the sprites are registered, because it empties Global::sptHash.
        resetMatch();
        G::ClearGameLog();
        for (const char* id : {"hero", "ally", "bandit", "chief"}) Global::sptHash[id] = humanSprite(id);
        Global::sptHash["mule"] = humanSprite("mule", Spt::HORSE);
        Global::sptHash["item"] = itemSprite(true);
    }
    void TearDown() override {
        // Destroys the counting effects, so plays() must not be called from here on.
        G::sfx = std::move(savedSfx_);
        resetMatch();
        BattleTest::TearDown();
    }
    // Puts the static match state back to fixed values. It runs on both sides of a test: before,
    // so that leftovers cannot change a result, and after, so that pointers such as storyChosen
    // and tempObj do not outlive the objects of the test. A new static that a story test changes
    // belongs here too.
    static void resetMatch() {
        Global::storyMode = Global::vsMode = Global::battleMode = false;
        Global::playing_mode = 0;
        Global::playing_act = 0;
        Global::playing_round = 0;
        Global::diff = 2;
        Global::storyChosen = nullptr;
        Global::storyChosen_i = 0;
        Global::manlist.clear();
        Global::sptHash.clear();
        Global::test_fast_finish_stage = false;
        Global::ac_waiting_uplev = false;
        Global::smoo = Global::smoo_backup = Global::smoo_backuped = false;
        Global::card_timer = 0;
        Global::gamesetup_card = -1;
        Global::enemy_up_ad = Global::enemy_up_money = 0;
        Global::enemy_will_ally_at_middle = false;
        Global::battleTeamNo = 2;
        Global::bt_tl = 59400;
        World::bt_castle_obj.clear();
        World::bt_lose.clear();
        World::bt_exist.clear();
        World::bt_team.clear();
        World::bt_money.clear();
        World::bt_ally_green = World::bt_ally_money = World::bt_ally_time = 0;
        World::hac = World::hac0;
        World::tac = World::cac0;
        World::cat = World::cac0;
        World::cah = World::cah0;
        World::tempObj = nullptr;
        World::bmp.clear();
        World::showAD = 0;
        Global::musicC = nullptr;
        Global::music.clear();
        Global::soundVol = 1;
        Global::musicVol = 0.8;
        G::bgm_soundChannel = nullptr;
        G::bgm_soundTransform.reset();
        G::bgm_id.reset();
        Global::lang = "en";
    }
    // Valid ids are 0 to 105, the slots filled in SetUp; the index is not checked.
    int plays(int id) const { return counters_[static_cast<std::size_t>(id)]->plays; }

    // A character in play (obj and objZ) of the sprite, with 500 HP.
    ObjH& Make(const std::string& sprite, int team, int con = -1, int x = 100) {
        ObjH* c = world.CreateObjH(sprite, team, con, -1, x, 300, 0, "");
        EXPECT_NE(c, nullptr);
        // Both the maximum and the current value are set, so a quarter of the health is 125 in the
        // tests that rely on it.
        c->mHp = 500;
        c->hp = 500;
        return *c;
    }

    // Queued notices as (code, text).
    std::vector<std::pair<int, std::string>> Notices() const {
        // The notice queues are parallel lists: entry i of alertT belongs to entry i of alertB.
        std::vector<std::pair<int, std::string>> out;
        for (std::size_t i = 0; i < world.alertT.size(); ++i)
            out.emplace_back(world.alertT[i], world.alertB[i]);
        return out;
    }

  private:
    std::vector<std::unique_ptr<Sfx>> savedSfx_;
    std::vector<CountingSfx*> counters_;
};

// Story builders.
inline std::shared_ptr<StoryBar> Bar() {
    return std::make_shared<StoryBar>();
}

// A record with a single possible sprite id. grp is the group whose reserve and alive flag it
// touches, and times above 1 means it comes again, which fills that reserve.
inline std::shared_ptr<Storys::StoryObj> Enemy(const std::string& id, int grp = 0, int times = 1) {
    auto o = std::make_shared<Storys::StoryObj>();
    o->id = std::vector<std::string>{id};
    o->grp = grp;
    o->times = times;
    o->x = 500;
    o->z = 300;
    return o;
}

// A value of -1 for x or f is the default for a move that does not give one.
inline std::shared_ptr<Storys::DramaA> Move(const std::string& id, int x = -1, int f = -1) {
    auto m = std::make_shared<Storys::DramaA>();
    m->id = id;
    m->x = x;
    m->f = f;
    return m;
}

inline std::shared_ptr<Storys::DramaAction> Step(std::vector<std::shared_ptr<Storys::DramaA>> moves,
                                                 bool talk = false) {
    auto a = std::make_shared<Storys::DramaAction>();
    // An empty list leaves the member as constructed instead of assigning a list with no entries,
    // since story data can tell "not given" from "given but empty".
    if (!moves.empty()) a->a = std::move(moves);
    if (talk) a->t = std::make_shared<Storys::DramaTalk>();
    return a;
}

inline std::shared_ptr<Storys::StoryDrama> Drama(
    const std::string& state, std::vector<std::shared_ptr<Storys::DramaAction>> steps = {}) {
    auto d = std::make_shared<Storys::StoryDrama>();
    d->state = state;
    // As in Step, no steps means that the member is not assigned at all.
    if (!steps.empty()) d->a = std::move(steps);
    return d;
}

}  // namespace story_tick
