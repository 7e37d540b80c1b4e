// Frame geometry: joints relative to the root, resolved points and boxes, default body and the
// bounding box.
#include "SpriteDataFixture.h"

namespace sprite_data {
namespace {

class Geometry : public SpriteDataTest {
  protected:
    // A frame off the ground whose limb 0 has its joint 0 at the given limb-pose position.
    static std::shared_ptr<Frame> frameWithJoint(double x, double y) {
        auto f = std::make_shared<Frame>(4);
        f->onGround = false;
        f->limbPose[0]->j = {{x, y}};
        return f;
    }
    static std::shared_ptr<Body> editBody(int x1, int y1, int w, int h, int t) {
        auto b = std::make_shared<Body>();
        b->l = 0;
        b->j = 0;
        b->x1 = x1;
        b->y1 = y1;
        b->x2 = w;
        b->y2 = h;
        b->z1 = t;
        return b;
    }
    Spt spt;
};

TEST_F(Geometry, EditBodiesResolveAroundTheirJoint) {
    struct Case {
        int w, h, t, fSpec, y1;
        std::array<int, 6> extent;  // x1, x2, y1, y2, z1, z2
    };
    const Case cases[] = {
        {110, 240, 60, 0, 0, {-55, 55, -120, 120, -30, 30}},
        {61, 240, 61, 0, 0, {-30, 31, -120, 120, -30, 30}},      // odd sizes truncate toward zero
        {110, 240, 40, 60, 100, {-55, 55, -120, 120, 80, 120}},  // castle depth: y1 is a depth position
    };
    for (const Case& c : cases) {
        auto f = frameWithJoint(500, 400);
        f->fSpec = c.fSpec;
        f->UseDefBody = false;
        f->editBody.push_back(editBody(0, c.y1, c.w, c.h, c.t));
        f->ResetBoxes(spt);
        ASSERT_EQ(f->body.size(), 1u);
        const Body& b = *f->body[0];
        EXPECT_EQ((std::array<int, 6>{b.x1, b.x2, b.y1, b.y2, b.z1, b.z2}), c.extent)
            << c.w << " " << c.fSpec;
        EXPECT_EQ(std::make_tuple(b.w, b.h, b.t), std::make_tuple(c.w, c.h, c.t));
    }
    auto f = frameWithJoint(500, 400);
    f->editBody.push_back(editBody(0, 0, 110, 240, 60));
    f->UseDefBody = false;
    f->ResetBoxes(spt);
    EXPECT_EQ(std::make_tuple(f->body[0]->cx, f->body[0]->cy), std::make_tuple(0, 0));
}

TEST_F(Geometry, GroundAndMissingJoints) {
    auto f = frameWithJoint(520, 300);
    f->onGround = true;
    f->footY = 20;
    f->GetLimbJointCoordinates(0, 0);
    EXPECT_EQ(std::make_tuple(Global::gL, Global::gJ, Global::gX, Global::gY),
              std::make_tuple(0, 0, 20, -120));
    // A joint that does not exist is the root point, recorded as limb and joint -1.
    for (auto [l, j] : {std::pair{0, 1}, std::pair{9, 0}, std::pair{-1, 0}}) {
        f->GetLimbJointCoordinates(l, j);
        EXPECT_EQ(std::make_tuple(Global::gL, Global::gJ, Global::gX, Global::gY),
                  std::make_tuple(-1, -1, 0, -20));
    }
    auto box = std::make_shared<Body>();
    box->l = 7;
    f->editBody.push_back(box);
    f->ResetBoxes(spt);
    EXPECT_EQ(std::make_tuple(box->l, box->j), std::make_tuple(-1, -1));
}

TEST_F(Geometry, HalvesReusedFromAnotherFrameMoveAsAWhole) {
    auto other = frameWithJoint(600, 400);  // upper limb 0 at (100, 0) from the root
    auto f = std::make_shared<Frame>(2);
    f->onGround = false;
    f->ref = other.get();
    f->limbPose[1]->rotation = 90;
    f->limbPose[1]->dpx = 5;
    f->GetLimbJointCoordinates(0, 0);
    EXPECT_EQ(std::make_tuple(Global::gX, Global::gY), std::make_tuple(5, 100));  // turned a quarter, moved
    auto few = std::make_shared<Frame>(1);  // too few own poses: no whole-half transform
    few->onGround = false;
    few->ref = other.get();
    few->GetLimbJointCoordinates(0, 0);
    EXPECT_EQ(std::make_tuple(Global::gX, Global::gY), std::make_tuple(100, 0));
}

TEST_F(Geometry, DefaultBodyAndBoundingBox) {
    auto f = frameWithJoint(500, 400);
    f->onGround = true;
    f->footY = 20;
    f->ResetBoxes(spt);
    ASSERT_EQ(f->body.size(), 1u);
    EXPECT_EQ(std::make_tuple(f->body[0]->y1, f->body[0]->y2, f->body[0]->cy),
              std::make_tuple(-140, 100, -20));
    EXPECT_EQ(std::make_tuple(f->bx1, f->bx2, f->by1, f->by2, f->bz1, f->bz2),
              std::make_tuple(-55, 55, -140, 100, -30, 30));

    Spt horse;
    horse.type = Spt::HORSE;
    horse.defBodyH = 200;
    f->ResetBoxes(horse);
    EXPECT_EQ(std::make_tuple(f->body[0]->y1, f->body[0]->y2), std::make_tuple(-190, 10));
    EXPECT_EQ(std::make_tuple(f->by1, f->by2), std::make_tuple(-200, 10));
}

TEST_F(Geometry, AttackBoxesFindTheirAttacksByName) {
    addGlobalAttack("jab");
    auto f = frameWithJoint(500, 400);
    f->index = 12;
    f->UseDefBody = false;
    for (const char* name : {"jab", "lost"}) {
        auto box = std::make_shared<Box>();
        box->l = 0;
        box->refName = name;
        box->x1 = 400;  // far to the right: grows the bounding box
        f->editAttack.push_back(box);
    }
    rt::Log::Capture log;
    f->ResetBoxes(spt);
    ASSERT_EQ(f->attack.size(), 2u);
    EXPECT_EQ(f->attack[0]->ref, 0);
    EXPECT_EQ(f->attack[1]->ref, -1);
    EXPECT_EQ(f->editAttack[1]->ref, -1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Warning! attackHash of lost not found! (frame index = 12)"});
    EXPECT_EQ(f->attack[1]->x2, 475);
    EXPECT_EQ(f->bx2, 475);

    // The warning belongs to the game's debug log; with a field attached it shows there too.
    rt::TextField& debugLog = attachDebugLog();
    f->ResetBoxes(spt);
    EXPECT_EQ(debugLog.text(), "Warning! attackHash of lost not found! (frame index = 12)\n");
}

TEST_F(Geometry, PointsResolveAndMountsGetARidePoint) {
    auto f = frameWithJoint(510, 390);
    f->limbPose[3]->j = {{0, 0}, {0, 0}};
    f->cat = std::make_shared<Pt>();
    f->cat->l = 0;
    f->cat->sx = 3;
    f->cat->sy = 4;
    f->cre.emplace();
    f->cre->push_back(nullptr);
    f->cre->push_back(std::make_shared<Pt>());
    f->cre->back()->l = -1;  // not anchored yet: limb 8, joint 1
    Spt horse;
    horse.type = Spt::HORSE;
    f->ResetPoints(&horse);
    EXPECT_EQ(std::make_tuple(f->cat->x, f->cat->y), std::make_tuple(13, -6));
    ASSERT_TRUE(f->rid);
    auto rid = f->rid;
    f->ResetPoints(&horse);
    EXPECT_EQ(f->rid, rid);  // a second pass keeps the ride point it made
    // Limb 8 does not exist in this frame: the creation point falls back to the root.
    EXPECT_EQ(std::make_tuple(f->cre->at(1)->l, f->cre->at(1)->x), std::make_tuple(-1, 0));

    auto plain = frameWithJoint(500, 400);
    plain->ResetPoints(&spt);
    plain->ResetPoints(nullptr);
    EXPECT_FALSE(plain->rid);
}

}  // namespace
}  // namespace sprite_data
