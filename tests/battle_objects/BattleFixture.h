#pragma once
// Shared set-up of the scene-object tests: small sprites built in code and a clean slate of the
// statics the objects read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/KeyTgr.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/system/Log.h"

namespace battle_objects {

using namespace Game;
using Data::Action;
using Data::ActionGroup;
using Data::Frame;
using Data::Spt;

// Builds a sprite record by record: frames, then actions placed at (group, type, number).
struct SpriteBuilder {
    std::shared_ptr<Spt> spt = std::make_shared<Spt>();

    explicit SpriteBuilder(std::string name = "tester") { spt->name = std::move(name); }

    Frame& frame(int sfx = -1, bool onGround = true, int footY = 0) {
        auto fr = std::make_shared<Frame>();
        fr->index = static_cast<int>(spt->frame.size());
        fr->sfx = sfx;
        fr->onGround = onGround;
        fr->footY = footY;
        spt->frame.push_back(fr);
        return *fr;
    }

    ActionGroup& group(int agi) {
        if (static_cast<int>(spt->actionGroup.size()) <= agi)
            spt->actionGroup.resize(static_cast<std::size_t>(agi) + 1);
        auto& g = spt->actionGroup[static_cast<std::size_t>(agi)];
        if (!g) {
            g = std::make_shared<ActionGroup>();
            g->index = agi;
            g->type = agi;
        }
        return *g;
    }

    // An action of the group starting at frame fr (nullptr: an action without a frame).
    Action& action(int agi, int ati, int ai, Frame* fr, std::string name = "act") {
        auto act = std::make_shared<Action>(std::move(name));
        act->index = static_cast<int>(spt->action.size());
        act->frame = fr;
        act->frameIndex = fr ? fr->index : -1;
        spt->action.push_back(act);
        ActionGroup& g = group(agi);
        if (static_cast<int>(g.action.size()) <= ati) g.action.resize(static_cast<std::size_t>(ati) + 1);
        auto& list = g.action[static_cast<std::size_t>(ati)];
        if (static_cast<int>(list.size()) <= ai) list.resize(static_cast<std::size_t>(ai) + 1, nullptr);
        list[static_cast<std::size_t>(ai)] = act.get();
        return *act;
    }

    void keyRule(const std::string& keys) {
        auto k = std::make_shared<Data::KeyTgr>();
        k->keys = keys;
        spt->keyTgr.push_back(k);
    }
};

// The sprite most tests use: group 0 with stand (frame 0, sound 3), walk, a hurt list with lie,
// an airborne jump and a catch group 2.
inline std::shared_ptr<Spt> standardSprite() {
    SpriteBuilder s;
    Frame& stand = s.frame(3);
    Frame& walk = s.frame();
    Frame& air = s.frame(-1, false, 40);
    Frame& lie = s.frame();
    s.action(0, C::_basic, C::_stand, &stand, "stand");
    s.action(0, C::_basic, C::_walk, &walk, "walk");
    s.action(0, C::_basic, C::_jump, &air, "jump");
    s.action(0, C::_hurt, C::_hit1, &walk, "hit1");
    s.action(0, C::_hurt, C::_lie, &lie, "lie");
    s.action(2, C::_basic, C::_stand, &walk, "cat_stand");
    return s.spt;
}

// Resets the statics the objects read.
inline void resetStatics() {
    Data::Global::vsMode = false;
    Data::Global::battleMode = false;
    Data::Global::playing_mode = 0;
    Data::Global::cid = 0;
    Data::Global::atk_catcheeThrown = -1;
    Data::Global::draw_cache.clear();
    Data::G::draw_ren = false;
    Data::G::sfx_on = true;
    Data::G::log_text = nullptr;
    Obj::region.reset();
    Obj::keypoint.reset();
    Obj::team_ai.reset();
    World::region.clear();
    World::keypoint.clear();
    World::team_ai.clear();
}

class BattleTest : public ::testing::Test {
  protected:
    void SetUp() override { resetStatics(); }
    void TearDown() override { resetStatics(); }
    World world;
};

}  // namespace battle_objects
