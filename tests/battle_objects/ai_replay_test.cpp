// Computer control replays: the same world and random table give the same keys, tick by tick, on
// every run. Heroes of the generated content pack play both sides through the character handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/DataFile.h"
#include "Data/Frame.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "battle_objects/BattleFixture.h"
#include "support/LoadedData.h"

namespace battle_objects {
namespace {

namespace fs = std::filesystem;
using Data::DataFile;
using Data::GameContent;
using Data::Global;
using Data::Spt;

const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

// Global::r, Global::rp and the ObjH settings are statics that outlive a test, so whatever SetUp()
// changes has to be put back or zeroed in TearDown().
class AiReplay : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        testsupport::resetLoadedData();
        savedTable_ = Global::r;
        savedRp_ = Global::rp;
        rt::ByteArray global = DataFile::ReadFile(kPack / GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(global);
        Spt::RegisterRequiredClasses();
        const std::string rel = GameContent::sptPath(GameContent::heroId(1));
        rt::ByteArray bytes = DataFile::ReadFile(kPack / rel);
        spt = Spt::LoadFromCompressedBytes(bytes, rel);
        // A fixed table: the same on every run of this test.
        Global::r.clear();
        // Unsigned arithmetic wraps, so the sequence is repeatable. The upper 16 bits modulo 10000
        // give entries from 0 to 0.9999: the first step leaves 3554416254, whose upper half is
        // 54236, so the first entry is 0.4236.
        std::uint32_t s = 12345;
        for (int k = 0; k < Global::randomTableSize; ++k) {
            s = s * 1103515245u + 12345u;
            Global::r.push_back(static_cast<double>((s >> 16) % 10000) / 10000.0);
        }
        // tick() compares 4 * NextRandom() with this value, so at 2 a computer character thinks on
        // draws above 0.5, roughly half of its ticks.
        ObjH::diff = 2;
        ObjH::diff01 = 0.2;
        ObjH::diff02 = 0.4;
        ObjH::diff30_add1 = 61;
    }
    void TearDown() override {
        Global::r = savedTable_;
        Global::rp = savedRp_;
        ObjH::wobj = nullptr;
        ObjH::diff = 0;
        ObjH::diff01 = ObjH::diff02 = ObjH::diff30_add1 = 0;
        testsupport::resetLoadedData();
        BattleTest::TearDown();
    }

    // One side of three (a leader and two followers) against two, all computer controlled; returns
    // what every character's keys and place were after each tick.
    std::vector<std::string> play(int ticks) {
        World w;
        w.left = 0;
        w.right = 12000;
        // Rewinds the table so that a second call draws the same numbers instead of going on where
        // the first one stopped.
        Global::rp = 0;
        ObjH::wobj = &w.obj;
        // Dust puffs join the depth list too: the characters are kept apart.
        std::vector<ObjH*> characters;
        // facing and facingb4 start equal so that the first tick sees no turn, and y is set so
        // that the feet rest on landY.
        auto make = [&](const char* id, int team, double x, double z, int facing) -> ObjH& {
            ObjH& h = w.NewObjH(id, spt, id, team);
            h.x = x;
            h.z = z;
            h.landY = 300;
            h.y = h.landY - h.foot;
            h.facing = h.facingb4 = facing;
            h.st = 1000;
            h.SetA(C::_nor, C::_basic, C::_stand);
            h.Obj::Run();
            w.obj.push_back(&h);
            w.objZ.push_back(&h);
            characters.push_back(&h);
            return h;
        };
        ObjH& leader = make("leader", 1, 4000, 600, 0);
        ObjH& near = make("near", 1, 3700, 900, 0);
        ObjH& far = make("far", 1, 1500, 400, 1);
        make("foe1", 2, 7000, 700, 1);
        make("foe2", 2, 7600, 500, 1);
        near.commanderObj = &leader;
        far.commanderObj = &leader;
        near.goAI = far.goAI = ObjH::cmd_KeepClose;

        std::vector<std::string> log;
        for (int t = 0; t < ticks; ++t) {
            w.clock += 1;
            // Goes from the last character made to the first, so foe2 moves before the leader.
            // Later characters meet a world already changed by earlier ones, which makes this
            // order part of the replay.
            for (std::size_t k = characters.size(); k-- > 0;) {
                ObjH* h = characters[k];
                tick(w, *h);
                log.push_back(std::to_string(w.clock) + " " + h->id + " " + (h->pL ? "L" : "-") +
                              (h->pR ? "R" : "-") + (h->pU ? "U" : "-") + (h->pD ? "D" : "-") + " " +
                              std::to_string(h->keyP) + " " + h->keyS_r + " " + std::to_string(h->ix) + "," +
                              std::to_string(h->iz) + " " + std::to_string(h->facing) + " " +
                              (h->a ? h->a->name : "?") + " " + (h->tg ? h->tg->id : "-"));
            }
        }
        ObjH::wobj = nullptr;
        return log;
    }

    // The character tick's steps that computer control and the movement handlers rely on.
    static void tick(World& w, ObjH& h) {
        // The draw comes last in the condition, so a character that fails an earlier test, or a
        // clock of 25 or less, takes no number from the table here. Moving it forward would shift
        // the later draws.
        if (h.con == -1 && h.type == Spt::HUMAN && w.clock > 25 && 4 * Global::NextRandom() > ObjH::diff)
            h.AI();
        if (h.facing != h.facingb4) h.keyS_changed = true;
        h.facingb4 = h.facing;
        // Group and type are preset to the current ones, so a handler that stays within them can
        // set the number alone. A number of -1 means nothing is queued.
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        // A computer character's typed keys become its key strings while they are recent.
        if (h.keyS_changed && h.aiKL > w.clock - 50) {
            h.keyS = h.facing == 1 ? h.keyS_l : h.keyS_r;
            // The strings are the last one to five characters of a ten-character history: if it
            // ends in dua, keyS1 is a, keyS2 is ua and keyS3 is dua. With fewer than nine
            // characters substr would throw.
            h.keyS1 = h.keyS.substr(9, 1);
            h.keyS2 = h.keyS.substr(8, 2);
            h.keyS3 = h.keyS.substr(7, 3);
            h.keyS4 = h.keyS.substr(6, 4);
            h.keyS5 = h.keyS.substr(5, 5);
            h.keyS_changed = false;
        }
        // The equality makes this happen on one tick: keys typed at 100 can still be copied at 149
        // and are dropped at 150. Of the held keys just the _kG bit is cleared.
        if (h.aiKL == w.clock - 50) {
            h.keyS1.clear();
            h.keyS2.clear();
            h.keyS3.clear();
            h.keyS4.clear();
            h.keyS5.clear();
            h.keyP &= ~C::_kG;
        }
        h.Physics();
        h.CallHandler();
        if (h.nextAi != -1) {
            h.SetA(h.nextAgi, h.nextAti, h.nextAi);
        } else {
            h.dur += 1;
            if (h.f && h.dur > h.f->duration) {
                h.dur = 0;
                if (!h.f->last) {
                    h.fi += 1;
                    h.f = h.spt->frame[static_cast<std::size_t>(h.fi)].get();
                } else if (h.a->nextAi != -1) {
                    h.SetA(h.a->nextAgi, h.a->nextAti, h.a->nextAi);
                } else {
                    h.f = h.a->frame;
                    h.fi = h.a->frameIndex;
                    h.CheckClearAedList();
                }
            }
        }
        // ax and az are one tick's displacement; left unzeroed, the step would be applied again on
        // the next tick.
        h.x += h.ax;
        h.z += h.az;
        h.ax = h.az = 0;
        h.Obj::Run();
    }

    std::shared_ptr<Spt> spt;

  private:
    std::vector<double> savedTable_;
    int savedRp_ = 0;
};

TEST_F(AiReplay, TheSameWorldGivesTheSameKeysOnEveryRun) {
    const auto first = play(400);
    // Comparing the table position as well catches an extra draw that changed nothing in the log.
    const int drawsFirst = Global::rp;
    const auto second = play(400);
    EXPECT_EQ(Global::rp, drawsFirst);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t k = 0; k < first.size(); ++k) ASSERT_EQ(first[k], second[k]) << "entry " << k;

    // The replay is not idle: the far follower ran to its leader, and the leaders took targets.
    bool farRan = false, leaderTargeted = false;
    for (const auto& line : first) {
        farRan =
            farRan || (line.find(" far ") != std::string::npos && line.find(" RUN ") != std::string::npos);
        // In an entry whose id is the leader, a foe's name can come only from the target field at
        // the end.
        leaderTargeted = leaderTargeted || (line.find(" leader ") != std::string::npos &&
                                            line.find(" foe") != std::string::npos);
    }
    EXPECT_TRUE(farRan);
    EXPECT_TRUE(leaderTargeted);
}

}  // namespace
}  // namespace battle_objects
