/*
 * Builds a small, fully known battle in the World and Global statics, so that a test of the
 * computer control can work out by hand which region, point or order must come out. SetUp fills
 * the per-side arrays first and then hands a finished stage to the world; the helpers change
 * single entries after that. The statics outlive the world of one test, so TearDown empties the
 * arrays and puts the saved Global values back before the base fixture takes down the rest.
 */
#pragma once
// Shared set-up of the computer-control tests: a stage of six regions in a row (region r spans x
// r*1000 .. r*1000+999), twenty key points, side plans whose waiting point before region r is key
// point 10 + r, and the per-side arrays as a fresh army battle has them after a census that found
// every side's castle.
#include <array>
#include <memory>
#include <vector>

#include "ArmyFixture.h"
#include "Data/Bg_region.h"
#include "Game/items/ObjI.h"
#include "rt/value/Value.h"

namespace army {

class ControlTest : public ArmyTest {
  protected:
    static constexpr int kRegions = 6;

    void SetUp() override {
        ArmyTest::SetUp();
        savedDiff_ = Global::diff;
        savedTeams_ = Global::battleTeamNo;
        Global::diff = 2;
        Global::battleTeamNo = 4;
        Global::smart_defense = false;
        World::bt_q = {0, 0, 0, 0};
        World::bt_rand_q = {0, 0, 0, 0};
        // Each side gets twelve region slots although the stage has six regions, the same length
        // the control gives an array that was left short.
        World::bt_reg_q.assign(4, std::vector<double>(12, 0));
        World::bt_reg_qa.assign(4, std::vector<double>(12, 0));
        // -1 means none in these arrays. Zero would not do, because 0 is a valid side and a valid
        // region.
        for (auto* v : {&World::bt_tg, &World::bt_tg0, &World::bt_af, &World::bt_tr, &World::bt_tr0,
                        &World::bt_wp, &World::bt_wp0})
            *v = {-1, -1, -1, -1};
        World::bt_at = {0, 0, 0, 0};
        World::bt_at_order = {0, 0, 0, 0};
        World::bt_at_path_end = {false, false, false, false};
        World::bt_half = {false, false, false, false};
        World::bt_finalblow = {false, false, false, false};
        World::bt_castle_obj = {nullptr, nullptr, nullptr, nullptr};
        World::bt_cn = {0, 0, 0, 0};
        World::bt_with_human = {false, false, false, false};
        World::bt_com_no = 0;
        World::bt_home_danger = World::bt_out_of_path = false;

        auto stage = std::make_shared<Data::Bg>();
        stage->w = kRegions * 500;
        stage->w2 = kRegions * 1000;
        stage->h = 500;
        stage->topY2 = 0;
        stage->botY2 = 1000;
        for (int r = 0; r < kRegions; ++r) {
            auto g = std::make_shared<Data::Bg_region>();
            g->x = r * 1000;
            g->z = 0;
            // The middle of a region comes out in whole numbers: for region 1 it is x 1000 + 999 /
            // 2 = 1499 and z 499, the point the control tests expect soldiers to be sent to.
            g->w = 999;
            g->h = 999;
            stage->region.push_back(g);
        }
        // Both coordinates differ for every key point, so a wrong index shows up in the result:
        // key point 12 lies at 1207, 52.
        for (int k = 0; k < 20; ++k) stage->keypoint.push_back(keypoint(k * 100 + 7, 40 + k));
        for (int s = 0; s < 4; ++s) {
            auto p = plan(s);
            for (int r = 0; r < kRegions; ++r) p->wait_pt.emplace_back(10 + r);
            p->invade_order.assign(4, values({}));
            stage->team_ai.push_back(p);
        }
        world.SetBg(stage);
    }
    void TearDown() override {
        for (auto* v : {&World::bt_q, &World::bt_rand_q, &World::bt_cn}) v->clear();
        World::bt_reg_q.clear();
        World::bt_reg_qa.clear();
        for (auto* v : {&World::bt_tg, &World::bt_tg0, &World::bt_af, &World::bt_tr, &World::bt_tr0,
                        &World::bt_wp, &World::bt_wp0, &World::bt_at, &World::bt_at_order})
            v->clear();
        World::bt_at_path_end.clear();
        World::bt_half.clear();
        World::bt_finalblow.clear();
        World::bt_castle_obj.clear();
        World::bt_with_human = std::vector<bool>(4, false);
        World::bt_com_no = 0;
        World::bt_home_danger = World::bt_out_of_path = false;
        Global::smart_defense = false;
        Global::diff = savedDiff_;
        Global::battleTeamNo = savedTeams_;
        ArmyTest::TearDown();
    }

    // An array value of ints, ended by -1 when shorter than twelve, as the stage plans hold them.
    static rt::Value values(std::vector<int> entries) {
        // The entries 1 and 2 become 1, 2, -1, and no entries become a lone -1. A full list of
        // twelve gets no end mark.
        auto a = std::make_shared<rt::Array>();
        for (int e : entries) a->dense.emplace_back(e);
        if (entries.size() < 12) a->dense.emplace_back(-1);
        return rt::Value(a);
    }
    static void setPath(int side, int target, std::vector<int> regions) {
        // The plans are reached through World::team_ai, so this works only after SetUp has set the
        // stage. Neither index is checked.
        World::team_ai[static_cast<std::size_t>(side)]->invade_order[static_cast<std::size_t>(target)] =
            values(std::move(regions));
    }
    static double& regQ(int side, int region) {
        return World::bt_reg_q[static_cast<std::size_t>(side)][static_cast<std::size_t>(region)];
    }
    // The side's home castle.
    ObjI& castle(int side, int dura, int dura0 = 100, double duraFull = 100, int repair = 0) {
        ObjI& c = world.NewObjI("castle" + std::to_string(side), nullptr, "castle", side);
        c.ite_type = C::_itemType_castle;
        c.bt_team = side;
        c.dura = dura;
        c.dura0 = dura0;
        c.duraFull = duraFull;
        c.repair = repair;
        // The array keeps a plain pointer to an object of the world. Deleting the castle ends the
        // returned reference as well.
        World::bt_castle_obj[static_cast<std::size_t>(side)] = &c;
        return c;
    }
    // A pre-drawn random table that starts with the given numbers.
    static void randomTable(std::vector<double> first) {
        // The table is padded with 0.5 to 5000 numbers, and a longer list would be cut to that
        // size. With rp back at 0 the next draw takes the first given number.
        first.resize(5000, 0.5);
        Global::r = std::move(first);
        Global::rp = 0;
    }

  private:
    int savedDiff_ = 2;
    int savedTeams_ = 4;
};

}  // namespace army
