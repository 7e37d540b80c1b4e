/*
 * Characters, player slots and owned heroes are staged here through helpers that build on one
 * another. A test usually makes characters first, ties them to slots if the case needs players,
 * then turns one into a fallen character and reads the game log. The characters belong to the
 * fixture's own world, while slots, words, hero records and the log live in statics that outlast a
 * test. That is why set-up resets the statics before a test and tear-down empties several of them
 * again.
 */
#pragma once
// Shared set-up of the defeat tests: a world of characters of small code-built sprites, the word
// table in English with names of our own, the player slots and a clean slate of the statics the
// fallen branch reads and writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/WordEntry.h"
#include "Game/characters/ObjH.h"
#include "NetworkData/ManList.h"
#include "battle_objects/BattleFixture.h"

namespace character_defeat {

using namespace Game;
using battle_objects::SpriteBuilder;
using Data::Frame;
using Data::Global;
using Data::Spt;
using NetworkData::ManList;

// The team colour tags and the closing tag as the word table holds them.
inline const std::string kBlue = "<font color='#4f9bff'>";
inline const std::string kRed = "<font color='#FF7777'>";
inline const std::string kEnd = "</font>";

// Both fields of the entry get the same text, so a reader of either one sees it. Setting a key
// again replaces its word.
inline void setWord(const std::string& key, const std::string& en) {
    Global::langWords.set(key, std::make_shared<const Data::WordEntry>(Data::WordEntry{en, en}));
}

// A character sprite: stand, walk, run, an airborne jump, a hurt lie and the riding stand.
inline std::shared_ptr<Spt> heroSprite(const std::string& id, bool soldier = false) {
    // The sprite's name differs from its id, so a test can tell which of the two the code used.
    SpriteBuilder s(id + " name");
    Frame& stand = s.frame();
    // Only the jump uses this frame and only the lie uses the next; the other actions, riding
    // included, share the stand frame, so a frame alone does not tell walking from running.
    Frame& air = s.frame(-1, false, 0);
    Frame& lie = s.frame();
    s.action(C::_nor, C::_basic, C::_stand, &stand, "stand");
    s.action(C::_nor, C::_basic, C::_walk, &stand, "walk");
    s.action(C::_nor, C::_basic, C::_run, &stand, "run");
    s.action(C::_nor, C::_basic, C::_jump, &air, "jump");
    s.action(C::_nor, C::_attack, C::_attack1, &stand, "attack1");
    s.action(C::_nor, C::_hurt, C::_lie, &lie, "lie");
    s.action(C::_rid, C::_basic, C::_stand, &stand, "ride");
    s.action(C::_rid, C::_basic, C::_rid_get_on, &stand, "get_on");
    s.spt->id = id;
    s.spt->isSoldier = soldier;
    return s.spt;
}

class DefeatTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Global::init(); }

    void SetUp() override {
        // The general reset comes first so that the values set below it are the ones a test starts
        // with.
        battle_objects::resetStatics();
        Global::lang = "en";
        Global::storyMode = false;
        Global::vsMode = false;
        Global::battleMode = false;
        Global::gamesetup_card = -1;
        Global::pow = {};
        Global::cr.clear();
        Global::manlist.clear();
        Global::tempManList = nullptr;
        Global::iteHash.clear();
        Global::sptHash.clear();
        Global::GenerateRandomNumbers();
        Global::rp = 0;
        Global::playing_mode = 0;
        Global::playing_act = 0;
        Global::battleLocalTeam = 0;
        Data::G::ClearGameLog();
        Data::G::music_on = false;
        ObjH::temps.reset();
        ObjH::temps2.reset();
        ObjH::tempO = nullptr;
        ObjH::oo = nullptr;
        ObjH::ooh = nullptr;
        ObjH::diff = 2;
        ObjH::quietBossSpriteId.clear();
        ObjH::mountedHeroSpriteIds = {};
        World::bt_lose.clear();
        World::bt_troop.clear();
        World::bt_hire_id.clear();
        World::bt_hired_no.clear();
        World::bmp.clear();
        World::blinktext.clear();
        World::last_command_ai = World::last_command_x = World::last_command_y = World::last_command_r = 0;
        World::last_command_ai_half = World::last_command_x_half = World::last_command_y_half =
            World::last_command_r_half = 0;
        // Only hero_a has a word unlike its id, so "Ann" in a text shows that the name came from
        // the word table.
        for (const char* id : {"hero_a", "hero_b", "hero_c", "hero_d", "foe_a", "foe_b", "foe_c"})
            setWord(id, std::string(id) == "hero_a" ? "Ann" : std::string(id));
        // A static pointer into this fixture's world; TearDown nulls it because the world is
        // destroyed with the fixture.
        ObjH::wobj = &world.obj;
        world.clock = 1000;
    }

    void TearDown() override {
        ObjH::wobj = nullptr;
        Global::manlist.clear();
        Global::vsMode = Global::storyMode = Global::battleMode = false;
        Global::pow = {};
        Global::cr.clear();
        World::bt_troop.clear();
        battle_objects::resetStatics();
    }

    // A living character in obj and objZ, standing at (x, z).
    ObjH& character(const std::string& sptId, int team, int con = -1, double x = 0, double z = 500,
                    bool soldier = false) {
        // The name takes the registry's size before the call, so successive characters get
        // different names. Each call also builds a new sprite, even for an id used before.
        ObjH& h = world.NewObjH("o" + std::to_string(world.registry().size()), heroSprite(sptId, soldier),
                                "com", team, con);
        h.SetA(C::_nor, C::_basic, C::_stand);
        h.type = Spt::HUMAN;
        h.x = x;
        h.z = z;
        // The cast drops the fraction: x = 12.7 gives ix = 12, and -12.7 gives -12.
        h.ix = static_cast<int>(x);
        h.iz = static_cast<int>(z);
        h.hp = h.mHp = h.mHpRed = 100;
        h.mp = h.mMp = 200;
        h.st = h.mSt = 300;
        world.AddObjToObj(h);
        world.objZ.push_back(&h);
        h.inObjZ = true;
        return h;
    }

    // The same character fallen on its tick of defeat.
    static void fell(ObjH& h) {
        // Only the character's own state changes here; it stays in obj and objZ until the code
        // under test moves it.
        h.hp = 0;
        h.die = true;
        h.dieCounter = 151;
        h.SetA(C::_nor, C::_hurt, C::_lie);
    }

    // A waiting character of the computer side's backup: made, but in no list.
    ObjH& waitingBackup(const std::string& sptId, int team) {
        ObjH& b = character(sptId, team);
        world.RemoveObjFromObj(b);
        // character() has just pushed it to objZ, so the search finds it; erasing at end() would
        // be undefined.
        world.objZ.erase(std::find(world.objZ.begin(), world.objZ.end(), &b));
        b.inObjZ = false;
        world.objComputerBackup.push_back(&b);
        return b;
    }

    // The hero may be null for a slot without a character. con is not copied from the hero, so
    // pass the same value here and to character() when they should agree.
    ManList& slot(int team, ObjH* hero, int con = -1, bool exist = true) {
        auto s = std::make_shared<ManList>();
        // Taken before the push, so it equals the slot's index in manlist: 0 for the first, 1 for
        // the second.
        s->i = static_cast<int>(Global::manlist.size());
        s->team = team;
        s->mlo = hero;
        s->con = con;
        s->exist = exist;
        Global::manlist.push_back(s);
        // A plain pointer: the entry in manlist keeps the slot alive, so clearing the list during
        // a test leaves ml dangling.
        if (hero) hero->ml = s.get();
        return *s;
    }

    static void ownHero(const std::string& sptId) {
        Global::pow.set(sptId, std::make_shared<Data::HeroRecord>());
    }

    // Refers to the live log, so a reference kept by a test also shows lines added later.
    static const std::vector<std::string>& log() { return Data::G::gameLogs; }

    World world;
};

}  // namespace character_defeat
