// HP bars and labels of characters on the stage: the layers by HP, healing and MP colours, the
// side label's kinds, pinning and pulse, the command label and the count label.
#include <cmath>

#include "Data/Bt_troop.h"
#include "Storys/StoryObj.h"
#include "char_draw/DrawFixture.h"
#include "support/Golden.h"

namespace char_draw {
namespace {

class HpBarTest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        makePool();
        makeMarkers();
        stand = frameOf(*hero, "STAND");
    }
    // The index in table of every placed pool bitmap showing a picture of it, in placing order.
    static std::vector<int> placed(const G::BitmapList& table) {
        std::vector<int> out;
        for (int i = 0; i < G::bm_i; ++i)
            for (std::size_t k = 0; k < table.size(); ++k)
                if (G::bm[static_cast<std::size_t>(i)]->bitmapData() == table[k])
                    out.push_back(static_cast<int>(k));
        return out;
    }
    ObjH& drawn(ObjH& h) {
        G::bm_i = 0;
        h.wScale = world.scale;
        ObjH::drawX = static_cast<int>(h.x - world.sclX);
        ObjH::drawZ = static_cast<int>(h.z - world.sclY);
        ObjH::skipDrawF = false;
        h.DrawHpBar();
        return h;
    }
    int stand = 0;
};

TEST_F(HpBarTest, HpLayersByAmountAndHealing) {
    struct Case {
        double hp;
        int hp_add, drawdig4;
        std::vector<int> frames;  // after the background 9
    } cases[] = {{0, 0, 1, {9}},         {50, 0, 1, {9, 0}},     {100, 0, 1, {9, 0}},
                 {200, 0, 1, {9, 0, 5}}, {250, 0, 1, {9, 5, 6}}, {450, 0, 1, {9, 7, 8}},
                 {50, 3, 1, {9, 3}},     {50, 3, 0, {9, 0}},     {150, 3, 2, {9, 0, 3}}};
    for (const Case& c : cases) {
        ObjH& h = character(200, 250, stand);
        h.LabelBig = -1;
        h.hp = c.hp;
        h.mp = h.st = 0;
        h.hp_add = c.hp_add;
        World::drawdig4 = c.drawdig4;
        drawn(h);
        EXPECT_EQ(placed(*G::hp_bars_bmps), c.frames) << c.hp << " " << c.hp_add << " " << c.drawdig4;
    }
}

TEST_F(HpBarTest, MpAndStaminaStrips) {
    ObjH& h = character(200, 250, stand);
    h.LabelBig = -1;
    h.hp = 0;
    h.mp = 50;
    h.mMp = 100;
    h.st = 20;
    h.mSt = 100;
    World::drawdig4 = 1;
    drawn(h);
    EXPECT_EQ(placed(*G::hp_bars_bmps), (std::vector<int>{9, 1, 2}));
    h.mpu = 1;
    drawn(h);
    EXPECT_EQ(placed(*G::hp_bars_bmps), (std::vector<int>{9, 4, 2}));
    // A damaged maximum leaves the strip out instead of an endless one.
    h.mMp = 0;
    drawn(h);
    EXPECT_EQ(placed(*G::hp_bars_bmps), (std::vector<int>{9, 2}));
}

// Count labels: lives, or a hero troop's reserves; out of the table's range, none.
TEST_F(HpBarTest, CountLabelsWithinTheirTable) {
    Data::Bt_troop troop;
    troop.troop_type = C::_troopType_hero;
    struct Case {
        int horseLife, reserved;
        bool soldier;
        std::vector<int> labels;
    } cases[] = {{3, 0, false, {2}}, {1, 2, false, {2}}, {1, 0, false, {}}, {30, 0, false, {29}},
                 {31, 0, false, {}}, {1, 30, false, {}}, {5, 0, true, {4}}, {40, 0, true, {}}};
    for (const Case& c : cases) {
        ObjH& h = character(200, 250, stand);
        h.LabelBig = -1;
        h.horseLife = c.horseLife;
        troop.reserved = c.reserved;
        h.bt_troop = &troop;
        h.isSoldier = c.soldier;
        drawn(h);
        EXPECT_EQ(placed(*G::x_num_bmps), c.labels) << c.horseLife << " " << c.reserved << " " << c.soldier;
    }
}

// Side-label kinds by match and side.
TEST_F(HpBarTest, SideLabelKinds) {
    Storys::StoryObj boss;
    boss.grp = 1;
    world.grpForBoss = {false, true};
    struct Case {
        bool battle;
        int team, btTeam, con, ai;
        bool isBoss;
        int kind;
    } cases[] = {{true, 1, 2, -1, 0, false, 5},   {true, 0, 2, -1, 0, false, 7},
                 {true, 0, 0, 0, 0, false, 0},    {false, 0, -1, -1, C::_kneel, false, 3},
                 {false, 0, -1, -1, 0, false, 1}, {false, 1, -1, -1, 0, true, 2},
                 {false, 1, -1, -1, 0, false, 4}};
    for (const Case& c : cases) {
        Global::battleMode = c.battle;
        ObjH& h = character(200, 250, stand, 0, c.con);
        h.team = c.team;
        h.bt_team = c.btTeam;
        h.ai = c.ai;
        h.ati = C::_basic;
        h.storyO = c.isBoss ? &boss : nullptr;
        h.LabelBig = 0;
        drawn(h);
        EXPECT_EQ(placed(*G::player_label_bmps), std::vector<int>{c.kind}) << c.kind;
        EXPECT_EQ(World::playerLabel != nullptr, c.con >= 0);
        World::playerLabel = nullptr;
    }
    Global::battleMode = false;
}

// A player's character off the left edge: label pinned, then the arrow variant; bar pinned.
TEST_F(HpBarTest, PinnedLabelsAndBars) {
    const double plw = G::player_label_w;
    ObjH& near = character(-plw * 0.5, 250, stand, 0, 0);
    near.LabelBig = 0;
    drawn(near);
    EXPECT_EQ(placed(*G::player_label_bmps), std::vector<int>{0});
    EXPECT_EQ(ObjH::bmX, static_cast<int>(std::trunc(0.05 * G::hp_bars_w)));
    ObjH& far = character(-2000, 250, stand, 0, 0);
    far.LabelBig = 0;
    drawn(far);
    EXPECT_EQ(placed(*G::player_label_bmps), std::vector<int>{8});
    EXPECT_FALSE(placed(*G::hp_bars_bmps).empty());
    // A computer enemy more than a stage height off has no bar.
    ObjH& enemy = character(-2000, 250, stand);
    enemy.team = 1;
    enemy.LabelBig = -1;
    drawn(enemy);
    EXPECT_TRUE(placed(*G::hp_bars_bmps).empty());
}

// The pulse, and the story-mode fade of a team-0 soldier's label.
TEST_F(HpBarTest, LabelPulseAndFade) {
    Global::storyMode = true;
    Global::playing_act = 1;
    ObjH& h = character(200, 250, stand);
    h.isSoldier = true;
    h.team = 0;
    h.LabelBig = 5;
    int steps = 0;
    while (h.LabelBig >= 0 && steps < 10) {
        drawn(h);
        ++steps;
    }
    EXPECT_EQ(h.LabelBig, -1);
    EXPECT_EQ(steps, 5);
    // Hidden from then on.
    drawn(h);
    EXPECT_TRUE(placed(*G::player_label_bmps).empty());
    Global::storyMode = false;
}

// The HP-bar markers of a few characters composed, with labels and commands.
TEST_F(HpBarTest, MarkersPicture) {
    std::vector<ObjH*> cs = {&character(60, 250, stand, 0, 0), &character(150, 250, stand),
                             &character(240, 250, stand), &character(330, 250, stand)};
    cs[0]->hp = 250;
    cs[0]->mp = 60;
    cs[0]->mMp = 100;
    cs[0]->horseLife = 3;
    cs[1]->team = 1;
    cs[1]->hp = 40;
    cs[2]->commanding = 2;
    cs[2]->commandcounter = 30;
    cs[3]->LabelBig = 12;
    for (ObjH* c : cs) c->mp = c->st = 0;
    cs[0]->mp = 60;
    G::bm_i = 0;
    for (ObjH* c : cs) {
        c->wScale = 1;
        ObjH::drawX = static_cast<int>(c->x);
        ObjH::drawZ = static_cast<int>(c->z);
        c->DrawHpBar();
    }
    EXPECT_TRUE(golden::matches(*composePool(400, 320), "char_draw", "markers"));
}

TEST_F(HpBarTest, MountsAndVersusSoldiersHaveNone) {
    ObjH& h = character(200, 250, stand);
    h.type = Spt::HORSE;
    drawn(h);
    EXPECT_EQ(G::bm_i, 0);
    h.type = Spt::HUMAN;
    h.isSoldier = true;
    Global::vsMode = true;
    drawn(h);
    EXPECT_EQ(G::bm_i, 0);
    Global::vsMode = false;
}

}  // namespace
}  // namespace char_draw
