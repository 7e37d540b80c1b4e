// Limb poses: placement of pictures along the skeleton, foot height, snapshots, draw lists and the
// authoring operations on the drawing order.
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace render_test;

namespace {

// Checks how CalculatePoses turns a frame's joint data and rotation into matrices, joint
// positions, a foot height and draw lists, and how three authoring calls rewrite the drawing
// order. Tests build a small sprite in memory, adjust a frame, call the sprite and read the
// results back from that same frame. The frame holds input as well as output, so a second
// CalculatePoses call works on whatever the first left there. Shared render state is reset around
// each test.
class PoseTest : public ::testing::Test {
  protected:
    void SetUp() override { resetRenderState(); }
    void TearDown() override { resetRenderState(); }
};

TEST_F(PoseTest, PlacesAnchorJointOnRootAndRotatesAboutIt) {
    auto pic = picture("p.png", solid(40, 20, 0xFFFF0000), {{10, 5}, {40, 15}});
    auto spt = oneSlotSprite(pic);
    spt->CalculatePoses(0, 500, 400);
    Frame& f = *spt->frame[0];
    // ASSERT stops the test here, because the next line dereferences the matrix.
    ASSERT_TRUE(f.lmat && (*f.lmat)[0]);
    const rt::Point tl = (*f.lmat)[0]->transformPoint({0, 0});
    EXPECT_DOUBLE_EQ(tl.x, 490);
    EXPECT_DOUBLE_EQ(tl.y, 395);
    ASSERT_EQ(f.limbPose[0]->j.size(), 2u);
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[0].x, 500);
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[1].x, 530);
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[1].y, 410);
    EXPECT_EQ(f.footY, 10);  // lowest joint 410 below the root joint at 400
    ASSERT_TRUE(f.uz);
    ASSERT_EQ(f.uz->size(), 1u);
    EXPECT_FALSE(f.lz);
    ASSERT_TRUE(f.lp1);

    // A quarter turn swings joint 1 about the anchor; a picture with r = 2 shows at half size.
    f.limbPose[0]->rotation = 90;
    // With r = 2, pixel (20, 0) counts as joint-space (10, 0). That is (0, -5) from the anchor,
    // which the quarter turn makes (5, 0), giving (505, 400). Joint 1's offset (30, 10) likewise
    // turns into (-10, 30), giving (490, 430).
    pic->r = 2;
    const auto lp1Before = f.lp1;
    spt->CalculatePoses(0, 500, 400);
    EXPECT_NEAR(f.limbPose[0]->j[1].x, 490, 1e-9);
    EXPECT_NEAR(f.limbPose[0]->j[1].y, 430, 1e-9);
    const rt::Point px = (*f.lmat)[0]->transformPoint({20, 0});  // 10 joint units right of the anchor column
    EXPECT_NEAR(px.x, 500 - (-5), 1e-9);
    EXPECT_NEAR(px.y, 400 + 0, 1e-9);
    EXPECT_EQ(f.lp1, lp1Before);  // the snapshot object is kept and follows the pose
    EXPECT_EQ(f.lp1->rotation, 90);
}

// The crop corner is subtracted before scaling: (490 - 300) * 0.5 = 95 and (395 - 200) * 0.5 =
// 97.5.
TEST_F(PoseTest, MeasuredBoxCropsAndScalesTheMatricesOnly) {
    auto spt = oneSlotSprite(picture("p.png", solid(40, 20, 0xFFFF0000), {{10, 5}}));
    Frame& f = *spt->frame[0];
    f.cx1 = 300;
    f.cy1 = 200;
    f.r = 0.5;
    spt->CalculatePoses(0, 500, 400);
    const rt::Point tl = (*f.lmat)[0]->transformPoint({0, 0});
    EXPECT_DOUBLE_EQ(tl.x, (490 - 300) * 0.5);
    EXPECT_DOUBLE_EQ(tl.y, (395 - 200) * 0.5);
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[0].x, 500);  // joints stay in the uncropped space
}

TEST_F(PoseTest, FootHeightFromAllJointsTruncatesTowardZero) {
    // Joint 1 lies 110.7 below the root. Less the footDy of 10 that leaves 100.7, stored as 100,
    // where rounding would give 101.
    auto spt = oneSlotSprite(picture("p.png", solid(4, 4, 0xFFFFFFFF), {{0, 0}, {0, 110.7}}));
    Frame& f = *spt->frame[0];
    f.footA = true;
    f.footDy = 10;
    spt->CalculatePoses(0, 500, 20);
    EXPECT_EQ(f.footY, 100);
}

TEST_F(PoseTest, PoseWithoutPictureGetsNoMatrixAndNoDrawEntry) {
    auto spt = oneSlotSprite(picture("p.png", solid(4, 4, 0xFFFFFFFF), {{0, 0}}));
    // An index of -1 selects no picture. The slot stays in lmat as a null entry, so matrix indexes
    // still match slot numbers, while the draw list exists but is empty.
    spt->frame[0]->limbPose[0]->limbPicIndex = -1;
    spt->CalculatePoses(0, 500, 400);
    EXPECT_FALSE((*spt->frame[0]->lmat)[0]);
    EXPECT_TRUE(spt->frame[0]->uz->empty());
    EXPECT_TRUE(spt->frame[0]->limbPose[0]->j.empty());
}

TEST_F(PoseTest, NewHumanFrameGetsDefaultPosesAndOrder) {
    auto spt = smallHuman();
    // With no frames left, CalculatePoses has to create frame 0 itself before it can pose it.
    spt->frame.clear();
    spt->CalculatePoses(0, 500, 400);
    ASSERT_EQ(spt->frame.size(), 1u);
    const Frame& f = *spt->frame[0];
    EXPECT_EQ(f.limbPose.size(), 45u);
    for (int s : {20, 24, 41, 42}) EXPECT_EQ(f.limbPose[static_cast<std::size_t>(s)]->rotation, 75);
    EXPECT_EQ(f.limbPose[0]->rotation, 0);
    EXPECT_EQ(f.upLimbs, Spt::defaultLimbOrder[Spt::HUMAN]);
    EXPECT_TRUE(f.last);
}

TEST_F(PoseTest, ShortFrameGainsTheNewSlots) {
    auto spt = smallHuman();
    for (int fi : {0, 1}) {
        Frame& f = *spt->frame[static_cast<std::size_t>(fi)];
        f.limbPose.resize(29);
        // The same short order ends differently in each frame: frame 0 takes the whole default
        // order, while frame 1 keeps 1, 0 and gains slots 29 to 44 behind them.
        f.upLimbs = {1, 0};
    }
    spt->CalculatePoses(0, 500, 400);
    spt->CalculatePoses(1, 500, 400);
    EXPECT_EQ(spt->frame[0]->limbPose.size(), 45u);
    EXPECT_EQ(spt->frame[0]->upLimbs, Spt::defaultLimbOrder[Spt::HUMAN]);
    std::vector<std::int32_t> expected{1, 0};
    for (int s = 29; s < 45; ++s) expected.push_back(s);
    EXPECT_EQ(spt->frame[1]->upLimbs, expected);
}

TEST_F(PoseTest, HumanChainAndSplitDrawLists) {
    auto spt = smallHuman();
    spt->CalculatePoses(1, 500, 400);
    const Frame& f = *spt->frame[1];
    // Head hangs on the neck, hips on the root joint.
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[0].x, 500);
    EXPECT_DOUBLE_EQ(f.limbPose[0]->j[0].y, 341);
    EXPECT_DOUBLE_EQ(f.limbPose[3]->j[0].y, 400);
    ASSERT_TRUE(f.uz && f.lz);
    ASSERT_EQ(f.uz->size(), 2u);
    EXPECT_EQ((*f.uz)[0]->i, 1);
    EXPECT_EQ((*f.uz)[1]->i, 0);
    ASSERT_EQ(f.lz->size(), 1u);
    EXPECT_EQ((*f.lz)[0]->i, 3);
    // A frame borrowing its upper drawing keeps no upper draw list.
    spt->frame[1]->ref = spt->frame[0].get();
    spt->CalculatePoses(1, 500, 400);
    // The borrowed half's list is null, not merely empty, so code reading uz must test the pointer
    // first. The lower list is still built.
    EXPECT_FALSE(spt->frame[1]->uz);
    EXPECT_TRUE(spt->frame[1]->lz);
}

TEST_F(PoseTest, MoveOneOverAnother) {
    struct Case {
        std::int32_t a, b;
        std::vector<std::int32_t> expected;
    };
    // The first slot lands directly after the second in the list, wherever it started. Moving 3
    // over 9 in {3, 5, 9, 1} gives {5, 9, 3, 1}; 5 already follows 3, so that order is unchanged.
    for (const Case& c : {Case{9, 3, {3, 9, 5, 1}}, Case{3, 9, {5, 9, 3, 1}}, Case{5, 3, {3, 5, 9, 1}}}) {
        auto spt = smallHuman();
        spt->frame[0]->upLimbs = {3, 5, 9, 1};
        for (int s : {1, 3, 5, 9}) spt->frame[0]->limbPose[static_cast<std::size_t>(s)]->limbPicIndex = 0;
        spt->SetLimbPosesOrderOneOver(0, c.a, c.b);
        EXPECT_EQ(spt->frame[0]->upLimbs, c.expected) << c.a << " over " << c.b;
    }
}

TEST_F(PoseTest, SplitRedistribution) {
    auto spt = smallHuman();
    Frame& f = *spt->frame[0];
    f.ULseparate = true;
    f.lowAtBottom = true;
    f.upLimbs = {1, 14, 0, 15};
    f.lowLimbs.clear();
    spt->OnChangeUIseparate(0);
    EXPECT_EQ(f.upLimbs, (std::vector<std::int32_t>{1, 0}));
    // Slots 14 and 15 come out reversed, as if each were put at the front of the lower list in
    // turn.
    EXPECT_EQ(f.lowLimbs, (std::vector<std::int32_t>{15, 14}));
    f.ULseparate = false;
    spt->OnChangeUIseparate(0);
    // Merging reverses them again and puts them ahead of the upper slots, so a split followed by a
    // merge doesn't restore the starting order {1, 14, 0, 15}.
    EXPECT_EQ(f.upLimbs, (std::vector<std::int32_t>{14, 15, 1, 0}));
    EXPECT_TRUE(f.lowLimbs.empty());
}

TEST_F(PoseTest, CollarTakesChestPoseWithoutOffsets) {
    auto spt = smallHuman();
    spt->spriteLimb[23] = slotOf(limbOf({picture("collar.png", solid(4, 4, 0xFFFFFFFF), {{0, 0}})}));
    Frame& f = *spt->frame[0];
    // Nonzero offsets on slot 1 make the check meaningful: slot 23 must copy the rotation of 12
    // yet keep dpx and dpy at 0.
    f.limbPose[1]->dpx = 7;
    f.limbPose[1]->dpy = -3;
    f.limbPose[1]->rotation = 12;
    spt->SetRelatedLimbPosesToTheSameScale_Rotation_And_LimbPicIndex_And_Order(0);
    EXPECT_EQ(f.limbPose[23]->rotation, 12);
    EXPECT_EQ(f.limbPose[23]->limbPicIndex, 0);
    EXPECT_EQ(f.limbPose[23]->dpx, 0);
    EXPECT_EQ(f.limbPose[23]->dpy, 0);
}

}  // namespace
