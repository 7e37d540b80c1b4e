#pragma once
// A real duel set up through the game's own set-up sequence on the generated content pack, with the
// pad's art, ready for battle updates. Touches are written into the touch table as the shell's touch
// handlers would, at the pad geometry the first update publishes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/system/Scheduler.h"
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/KeyTgr.h"
#include "Data/Spt.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Random.h"
#include "support/BattleFixture.h"

namespace battle_loop {

namespace fs = std::filesystem;
using Data::G;
using Data::GamePlay;
using Data::Global;

class LoopTest : public testsupport::BattleFixture {
  protected:
    LoopTest() : BattleFixture("battle_loop", 11) {}

    void SetUp() override {
        BattleFixture::SetUp();
        rt::SymbolLibrary::setArtDir(std::string(TOLLVANE_SOURCE_DIR) + "/content/art");
        // A clock that stands still: no touch ever looks stale unless a test says so.
        rt::Clock::setVirtual(true);
        G::bm.clear();
        G::obm.clear();
        G::bm_len0 = G::obm_len0 = 0;
        G::fs = G::fs2 = 0;
        G::sk_f = false;
        Game::World::player_c = 0;
    }

    void TearDown() override {
        GamePlay::world.reset();
        m.reset();
        rt::SymbolLibrary::setArtDir("");
        rt::Clock::setVirtual(false);
        BattleFixture::TearDown();
    }

    // Sets up a duel of act 0 with the first hero of the roster and runs one update without touches,
    // so that the pad is laid out.
    void StartDuel(int act = 0, int stage = 0) {
        // The content pack holds one stage: every match is fought on it.
        for (auto& a : Global::stage_setting)
            for (auto& mode : a)
                for (auto& e : mode)
                    if (e.bg_ids) e.bg_ids = std::vector<std::string>{"field"};
        m = std::make_unique<Tollvane_fla::MainTimeline>();
        m->stage = std::make_shared<rt::Stage>(960, 640);
        m->langtext.FillEn(false);
        m->current_lang = "en";
        ChooseMatch(*m, Game::C::mode_duel, act, stage, {Data::GameContent::heroId(1)});
        Global::playing_lv = 3;
        RunSetUp(*m);
        ASSERT_TRUE(Global::manlist.size() > 1 && Global::manlist[0] && Global::manlist[0]->mlo);
        GiveMoves();
        Update();
        ASSERT_GT(m->dir_r, 0) << "the pad was not laid out";
        OwnPadPictures();
    }

    // The start-up's special-move table holds the heroes' moves; a hero it lacks gets a button for
    // each of its first four key triggers, usable from every action group.
    void GiveMoves() {
        const Game::ObjH& h = hero();
        if (!h.spt) return;
        const std::string& id = h.spt->id;
        if (m->mosb.contains(id)) return;
        for (const auto& t : h.spt->keyTgr) {
            if (!t || m->mosb[id].size() >= 4) continue;
            m->mosb[id].push_back(t->toActionName);
            m->mosi[id].push_back(1);
            m->mosa[id].push_back({1, 1, 1, 1, 1});
        }
    }

    // Picture tables of the pad with an entry at every index the display picks, each a picture of its
    // own, so that a test can tell which one is shown whatever the art holds.
    void OwnPadPictures() {
        auto table = [](int n) {
            Tollvane_fla::MainTimeline::Pictures list;
            for (int k = 0; k < n; ++k) list.push_back(std::make_shared<rt::BitmapData>(4, 4, true, 0));
            return list;
        };
        m->gamepad_dir_bmps = table(10);
        m->gamepad_dir_bmps2 = table(2);
        m->gamepad_dir_bmps3 = table(4);
        m->gamepad_c_bmps = table(3);
    }

    Game::World& world() { return *GamePlay::world; }
    Game::ObjH& hero() { return *Global::manlist[0]->mlo; }
    Game::ObjH& foe() { return *Global::manlist[1]->mlo; }

    void Update() { m->GamePlayRun(); }

    // The shell's touch handlers: a begin, a move and an end of touch point id.
    void Begin(int id, double x, double y) {
        m->tx[id] = static_cast<int>(x);
        m->ty[id] = static_cast<int>(y);
        m->td[id] = 0;
        m->tt[id] = static_cast<unsigned>(rt::getTimer());
    }
    void Move(int id, double x, double y) {
        m->tx[id] = static_cast<int>(x);
        m->ty[id] = static_cast<int>(y);
        m->tt[id] = static_cast<unsigned>(rt::getTimer());
    }
    void End(int id) {
        if (m->tx.contains(id)) m->td[id] = -1;
    }

    // Points of the pad.
    struct Pt {
        double x, y;
    };
    Pt Stick(double dx, double dy) const {
        return {m->dir_x + dx * m->dir_r * 0.8, m->dir_y + dy * m->dir_r * 0.8};
    }
    Pt Attack() const { return {(m->a_x + m->a_x2) / 2.0, (m->a_y + m->a_y2) / 2.0}; }
    Pt Jump() const { return {(m->j_x + m->j_x2) / 2.0, (m->j_y + m->j_y2) / 2.0}; }
    Pt Guard() const { return {(m->g_x + m->g_x2) / 2.0, (m->g_y + m->g_y2) / 2.0}; }

    // The key record the events of the coming update land in, for slot 0.
    std::size_t InputTick() { return static_cast<std::size_t>(world().clock + world().latency); }
    static int KeyCode(int index) { return (*Global::keys)[0][static_cast<std::size_t>(index)]; }

    std::unique_ptr<Tollvane_fla::MainTimeline> m;
};

}  // namespace battle_loop
