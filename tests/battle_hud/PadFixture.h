/*
 * Puts an application object, a world and one playable character on top of HudTest's clean data
 * folder, so that a test only has to pick a stage and hand out moves. SetUp writes process-wide
 * statics of Data::G, Data::Global, Data::GamePlay and Game::World, and TearDown empties the
 * shared containers again before the base class drops the slots. SetUp makes no stage, so a test
 * calls UseStage before it draws. GiveMoves feeds both the character's triggers and the
 * application's move tables.
 */
#pragma once
// Set-up of the game pad tests: the application object on a stage of the wanted size, the art of the
// content folder, a world with the player's character in slot 0 and a counting take-over sound.
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/KeyTgr.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "HudFixture.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "battle_objects/BattleFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"

namespace battle_hud {

class CountingSfx : public Game::Sfx {
  public:
    CountingSfx() : Game::Sfx("none", 1) {}
    // Only counts; the base class is not called, so a test can check how often the sound was asked
    // for.
    void Play(double /*volume*/, double /*pan*/) override { ++played; }
    int played = 0;
};

class PadTest : public HudTest {
  protected:
    void SetUp() override {
        // The base goes first because its Data::Global::init() resets the tables that the lines
        // below then fill.
        HudTest::SetUp();
        battle_objects::resetStatics();
        rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_SOURCE_DIR) + "/content/art");
        Data::G::ClearKeyStatus();
        Data::G::keyC_hide = false;
        Data::G::keyC_whole = 1;
        Data::G::ren_r = 2;
        Data::Global::player_no_jump = false;
        Data::Global::player_no_guard = false;
        Game::World::gamepad_y = -1;
        Data::G::sfx.clear();
        Data::G::sfx.resize(Data::G::sfxReborn + 1);
        auto sound = std::make_unique<CountingSfx>();
        // Taken before the move, which leaves sound null. The list owns the object, so this
        // pointer dangles once sfx is cleared.
        reborn = sound.get();
        Data::G::sfx[Data::G::sfxReborn] = std::move(sound);

        world = std::make_shared<Game::World>();
        Data::GamePlay::world = world;
        Data::Global::CreateManList();
        hero = MakeHero("hero");
    }

    void TearDown() override {
        // Clears the static only; the member world keeps the object alive until the fixture is
        // destroyed.
        Data::GamePlay::world.reset();
        Data::G::sfx.clear();
        Data::Global::sptHash.clear();
        rt::SymbolLibrary::setArtDir("");
        battle_objects::resetStatics();
        HudTest::TearDown();
    }

    // A character of a sprite with that id, played by slot 0.
    Game::ObjH* MakeHero(const std::string& id) {
        // CreateObjH is given just the id, so the sprite is registered under it first. Slot 0 must
        // exist already, hence CreateManList before this call in SetUp.
        auto spt = battle_objects::standardSprite();
        spt->id = id;
        Data::Global::sptHash[id] = spt;
        Game::ObjH* h = world->CreateObjH(id, 0, 0, 0);
        Data::Global::manlist[0]->mlo = h;
        Data::Global::manlist[0]->exist = true;
        return h;
    }

    static void AddTrigger(Game::ObjH& h, const std::string& keys, const std::string& action, int mp = 50,
                           int hp = 0) {
        auto t = std::make_shared<Data::KeyTgr>();
        t->keys = keys;
        t->toActionName = action;
        t->mp = mp;
        t->hp = hp;
        h.spt->keyTgr.push_back(t);
    }

    // Gives the hero n moves, each with a trigger and a picture.
    void GiveMoves(Game::ObjH& h, int n) {
        // Four key strings, so n may be at most 4. Move 2, for example, gets "rrja", 102 MP,
        // picture 17 and a last flag of 0.
        const char* keys[] = {"gra", "guj", "rrja", "gda"};
        for (int i = 0; i < n; ++i) {
            const std::string action = "move" + std::to_string(i);
            AddTrigger(h, keys[i], action, 100 + i);
            app.mosb[h.spt->id].push_back(action);
            app.mosi[h.spt->id].push_back(3 + 7 * i);
            app.mosa[h.spt->id].push_back({1, 1, 0, 1, i % 2});
        }
    }

    void UseStage(int w, int h, double dpi) {
        app.stage = std::make_shared<rt::Stage>(w, h);
        app.stageW = w;
        app.stageH = h;
        app.dpi = dpi;
        // Zero up to a height of 1.75 in h / dpi, then a twentieth of the excess: 640 / 132 is
        // about 4.85, which gives about 0.155.
        app.shift_up = h / dpi > 1.75 ? (h / dpi - 1.75) / 20 : 0;
    }

    Tollvane_fla::MainTimeline app;
    std::shared_ptr<Game::World> world;
    Game::ObjH* hero = nullptr;
    CountingSfx* reborn = nullptr;
};

}  // namespace battle_hud
