// The defeat report under the versus rules: the defeat line, the computer side's backups, the
// player team's backup taking the fallen player's slot, the player's take-over of an ally, and the
// team-mates' reactions, with the exact lines of the battle log.
#include <algorithm>

#include "character_defeat/DefeatFixture.h"

namespace character_defeat {
namespace {

// Counts entries instead of just finding one, because a character listed twice is the fault these
// tests look for.
std::size_t countIn(const std::vector<Obj*>& list, const Obj& o) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), &o));
}

// Plain versus match on top of the shared fixture. Most tests give characters a slot in
// Global::manlist, let one fall and then check who holds which slot and controller and which lines
// were logged.
class VersusDefeatTest : public DefeatTest {
  protected:
    void SetUp() override {
        DefeatTest::SetUp();
        Global::vsMode = true;
    }
};

// A backup enters 2700 away from the fallen enemy, on the side that faces away from the first
// player's hero. With the hero at 5000, an enemy fallen at 3000 brings its backup in at 3000 -
// 2700 = 300, and one fallen at 6000 at 6000 + 2700 = 8700. Depth is taken from the fallen one.
TEST_F(VersusDefeatTest, ComputerBackupsEnterOneByOneBesideTheFallenWithTheirLines) {
    ObjH& player = character("hero_a", 0, 0, 5000);
    slot(0, &player, 0);
    ObjH& foe = character("foe_a", 1, -1, 3000, 400);
    ObjH& first = waitingBackup("foe_b", 1);
    ObjH& second = waitingBackup("foe_c", 1);
    first.deleted = second.deleted = true;  // the bench's mark
    fell(foe);

    foe.RunFallen();

    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kRed + "foe_a" + kEnd + " is beaten. " + kRed + "foe_b" + kEnd + " comes in. ");
    // Off the screen on the fallen enemy's side of the first player's hero, 500 above the ground.
    EXPECT_EQ(first.ix, 300);
    EXPECT_EQ(first.x, 300);
    EXPECT_EQ(first.iz, 400);
    EXPECT_EQ(first.iy, -500);
    EXPECT_EQ(first.ai, C::_jump);
    EXPECT_TRUE(first.inObj && first.inObjZ);
    EXPECT_FALSE(first.deleted) << "a backup on the stage is in the fight";
    // The newcomer is added at the end of both lists.
    EXPECT_EQ(world.obj.back(), &first);
    EXPECT_EQ(world.objZ.back(), &first);
    EXPECT_EQ(foe.dieCounter, 152);
    // While its side still has a backup waiting, the fallen enemy stays hittable.
    EXPECT_TRUE(foe.inObj);

    ObjH& again = character("foe_a", 1, -1, 6000, 420);
    fell(again);
    again.RunFallen();
    // One line stays from the first fall. The second fall adds two, since it uses the last waiting
    // backup, and that one was benched second.
    ASSERT_EQ(log().size(), 3u);
    EXPECT_EQ(log()[1], kRed + "foe_a" + kEnd + " is beaten. " + kRed + "foe_c" + kEnd + " comes in. ");
    EXPECT_EQ(log()[2], kRed + "This is their last backup" + kEnd);
    EXPECT_EQ(second.ix, 8700);
    EXPECT_TRUE(world.objComputerBackup.empty());
}

// No slot at all and a slot without a hero must give the same result: 3000 + 2700 = 5700. The
// second case also guards against reading the position through an empty pointer.
TEST_F(VersusDefeatTest, WithoutTheFirstPlayersHeroTheComputerBackupEntersOnTheRight) {
    for (bool slotWithoutHero : {false, true}) {
        SCOPED_TRACE(slotWithoutHero);
        Global::manlist.clear();
        if (slotWithoutHero) slot(0, nullptr, 0);
        ObjH& foe = character("foe_a", 1, -1, 3000);
        ObjH& backup = waitingBackup("foe_b", 1);
        fell(foe);
        foe.RunFallen();
        EXPECT_EQ(backup.ix, 5700);
    }
}

// Equal x counts as the right side; the left is used when the enemy lies strictly left of the
// hero.
TEST_F(VersusDefeatTest, AFallenEnemyStandingAtTheHerosXBringsItsBackupInOnTheRight) {
    ObjH& player = character("hero_a", 0, 0, 3000);
    slot(0, &player, 0);
    ObjH& foe = character("foe_a", 1, -1, 3000);
    ObjH& backup = waitingBackup("foe_b", 1);
    fell(foe);
    foe.RunFallen();
    EXPECT_EQ(backup.ix, 5700);
}

TEST_F(VersusDefeatTest, NamesAreEscapedInTheBattleLog) {
    // The ampersand tests the order of the replacements: it has to be escaped once, and the codes
    // made for the brackets must not be escaped again.
    setWord("foe_a", "Foe <&>");
    ObjH& foe = character("foe_a", 1);
    fell(foe);
    foe.RunFallen();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kRed + "Foe &lt;&amp;&gt;" + kEnd + " is beaten. ");
}

// Two things change hands: the slots swap places in the list, and the backup takes over the
// player's position, facing, controller and soldiers.
TEST_F(VersusDefeatTest, TheTeamBackupTakesTheFallenPlayersSlotControllerAndSoldiers) {
    ObjH& player = character("hero_a", 0, 0, 1000, 450);
    player.facing = 1;
    ManList& own = slot(0, &player, 0);
    ObjH& backup = character("hero_b", 0);
    world.RemoveObjFromObj(backup);
    // The backup is the character created last, so it is the last entry of objZ. The followers
    // must therefore be created after this line.
    world.objZ.pop_back();
    backup.inObjZ = false;
    backup.deleted = true;  // the bench's mark
    ManList& waiting = slot(0, &backup, -1);
    world.mliOurBackup = {1};
    ObjH& follower = character("hero_c", 0, -1, 900, 450, true);
    follower.commanderObj = &player;
    ObjH& other = character("hero_d", 0, -1, 0, 500);
    ObjH& otherFollower = character("hero_c", 0, -1, 900, 450, true);
    otherFollower.commanderObj = &other;
    fell(player);

    player.RunFallen();

    ASSERT_EQ(Global::manlist.size(), 2u);
    // The slot objects themselves trade places, so references taken before the fall stay valid.
    // Their index and controller have to be exchanged too, to fit the new places.
    EXPECT_EQ(Global::manlist[0].get(), &waiting);
    EXPECT_EQ(Global::manlist[1].get(), &own);
    EXPECT_EQ(waiting.i, 0);
    EXPECT_EQ(waiting.con, 0);
    EXPECT_EQ(own.i, 1);
    EXPECT_EQ(own.con, -1);
    EXPECT_TRUE(waiting.newly_take_over);
    EXPECT_TRUE(waiting.shownUp);
    // The two static helpers of the swap must be empty again afterwards.
    EXPECT_EQ(Global::tempManList, nullptr);
    EXPECT_EQ(ObjH::tempO, nullptr);

    EXPECT_EQ(backup.ix, 1000);
    EXPECT_EQ(backup.iz, 450);
    EXPECT_EQ(backup.facing, 1);
    EXPECT_EQ(backup.invC, -100);
    EXPECT_EQ(backup.con, 0);
    EXPECT_EQ(backup.LabelBig, 100);
    EXPECT_TRUE(backup.keyP_changed);
    EXPECT_EQ(backup.y, -500.0);
    EXPECT_EQ(backup.ai, C::_jump);
    EXPECT_EQ(countIn(world.obj, backup), 1u);
    EXPECT_EQ(countIn(world.objZ, backup), 1u);
    EXPECT_FALSE(backup.deleted) << "a backup on the stage is in the fight";

    // Soldiers follow by their commander: those of the fallen player change over, while the ones
    // of another commander are left alone.
    EXPECT_EQ(follower.commanderObj, &backup);
    EXPECT_EQ(otherFollower.commanderObj, &other);
    EXPECT_EQ(player.con, -1);
    // No backup is waiting any more, so the fallen player leaves the object list, unlike an enemy
    // whose side still has one.
    EXPECT_FALSE(player.inObj);
    EXPECT_EQ(player.dieCounter, 152);

    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. " + kBlue + "hero_b" + kEnd + " comes in. ");
    EXPECT_EQ(log()[1], kBlue + "This is your last backup " + kEnd);
}

TEST_F(VersusDefeatTest, ABackupAlreadyInTheWorldListsIsNotListedTwice) {
    ObjH& player = character("hero_a", 0, 0);
    slot(0, &player, 0);
    ObjH& backup = character("hero_b", 0);  // wrongly left in obj and objZ by its set-up
    slot(0, &backup, -1);
    // The same index stands in the list twice, so one backup is still noted as waiting after this
    // entrance.
    world.mliOurBackup = {1, 1};
    fell(player);
    player.RunFallen();
    EXPECT_EQ(countIn(world.obj, backup), 1u);
    EXPECT_EQ(countIn(world.objZ, backup), 1u);

    ObjH& foe = character("foe_a", 1);
    ObjH& foeBackup = character("foe_b", 1);
    // Puts an enemy that is already on the stage straight onto the bench, to run the same check on
    // the computer side's way in.
    world.objComputerBackup = {&foeBackup};
    fell(foe);
    foe.RunFallen();
    EXPECT_EQ(countIn(world.obj, foeBackup), 1u);
    EXPECT_EQ(countIn(world.objZ, foeBackup), 1u);
}

// Index 7 points past the two slots that exist. It must be dropped before it is used, and the
// defeat then goes on as if no backup were waiting.
TEST_F(VersusDefeatTest, ADamagedBackupIndexIsDroppedAndThePlayerTakesOverInstead) {
    ObjH& player = character("hero_a", 0, 0, 1000);
    slot(0, &player, 0);
    ObjH& ally = character("hero_b", 0, -1, 1100);
    slot(0, &ally, -1);
    world.mliOurBackup = {7};
    fell(player);
    player.RunFallen();
    EXPECT_TRUE(world.mliOurBackup.empty());
    EXPECT_EQ(Global::manlist[0]->mlo, &ally);
    EXPECT_EQ(ally.con, 0);
}

// The allies are 300 and 200 away, so the one in slot 2 is taken although slot 1 comes first.
// Slots 0 and 2 swap, and slot 1 keeps its place.
TEST_F(VersusDefeatTest, TheNearestLivingAllyIsTakenOverWithOneLine) {
    ObjH& player = character("hero_a", 0, 0, 1000, 500);
    ManList& own = slot(0, &player, 0);
    ObjH& far = character("hero_b", 0, -1, 1300, 500);
    slot(0, &far, -1);
    ObjH& near = character("hero_c", 0, -1, 1200, 500);
    ManList& nearSlot = slot(0, &near, -1);
    ObjH& follower = character("hero_d", 0, -1, 900, 500, true);
    follower.commanderObj = &player;
    fell(player);

    player.RunFallen();

    EXPECT_EQ(Global::manlist[0].get(), &nearSlot);
    EXPECT_EQ(Global::manlist[2].get(), &own);
    EXPECT_EQ(nearSlot.con, 0);
    EXPECT_EQ(nearSlot.i, 0);
    EXPECT_EQ(own.con, -1);
    EXPECT_EQ(own.i, 2);
    EXPECT_TRUE(nearSlot.newly_take_over);
    EXPECT_EQ(near.con, 0);
    EXPECT_EQ(near.invC, -100);
    EXPECT_EQ(near.LabelBig, 100);
    EXPECT_TRUE(near.keyP_changed);
    EXPECT_EQ(far.con, -1);
    EXPECT_EQ(follower.commanderObj, &near);
    EXPECT_EQ(player.con, -1);
    EXPECT_EQ(player.dieCounter, 152);
    // Defeat and take-over share a single line; with a backup the first line names the newcomer
    // instead.
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. " + kBlue + "You" + kEnd + " took over " + kBlue +
                            "hero_c" + kEnd + ".");
}

// The first player's hero is 1000 away and the computer's ally 1500, yet the ally is taken: a
// character that a player already controls is no candidate. Slots 1 and 2 swap, and controller 1
// moves along.
TEST_F(VersusDefeatTest, TheTakeOverKeepsTheFallenPlayersSlotIndexAndController) {
    ObjH& first = character("hero_a", 0, 0, 1000);
    ManList& firstSlot = slot(0, &first, 0);
    ObjH& second = character("hero_b", 0, 1, 2000);
    ManList& secondSlot = slot(0, &second, 1);
    ObjH& ally = character("hero_c", 0, -1, 3500);
    ManList& allySlot = slot(0, &ally, -1);
    fell(second);

    second.RunFallen();

    // The first player keeps slot 0 and its hero, though it stands nearer.
    EXPECT_EQ(Global::manlist[0].get(), &firstSlot);
    EXPECT_EQ(firstSlot.con, 0);
    EXPECT_EQ(first.con, 0);
    EXPECT_EQ(Global::manlist[1].get(), &allySlot);
    EXPECT_EQ(Global::manlist[2].get(), &secondSlot);
    EXPECT_EQ(allySlot.con, 1);
    EXPECT_EQ(ally.con, 1);
    EXPECT_EQ(secondSlot.con, -1);
    // After the swap each slot's own index must again equal its position in the list.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Global::manlist[static_cast<std::size_t>(k)]->i, k);
}

TEST_F(VersusDefeatTest, TakeOverCandidatesAndTies) {
    struct Case {
        const char* name;
        double nearDx, nearDz;  // ally in slot 1
        double farDx;           // ally in slot 2
        double nearHp;
        bool nearListed;
        int taken;  // slot index taken over, -1 none
    };
    const Case cases[] = {
        {"truncated tie goes to the lower slot", 10.6, 0.5, 11.9, 100, true, 1},
        {"nearer second slot", 50, 0, 20, 100, true, 2},
        {"hero at 0 HP is never taken", 1, 0, 500, 0, true, 2},
        {"hero out of the object list is never taken", 1, 0, 500, 100, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts on its player sitting in slot 0 and the two allies in slots 1 and 2, so
        // the slots of the case before have to go.
        Global::manlist.clear();
        Data::G::ClearGameLog();
        ObjH& player = character("hero_a", 0, 0, 1000, 500);
        slot(0, &player, 0);
        ObjH& near = character("hero_b", 0, -1, 1000 + c.nearDx, 500 + c.nearDz);
        // At 0 HP, or once out of the object list, the ally just 1 away loses to the one 500 away.
        near.hp = c.nearHp;
        if (!c.nearListed) world.RemoveObjFromObj(near);
        slot(0, &near, -1);
        ObjH& far = character("hero_c", 0, -1, 1000 - c.farDx, 500);
        slot(0, &far, -1);
        fell(player);
        player.RunFallen();
        ObjH* expected = c.taken == 1 ? &near : &far;
        EXPECT_EQ(Global::manlist[0]->mlo, expected);
        EXPECT_EQ(expected->con, 0);
    }
}

TEST_F(VersusDefeatTest, WithNoAllyTheDefeatLineIsWrittenAloneAndNothingMoves) {
    ObjH& player = character("hero_a", 0, 0);
    ManList& own = slot(0, &player, 0);
    // This character has a slot but belongs to the other team, so there is nobody to take over and
    // the player keeps its slot and controller.
    ObjH& foeSide = character("hero_b", 1, -1);
    slot(1, &foeSide, -1);
    fell(player);
    player.RunFallen();
    EXPECT_EQ(Global::manlist[0].get(), &own);
    EXPECT_EQ(player.con, 0);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. ");
    EXPECT_EQ(player.dieCounter, 152);
}

// Clones and former mounts pass the point of defeat without a report: the counter goes on to 152,
// they leave the object list, and the log stays empty.
TEST_F(VersusDefeatTest, ACloneOrFormerMountOnlyCountsOn) {
    ObjH& parent = character("hero_b", 0);
    ObjH& clone = character("hero_a", 0);
    clone.cloneParent = &parent;
    ObjH& mount = character("hero_c", 0);
    mount.wasHorse = true;
    for (ObjH* h : {&clone, &mount}) {
        fell(*h);
        h->RunFallen();
        EXPECT_EQ(h->dieCounter, 152);
        EXPECT_FALSE(h->inObj);
    }
    EXPECT_TRUE(log().empty());

    ObjH& down = character("hero_d", 0);
    fell(down);
    // Past the point of defeat a call just adds one, from 160 to 161, and writes nothing, so a
    // defeat cannot be reported late.
    down.dieCounter = 160;
    down.RunFallen();
    EXPECT_EQ(down.dieCounter, 161);
    EXPECT_TRUE(log().empty());
}

TEST_F(VersusDefeatTest, RevengeCardGivesTheOtherOwnHeroesRegenerationAndWritesItsLine) {
    Global::gamesetup_card = C::card_4;
    for (const char* id : {"hero_a", "hero_b", "hero_c"}) ownHero(id);
    ObjH& fallen = character("hero_a", 0, -1);
    ObjH& strong = character("hero_b", 0);
    // More than the card's 660, so the larger value must be kept; the HP part is still added.
    strong.mpu = 800;
    ObjH& plain = character("hero_c", 0);
    plain.hp = 0;  // down, yet still given the values
    ObjH& soldier = character("hero_d", 0, -1, 0, 500, true);
    fell(fallen);

    fallen.RunFallen();

    EXPECT_EQ(strong.mpu, 800);
    EXPECT_EQ(strong.hp_add, 125);
    // 660 ticks are the 20 seconds named in the line, at 33 ticks a second.
    EXPECT_EQ(plain.mpu, 660);
    EXPECT_EQ(plain.hp_add, 125);
    // Soldiers are left out of the card's effect.
    EXPECT_EQ(soldier.mpu, 0);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], kBlue + "Ann" + kEnd + " is beaten. ");
    EXPECT_EQ(log()[1], "<font color='#ff77ff'>[Revenge]</font> Heroes' HP+25% / MP 100% for 20s");
}

// No other hero is there to gain anything, and the card's line is written all the same.
TEST_F(VersusDefeatTest, RevengeCardLineIsWrittenWithOnlySoldiersLeft) {
    Global::gamesetup_card = C::card_4;
    ownHero("hero_a");
    ObjH& fallen = character("hero_a", 0, -1);
    character("hero_d", 0, -1, 0, 500, true);
    fell(fallen);
    fallen.RunFallen();
    ASSERT_EQ(log().size(), 2u);
    // A search that may start at position 0 alone, so the result 0 means that the line begins with
    // this text.
    EXPECT_EQ(log()[1].rfind("<font color='#ff77ff'>[Revenge]</font> ", 0), 0u);
}

TEST_F(VersusDefeatTest, RelatedTeamMatesGrieveInOneLineAfterTheDefeatLine) {
    Global::gamesetup_card = C::card_4;  // an enemy's defeat never takes the card rule
    for (const char* id : {"foe_b", "foe_c", "hero_b", "hero_c", "hero_d"}) ownHero(id);
    // All five are entered as relatives of the fallen one, so whoever is left out below is left
    // out for another reason.
    Global::cr["foe_a"] = {
        {"foe_b", true}, {"foe_c", true}, {"hero_b", true}, {"hero_c", true}, {"hero_d", true}};
    ObjH& fallen = character("foe_a", 1);
    ObjH& b = character("foe_b", 1);
    ObjH& busy = character("hero_b", 1);
    // Already has a running mpu. It keeps its 600 and is not raised to 660, whereas the card's
    // rule works with the larger value.
    busy.mpu = 600;
    ObjH& healing = character("hero_c", 1);
    // A running mp_add rules a relative out as well.
    healing.mp_add = 200;
    ObjH& c = character("foe_c", 1);
    // Related, but on team 2 while the fallen one is on team 1.
    ObjH& otherSide = character("hero_d", 2);
    fell(fallen);

    fallen.RunFallen();

    EXPECT_EQ(b.mpu, 660);
    EXPECT_EQ(c.mpu, 660);
    EXPECT_EQ(busy.mpu, 600);
    EXPECT_EQ(healing.mpu, 0);
    EXPECT_EQ(otherSide.mpu, 0);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], kRed + "foe_a" + kEnd + " is beaten. ");
    // From the end of the object list to its start.
    EXPECT_EQ(log()[1], kRed + "In sorrow, foe_c, foe_b MP 100% for 20s" + kEnd);
    // The static text buffers for the names have to be empty again, or names could carry over into
    // the next defeat.
    EXPECT_FALSE(ObjH::temps || ObjH::temps2);
}

// A relative at 0 HP gets nothing here, unlike under the revenge card, and neither does a clone.
// With nobody grieving, the second line is left out altogether.
TEST_F(VersusDefeatTest, CloneOrDownRelativeDoesNotGrieve) {
    ownHero("foe_b");
    Global::cr["foe_a"] = {{"foe_b", true}};
    ObjH& fallen = character("foe_a", 1);
    ObjH& down = character("foe_b", 1);
    down.hp = 0;
    ObjH& clone = character("foe_b", 1);
    clone.cloneParent = &fallen;
    fell(fallen);
    fallen.RunFallen();
    EXPECT_EQ(down.mpu, 0);
    EXPECT_EQ(clone.mpu, 0);
    ASSERT_EQ(log().size(), 1u);
}

}  // namespace
}  // namespace character_defeat
