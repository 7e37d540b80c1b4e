// The bookkeeping of the defeat tick: the kill count and the potions it drops, the versus potion of
// the player's side, and the shift of a mission's playable area.
#include "TickFixture.h"
#include "rt/system/Log.h"

namespace character_tick {
namespace {

// The same numbers serve as action groups in the item sprite and as values in iteHash, so a test
// can compare a dropped item's agi with them directly.
constexpr int kRed = 5, kBlue = 6;  // item groups of the potions in the shared item sprite

// The returned shared pointer keeps the sprite alive after the local builder is gone. One stand
// action is enough here, because each defeat is settled within a single tick.
std::shared_ptr<Spt> plainSprite() {
    SpriteBuilder b;
    b.action(0, C::_basic, C::_stand, &b.frame(), "stand");
    return b.spt;
}

// Every test starts with a team 0 hero in the first player slot. Enemies are made with team 1, and
// con tells a computer character (-1) from a player's (0).
class DefeatTest : public TickTest {
  protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so the base set-up has to be called
        // explicitly before the lines below add to it.
        TickTest::SetUp();
        // The potions: groups of the item sprite with a ground action.
        SpriteBuilder items("item");
        items.spt->id = "item";
        // Both potions share this frame, so only the group tells red from blue.
        Frame& ground = items.frame();
        items.action(kRed, C::_basic, C::_ground, &ground, "red");
        items.action(kBlue, C::_basic, C::_ground, &ground, "blue");
        Global::sptHash["item"] = items.spt;
        Global::iteHash["potion_red"] = kRed;
        Global::iteHash["potion_blue"] = kBlue;
        hero = &character(plainSprite(), 0, 0);
        // The hero of the first player slot.
        Global::manlist = {std::make_shared<NetworkData::ManList>()};
        Global::manlist[0]->mlo = hero;
    }
    ObjH* hero = nullptr;

    // A character of the team falls; the group of the potion it dropped, -1 for none.
    int fall(int team, int con, double x = 900, double y = 0, double z = 400) {
        // Each call adds another character to the same world, so the kill count keeps growing
        // across the calls of one test.
        ObjH& h = character(plainSprite(), team, con);
        h.x = x;
        h.y = y;
        h.z = z;
        // The defeat is booked in the tick that starts at exactly 151, so one Run is enough.
        h.dieCounter = 151;
        // Potions from earlier calls may still be in the world. Only growth of the list counts as
        // a drop, and the new potion is taken from its end.
        const std::size_t before = items().size();
        h.Run();
        const auto made = items();
        if (made.size() == before) return -1;
        EXPECT_EQ(h.newObjI, made.back());
        return made.back()->agi;
    }
};

TEST_F(DefeatTest, APotionEveryThirdDefeat) {
    Global::get_potion_every_defeat = 3;
    std::vector<int> drops;
    // With a rule of 3, defeats 3, 6 and 9 drop a potion. The 6th is a player without a backup and
    // gives red; the other two are computer enemies and give blue.
    for (int k = 1; k <= 9; ++k) drops.push_back(fall(1, k == 6 ? 0 : -1));
    // The 6th enemy is player-controlled; it counts all the same.
    EXPECT_EQ(drops, (std::vector<int>{-1, -1, kBlue, -1, -1, kRed, -1, -1, kBlue}));
    EXPECT_EQ(world.enemyKilledCount, 9);
}

TEST_F(DefeatTest, PotionChoiceTable) {
    struct Case {
        const char* name;
        int con;
        double heroHp;
        bool backupWaiting;
        int want;
    };
    // The last two rows use hero HP that would give the opposite colour for a computer enemy: 10
    // would mean red and 100 blue. They show that only a waiting backup decides for a player
    // enemy.
    const Case cases[] = {
        {"computer enemy, hero above half", -1, 51, false, kBlue},
        {"computer enemy, hero at exactly half", -1, 50, false, kRed},
        {"player enemy with a backup waiting", 0, 10, true, kBlue},
        {"player enemy without backups", 0, 100, false, kRed},
    };
    // A rule of 1 makes every defeat due, so the count left by earlier rows has no influence.
    Global::get_potion_every_defeat = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hero->hp = c.heroHp;
        world.mliOurBackup = c.backupWaiting ? std::vector<int>{1} : std::vector<int>{};
        EXPECT_EQ(fall(1, c.con), c.want);
    }
}

TEST_F(DefeatTest, NoPotionWithoutARuleOrAFirstSlotHero) {
    EXPECT_EQ(fall(1, -1), -1);
    Global::get_potion_every_defeat = 1;
    Global::manlist[0]->mlo = nullptr;
    EXPECT_EQ(fall(1, -1), -1);
    // Both defeats are counted although neither dropped anything.
    EXPECT_EQ(world.enemyKilledCount, 2);
}

TEST_F(DefeatTest, AMissingPotionItemIsLoggedAndSkipped) {
    Global::get_potion_every_defeat = 1;
    // Only the name lookup is emptied; the item sprite stays registered. The log then names the
    // potion that would have been chosen.
    Global::iteHash.clear();
    rt::Log::Capture log;
    EXPECT_EQ(fall(1, -1), -1);
    EXPECT_TRUE(log.contains("potion_blue"));
}

TEST_F(DefeatTest, InAVersusMatchThePlayersSideAlwaysDropsOne) {
    Global::playing_mode = C::mode_vs;
    Global::vsMode = true;
    Global::rp = 41;
    hero->hp = 100;
    ObjH& h = character(plainSprite(), 0, -1);
    // Fractional coordinates show that the potion's position is cut toward zero: 700.9 becomes
    // 700, and -33.5 becomes -33, where rounding down would give -34.
    h.x = 700.9;
    h.y = -33.5;
    h.z = 401.2;
    h.dieCounter = 151;
    h.Run();
    const auto made = items();
    ASSERT_EQ(made.size(), 1u);
    const ObjI& potion = *made.front();
    EXPECT_EQ(potion.agi, kBlue);
    EXPECT_EQ(potion.ai, C::_ground);
    EXPECT_EQ(potion.x, 700);
    EXPECT_EQ(potion.y, -33);
    EXPECT_EQ(potion.z, 401);
    EXPECT_EQ(potion.facing, 0);
    EXPECT_EQ(potion.team, 1);
    EXPECT_EQ(Global::rp, 42);  // one draw first
    EXPECT_EQ(world.enemyKilledCount, 0);
}

TEST_F(DefeatTest, CharactersThatAreNotDefeatedNowChangeNothing) {
    // With this rule any counted defeat would also drop a potion, so the empty item list confirms
    // that the clone, the mount and the late character were all passed over.
    Global::get_potion_every_defeat = 1;
    ObjH& clone = character(plainSprite(), 1, -1);
    clone.cloneParent = hero;
    clone.dieCounter = 151;
    clone.Run();
    ObjH& mount = character(plainSprite(), 1, -1);
    mount.type = Spt::HORSE;
    mount.dieCounter = 151;
    mount.Run();
    ObjH& later = character(plainSprite(), 1, -1);
    later.dieCounter = 152;
    later.Run();
    EXPECT_EQ(world.enemyKilledCount, 0);
    EXPECT_TRUE(items().empty());
}

TEST_F(DefeatTest, TheMissionAreaShiftsLeft) {
    struct Case {
        const char* name;
        int mode;
        double x;
        int left, right;
        double sclX2;
        int wantLeft, wantRight;
    };
    // Each shift is 1000. In the third row the right bound would go from 3500 to 2500, left of
    // sclX2 at 3000, so it stays while the left bound still moves. The character stands 100 or 240
    // from the left bound in the rows that shift, and 300 in the one that is too far.
    const Case cases[] = {
        {"near the left edge", C::mode_mission, 2100, 2000, 5000, 3000, 1000, 4000},
        {"a bound at 1000 stays", C::mode_mission, 1240, 1000, 4500, 3000, 1000, 3500},
        {"the right bound near the view stays", C::mode_training, 2100, 2000, 3500, 3000, 1000, 3500},
        {"far from the edge", C::mode_mission, 2300, 2000, 5000, 3000, 2000, 5000},
        {"other modes", C::mode_story, 2100, 2000, 5000, 3000, 2000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Global::playing_mode = c.mode;
        world.left = c.left;
        world.right = c.right;
        world.sclX2 = c.sclX2;
        fall(1, -1, c.x);
        EXPECT_EQ(world.left, c.wantLeft);
        EXPECT_EQ(world.right, c.wantRight);
    }
}

}  // namespace
}  // namespace character_tick
