// Stacks of objects standing on others: carried with the bottom carrier, kept back to front, drawn
// right after their carrier; a stack that loops on itself is walked once.
#include <memory>
#include <string>
#include <vector>

#include "battle_objects/BattleFixture.h"

namespace army {
namespace {

using namespace Game;

std::vector<std::string> drawn;

struct Piece : Obj {
    explicit Piece(std::string name, int depth = 0) : Obj(std::move(name), nullptr) { iz = depth; }
    void DrawCombinedOnStage() override { drawn.push_back(id); }
    void Draw(rt::BitmapData& /*canvas*/) override { drawn.push_back(id); }
    void DrawH(rt::BitmapData& /*canvas*/) override { drawn.push_back(id); }
};

void stand(Obj& top, Obj& under) {
    under.standedBy.push_back(&top);
    top.standOn = &under;
}

class Standing : public battle_objects::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        drawn.clear();
        carrier.ax = 3;
        carrier.az = -2;
    }
    Piece carrier{"carrier"}, a{"a", 30}, b{"b", 10}, c{"c", 20}, d{"d"};
};

TEST_F(Standing, TheStackMovesWithTheBottomCarrierExceptRidersAndHeldItems) {
    stand(a, carrier);
    stand(b, a);
    stand(c, a);
    stand(d, c);
    Piece mount{"mount"};
    c.rid = &mount;  // c rides: it follows its mount, yet d on c moves with the carrier
    for (Piece* p : {&a, &b, &c, &d}) p->x = p->z = 100;

    world.StandedAxy(carrier, carrier.standedBy);

    for (Piece* p : {&a, &b, &d}) {
        EXPECT_EQ(p->x, 103) << p->id;
        EXPECT_EQ(p->z, 98) << p->id;
    }
    EXPECT_EQ(c.x, 100);
    EXPECT_EQ(c.z, 100);
}

TEST_F(Standing, SortingIsBackToFrontAtEveryLevel) {
    stand(a, carrier);  // a single element is not sorted, but its own list is
    stand(b, a);
    stand(c, a);
    stand(d, a);  // depth 0
    world.SortStandedBy(carrier.standedBy);
    EXPECT_EQ(a.standedBy, (std::vector<Obj*>{&d, &b, &c}));

    world.DrawCombinedOnStageStandedBy(carrier.standedBy);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "d", "b", "c"})) << "each followed by its stack";
}

TEST_F(Standing, ACycleIsWalkedOnceAndEndsEveryService) {
    stand(a, carrier);
    stand(b, a);
    stand(a, b);        // a on b on a
    stand(carrier, b);  // and back to the carrier
    for (Piece* p : {&a, &b}) p->x = 0;
    carrier.x = 0;

    world.StandedAxy(carrier, carrier.standedBy);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(carrier.x, 0) << "the carrier is not carried by its own stack";

    world.SortStandedBy(carrier.standedBy);
    world.DrawCombinedOnStageStandedBy(carrier.standedBy);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "carrier"}));
}

TEST_F(Standing, EmptyListsDoNothing) {
    std::vector<Obj*> none;
    world.StandedAxy(carrier, none);
    world.SortStandedBy(none);
    world.DrawCombinedOnStageStandedBy(none);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
}  // namespace army
