// The fallen branch under the story rules: parking of fallen computer characters, revival in place,
// mounts waiting for their owners, hired characters spending their lives, a story character's
// defeat with its boss line, potion and group reserve, and the defeat of the player's characters.
#include <algorithm>

#include "Storys/StoryObj.h"
#include "character_defeat/DefeatFixture.h"

namespace character_defeat {
namespace {

using Storys::StoryObj;

// Answers whether the very same object is in the list. Where a double entry would matter, the
// tests use std::count instead.
bool listed(const std::vector<Obj*>& list, const Obj& o) {
    return std::find(list.begin(), list.end(), &o) != list.end();
}

// Sets up a story match with three groups: 0 is plain, 1 is marked as a boss group and 2 has a
// reserve of 3. Tests attach a story record to a character with record() when the rule under test
// depends on its group, on hiring or on a potion.
class StoryDefeatTest : public DefeatTest {
  protected:
    void SetUp() override {
        DefeatTest::SetUp();
        Global::storyMode = true;
        Global::playing_mode = C::mode_story;
        world.left = 1000;
        world.right = 5000;
        world.sclX = 2000;
        world.grpForBoss = {false, true};
        world.grpReserved = {0, 0, 3};
    }

    // Gives the character a story record and returns it, so a test can fill in further fields. The
    // defaults describe a member of group 0 that is not for hire.
    StoryObj& record(ObjH& h, int grp = 0, bool toHire = false) {
        records_.push_back(std::make_unique<StoryObj>());
        StoryObj& r = *records_.back();
        r.grp = grp;
        r.toHire = toHire;
        h.storyO = &r;
        return r;
    }

    // Owns the records, while the characters hold bare pointers to them. Each record has its own
    // allocation, so its address stays valid when the vector grows.
    std::vector<std::unique_ptr<StoryObj>> records_;
};

// The character has no slot and no story record. Parking takes it out of both world lists, puts it
// into objRecy and sets its death counter back to 0.
TEST_F(StoryDefeatTest, AFallenComputerCharacterIsParkedForReuseWithoutALine) {
    ObjH& foe = character("foe_a", 1);
    fell(foe);
    foe.RunFallen();
    EXPECT_TRUE(foe.recy);
    EXPECT_FALSE(listed(world.obj, foe));
    EXPECT_FALSE(listed(world.objZ, foe));
    EXPECT_TRUE(listed(world.objRecy, foe));
    EXPECT_EQ(foe.dieCounter, 0);
    EXPECT_TRUE(log().empty());

    // Parked once only.
    foe.RunFallen();
    // The second call finds the character already parked. A second entry in objRecy would let one
    // object be handed out twice.
    EXPECT_EQ(std::count(world.objRecy.begin(), world.objRecy.end(), &foe), 1);
}

// Having a slot is what keeps this computer character out of the reuse list: it leaves objZ but
// stays tied to its slot, and the backup enters at its x of 700.
TEST_F(StoryDefeatTest, AComputerCharacterWithASlotKeepsItAndHandsItToABackup) {
    ObjH& hero = character("hero_a", 0, -1, 700, 450);
    ManList& own = slot(0, &hero, -1);
    ObjH& backup = character("hero_b", 0);
    world.RemoveObjFromObj(backup);
    slot(0, &backup, -1);
    // The entries are slot indexes: the fallen hero has slot 0 and the backup slot 1.
    world.mliOurBackup = {1};
    fell(hero);

    hero.RunFallen();

    EXPECT_FALSE(listed(world.objZ, hero));
    EXPECT_FALSE(listed(world.objRecy, hero));
    EXPECT_EQ(hero.ml, &own);
    // The backup takes over the controller of the fallen one, and that is the computer's -1 here.
    EXPECT_EQ(backup.con, -1);
    EXPECT_EQ(backup.ix, 700);
    EXPECT_EQ(backup.y, -500.0);
    EXPECT_EQ(hero.dieCounter, 152);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. " + kBlue + "hero_b" + kEnd + " comes in. ");
    // Written because the one waiting backup has just been used.
    EXPECT_EQ(log()[1], kBlue + "This is your last backup " + kEnd);
}

TEST_F(StoryDefeatTest, ABackupInAStoryOrMissionMatchAlsoGrantsHiredLives) {
    for (int mode : {C::mode_story, C::mode_mission, C::mode_training}) {
        SCOPED_TRACE(mode);
        Global::playing_mode = mode;
        // Slots pile up over the passes; without this, index 1 would still mean the backup of the
        // first pass.
        Global::manlist.clear();
        world.sfxQueue.clear();
        ObjH& hero = character("hero_a", 0, 0);
        slot(0, &hero, 0);
        ObjH& backup = character("hero_b", 0);
        slot(0, &backup, -1);
        world.mliOurBackup = {1};
        ObjH& hired = character("hero_c", 0);
        record(hired, 0, true);
        hired.horseLife = 2;
        fell(hero);

        hero.RunFallen();

        ASSERT_EQ(world.sfxQueue.size(), 1u);
        EXPECT_EQ(world.sfxQueue[0].id, Data::G::sfxHeal);
        // A hired character gains 3 lives, 2 + 3 = 5, in story and mission matches. In training
        // the backup comes in with the same sound, but the lives stay at 2.
        EXPECT_EQ(hired.horseLife, mode == C::mode_training ? 2 : 5);
        EXPECT_EQ(backup.con, 0);
    }
}

TEST_F(StoryDefeatTest, APlayerWithNobodyToTakeOverAsksForTheDefeatCheck) {
    ObjH& hero = character("hero_a", 0, 0);
    slot(0, &hero, 0);
    fell(hero);
    hero.RunFallen();
    // With no ally and no backup the player keeps its controller, and the world is asked to check
    // whether the human side has lost.
    EXPECT_TRUE(world.need_check_human);
    EXPECT_EQ(hero.con, 0);
    EXPECT_EQ(hero.dieCounter, 152);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. ");

    // Later ticks of the death change nothing.
    hero.RunFallen();
    EXPECT_EQ(hero.dieCounter, 152);
    EXPECT_EQ(log().size(), 1u);
}

// Both allies are 100 away, one on each side, so the slot order decides: slot 1 wins over slot 2.
// Since someone took over, no check for a lost match is requested.
TEST_F(StoryDefeatTest, APlayerTakesOverTheNearestAllyAndTheLowerSlotWinsATie) {
    ObjH& hero = character("hero_a", 0, 0, 1000);
    slot(0, &hero, 0);
    ObjH& lower = character("hero_b", 0, -1, 1100);
    slot(0, &lower, -1);
    ObjH& upper = character("hero_c", 0, -1, 900);
    slot(0, &upper, -1);
    fell(hero);
    hero.RunFallen();
    EXPECT_FALSE(world.need_check_human);
    EXPECT_EQ(Global::manlist[0]->mlo, &lower);
    EXPECT_EQ(lower.con, 0);
    EXPECT_EQ(hero.con, -1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. " + kBlue + "You" + kEnd + " took over " + kBlue +
                            "hero_b" + kEnd + ".");
}

// The hired character has no life left and the mount carries wasHorse. Both stay at 151 and write
// no line, so neither is reported as a defeat.
TEST_F(StoryDefeatTest, HireableCharactersAndFormerMountsNeverPassTheDefeatGate) {
    ObjH& hired = character("hero_b", 0);
    record(hired, 0, true);
    hired.horseLife = 0;
    ObjH& mount = character("hero_c", 0);
    mount.wasHorse = true;
    mount.con = 0;  // kept in play, not parked
    for (ObjH* h : {&hired, &mount}) {
        fell(*h);
        h->RunFallen();
        EXPECT_EQ(h->dieCounter, 151);
    }
    EXPECT_TRUE(log().empty());
}

TEST_F(StoryDefeatTest, AHiredCharacterSpendsItsLivesAndThenStaysDown) {
    // A hero of the same team has to stand on the stage: it is the one the hired character returns
    // to.
    character("hero_a", 0, -1, 3000, 400);
    ObjH& hired = character("hero_b", 0, -1, 2500, 500);
    StoryObj& rec = record(hired, 0, true);
    // A name in the story record goes before the character's usual name on the label.
    rec.n = "Bea";
    hired.horseLife = 2;
    fell(hired);

    hired.RunFallen();

    // Two lives allow one return: the first fall leaves 1 and brings the character back, the
    // second leaves 0 and it stays down.
    EXPECT_EQ(hired.horseLife, 1);
    EXPECT_EQ(hired.displayName, "Bea");
    EXPECT_EQ(hired.dieCounter, 0);
    EXPECT_EQ(hired.hp, hired.mHp);
    EXPECT_EQ(hired.invC, -5);
    EXPECT_EQ(hired.y, -500);
    EXPECT_TRUE(hired.inObj);
    // The return is beside the hero at 3000, within 160, and not at the place of the fall at 2500.
    EXPECT_LE(std::abs(hired.x - 3000), 160);

    fell(hired);
    hired.RunFallen();
    EXPECT_EQ(hired.horseLife, 0);
    EXPECT_EQ(hired.dieCounter, 151);
    EXPECT_TRUE(log().empty());
}

TEST_F(StoryDefeatTest, HiredNameLabelsCountTheLivesLeft) {
    struct Case {
        bool soldier;
        int lives;
        const char* label;
    };
    // The number shown is what remains after the fall, 3 - 1 = 2. A soldier's label leaves out the
    // name, and with one life remaining the count is left out too, so the soldier's label becomes
    // empty.
    for (const Case c : {Case{false, 3, "hero_b name x 2"}, Case{true, 3, "x 2"}, Case{true, 2, ""}}) {
        SCOPED_TRACE(c.label);
        character("hero_a", 0, -1, 3000);
        ObjH& hired = character("hero_b", 0, -1, 2500, 500, c.soldier);
        record(hired, 0, true);
        hired.horseLife = c.lives;
        fell(hired);
        hired.RunFallen();
        EXPECT_EQ(hired.displayName, c.label);
    }
}

// A soldier does not serve as a place to return to. All 3 lives are lost at once instead of one,
// and the character stays down.
TEST_F(StoryDefeatTest, AHiredCharacterWithNoHeroOfItsTeamLosesItsLives) {
    character("hero_a", 0, -1, 3000, 500, true);  // a soldier only
    ObjH& hired = character("hero_b", 0);
    record(hired, 0, true);
    hired.horseLife = 3;
    fell(hired);
    hired.RunFallen();
    EXPECT_EQ(hired.horseLife, 0);
    EXPECT_EQ(hired.dieCounter, 151);
}

// The hero stands at 500 and the return spreads by at most 160, so the place is left of the bound
// at 1000 whatever the random numbers are. A mission match moves it to 1200, that is 200 inside
// the bound, while a story match leaves it outside.
TEST_F(StoryDefeatTest, InMissionMatchesAReturnLeftOfTheBoundMovesIn) {
    for (int mode : {C::mode_mission, C::mode_story}) {
        SCOPED_TRACE(mode);
        Global::playing_mode = mode;
        character("hero_a", 0, -1, 500, 500);
        ObjH& hired = character("hero_b", 0);
        record(hired, 0, true);
        hired.horseLife = 2;
        fell(hired);
        hired.RunFallen();
        if (mode == C::mode_mission) {
            EXPECT_EQ(hired.ix, 1200);
            // Both the exact and the whole-number position must be moved, or the two would
            // disagree.
            EXPECT_EQ(hired.x, 1200);
        } else {
            EXPECT_LT(hired.ix, 1000);
        }
    }
}

TEST_F(StoryDefeatTest, ARevivalRequestBringsTheCharacterBackInPlace) {
    for (double hp : {0.0, 25.0}) {
        ObjH& h = character("foe_a", 1, 0);
        // Out of obj but still in objZ: the revival has to add the character to one list without
        // doubling it in the other.
        world.RemoveObjFromObj(h);
        h.hp = hp;
        h.die = true;
        // A death counter of 9999 is the request to revive.
        h.dieCounter = 9999;
        h.RunFallen();
        // HP above zero is kept, so 25 stays 25; a character at 0 is raised to 1 so that it does
        // not stand up without HP.
        EXPECT_EQ(h.hp, hp > 0 ? hp : 1);
        EXPECT_EQ(h.dieCounter, 0);
        EXPECT_FALSE(h.die);
        EXPECT_EQ(h.ai, C::_stand);
        EXPECT_EQ(std::count(world.obj.begin(), world.obj.end(), &h), 1);
        EXPECT_EQ(std::count(world.objZ.begin(), world.objZ.end(), &h), 1);
    }
}

TEST_F(StoryDefeatTest, AMountIsCutLooseFromAnOwnerAtZeroHp) {
    ObjH& owner = character("hero_a", 1);
    ObjH& mount = character("hero_c", 1, 0);
    mount.wasHorse = true;
    mount.horseOwner = &owner;
    owner.ownHorse = &mount;
    owner.hp = 0.5;
    fell(mount);
    // The owner is in an attack during both calls, so the different outcome comes from its HP
    // alone.
    owner.SetA(C::_nor, C::_attack, C::_attack1);
    mount.RunFallen();
    // An owner at 0.5 HP still counts as alive, and the link holds.
    EXPECT_EQ(mount.horseOwner, &owner);
    EXPECT_EQ(mount.dieCounter, 151);

    owner.hp = 0;
    mount.RunFallen();
    // The link is undone on both sides; a pointer left on one of them would still lead to the
    // former partner.
    EXPECT_EQ(mount.horseOwner, nullptr);
    EXPECT_EQ(owner.ownHorse, nullptr);
}

// While rider and mount point at each other, the fallen rider is neither parked nor counted on.
TEST_F(StoryDefeatTest, ARiderTiedToItsOwnMountWaits) {
    ObjH& rider = character("foe_a", 1);
    ObjH& mount = character("hero_c", 1);
    rider.ownHorse = &mount;
    mount.horseOwner = &rider;
    fell(rider);
    rider.RunFallen();
    EXPECT_FALSE(rider.recy);
    EXPECT_EQ(rider.dieCounter, 151);
    // With the mount's side gone the tie is one-sided. The rider then drops its own pointer and is
    // parked in the same call.
    mount.horseOwner = nullptr;
    rider.RunFallen();
    EXPECT_EQ(rider.ownHorse, nullptr);
    EXPECT_TRUE(rider.recy);
}

TEST_F(StoryDefeatTest, ABossFallsWithItsLineAndOneHireSoundATick) {
    // The brackets in the name test the escaping: they have to reach the log as text and not as a
    // tag.
    setWord("foe_a", "Boss <1>");
    ObjH& boss = character("foe_a", 1);
    record(boss, 1);
    ObjH& second = character("foe_a", 1);
    record(second, 1);
    fell(boss);
    // Both bosses fall on the same clock value. Each gets its own line, though the hire sound's
    // time is already set to this tick by the first.
    fell(second);
    boss.RunFallen();
    EXPECT_EQ(world.last_hire_t, world.clock);
    second.RunFallen();
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], "Defeated Boss " + kRed + "Boss &lt;1&gt;" + kEnd);
    EXPECT_TRUE(world.need_check_enemy);
    // The last of its group lets go of its record and is parked.
    EXPECT_EQ(boss.storyO, nullptr);
    EXPECT_TRUE(boss.recy);
}

TEST_F(StoryDefeatTest, TheQuietBossOfAct3WritesNoLine) {
    // The line is held back only when sprite id and act both fit; the same boss in act 2 is
    // reported as usual.
    ObjH::quietBossSpriteId = "foe_a";
    for (int act : {3, 2}) {
        SCOPED_TRACE(act);
        Data::G::ClearGameLog();
        Global::playing_act = act;
        ObjH& boss = character("foe_a", 1);
        record(boss, 1).hp = 99;
        fell(boss);
        boss.RunFallen();
        EXPECT_EQ(log().size(), act == 3 ? 0u : 1u);
    }
}

TEST_F(StoryDefeatTest, AGroupMemberComesBackWhileTheReserveLasts) {
    ObjH& member = character("foe_a", 1);
    record(member, 2);
    fell(member);
    member.RunFallen();
    // A single return takes the group's reserve from 3 to 0, so the next fall finds nothing left,
    // and the member loses its record and is parked.
    EXPECT_EQ(world.grpReserved[2], 0);
    EXPECT_NE(member.storyO, nullptr);
    EXPECT_EQ(member.dieCounter, 0);
    EXPECT_TRUE(member.inObj);
    EXPECT_FALSE(member.recy);

    fell(member);
    member.RunFallen();
    EXPECT_EQ(member.storyO, nullptr);
    EXPECT_TRUE(member.recy);
}

TEST_F(StoryDefeatTest, TheLastMemberDropsTheGroupsPotionAfterItsCoolDown) {
    Global::iteHash["potion_blue"] = 7;
    SpriteBuilder items("item");
    // A drop needs both the item's number in iteHash and a sprite action under that same number,
    // so the test supplies the two.
    items.action(7, C::_basic, C::_ground, &items.frame(), "potion_blue");
    Global::sptHash["item"] = items.spt;
    // The two values sit on either side of the limit: 330 ticks after the last potion nothing
    // drops, at 331 it does.
    for (int since : {330, 331}) {
        SCOPED_TRACE(since);
        world.last_blue_potion = world.clock - since;
        // Taken before the member is created. Its arrival and its parking cancel out, so any
        // difference left over is the potion.
        const std::size_t before = world.obj.size();
        const int rp = Global::rp;
        ObjH& member = character("foe_a", 1, -1, 1234.7, 456.2);
        record(member).po = "potion_blue";
        fell(member);
        member.RunFallen();
        EXPECT_EQ(Global::rp, rp);  // the group's own potion draws nothing
        if (since == 330) {
            EXPECT_EQ(world.obj.size(), before);  // only the character came and went
        } else {
            ASSERT_EQ(world.obj.size(), before + 1);
            const Obj& potion = *world.obj.back();
            // The potion lies where the member fell, with the fractions of 1234.7 and 456.2 cut
            // off, and belongs to the member's team.
            EXPECT_EQ(potion.ix, 1234);
            EXPECT_EQ(potion.iz, 456);
            EXPECT_EQ(potion.team, 1);
            // The drop restarts the cool-down for the next potion.
            EXPECT_EQ(world.last_blue_potion, world.clock);
        }
    }
}

}  // namespace
}  // namespace character_defeat
