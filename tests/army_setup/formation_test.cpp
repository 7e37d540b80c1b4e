// Mission formation strings: the bars and story objects a string gives.
#include "Data/Formation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryObj.h"
#include "rt/display/TextField.h"
#include "rt/system/Random.h"

namespace {

using Data::G;
using Data::Global;
using Storys::StoryObj;

// Keeps the story together with the list of character ids filled beside it. The ids follow the
// order of objs(), so the same index names the same object in both.
struct Read {
    std::shared_ptr<Storys::Story> story;
    std::vector<std::string> genChar;
    // The objects of every bar, in order.
    std::vector<std::shared_ptr<StoryObj>> objs() const {
        // A bar may have no object list at all, which differs from an empty one; such bars are
        // skipped.
        std::vector<std::shared_ptr<StoryObj>> out;
        for (const auto& b : story->bar)
            if (b->obj)
                for (const auto& o : *b->obj) out.push_back(o);
        return out;
    }
};

class Formation : public ::testing::Test {
  protected:
    void SetUp() override {
        Global::gamesetup_hero_assigned_to.clear();
        // Music and mounts can be picked at random, and a fixed seed makes a run repeatable. The
        // expectations still avoid relying on a certain pick.
        rt::Random::seed(7);
        savedBgms_ = Global::bgms;
        // The three lists share no track, so a track's name tells which list it was taken from.
        Global::bgms = {{"02.mp3", "03.mp3"}, {"01.mp3", "04.mp3", "07.mp3"}, {"11.mp3"}};
    }
    void TearDown() override {
        Global::gamesetup_hero_assigned_to.clear();
        Global::bgms = savedBgms_;
    }
    decltype(Global::bgms) savedBgms_;
    // Reads one string with fixed surroundings. The level is fractional on purpose, so that the
    // story's whole number shows the fraction being cut off: 3.7 gives 3.
    static Read read(const std::string& s, std::vector<std::string> heroes = {}, int round = 0, int act = 0) {
        Data::MissionFormationInput in;
        in.formation = s;
        in.heroes = std::move(heroes);
        in.round = round;
        in.bg = "mission_bg";
        in.level = 3.7;
        in.act = act;
        Read r;
        r.story = Data::ReadMissionFormation(in, r.genChar);
        return r;
    }
};

// The string has five groups split by colons, holding 2, 4, 3, 3 and 3 objects, 15 in all. Around
// their bars come a scene bar, two empty bars and the end bar, which makes nine.
TEST_F(Formation, WorkedExampleGivesItsBarsAndTroops) {
    const Read r = read(";Hbd:$idHbi:bib:zxi:#11Hb", {"z_sorcerer01", "z_swordsman01"});
    const auto& bars = r.story->bar;
    ASSERT_EQ(bars.size(), 9u);
    EXPECT_EQ(bars[0]->bgm, "02.mp3");
    ASSERT_TRUE(bars[0]->bg);
    EXPECT_EQ(bars[0]->bg->bgId, "mission_bg");
    EXPECT_EQ(bars[0]->bg->x, 400);
    EXPECT_EQ(bars[0]->bg->z, 800);
    EXPECT_FALSE(bars[0]->obj);
    struct Span {
        int left, right;
        std::size_t objs;
    } spans[] = {{0, 2000, 0},    {0, 2000, 0},     {0, 4000, 2},    {2000, 6000, 4},
                 {4000, 8000, 3}, {6000, 10000, 3}, {8000, 12000, 3}};
    // The semicolon widens the opening span to 0 to 4000, and each colon then moves both edges by
    // 2000, so the fourth colon gives 8000 to 12000.
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(bars[k + 1]->left, spans[k].left) << k + 1;
        EXPECT_EQ(bars[k + 1]->right, spans[k].right) << k + 1;
        ASSERT_TRUE(bars[k + 1]->obj) << k + 1;
        EXPECT_EQ(bars[k + 1]->obj->size(), spans[k].objs) << k + 1;
    }
    EXPECT_EQ(bars[8]->effect, "storyend");
    EXPECT_EQ(bars[8]->bgm, "off");
    EXPECT_EQ(bars[8]->left, -1234);
    // The # picks any track of the second list, so only membership can be checked.
    const std::vector<std::string> kind1 = {"01.mp3", "04.mp3", "07.mp3"};
    ASSERT_TRUE(bars[7]->bgm);
    EXPECT_NE(std::find(kind1.begin(), kind1.end(), *bars[7]->bgm), kind1.end()) << *bars[7]->bgm;

    // A question mark as mount means that it is left to chance. Soldiers come twice each before
    // any hero and seven times after the two heroes; the hired infantry comes ten times and is the
    // only one with a fixed x.
    struct Want {
        const char* id;
        const char* a;
        int facing, x, times, grp, bossGrp, hp;
        const char* h;
        const char* po;
        bool hire;
    } want[] = {
        {"z_bandit01", "b", 1, -1, 2, 0, -1, 100, "p", "potion_puppet_hp", false},
        {"z_dagger01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_blue", false},
        {"z_infantry01", "a", 0, 300, 10, 0, -1, 100, nullptr, "potion_red", true},
        {"z_dagger01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_puppet_hp", false},
        {"z_bandit01", "b", 1, -1, 2, 0, -1, 100, "p", "potion_blue", false},
        {"z_infantry01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_red", false},
        {"z_bandit01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_puppet_hp", false},
        {"z_infantry01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_blue", false},
        {"z_bandit01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_red", false},
        {"z_swordsman01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_puppet_hp", false},
        {"z_axeman", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_blue", false},
        {"z_infantry01", "b", 1, -1, 2, 0, -1, 100, nullptr, "potion_red", false},
        {"z_sorcerer01", nullptr, 1, -1, 1, 2, -1, 100, "?", "potion_red", false},
        {"z_swordsman01", nullptr, 1, -1, 1, 2, -1, 100, "?", "potion_puppet_hp", false},
        {"z_bandit01", "b", 1, -1, 7, 1, 2, 100, "p", "potion_puppet_hp", false},
    };
    const auto objs = r.objs();
    ASSERT_EQ(objs.size(), std::size(want));
    int randomMounts = 0;
    for (std::size_t k = 0; k < objs.size(); ++k) {
        const StoryObj& o = *objs[k];
        const Want& w = want[k];
        ASSERT_TRUE(o.id) << k;
        EXPECT_EQ(o.id->at(0), w.id) << k;
        EXPECT_EQ(r.genChar[k], w.id) << k;
        // A null pointer must not be made into a std::string, so it is turned into an empty
        // optional first.
        EXPECT_EQ(o.a, w.a ? std::optional<std::string>(w.a) : std::nullopt) << k;
        EXPECT_EQ(o.facing, w.facing) << k;
        EXPECT_EQ(o.x, w.x) << k;
        EXPECT_EQ(o.times, w.times) << k;
        EXPECT_EQ(o.grp, w.grp) << k;
        EXPECT_EQ(o.bossGrp, w.bossGrp) << k;
        EXPECT_EQ(o.hp, w.hp) << k;
        EXPECT_EQ(o.po, w.po) << k;
        EXPECT_EQ(o.toHire, w.hire) << k;
        if (w.h && std::string(w.h) == "?") {
            randomMounts += o.h ? 1 : 0;
        } else {
            EXPECT_EQ(o.h, w.h ? std::optional<std::string>(w.h) : std::nullopt) << k;
        }
    }
    // Of the two heroes in the group at most one may be mounted; which one, if any, is random.
    EXPECT_LE(randomMounts, 1);
    EXPECT_EQ(objs[2]->z, 400);
    EXPECT_EQ(r.genChar.size(), 15u);
    EXPECT_EQ(r.story->level, 3);
}

// Starting from 0 to 2000, a semicolon adds 2000 to the right edge and | adds 4000, while a colon
// moves both edges by 2000 and > by 4000. Signs without a meaning here neither add a bar nor move
// the span.
TEST_F(Formation, BarDirectivesAndTheFrame) {
    struct Case {
        const char* s;
        std::size_t bars;
        int left, right;  // of the last bar before the end bar
    } cases[] = {
        {"", 4, 0, 2000},  {";", 5, 0, 4000},     {">", 5, 4000, 6000}, {":", 5, 2000, 4000},
        {"|", 5, 0, 6000}, {"::", 6, 4000, 6000}, {"}", 4, 0, 2000},    {"AZ %&", 4, 0, 2000},
    };
    for (const Case& c : cases) {
        const Read r = read(c.s);
        ASSERT_EQ(r.story->bar.size(), c.bars) << c.s;
        // The end bar is the last one, so the bar before it sits at the count less two.
        const auto& last = r.story->bar[c.bars - 2];
        EXPECT_EQ(last->left, c.left) << c.s;
        EXPECT_EQ(last->right, c.right) << c.s;
        ASSERT_TRUE(last->obj) << c.s;
        EXPECT_TRUE(last->obj->empty()) << c.s;
        EXPECT_FALSE(last->bgm) << c.s;
    }
    // The opening track depends on the round. These two names are in none of the lists set up by
    // the fixture.
    EXPECT_EQ(read("", {}, 1).story->bar[0]->bgm, "10.mp3");
    EXPECT_EQ(read("", {}, 5).story->bar[0]->bgm, "16.mp3");
}

// Hired troops line up from x 300 in steps of 200, and a new bar begins at 300 again. Of the count
// signs, _ gives 5, one star 30, two stars 20 and a third star 30 again; a star after _ replaces
// it, and the setting survives a colon.
TEST_F(Formation, HireSlotsAndRepeatCounts) {
    const Read three = read("$i$i$i:$i");
    const auto o = three.objs();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0]->x, 300);
    EXPECT_EQ(o[1]->x, 500);
    EXPECT_EQ(o[2]->x, 700);
    EXPECT_EQ(o[3]->x, 300);
    struct Case {
        const char* s;
        int times;
    } cases[] = {{"$i", 10}, {"_$i", 5}, {"*$i", 30}, {"**$i", 20}, {"***$i", 30}, {"_*$i", 30}, {"_:$i", 5}};
    for (const Case& c : cases) {
        const auto objs = read(c.s).objs();
        ASSERT_EQ(objs.size(), 1u) << c.s;
        EXPECT_EQ(objs[0]->times, c.times) << c.s;
        EXPECT_TRUE(objs[0]->toHire) << c.s;
    }
    // The hire mark is used up by the first soldier after it.
    const auto mixed = read("$ii").objs();
    EXPECT_TRUE(mixed[0]->toHire);
    EXPECT_FALSE(mixed[1]->toHire);
    // A hero does not use the mark up: it waits past the hero for the next soldier.
    const auto heroFirst = read("$1i", {"z_axeman"}).objs();
    EXPECT_FALSE(heroFirst[0]->toHire);
    EXPECT_TRUE(heroFirst[1]->toHire);
}

// Each sign sets the whole mount rather than adding to the one before, so HM gives the same as M
// alone. The mount goes to the next soldier only, but it does wait across a colon.
TEST_F(Formation, MountModifiers) {
    struct Case {
        const char* s;
        std::size_t k;
        const char* h;
    } cases[] = {{"Hb", 0, "p"},  {"hb", 0, "o"},   {"Mb", 0, "pm"},     {"tb", 0, "ot"}, {"Tb", 0, "pt"},
                 {"mb", 0, "om"}, {"HMb", 0, "pm"}, {"Hbb", 1, nullptr}, {"H:b", 0, "p"}};
    for (const Case& c : cases) {
        const auto objs = read(c.s).objs();
        ASSERT_GT(objs.size(), c.k) << c.s;
        EXPECT_EQ(objs[c.k]->h, c.h ? std::optional<std::string>(c.h) : std::nullopt) << c.s;
    }
}

TEST_F(Formation, HeroGroupsWeightsAndMarks) {
    const auto axe = read("111", {"z_axeman"}).objs();
    ASSERT_EQ(axe.size(), 3u);
    for (const auto& o : axe) EXPECT_EQ(o->po, "potion_puppet_hp");

    // The weight mark raises the hero from 100 to 150. The soldier behind a single hero comes 5
    // times, compared with 7 behind two.
    const auto heavy = read(".1b", {"z_axeman"}).objs();
    EXPECT_EQ(heavy[0]->hp, 150);
    EXPECT_EQ(heavy[1]->times, 5);
    EXPECT_EQ(read(".b1", {"z_axeman"}).objs()[1]->hp, 150);
    // A mark covers one group of heroes; the second group is back at 100.
    const auto twoGroups = read(".1 1", {"z_axeman"}).objs();
    EXPECT_EQ(twoGroups[0]->hp, 150);
    EXPECT_EQ(twoGroups[1]->hp, 100);
    struct HpCase {
        const char* s;
        int hp;
    } hps[] = {{",1", 200}, {"/1", 300}, {"\\1", 500}, {".01", 100}};
    // The last case puts a 0 between the mark and the hero, and the hero then stays at the normal
    // 100.
    for (const HpCase& c : hps) EXPECT_EQ(read(c.s, {"z_axeman"}).objs().at(0)->hp, c.hp) << c.s;

    // Soldiers that follow heroes in the same bar belong to them: they get group 1 and bossGrp 2,
    // the group of the heroes. Soldiers in front of the heroes, or in the next bar, keep the
    // normal count of 2.
    const auto after = read("2b", {"z_axeman", "z_skull"}).objs();
    EXPECT_EQ(after[2]->times, 7);
    EXPECT_EQ(after[2]->grp, 1);
    EXPECT_EQ(after[2]->bossGrp, 2);
    const auto before = read("b2", {"z_axeman", "z_skull"}).objs();
    EXPECT_EQ(before[0]->times, 2);
    EXPECT_EQ(before[0]->grp, 0);
    EXPECT_EQ(read("1:b", {"z_axeman"}).objs()[1]->times, 2);

    // The mark reaches the next group only, but all of it: in ~11 the first of two groups, in ~2
    // both heroes of the one group.
    const auto mp = read("~11", {"z_axeman"}).objs();
    EXPECT_EQ(mp[0]->mmp, 3000);
    EXPECT_EQ(mp[1]->mmp, 0);
    const auto mp2 = read("~2", {"z_axeman"}).objs();
    EXPECT_EQ(mp2[0]->mmp, 3000);
    EXPECT_EQ(mp2[1]->mmp, 3000);

    // With no heroes to choose from, a villager without a look fills the place.
    const Read none = read("1");
    EXPECT_EQ(none.objs()[0]->id->at(0), "z_villager01");
    EXPECT_FALSE(none.objs()[0]->a);

    // Heroes leave the soldiers' potion cycle alone.
    const auto potions = read("b1bb", {"z_axeman"}).objs();
    EXPECT_EQ(potions[0]->po, "potion_puppet_hp");
    EXPECT_EQ(potions[2]->po, "potion_blue");
    EXPECT_EQ(potions[3]->po, "potion_red");
}

// The suffix picks a look, __0 giving a and __3 giving d, and is cut off before the id is stored
// in the object and in genChar. A hero assigned to a player gets its look from that assignment
// instead.
TEST_F(Formation, LookSuffixesAndThePlayersOwnHeroes) {
    const std::string h19 = Data::GameContent::heroId(19);
    const std::string h2 = Data::GameContent::heroId(2);
    Global::gamesetup_hero_assigned_to[h2] = 0;
    const Read r = read("3", {h2, h19 + "__0", "z_skull__3"});
    const auto o = r.objs();
    EXPECT_EQ(o[0]->id->at(0), h2);
    EXPECT_EQ(o[0]->a, "d");
    EXPECT_EQ(o[1]->id->at(0), h19);
    EXPECT_EQ(o[1]->a, "a");
    EXPECT_EQ(o[2]->id->at(0), "z_skull");
    EXPECT_EQ(o[2]->a, "d");
    EXPECT_EQ(r.genChar, (std::vector<std::string>{h2, h19, "z_skull"}));

    Global::gamesetup_hero_assigned_to[h19] = 1;
    // The same id and suffix gave look a above; once the hero is assigned, the suffix loses and
    // the look is e.
    EXPECT_EQ(read("1", {h19 + "__0"}).objs()[0]->a, "e");
    // Hero 1 has a second id, and an assignment under that one counts for it too, while the object
    // keeps the id that was asked for.
    Global::gamesetup_hero_assigned_to[std::string(Data::GameContent::kHero1Alt)] = 2;
    const auto pair = read("1", {Data::GameContent::heroId(1)}).objs();
    EXPECT_EQ(pair[0]->a, "d");
    EXPECT_EQ(pair[0]->id->at(0), Data::GameContent::heroId(1));
}

// Both signs set the music of the same bar. The third list has a single track, so the winner can
// be named exactly.
TEST_F(Formation, MusicDirectivesLastOneWins) {
    const Read r = read("#=");
    EXPECT_EQ(r.story->bar[2]->bgm, "11.mp3");
}

// Adds what is needed to go through the stage list rather than pass a string directly. The log is
// new for each test, because it is the only place where the reason for a rejection shows.
class MissionStage : public Formation {
  protected:
    void SetUp() override {
        Formation::SetUp();
        G::log_text = std::make_shared<rt::TextField>();
        saved_ = Global::stage_setting;
        Global::playing_act = 0;
        Global::playing_mode = 2;
        Global::playing_round = 0;
        Global::playing_bg = "mission_bg";
        Global::story_gen_char.clear();
        Global::storyChosen.reset();
    }
    void TearDown() override {
        Global::stage_setting = saved_;
        G::log_text.reset();
        Global::story_gen_char.clear();
        Global::storyChosen.reset();
        Formation::TearDown();
    }
    std::vector<std::vector<std::vector<Data::StageEntry>>> saved_;
};

TEST_F(MissionStage, StageEntryBecomesTheStoryOfTheMatch) {
    Data::StageEntry e;
    e.enemy_ids = {"z_axeman"};
    e.troops = std::vector<std::string>{"b1"};
    // The entry sits at act 0, mode 2, stage 0, matching the values set in SetUp.
    Global::stage_setting = {{{}, {}, {e}}};
    Global::playing_lv = 4.5;
    ASSERT_TRUE(Data::LoadMissionStory(0));
    ASSERT_TRUE(Global::storyChosen);
    // The story itself holds the whole number 4, while storyLevel keeps the exact 4.5.
    EXPECT_EQ(Global::storyChosen->level, 4);
    EXPECT_EQ(Global::storyLevel, 4.5);
    EXPECT_EQ(Global::story_gen_char, (std::vector<std::string>{"z_bandit01", "z_axeman"}));
    EXPECT_EQ(G::log_text->text(), "");
}

// Covers an entry without a troop list, one with an empty list, and a stage, mode or act past the
// end, as well as a negative act. In each case no story may be chosen.
TEST_F(MissionStage, MissingStageOrStringIsRejectedWithTheStageNamed) {
    Data::StageEntry noString;
    Data::StageEntry emptyList;
    emptyList.troops = std::vector<std::string>{};
    struct Case {
        int act, mode, round;
    } cases[] = {{0, 2, 0}, {0, 2, 1}, {0, 2, 7}, {3, 2, 0}, {0, 9, 0}, {-1, 2, 0}};
    Global::stage_setting = {{{}, {}, {noString, emptyList}}};
    for (const Case& c : cases) {
        // A new log for each case, so the message found must have been written by this very call.
        G::log_text = std::make_shared<rt::TextField>();
        Global::playing_act = c.act;
        Global::playing_mode = c.mode;
        Global::playing_round = c.round;
        EXPECT_FALSE(Data::LoadMissionStory(0));
        EXPECT_FALSE(Global::storyChosen);
        const std::string stage = "act " + std::to_string(c.act) + " mode " + std::to_string(c.mode) +
                                  " stage " + std::to_string(c.round) + " (mission_bg)";
        EXPECT_NE(G::log_text->text().find(stage), std::string::npos) << G::log_text->text();
    }
}

}  // namespace
