#pragma once
// Shared set-up of the computer-control tests: a world whose object list is published to the
// characters, a random table whose first draws the test chooses, and a character that records
// which steps of the decision ran.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "battle_objects/BattleFixture.h"

namespace battle_objects {

// A character whose approach, attack, routing and key-trigger steps only record that they ran and
// answer what the test says. Its own go-point, follow and defence steps record too, and run for
// real only when `real` is set.
class Probe : public ObjH {
  public:
    using ObjH::ObjH;

    std::vector<std::string> calls;
    bool approachAnswer = true;
    bool withItemAnswer = true;
    bool attackMoveAnswer = false;
    bool real = false;
    int regionAsked = -99;

    bool AiApproachMelee() override { return note("approach", approachAnswer); }
    bool AiApproachRange() override { return note("approachRange", approachAnswer); }
    void AiAttackMelee() override { note("attack", true); }
    void AiAttackRange() override { note("attackRange", true); }
    bool AiApproachWithItem() override { return note("withItem", withItemAnswer); }
    void AiApproachItem() override { note("item", true); }
    void AiApproachCamp() override { note("camp", true); }
    void AiApproachCastle() override { note("castle", true); }
    void AiApproachHorse() override { note("horse", true); }
    bool AiAttackMove() override { return note("attackMove", attackMoveAnswer); }
    bool AiApproachRegion(int r) override {
        regionAsked = r;
        return note("region", false);
    }
    void AiDefend() override {
        note("defend", true);
        if (real) ObjH::AiDefend();
    }
    void AiFollowCommanderWhenNoTarget() override {
        note("follow", true);
        if (real) ObjH::AiFollowCommanderWhenNoTarget();
    }
    void ApproachGoPoint() override {
        note("goPoint", true);
        if (real) ObjH::ApproachGoPoint();
    }

    std::string steps() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }

  private:
    bool note(const char* what, bool answer) {
        calls.emplace_back(what);
        return answer;
    }
};

class AiTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        savedTable_ = Data::Global::r;
        savedRp_ = Data::Global::rp;
        ObjH::diff = 2;
        ObjH::diff01 = 0.2;
        ObjH::diff02 = 0.4;
        ObjH::diff30_add1 = 61;
        ObjH::wobj = &world.obj;
        ObjH::tgDash = ObjH::faceTg = false;
        World::bt_cn.clear();
        world.left = 0;
        world.right = 10000;
        world.clock = 1000;
        draws({});
    }
    void TearDown() override {
        Data::Global::r = savedTable_;
        Data::Global::rp = savedRp_;
        ObjH::wobj = nullptr;
        World::bt_cn.clear();
        ObjH::diff = 0;
        ObjH::diff01 = ObjH::diff02 = ObjH::diff30_add1 = 0;
        BattleTest::TearDown();
    }

    // The next draws of the shared table are these, then 0.9999 (which passes no chance test).
    static void draws(std::initializer_list<double> first) {
        Data::Global::r.assign(Data::Global::randomTableSize, 0.9999);
        std::size_t k = 0;
        for (double d : first) Data::Global::r[k++] = d;
        Data::Global::rp = 0;
    }
    static int drawsTaken() { return Data::Global::rp; }

    // A character in play at (x, z): in the world's object list, standing, of the team.
    ObjH& character(double x, double z, int team = 1, const std::string& id = "c") {
        ObjH& h = world.NewObjH(id, standardSprite(), "com", team);
        place(h, x, z);
        return h;
    }
    // A recording character, kept by the test, in the world's object list too.
    Probe& probe(double x, double z, int team = 1) {
        probes_.push_back(std::make_unique<Probe>("probe", &world, "com", team));
        Probe& p = *probes_.back();
        p.Bind(standardSprite());
        place(p, x, z);
        return p;
    }
    // A non-character object: a mount, an item or a building of the item kind.
    Obj& thing(int type, int iteType, double x, double z, int team = -1) {
        Obj& o = world.NewObj("thing", nullptr, "com", team);
        o.type = type;
        o.ite_type = iteType;
        o.x = x;
        o.z = z;
        o.ix = static_cast<int>(x);
        o.iz = static_cast<int>(z);
        world.obj.push_back(&o);
        return o;
    }
    Obj& building(int iteType, double x, double z, int team, int durability) {
        Game::ObjI& b = world.NewObjI("building", nullptr, "com", team);
        b.type = Data::Spt::ITEM;
        b.ite_type = iteType;
        b.dura0 = durability;
        b.x = x;
        b.z = z;
        b.ix = static_cast<int>(x);
        b.iz = static_cast<int>(z);
        world.obj.push_back(&b);
        return b;
    }

  private:
    void place(ObjH& h, double x, double z) {
        h.x = x;
        h.z = z;
        h.ix = static_cast<int>(x);
        h.iz = static_cast<int>(z);
        h.type = Data::Spt::HUMAN;
        h.hp = 100;
        h.SetA(C::_nor, C::_basic, C::_stand);
        world.obj.push_back(&h);
    }

    std::vector<std::unique_ptr<Probe>> probes_;
    std::vector<double> savedTable_;
    int savedRp_ = 0;
};

}  // namespace battle_objects
