// The story of the match: the act's story in story mode, generated training battles (bars, bounds,
// music, heroes, soldiers, groups and potions), a replayed training battle, and the modes without one.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Game/C.h"
#include "SetupFixture.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryObj.h"
#include "app/shell/MainTimeline.h"
#include "rt/storage/Paths.h"
#include "support/TempDir.h"

namespace battle_setup {
namespace {

using Tollvane_fla::MainTimeline;

// The tests set the globals that describe a match, call LoadGamePlayStory on m and then read the
// result from Global::storyChosen. GoogleTest builds a new fixture for each test, so m starts
// fresh, while the globals are reset by the base SetUp.
class MatchStory : public SetupTest {
  protected:
    // Builds a training story in act 0. The level 7.9 is fractional on purpose: the story keeps it
    // cut to 7, while Global::storyLevel keeps 7.9. The load runs from loading_state 2 and leaves
    // it at 3, so setting 2 here lets a test call this repeatedly. The hero assignments are
    // cleared so that one call does not colour the next.
    void training(int heroNo, int backup, int actReached = 0) {
        Global::playing_mode = Game::C::mode_training;
        Global::playing_act = 0;
        Global::playing_bg = "village2";
        Global::playing_lv = 7.9;
        Global::playing_hero_no = heroNo;
        Global::player_backup = backup;
        Global::act_reached = actReached;
        Global::gamesetup_hero_assigned_to.clear();
        m.playing_act = 0;
        m.loading_state = 2;
        m.LoadGamePlayStory();
    }
    // A bar may have no object list at all, which counts as zero here.
    static int count(const Storys::StoryBar& bar) { return bar.obj ? static_cast<int>(bar.obj->size()) : 0; }
    // Heroes are recognised by group 2; the tests take the remaining objects of an enemy bar as
    // soldiers.
    static int heroes(const Storys::StoryBar& bar) {
        int n = 0;
        if (bar.obj)
            for (const auto& o : *bar.obj) n += o->grp == 2 ? 1 : 0;
        return n;
    }
    MainTimeline m;
};

TEST_F(MatchStory, ATrainingBattleOfThreeHeroes) {
    training(3, 0);
    EXPECT_EQ(m.loading_state, 3);
    const auto& story = Global::storyChosen;
    ASSERT_TRUE(story);
    // Bars 0 to 2 open the story, bars 3 to 6 hold the enemies and bar 7 ends it. The fixed
    // indexes below rest on this layout.
    ASSERT_EQ(story->bar.size(), 8u);
    EXPECT_EQ(story->level, 7);
    EXPECT_DOUBLE_EQ(Global::storyLevel, 7.9);
    // Opening bars.
    ASSERT_TRUE(story->bar[0]->bg);
    EXPECT_EQ(story->bar[0]->bg->bgId, "village2");
    EXPECT_EQ(story->bar[0]->bg->x, 400);
    EXPECT_EQ(story->bar[0]->bg->z, 800);
    EXPECT_EQ(story->bar[0]->right, 5000);
    EXPECT_FALSE(story->bar[1]->obj);
    ASSERT_EQ(count(*story->bar[2]), 2);
    // The two characters for hire stand 200 apart, at x 600 and 800.
    for (int k = 0; k < 2; ++k) {
        const auto& o = *(*story->bar[2]->obj)[static_cast<std::size_t>(k)];
        EXPECT_TRUE(o.toHire);
        EXPECT_EQ(o.x, 600 + 200 * k);
        EXPECT_EQ(o.times, 15);
        EXPECT_EQ(o.a, "a");
    }
    // Enemy bars: bounds, music, heroes and soldiers.
    struct Want {
        int left, right, heroes, soldiers, times, grp, bossGrp;
        bool music;
    };
    // Each enemy bar starts 4000 further right than the one before and is 7000 wide, so neighbours
    // overlap by 3000: bar 1 spans 4000 to 11000 and bar 2 spans 8000 to 15000. Where heroes are
    // present the soldiers are in group 1 with boss group 2; without heroes these are 0 and -1.
    const Want want[] = {{0, 7000, 0, 7, 3, 0, -1, true},
                         {4000, 11000, 1, 6, 3, 1, 2, false},
                         {8000, 15000, 0, 7, 3, 0, -1, false},
                         {12000, 19000, 3, 3, 6, 1, 2, true}};
    for (int b = 0; b < 4; ++b) {
        const auto& bar = *story->bar[static_cast<std::size_t>(3 + b)];
        const Want& w = want[b];
        EXPECT_EQ(bar.left, w.left) << b;
        EXPECT_EQ(bar.right, w.right) << b;
        EXPECT_EQ(bar.bgm.has_value(), w.music) << b;
        EXPECT_EQ(heroes(bar), w.heroes) << b;
        EXPECT_EQ(count(bar) - heroes(bar), w.soldiers) << b;
        // Heroes and soldiers are counted apart because each kind runs through its own potion
        // cycle, two long for heroes and three long for soldiers. In the first bar the seven
        // soldiers therefore carry red, puppet, blue, red, puppet, blue, red.
        int s = 0, e = 0;
        for (const auto& o : *bar.obj) {
            if (o->grp == 2) {
                EXPECT_EQ(o->po, e % 2 == 0 ? "potion_red" : "potion_puppet_hp");
                EXPECT_EQ(o->facing, 1);
                // A hero without a mount passes, since the fallback text itself contains the p
                // that is looked for.
                EXPECT_NE(o->h.value_or("p").find('p'), std::string::npos) << "act 0 mounts are horses";
                ++e;
                continue;
            }
            static const char* potions[] = {"potion_red", "potion_puppet_hp", "potion_blue"};
            EXPECT_EQ(o->po, potions[s % 3]);
            EXPECT_EQ(o->a, "b");
            EXPECT_EQ(o->times, w.times);
            EXPECT_EQ(o->grp, w.grp);
            EXPECT_EQ(o->bossGrp, w.bossGrp);
            if (o->h) {
                EXPECT_TRUE(*o->h == "p" || *o->h == "o");
            }
            ++s;
        }
    }
    const auto& end = *story->bar[7];
    EXPECT_EQ(end.effect, "storyend");
    EXPECT_EQ(end.bgm, "off");
    EXPECT_EQ(end.left, Storys::StoryBar::unsetLimit);
    // The number equals the characters counted above: 2 for hire and 7 + 7 + 7 + 6 in the enemy
    // bars.
    EXPECT_EQ(Global::story_gen_char.size(), 29u);
}

TEST_F(MatchStory, TrainingShapesByHeroCount) {
    struct Case {
        int heroNo, backup;
        std::size_t bars;
        int allies;
        int enemyHeroes[4];
        int soldiers[4];
    };
    // The arrays have one column per enemy bar. The first row has seven bars and so just three
    // enemy bars; its -1 entries fill the fourth column, which the loop does not reach.
    const Case cases[] = {
        {1, -1, 7, 3, {0, 0, 1, -1}, {6, 6, 5, -1}},
        {-1, -1, 8, 3, {0, 0, 0, 0}, {4, 4, 4, 4}},
        {5, 0, 8, 0, {0, 1, 2, 3}, {9, 8, 6, 5}},
        {4, 3, 8, 3, {0, 1, 1, 3}, {5, 4, 4, 1}},
    };
    for (const Case& c : cases) {
        training(c.heroNo, c.backup, 7);
        const auto& story = Global::storyChosen;
        ASSERT_EQ(story->bar.size(), c.bars) << c.heroNo;
        EXPECT_EQ(count(*story->bar[2]), c.allies) << c.heroNo;
        // Three opening bars and one closing bar are not enemy bars, hence the 4. With 8 bars b
        // runs from 0 to 3, with 7 bars from 0 to 2. Adding on the left avoids an unsigned
        // subtraction that could wrap.
        for (std::size_t b = 0; b + 4 < c.bars; ++b) {
            EXPECT_EQ(heroes(*story->bar[3 + b]), c.enemyHeroes[b]) << c.heroNo << " bar " << b;
            EXPECT_EQ(count(*story->bar[3 + b]) - heroes(*story->bar[3 + b]), c.soldiers[b])
                << c.heroNo << " bar " << b;
        }
    }
}

TEST_F(MatchStory, TheStrongestDrawnHeroComesLast) {
    // The draw is random, so the rule is tried with five different seeds, set before the story is
    // generated.
    for (int seed = 1; seed <= 5; ++seed) {
        rt::Random::seed(static_cast<std::uint64_t>(seed));
        training(5, 0, 7);
        // The six heroes are the first six of the shuffled list; the last is the strongest of them.
        std::vector<std::string> drawn(m.enemy_option.begin(), m.enemy_option.begin() + 6);
        // An entry without a hero record counts as 500, so it can still be compared with the
        // others.
        auto strength = [](const std::string& e) {
            const auto* rec = Global::pow.find(e);
            return rec && *rec ? (*rec)->str0 : 500;
        };
        // Less or equal, because two drawn heroes may share the same strength.
        for (const auto& e : drawn) EXPECT_LE(strength(e), strength(drawn.back()));
        // Bar 6 is the last enemy bar. With five heroes and no backup it holds three enemy heroes,
        // placed ahead of the soldiers, so index 2 is the final hero of the story.
        const auto& lastBar = *Global::storyChosen->bar[6];
        const auto& lastHero = *(*lastBar.obj)[2];
        EXPECT_EQ(lastHero.grp, 2);
        // The drawn entry goes through the same two steps, own look and then split, so that the
        // bare ids are compared without a look suffix.
        EXPECT_EQ((*lastHero.id)[0],
                  Data::GamePlay::SplitAppearance(Data::GamePlay::OwnHeroEntry(drawn.back())).id);
    }
}

TEST_F(MatchStory, AReplayPlaysTheSameStory) {
    training(3, 0);
    const auto first = Global::storyChosen;
    // A story stored here is taken over instead of a new one being generated. The load uses it up:
    // the pointer is empty afterwards, so a further load would not find it again.
    m.Training_story_restart = first;
    Global::playing_lv = 12.5;
    m.loading_state = 2;
    m.LoadGamePlayStory();
    // Compares pointers: it is the same story object, not an equal copy. Its level still follows
    // the new setting, 12.5 cut to 12.
    EXPECT_EQ(Global::storyChosen, first);
    EXPECT_FALSE(m.Training_story_restart);
    EXPECT_TRUE(Global::story_gen_char.empty());
    EXPECT_EQ(first->level, 12);
}

TEST_F(MatchStory, OwnHeroesAndLookSuffixes) {
    using Data::GamePlay;
    const std::string h1 = GamePlay::PairedHero(), h1b = GamePlay::PairedHeroAlt(),
                      v = GamePlay::VariantHero();
    Global::gamesetup_hero_assigned_to.clear();
    // The digit after the two underscores picks a letter counted from a: 0 gives a, 3 gives d and
    // 4 gives e.
    EXPECT_EQ(GamePlay::SplitAppearance(v + "__0").app, "a");
    EXPECT_EQ(GamePlay::SplitAppearance("a__3").app, std::nullopt)
        << "four characters or fewer keep their text";
    EXPECT_EQ(GamePlay::SplitAppearance("z_axeman").id, "z_axeman");
    // The assigned number is added to 3 to form the suffix, so 0 becomes __3 and 1 becomes __4.
    // The first hero has no assignment of its own and gets __3 through its paired one. A suffix
    // already on the entry is replaced: __0 turns into __4.
    Global::gamesetup_hero_assigned_to[h1b] = 0;
    Global::gamesetup_hero_assigned_to[v] = 1;
    EXPECT_EQ(GamePlay::OwnHeroEntry(h1), h1 + "__3");
    EXPECT_EQ(GamePlay::OwnHeroEntry(h1b), h1b + "__3");
    EXPECT_EQ(GamePlay::OwnHeroEntry(v + "__0"), v + "__4");
    EXPECT_EQ(GamePlay::SplitAppearance(GamePlay::OwnHeroEntry(v + "__0")).app, "e");
    EXPECT_EQ(GamePlay::SplitAppearance(GamePlay::OwnHeroEntry(h1)).app, "d");
}

// Story mode reads the act's story file into its header from the story list; a story that cannot be
// read stops the set-up naming its file, as a file the loader cannot read does.
class StoryMode : public MatchStory {
  protected:
    // The base SetUp comes first because it initialises the globals that are overwritten here. The
    // list and the hash share one header object, which has an id but no bars until the load reads
    // them from the file.
    void SetUp() override {
        MatchStory::SetUp();
        rt::Paths::setContentDir(content.str());
        TempDir::write(content / "story" / "story01.xml", "<b><storylevel>2</storylevel><bar/><bar/></b>");
        Global::story01_xml = Data::EmbeddedFile("story01_xml", "story/story01.xml");
        Global::storylist_xml = Data::EmbeddedFile("storylist_xml", "story/storylist.xml");
        header->storyid = "story01";
        Global::story = {header};
        Global::storyHash = {{"story01", header}};
        Global::playing_mode = Game::C::mode_story;
        Global::playing_act = 0;
        Global::playing_lv = 7.9;
        m.loading_state = 2;
    }
    void TearDown() override {
        rt::Paths::setContentDir("");
        MatchStory::TearDown();
    }
    std::shared_ptr<Storys::Story> header = std::make_shared<Storys::Story>();
    TempDir content{"match_story"};
};

TEST_F(StoryMode, TakesTheActsStory) {
    EXPECT_TRUE(m.LoadGamePlayStory());
    EXPECT_EQ(Global::storyChosen, header);
    EXPECT_EQ(Global::storyChosen_i, 0);
    EXPECT_EQ(header->bar.size(), 2u);
    // The level comes from playing_lv, 7.9 cut to 7, and not from the 2 written in the story file.
    EXPECT_EQ(header->level, 7);
    EXPECT_EQ(m.loading_state, 3);
    EXPECT_DOUBLE_EQ(G::bg_r, 2);
}

TEST_F(StoryMode, AStoryThatCannotBeReadStopsTheSetUpNamingItsFile) {
    struct Row {
        const char* what;
        std::function<void()> damage;
        const char* file;
    };
    // Each damage function changes one thing in an otherwise good set-up, and file is the path the
    // failure must report. A story absent from the list is blamed on the list's file, not on a
    // story file.
    const Row rows[] = {
        {"a story the list does not hold", [] { Global::storyHash.clear(); }, "story/storylist.xml"},
        {"a missing story file", [] { Global::story01_xml.path = "story/missing.xml"; }, "story/missing.xml"},
        {"a story file that is not XML",
         [this] { TempDir::write(content / "story" / "story01.xml", std::string("<b><bar>")); },
         "story/story01.xml"},
        {"a story file whose second bar is damaged",
         [this] {
             TempDir::write(content / "story" / "story01.xml",
                            std::string("<b><bar/><bar><bg/><bg/></bar></b>"));
         },
         "story/story01.xml"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts afresh, in a data folder of its own; the one before it is taken away first.
        TearDown();
        // SetUp writes a good story file and restores the globals, so the damage must come after
        // it. The calls stay paired, since GoogleTest's own TearDown closes the last SetUp.
        SetUp();
        r.damage();
        // Cleared so that a name left by an earlier row cannot satisfy the check.
        Global::loadFailedFile.reset();
        EXPECT_FALSE(m.LoadGamePlayStory());
        EXPECT_EQ(Global::loadFailedFile.value_or(""), r.file);
        EXPECT_FALSE(Global::loadFailedReason.empty());
        EXPECT_EQ(m.loading_state, 2) << "the load did not start";
        // Still not readable on the next try: the set-up stops again, never with half a story.
        EXPECT_FALSE(m.LoadGamePlayStory());
    }
}

TEST_F(MatchStory, ModesWithoutAStoryKeepTheChosenOne) {
    auto kept = std::make_shared<Storys::Story>();
    for (int mode : {Game::C::mode_duel, Game::C::mode_battle, Game::C::mode_tournament, Game::C::mode_vs,
                     Game::C::mode_tutorial}) {
        Global::storyChosen = kept;
        // A leftover entry is planted so that the emptying can be seen. The 3 below likewise
        // differs from 2, which shows that just the battle mode takes bg_r from bg_r0.
        Global::story_gen_char = {"x"};
        G::bg_r0 = 3;
        Global::playing_mode = mode;
        m.loading_state = 2;
        m.LoadGamePlayStory();
        EXPECT_EQ(Global::storyChosen, kept);
        EXPECT_TRUE(Global::story_gen_char.empty());
        EXPECT_DOUBLE_EQ(G::bg_r, mode == Game::C::mode_battle ? 3 : 2);
    }
}

}  // namespace
}  // namespace battle_setup
