#pragma once
// Shared set-up of the computer-control step tests: a small world with the character, its target
// and, when wanted, a mount under the character; a random table whose first draws the case chooses;
// and the outcome of a step as the keys it left held and typed and the draws it took.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Bg.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"
#include "rt/value/Number.h"

namespace battle_objects {

// One situation: the world, the character `me` and its target `foe`, and a mount when `ride` was
// called. Fresh for every case.
struct AiScene {
    World world;
    ObjH* me = nullptr;
    ObjH* foe = nullptr;
    ObjH* mount = nullptr;

    AiScene() {
        world.left = 0;
        world.right = 5000;
        world.clock = 1000;
        me = &world.NewObjH("me", standardSprite(), "com", 1);
        foe = &world.NewObjH("foe", standardSprite(), "com", 2);
        for (ObjH* h : {me, foe}) {
            h->type = Spt::HUMAN;
            h->ati = C::_basic;
            h->ai = C::_stand;
            h->facing = 0;
            h->x = 1000;
            h->z = 600;
            h->y = 0;
            h->landY = 0;
            h->st = 500;
            h->hp = h->mHpRed = 100;
            h->mp = 0;
            h->RQ = 500;
            h->meleeDx = 230;
            h->meleeDz = 100;
            h->invC = h->invC2 = 0;
            h->pL = h->pR = h->pU = h->pD = false;
            h->keyP = 0;
        }
        world.obj = {me, foe};
        me->tg = foe;
    }

    // Puts the target dx across and dz deep from the character.
    void at(double dx, double dz) {
        foe->x = me->x + dx;
        foe->z = me->z + dz;
    }

    // Puts the character on a mount standing beneath it.
    ObjH& ride() {
        mount = &world.NewObjH("mount", standardSprite(), "com", 1);
        mount->type = Spt::HORSE;
        mount->ati = C::_basic;
        mount->ai = C::_stand;
        me->rid = mount;
        mount->rod = me;
        return *mount;
    }

    // A plain object (item, building) as the target, dx across and dz deep.
    Obj& object(int iteType, double dx, double dz, int team = 2) {
        return place(world.NewObj("thing", standardSprite(), "com", team), iteType, dx, dz);
    }
    // A gate or fence linked to the building it belongs to.
    ObjI& gate(int iteType, double dx, double dz, Obj& building) {
        ObjI& g = world.NewObjI("thing", standardSprite(), "com", 2);
        place(g, iteType, dx, dz);
        g.attachO = &building;
        return g;
    }
    Obj& place(Obj& o, int iteType, double dx, double dz) {
        o.type = Spt::ITEM;
        o.ite_type = iteType;
        o.x = me->x + dx;
        o.z = me->z + dz;
        world.obj.push_back(&o);
        me->tg = &o;
        return o;
    }

    // The target offsets and reaches as the decision works them out before the steps run.
    void aim() {
        ObjH& h = *me;
        if (!h.tg) return;
        h.tgdx = rt::toInt32(h.tg->x - h.x);
        h.tgdz = rt::toInt32(h.tg->z - h.z);
        h.tgdxA = h.tgdx < 0 ? -h.tgdx : h.tgdx;
        h.tgdzA = h.tgdz < 0 ? -h.tgdz : h.tgdz;
        h.tgdxzA = h.tgdxA + h.tgdzA;
        const auto reach = [](const Obj& o) { return rt::toInt32(o.RQ + (o.rid ? o.RQ * o.HQ : 0)); };
        h.tgRQ = reach(*h.tg);
        h.myRQ = reach(h);
        ObjH::faceTg = (h.tgdx < -19 && h.facing == 1) || (h.tgdx >= -19 && h.facing == 0);
    }
};

// The keys a step left: the held directions (L, R, U, D), the letters it typed as seen facing
// right, the guard bit, the draws it took and (for steps with a result) what it returned.
inline std::string heldKeys(const ObjH& h) {
    std::string held;
    if (h.pL) held += 'L';
    if (h.pR) held += 'R';
    if (h.pU) held += 'U';
    if (h.pD) held += 'D';
    return held;
}

inline std::string typedKeys(const ObjH& h) {
    const std::size_t first = h.keyS_r.find_first_not_of('-');
    return first == std::string::npos ? std::string() : h.keyS_r.substr(first);
}

// Fills the random table with `rest` behind the chosen first draws and starts reading at 0.
inline void setDraws(const std::vector<double>& first, double rest) {
    Data::Global::r.assign(Data::Global::randomTableSize, rest);
    for (std::size_t k = 0; k < first.size(); ++k) Data::Global::r[k] = first[k];
    Data::Global::rp = 0;
}

// Runs a step on a prepared scene and describes its outcome.
inline std::string runStep(AiScene& s, const std::function<std::string(ObjH&)>& step) {
    ObjH& h = *s.me;
    h.keyS_r = h.keyS_l = "----------";
    const int rp0 = Data::Global::rp;
    const std::string result = step(h);
    std::string out = "held=" + heldKeys(h) + " typed=" + typedKeys(h);
    if (h.keyP & C::_kG) out += " guard";
    out += " draws=" + std::to_string(Data::Global::rp - rp0);
    if (!result.empty()) out += " " + result;
    return out;
}

// One row of a step table: how the situation differs from the default (before the decision aims),
// the first draws (the rest are `rest`), the step, the expected outcome, and what differs from the
// decision's own aiming (after it).
struct AiCase {
    const char* name;
    std::function<void(AiScene&)> setup;
    std::vector<double> draws;
    double rest;
    std::function<std::string(ObjH&)> step;
    std::string expected;
    std::function<void(AiScene&)> after = nullptr;
};

// Keeps and restores the statics the steps read.
class AiStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetStatics();
        savedR_ = Data::Global::r;
        savedRp_ = Data::Global::rp;
        savedSeeds_ = {Data::Global::randomseed1, Data::Global::randomseed2};
        savedDiff_ = ObjH::diff;
        ObjH::diff = 2;
        ObjH::faceTg = ObjH::tgDash = false;
    }
    void TearDown() override {
        Data::Global::r = savedR_;
        Data::Global::rp = savedRp_;
        Data::Global::randomseed1 = savedSeeds_[0];
        Data::Global::randomseed2 = savedSeeds_[1];
        ObjH::diff = savedDiff_;
        ObjH::faceTg = ObjH::tgDash = false;
        resetStatics();
    }

    // Builds the case's scene, aims, sets its draws and runs its step.
    static std::string play(const AiCase& c) {
        resetStatics();
        ObjH::diff = 2;
        ObjH::tgDash = false;
        AiScene s;
        setDraws(c.draws, c.rest);
        if (c.setup) c.setup(s);
        s.aim();
        if (c.after) c.after(s);
        return runStep(s, c.step);
    }

    static void runTable(const std::vector<AiCase>& cases) {
        // Each situation is played twice from the same draws: the keys must be the same.
        for (const AiCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string first = play(c);
            EXPECT_EQ(first, c.expected);
            EXPECT_EQ(play(c), first);
        }
    }

  private:
    std::vector<double> savedR_;
    int savedRp_ = 0;
    std::array<int, 2> savedSeeds_{};
    int savedDiff_ = 2;
};

// Step adaptors: a step with a Boolean result reports it as ret=0/1.
inline std::function<std::string(ObjH&)> withResult(bool (ObjH::*step)()) {
    return [step](ObjH& h) { return std::string("ret=") + ((h.*step)() ? "1" : "0"); };
}
inline std::function<std::string(ObjH&)> plain(void (ObjH::*step)()) {
    return [step](ObjH& h) {
        (h.*step)();
        return std::string();
    };
}

}  // namespace battle_objects
