// Characters drawn into scene bitmaps and on the stage, on the content pack's hero: placement,
// mirroring, split and borrowed frames, half size, culling, shadow and blinking rules.
#include <memory>

#include "Data/LP.h"
#include "Data/Limb.h"
#include "Data/RenderedPic.h"
#include "char_draw/DrawFixture.h"
#include "support/Golden.h"

namespace char_draw {
namespace {

class CharDrawTest : public DrawTest {};

// A few characters: standing, mirrored, turned, running (split), lifted, at full and half size.
TEST_F(CharDrawTest, CharactersDrawnIntoFullAndHalfSizeScenes) {
    const int stand = frameOf(*hero, "STAND"), run = frameOf(*hero, "RUN");
    view(0.4, 480, 240);
    auto full = canvas(480, 240);
    auto half = canvas(240, 120);
    std::vector<ObjH*> cs = {&character(150, 500, stand), &character(375, 500, stand, 1),
                             &character(600, 500, run), &character(825, 500, run, 1),
                             &character(1050, 500, stand)};
    cs[4]->o = 30;
    cs[2]->y = -30;
    for (ObjH* c : cs) {
        c->Draw(*full);
        EXPECT_NE(c->rp, nullptr);
    }
    for (ObjH* c : cs) c->DrawH(*half);
    EXPECT_TRUE(golden::matches(*full, "char_draw", "characters"));
    EXPECT_TRUE(golden::matches(*half, "char_draw", "characters_half"));
    // Each size holds its pixels alone: the half-size draws dropped the full-size pixels.
    const auto& whole = hero->renderedPic["0"][static_cast<std::size_t>(stand)];
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bitmap, nullptr);
    EXPECT_TRUE(hero->renderedPicH["0"][static_cast<std::size_t>(stand)]->bitmap);
}

// A mirrored character is the unmirrored one flipped about its root.
TEST_F(CharDrawTest, FacingLeftMirrorsAboutTheGroundPoint) {
    const int stand = frameOf(*hero, "STAND");
    auto right = canvas(200, 300), left = canvas(200, 300);
    character(100, 250, stand, 0).Draw(*right);
    character(100, 250, stand, 1).Draw(*left);
    auto flipped = canvas(200, 300);
    rt::Matrix m(-1, 0, 0, 1, 200, 0);
    flipped->draw(*left, &m);
    // The mirror axis is the pixel column of x = 100; allow the one-column seam.
    EXPECT_LT(golden::differentPixels(*right, *flipped), golden::inkPixels(*right) / 10 + 60);
    EXPECT_GT(golden::differentPixels(*right, *left), 50);
}

// At unit scale facing right the picture is copied, elsewhere drawn through the matrix; both land
// alike.
TEST_F(CharDrawTest, CopyAndMatrixPathsPlaceThePictureAlike) {
    const int stand = frameOf(*hero, "STAND");
    world.scale = 0.5;  // r1 2 x scale 0.5: copied
    auto copied = canvas(240, 160), drawn = canvas(240, 160);
    ObjH& c = character(200, 250, stand);
    c.Draw(*copied);
    EXPECT_TRUE(ObjH::CB);
    c.o = 360;  // a whole turn: the same picture, but through the matrix
    c.Draw(*drawn);
    EXPECT_FALSE(ObjH::CB);
    EXPECT_LT(golden::differentPixels(*copied, *drawn), golden::inkPixels(*copied) / 20 + 10);
}

// Borrowed pictures: a frame showing another frame's upper (whole) and lower pictures, with a
// limb-pose adjustment moving the borrowed picture.
TEST_F(CharDrawTest, BorrowedFramesShowTheLendersPictures) {
    const int stand = frameOf(*hero, "STAND"), run = frameOf(*hero, "RUN"), walk = frameOf(*hero, "WALK");
    Frame& lender = *hero->frame[static_cast<std::size_t>(run)];
    Frame& borrower = *hero->frame[static_cast<std::size_t>(walk)];
    borrower.ref = &lender;
    borrower.ULseparate = true;
    borrower.ref_2 = &lender;
    borrower.lp1 = std::make_shared<Data::LP>();
    borrower.lp1->dpx = 40;
    borrower.lp1->rotation = 20;
    view(0.4, 360, 240);
    auto scene = canvas(360, 240);
    character(200, 500, run).Draw(*scene);
    character(450, 500, walk).Draw(*scene);
    character(700, 500, walk, 1).Draw(*scene);
    EXPECT_TRUE(golden::matches(*scene, "char_draw", "borrowed"));
    (void)stand;
}

// A borrowed picture is drawn at the size it was rendered at, whatever the borrower's resolution.
TEST_F(CharDrawTest, BorrowedPictureKeepsItsSizeAtAnotherResolution) {
    const int stand = frameOf(*hero, "STAND"), walk = frameOf(*hero, "WALK");
    Frame& lender = *hero->frame[static_cast<std::size_t>(stand)];
    Frame& borrower = *hero->frame[static_cast<std::size_t>(walk)];
    borrower.ref = &lender;
    borrower.ULseparate = false;
    borrower.r = 0.25;
    borrower.lp1 = nullptr;
    borrower.footY = lender.footY;
    borrower.onGround = lender.onGround;
    for (bool halfSize : {false, true}) {
        hero->renderedPic["0"].clear();
        hero->renderedPicH["0"].clear();
        auto own = canvas(200, 300), lent = canvas(200, 300);
        ObjH& a = character(100, 250, stand);
        ObjH& b = character(100, 250, walk);
        // The borrower asks first, so the picture is rendered for it.
        halfSize ? b.DrawH(*lent) : b.Draw(*lent);
        halfSize ? a.DrawH(*own) : a.Draw(*own);
        EXPECT_LT(golden::differentPixels(*own, *lent), 40) << halfSize;
        EXPECT_GT(golden::inkPixels(*lent), 200);
    }
}

// The limb-pose adjustment belongs to one draw: a borrower without one is not moved by the
// adjustment of the character drawn before it.
TEST_F(CharDrawTest, AdjustmentDoesNotCarryToTheNextCharacter) {
    const int stand = frameOf(*hero, "STAND"), walk = frameOf(*hero, "WALK"), run = frameOf(*hero, "RUN");
    Frame& lender = *hero->frame[static_cast<std::size_t>(stand)];
    Frame& adjusted = *hero->frame[static_cast<std::size_t>(walk)];
    Frame& plain = *hero->frame[static_cast<std::size_t>(run)];
    for (Frame* fr : {&adjusted, &plain}) {
        fr->ref = &lender;
        fr->ULseparate = false;
        fr->r = lender.r;
    }
    adjusted.lp1 = std::make_shared<Data::LP>();
    adjusted.lp1->dpx = 60;
    plain.lp1 = nullptr;
    auto alone = canvas(200, 300), after = canvas(200, 300), other = canvas(200, 300);
    character(100, 250, run).Draw(*alone);
    character(100, 250, walk).Draw(*other);
    EXPECT_NE(ObjH::lp, nullptr);
    character(100, 250, run).Draw(*after);
    EXPECT_EQ(ObjH::lp, nullptr);
    EXPECT_EQ(golden::differentPixels(*alone, *after), 0);
    // The same on the stage.
    makePool();
    character(100, 250, walk).DrawCombinedOnStage();
    const int first = G::bm_i;
    character(100, 250, run).DrawCombinedOnStage();
    EXPECT_EQ(ObjH::lp, nullptr);
    EXPECT_GT(G::bm_i, first);
}

// The clean-up of a split frame's upper limbs happens when the sprite is read, and drawing leaves
// the frame records alone.
TEST_F(CharDrawTest, UpperLimbCleanUpHappensOnLoadNotOnDraw) {
    const int run = frameOf(*hero, "RUN"), walk = frameOf(*hero, "WALK");
    Frame& fr = *hero->frame[static_cast<std::size_t>(walk)];
    fr.ULseparate = true;
    fr.refIndex_2 = run;
    fr.ref_2 = hero->frame[static_cast<std::size_t>(run)].get();
    std::vector<std::int32_t> mixed;
    for (std::int32_t t = 0; t < 45; ++t) mixed.push_back(t);
    fr.upLimbs = mixed;
    // Drawing changes nothing.
    auto scene = canvas(200, 300);
    character(100, 250, walk).Draw(*scene);
    EXPECT_EQ(fr.upLimbs, mixed);
    // Read back from its file, the frame lists upper-body limbs only.
    rt::ByteArray bytes = Spt::SaveBytes(hero);
    bytes.setPosition(0);
    Global::spt.clear();
    auto again = Spt::LoadFromCompressedBytes(bytes, "again");
    ASSERT_TRUE(again);
    const Frame& back = *again->frame[static_cast<std::size_t>(walk)];
    ASSERT_FALSE(back.upLimbs.empty());
    for (std::int32_t t : back.upLimbs) EXPECT_TRUE(Data::Limb::LimbIsUpperBody(t)) << t;
    // A frame that borrows nothing keeps its list.
    const Frame& own = *again->frame[static_cast<std::size_t>(run)];
    EXPECT_EQ(own.upLimbs, hero->frame[static_cast<std::size_t>(run)]->upLimbs);
}

// Culling: a box edge on the view's edge is visible, beyond it not; the shadow is drawn anyway.
TEST_F(CharDrawTest, CulledCharactersKeepTheirShadow) {
    const int stand = frameOf(*hero, "STAND");
    Frame& f = *hero->frame[static_cast<std::size_t>(stand)];
    world.sclX = 100;
    world.sclX2 = 400;
    struct Case {
        double x;
        bool body;
    } cases[] = {{100.0 - f.dbx2, true},
                 {100.0 - f.dbx2 - 1, false},
                 {400.0 - f.dbx1, true},
                 {400.0 - f.dbx1 + 1, false}};
    for (const Case& c : cases) {
        auto scene = canvas(400, 320);
        ObjH& h = character(c.x, 250, stand);
        h.Draw(*scene);
        EXPECT_EQ(!ObjH::skipDrawF, c.body) << c.x;
        EXPECT_EQ(h.rp != nullptr, c.body) << c.x;
    }
    // Below the view: shadow, no body.
    auto scene = canvas(400, 320);
    ObjH& low = character(250, 320 - f.dby1 + 1, stand);
    low.rp = nullptr;
    low.Draw(*scene);
    EXPECT_EQ(low.rp, nullptr);
}

// Blinking, the dead, and the shadow rules with the alternate-frame option.
TEST_F(CharDrawTest, BlinkingDeathAndShadowRules) {
    const int stand = frameOf(*hero, "STAND");
    struct Case {
        int invC, dig6;
        double g0;
        int dieCounter;
        bool body;
    } cases[] = {{0, 4, 0, 0, true},   {-1, 0, 0, 0, true},   {-1, 2, 0, 0, true},  {-1, 3, 0, 0, false},
                 {-1, 5, 0, 0, false}, {-1, 1, -1, 0, false}, {0, 0, 0, 150, true}, {0, 0, 0, 151, false}};
    for (const Case& c : cases) {
        auto scene = canvas(300, 320);
        ObjH& h = character(150, 250, stand);
        h.invC = c.invC;
        h.g0 = c.g0;
        h.dieCounter = c.dieCounter;
        World::dig6 = c.dig6;
        h.Draw(*scene);
        EXPECT_EQ(h.rp != nullptr, c.body) << c.invC << " " << c.dig6 << " " << c.g0 << " " << c.dieCounter;
        if (c.dieCounter > 150) {
            EXPECT_EQ(golden::differentPixels(*scene, *canvas(300, 320)), 0);
        }
    }
    World::dig6 = 0;
    // Shadows with the option on: players always, grounded soldiers never, others every other frame.
    World::skipEff = 1;
    struct Shadow {
        int con;
        bool soldier;
        double y;
        int di;
        bool drawn;
    } shadows[] = {{0, true, 0, 1, true},     {-1, true, 0, 0, false}, {-1, true, -20, 0, true},
                   {-1, true, -20, 1, false}, {-1, false, 0, 0, true}, {-1, false, 0, 1, false}};
    for (const Shadow& s : shadows) {
        auto scene = canvas(300, 320);
        ObjH& h = character(150, 250, stand, 0, s.con);
        h.isSoldier = s.soldier;
        h.y = s.y;
        h.dieCounter = 0;
        h.invC = -1;  // hide the body so only the shadow counts
        World::dig6 = 4;
        World::di = s.di;
        h.Draw(*scene);
        EXPECT_EQ(changedPixels(*scene, *canvas(300, 320)) > 0, s.drawn)
            << s.con << " " << s.soldier << " " << s.y << " " << s.di;
    }
}

// The world's selected character gets its boxes; drawn also when the body is blinked out.
TEST_F(CharDrawTest, SelectedCharacterShowsItsBoxes) {
    const int stand = frameOf(*hero, "STAND");
    ObjH& h = character(150, 250, stand);
    h.Obj::Run();  // bounding box and integer position
    h.invC = -1;
    World::dig6 = 4;
    auto plain = canvas(300, 320), boxed = canvas(300, 320);
    h.Draw(*plain);
    world.drch = &h;
    h.Draw(*boxed);
    EXPECT_GT(golden::differentPixels(*plain, *boxed), 100);
    auto half = canvas(150, 160), halfBoxed = canvas(150, 160);
    h.DrawH(*halfBoxed);
    world.drch = nullptr;
    h.DrawH(*half);
    EXPECT_EQ(golden::differentPixels(*half, *halfBoxed), 0);
}

TEST_F(CharDrawTest, NamePictureStaysEmpty) {
    ObjH& h = character(100, 250, frameOf(*hero, "STAND"));
    for (int i = 0; i < 3; ++i) h.GenNameBitmap();
    EXPECT_EQ(h.nameBm, nullptr);
    EXPECT_EQ(h.nameBm_H, nullptr);
}

}  // namespace
}  // namespace char_draw
