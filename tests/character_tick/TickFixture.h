#pragma once
// Shared set-up of the character-tick tests: a clean slate of the match statics the tick reads, the
// world's object list published as the world tick does, a shared item sprite, and a character in
// play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/A_KeyTgr.h"
#include "Data/Pt.h"
#include "Data/WordEntry.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "NetworkData/ManList.h"
#include "battle_objects/BattleFixture.h"

namespace character_tick {

using namespace battle_objects;
using Data::G;
using Data::Global;
using Game::ObjI;

inline void resetTickStatics() {
    Global::storyMode = false;
    Global::vsMode = false;
    Global::battleMode = false;
    Global::playing_mode = 0;
    Global::gamesetup_card = -1;
    Global::card_timer = 0;
    Global::time_count = 0;
    Global::get_potion_every_defeat = 0;
    Global::player_hp_lose_if_no_hit_for_7s = false;
    Global::player_mp_stop = false;
    Global::player_mp_stop_and_gain_by_attack = false;
    Global::player_mp_stop_if_no_hit_for_7s = false;
    Global::player_mp_lose_if_no_hit_for_7s = false;
    Global::enemy_regen_hp = false;
    Global::iteHash.clear();
    Global::sptHash.erase("item");
    Global::sptHash.erase("clonehero");
    Global::cloneRefI = {"-----", "clonehero"};
    Global::langWords = {};
    Global::lang = std::string("en");
    Global::r.assign(5000, 0.5);
    Global::rp = 0;
    G::gameLogs.clear();
    G::gameLog.clear();
    G::keyC_hide = true;
    G::keyC_counter = 0;
    ObjH::wobj = nullptr;
    ObjH::phaseTrace = nullptr;
    ObjH::temps.reset();
    ObjH::diff = 2;
    ObjH::mp_recover = 1;  // not a regeneration tick unless a test says so
    ObjH::linkedItemSpriteId.clear();
    ObjH::comboExemptSpriteId.clear();
    Global::manlist.clear();
}

// The shared item sprite: group 0 action 0 stands on the ground with a body box; group 1 action 0
// has no body box; group 2 action 0 is in the air.
inline std::shared_ptr<Spt> itemSprite() {
    SpriteBuilder s("item");
    s.spt->id = "item";
    Frame& boxed = s.frame();
    auto body = std::make_shared<Data::Body>();
    body->x1 = -10;
    body->x2 = 20;
    body->y1 = -30;
    body->y2 = 5;
    body->z1 = -7;
    body->z2 = 8;
    boxed.body.push_back(body);
    Frame& plain = s.frame();
    Frame& air = s.frame(-1, false, 0);
    s.action(0, C::_basic, 0, &boxed, "boxed");
    s.action(1, C::_basic, 0, &plain, "plain");
    s.action(2, C::_basic, 0, &air, "air");
    s.group(0).ite_atk1 = 17;
    return s.spt;
}

inline void addWord(const std::string& key, const std::string& en) {
    Global::langWords.set(key, std::make_shared<const Data::WordEntry>(Data::WordEntry{en, std::nullopt}));
}

class TickTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        resetTickStatics();
        Global::sptHash["item"] = itemSprite();
        ObjH::wobj = &world.obj;
    }
    void TearDown() override {
        resetTickStatics();
        BattleTest::TearDown();
    }

    // A character of the sprite in play (obj and objZ), standing, with 100 HP, MP and stamina.
    ObjH& character(std::shared_ptr<Spt> sprite, int team = 0, int con = 0) {
        ObjH& h = world.NewObjH("h" + std::to_string(world.registry().size()), std::move(sprite), "hero",
                                team, con);
        world.obj.push_back(&h);
        world.objZ.push_back(&h);
        h.inObj = h.inObjZ = true;
        h.hp = h.mHp = h.mHpRed = 100;
        h.mp = h.mMp = 100;
        h.st = h.mSt = 100;
        h.SetA(C::_nor, C::_basic, C::_stand);
        return h;
    }

    // Items made in this world, in creation order.
    std::vector<ObjI*> items() const {
        std::vector<ObjI*> out;
        for (Obj* o : world.registry())
            if (auto* it = dynamic_cast<ObjI*>(o)) out.push_back(it);
        return out;
    }

    // The ids of the sounds queued so far.
    std::vector<int> sounds() const {
        std::vector<int> out;
        for (const auto& s : world.sfxQueue) out.push_back(s.id);
        return out;
    }

    // One world tick for the character: the step phase advances as the world tick does.
    void tick(ObjH& h) {
        world.clock += 1;
        ObjH::mp_recover = (ObjH::mp_recover + 1) % 3;
        h.Run();
    }

    std::vector<std::string> traceOf(ObjH& h) {
        std::vector<std::string> trace;
        ObjH::phaseTrace = &trace;
        h.Run();
        ObjH::phaseTrace = nullptr;
        return trace;
    }
};

using Trace = std::vector<std::string>;

}  // namespace character_tick
