// The game played through its screens by the real executable, headless, with timed taps and keys: a
// new player's first steps (title, tutorial, first duel, summary) and, from the save of a player who
// has cleared the first three duels, the world map, a mission's set-up and battle, the roster, the
// card collection and the language; and, from that save with the rest of the first act cleared, its
// story: set-up, opening dialogue, a battle left by the pause menu and one played to its end, its
// summary and the way back to the map; and, from the save after the first act, the dividing page of
// its second army battle in both languages. The first two parts stop and start the game again on the
// same data folder, and the second run goes on where the first stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayScript.h"
#include "RunBinary.h"
#include "ScreenPlaces.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e_places;

// Places on the 960 x 640 screen that the script taps, the middle of each widget as the screens lay
// them out (the map, set-up, roster, cards and options pages use the top 576 pixels, above the banner
// strip).
constexpr Spot kLevelUpOk{480, 473};
constexpr Spot kNewHeroOk{480, 497};
constexpr Spot kNextStage{485, 607};
constexpr Spot kSetupClose{914, 54};
constexpr Spot kTopHeroes{115, 38};
constexpr Spot kTopCards{339, 38};
constexpr Spot kTopOptions{803, 38};
constexpr Spot kPageClose{925, 40};
constexpr Spot kOptionsLanguage{525, 273};
constexpr Spot kOptionsBack{480, 492};
constexpr Spot kDialogueNext{891, 573};
constexpr Spot kDialogueSkip{927, 36};
constexpr Spot kSummaryDone{355, 603};
constexpr Spot kSummaryPlayAgain{603, 603};
constexpr Spot kMapBattle{335, 220};
constexpr Spot kTutorialLanguage{40, 40};  // the language button of a tutorial page, and its list
constexpr Spot kTutorialLanguageEnglish{40, 78};
// The modes' places in an act's progress.

class PlayThrough : public ::testing::Test {
  protected:
    // One run of the game on the folder's data with the script; the screens of the shot frames go
    // to out/<name>.
    void play(const PlayScript& script, int frames, const std::string& name) {
        const fs::path scriptFile = dir / (name + ".txt");
        std::ofstream(scriptFile) << script.text();
        auto r = runProgram({tollvaneBin(), "--headless", "--frames", std::to_string(frames), "--script",
                             scriptFile.string(), "--shot-at", script.shots(), "--out",
                             (dir / "out" / name).string(), "--data-dir", (dir / "data").string()},
                            dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    std::shared_ptr<rt::BitmapData> screen(const std::string& run, int frame) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%05d.png", frame);
        const fs::path path = dir / "out" / run / file;
        return fs::exists(path) ? rt::Png::readFile(path.string()) : nullptr;
    }

    // The screen of every shot frame of the script against its golden picture.
    void expectScreens(const PlayScript& script, const std::string& run) {
        for (const auto& [frame, golden] : script.goldens()) {
            SCOPED_TRACE(golden);
            auto shot = screen(run, frame);
            if (!shot) {
                ADD_FAILURE() << "no screenshot of " << run << " frame " << frame;
                continue;
            }
            EXPECT_TRUE(golden::matches(*shot, "e2e", golden));
        }
    }

    // What the save store of the data folder holds under key, as the runtime prints it.
    std::string stored(const std::string& key) {
        rt::Paths::setDataDir((dir / "data").string());
        rt::SharedObject::resetCache();
        auto store = rt::SharedObject::getLocal("tollvane");
        std::string value = store->data.get(key).toString();
        rt::SharedObject::resetCache();
        return value;
    }

    // Duel progress of the first act: one more than the duels cleared.
    std::string duelProgress() {
        std::string stages = stored("stages");
        std::stringstream s(stages);
        std::string act0mode0, act0duel;
        std::getline(s, act0mode0, ',');
        std::getline(s, act0duel, ',');
        return act0duel;
    }

    // Turns the copied save into that of a player whose first act is cleared but for its story.
    void clearTheFirstActButItsStory() { ClearTheFirstActButItsStory(dir / "data"); }

    TempDir dir{"play"};
};

TEST_F(PlayThrough, ANewPlayerPassesTheTitleAndTutorialWinsTheFirstDuelAndGoesOnAfterARestart) {
    PlayScript first;
    first.shot(10, "title");
    first.tap(15, kAnywhere);
    first.shot(20, "tutorial_page1");  // the first duel loads behind its tutorial pages
    first.tap(30, kTutorialButton);
    first.shot(40, "tutorial_page2");
    first.tap(45, kTutorialButton);
    // The heroes blink while their start-up invincibility lasts (three ticks of every six): a frame
    // of the shown half.
    first.shot(83, "first_duel");
    // The foe comes and goes on either side and guards now and then; it falls before the keys stop.
    first.fightOnBothSides(50, 3300);
    first.tap(3500, kLevelUpOk);
    first.tap(3550, kNewHeroOk);
    first.shot(3600, "first_duel_summary");
    first.tap(3650, kNextStage);
    first.shot(3700, "second_duel_hero");  // the hero for the next duel
    play(first, 3700, "first");
    expectScreens(first, "first");

    EXPECT_EQ(stored("total_win"), "1");
    EXPECT_EQ(duelProgress(), "2");
    EXPECT_EQ(stored("tutorial_done"), "2");

    // The game stopped on the choice of a hero for the second duel: it starts there again, past the
    // title, and the second duel teaches its own page.
    PlayScript second;
    second.tap(15, kAnywhere);
    second.tap(40, kRosterFirst);
    second.tap(60, kChooseThisHero);
    second.shot(90, "second_duel_tutorial");
    play(second, 90, "second");
    expectScreens(second, "second");
    EXPECT_EQ(stored("tutorial_done"), "3");
    EXPECT_EQ(stored("total_win"), "1");
}

TEST_F(PlayThrough, TheMapLeadsToAMissionTheRosterTheCardsAndAnotherLanguageThatTheNextRunKeeps) {
    // The save of a player who has cleared the first three duels: the map opens with its intro.
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    PlayScript first;
    first.tap(15, kAnywhere);
    first.shot(30, "map_intro");  // the map and its intro
    first.tap(40, kIntroNext);
    first.tap(60, kIntroNext);
    first.tap(80, kMapFight);          // the intro ends by pointing at the mission's fight button
    first.shot(125, "mission_setup");  // the first mission's set-up
    first.tap(130, kPlayerSlot);
    first.tap(160, kRosterFirst);
    first.tap(180, kChooseThisHero);
    first.tap(220, kRosterSecond);  // the roster asks for the teammate next
    first.tap(240, kChooseThisHero);
    first.shot(285, "mission_setup_heroes");  // both heroes chosen
    first.tap(290, kFight);
    first.tap(330, kTutorialButton);
    first.tap(350, kTutorialButton);
    first.press(460, kEscape, 2);
    first.shot(470, "mission_paused");  // paused
    first.tap(480, kPauseQuit);
    first.tap(520, kQuitConfirm);
    first.shot(540, "mission_setup_after_quit");  // back on the set-up
    first.tap(560, kSetupClose);
    first.shot(600, "map_mission");  // the map
    first.tap(620, kTopHeroes);
    first.shot(660, "roster");
    first.tap(680, kPageClose);
    first.tap(720, kTopCards);
    first.shot(760, "cards");
    first.tap(780, kPageClose);
    first.tap(820, kTopOptions);
    first.shot(860, "options");
    first.tap(870, kOptionsLanguage);
    first.shot(880, "options_chinese");
    first.tap(890, kOptionsBack);
    first.shot(920, "map_chinese");
    play(first, 920, "first");
    expectScreens(first, "first");

    EXPECT_EQ(stored("current_lang"), "b5");

    // The next run opens in Chinese and goes to the map, where the intro does not come again.
    PlayScript second;
    second.shot(10, "title_chinese");
    second.tap(15, kAnywhere);
    second.shot(40, "map_chinese_again");
    play(second, 40, "second");
    expectScreens(second, "second");
}

TEST_F(PlayThrough, AClearedFirstActOpensItsStoryThatIsPlayedFromTheMapThroughItsBattleToTheSummary) {
    // The three-duel save with the rest of the first act cleared; the story is the only mode left.
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    clearTheFirstActButItsStory();
    ASSERT_EQ(stored("total_lose"), "0");
    PlayScript first;
    first.tap(15, kAnywhere);
    first.tap(40, kMapStory);
    first.shot(60, "story_map");  // the map with the story chosen
    first.tap(70, kMapFight);
    first.tap(100, kPlayerSlot);
    first.tap(130, kRosterFirst);
    first.tap(150, kChooseThisHero);
    first.tap(190, kRosterSecond);  // the roster asks for the backup next
    first.tap(210, kChooseThisHero);
    first.shot(250, "story_setup_heroes");  // the story's set-up with both heroes
    first.tap(260, kFight);
    first.shot(450, "story_dialogue");  // the story's first words
    first.tap(480, kDialogueNext);
    first.shot(510, "story_dialogue_next");
    first.tap(540, kDialogueSkip);
    first.fightOnBothSides(600, 1000);
    first.shot(900, "story_battle");  // the battle, the backup at the player's side
    first.press(1060, kEscape, 2);
    first.tap(1080, kPauseQuit);
    first.tap(1120, kQuitConfirm);
    first.shot(1160, "story_setup_after_quit");  // back on the story's set-up
    // The story again, its words skipped at once, played to its end. Keys alone do not clear it: the
    // knifemen throw from afar and the bandits walk other depths of the road than the hero's, so the
    // hero, fighting whatever comes to either side, and then the backup are beaten, which ends the
    // story in its defeat (its summary comes at about frame 15490, 7:13 of game time). The defeat
    // still gives experience, and the hero who led rises a level on the summary.
    first.tap(1170, kFight);
    first.tap(1380, kDialogueSkip);
    first.fightFacingEachSide(1420, 16000);
    first.shot(16050, "story_summary");  // the summary, the level reached shown over it
    first.tap(16060, kLevelUpOk);
    first.tap(16100, kSummaryDone);
    first.shot(16150, "story_map_after_summary");  // the map again
    play(first, 16150, "first");
    expectScreens(first, "first");

    // Neither leaving the battle nor losing it clears anything: the duels, missions and army battles
    // stay cleared and the story is still at its first stage (the tutorial's progress comes first).
    // The defeat is counted, once.
    EXPECT_EQ(stored("stages").substr(1, 16), ",4,4,1,4,0,0,1,0");
    EXPECT_EQ(stored("total_lose"), "1");
}

// The second army battle of the first act teaches dividing the troop on two pages while it loads. The
// first page's picture is smaller than the others', and its words of what to press read as large as
// theirs, in English and, the language switched on the page, in Chinese.
TEST_F(PlayThrough, TheSecondArmyBattlesDividingPageReadsInBothLanguages) {
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_act_1", dir / "data",
             fs::copy_options::recursive);
    constexpr Spot kPreviousAct{365, 536}, kMapBattle{335, 220}, kSecondStage{785, 160};
    constexpr Spot kLanguageList{40, 40}, kChinese{40, 114};
    PlayScript run;
    run.tap(15, kAnywhere);
    run.tap(60, kPreviousAct);  // the map opens on the second act
    run.tap(90, kMapBattle);
    run.tap(120, kSecondStage);
    run.tap(150, kMapFight);
    run.tap(200, kPlayerSlot);
    run.tap(230, kRosterFirst);
    run.tap(250, kChooseThisHero);
    run.tap(290, kRosterSecond);  // the teammate
    run.tap(310, kChooseThisHero);
    run.tap(360, kFight);
    run.shot(420, "army_dividing_page_en");
    run.tap(430, kLanguageList);
    run.tap(460, kChinese);
    run.shot(480, "army_dividing_page_b5");
    play(run, 480, "run");
    expectScreens(run, "run");
    EXPECT_EQ(stored("tutorial_done"), "10");
    EXPECT_EQ(stored("current_lang"), "b5");
}

// From the map to the second army battle: its set-up with the player's two heroes, and Fight; the
// battle loads behind its two tutorial pages from about frame 330.
void ToTheSecondArmyBattle(PlayScript& s) {
    s.tap(15, kAnywhere);
    s.tap(40, kMapBattle);
    s.tap(70, kMapFight);
    s.tap(130, kPlayerSlot);
    s.tap(160, kRosterFirst);
    s.tap(180, kChooseThisHero);
    s.tap(220, kRosterSecond);
    s.tap(240, kChooseThisHero);
    s.tap(290, kFight);
}

// Escape, the pause menu's Surrender and its confirmation, from frame `at` on.
void Surrender(PlayScript& s, int at) {
    s.press(at, kEscape, 2);
    s.tap(at + 20, kPauseQuit);
    s.tap(at + 60, kQuitConfirm);  // the way out again, as for Quit
}

// A language switched on a tutorial page before an army battle reaches everything the battle drew or
// queued in words behind the pages: its hire cards and auto switch, its log's opening line, and, in
// the battle played again from the summary, the same in English. The battle is given up at once, so
// its summary shows the battle as it stood, without the battle's tags and edge arrows.
TEST_F(PlayThrough, ALanguageSwitchedOnAnArmyBattlesTutorialPageReachesTheWholeBattleAndTheNextOne) {
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    OpenTheSecondArmyBattleInChinese(dir / "data");
    PlayScript s;
    ToTheSecondArmyBattle(s);
    s.tap(380, kTutorialButton);  // page 10
    s.tap(410, kTutorialLanguage);
    s.tap(430, kTutorialLanguageEnglish);
    s.shot(450, "army_page10_switched_to_english");
    s.tap(470, kTutorialButton);
    s.shot(500, "army_battle_after_switch");  // HIRE, AUTO ON and "You can hire Infantries only"
    Surrender(s, 600);
    s.shot(800, "army_summary_english");
    s.tap(820, kSummaryPlayAgain);
    s.tap(870, kFight);
    s.shot(960, "army_battle_again_in_english");
    play(s, 960, "run");
    expectScreens(s, "run");
    EXPECT_EQ(stored("current_lang"), "en");
}

// The army battle's summary in Chinese over the battle given up: the dimmed battle keeps its fighters
// but not their tags, HP bars and edge arrows (the enemy's arrow used to stand by the box's left edge).
TEST_F(PlayThrough, AnArmyBattlesSummaryInChineseShowsTheBattleWithoutItsMarkers) {
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    OpenTheSecondArmyBattleInChinese(dir / "data");
    PlayScript s;
    ToTheSecondArmyBattle(s);
    s.tap(380, kTutorialButton);
    s.tap(410, kTutorialButton);
    Surrender(s, 600);
    s.shot(800, "army_summary_chinese");
    play(s, 800, "run");
    expectScreens(s, "run");
}

}  // namespace

namespace {

TEST(WindowPlay, AWindowUnderAVirtualDisplayGoesFromTheTitleToTheMapAtATap) {
    std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("window_play");
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    PlayScript script;
    script.tap(15, kAnywhere);
    std::ofstream(dir / "script.txt") << script.text();
    // As the window test of the runner: the software renderer and an audio device that plays nothing.
    auto r =
        runProgram({xvfb, "-a", tollvaneBin(), "--frames", "30", "--script", (dir / "script.txt").string(),
                    "--data-dir", (dir / "data").string(), "--out", (dir / "out").string()},
                   dir.path(),
                   {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto shot = rt::Png::readFile((dir / "out" / "frame-00030.png").string());
    ASSERT_TRUE(shot);
    auto map = rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "map_intro.png").string());
    auto title = rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "title.png").string());
    ASSERT_TRUE(map && title);
    // The window keeps the real clock, so the intro's blinking button may be caught in another phase
    // than in the headless golden; everything else is the map.
    EXPECT_LT(golden::differentPixels(*shot, *map), 4000);
    EXPECT_GT(golden::differentPixels(*shot, *title), 100000);
}

// The same way in a window driven by the display's own input: a real click of the X server's pointer
// (sent by xdotool once the window is up) takes the title to the map.
TEST(WindowPlay, AClickOfTheDisplaysPointerTakesTheTitleToTheMap) {
    const std::string xvfb = findOnPath("xvfb-run"), xdotool = findOnPath("xdotool");
    if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    TempDir dir("window_click");
    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    // The game runs in the background of a small shell; the click waits for its window, and the run
    // ends after its frames (long enough on a slow machine: the window keeps the real clock).
    const std::string shell =
        "\"$1\" --frames 240 --data-dir \"$2\" --out \"$3\" & pid=$!; "
        "\"$4\" search --sync --name Tollvane > /dev/null; sleep 1; "
        "\"$4\" mousemove 480 320 click 1; wait $pid";
    auto r =
        runProgram({xvfb, "-a", "sh", "-c", shell, "sh", tollvaneBin(), (dir / "data").string(),
                    (dir / "out").string(), xdotool},
                   dir.path(),
                   {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto shot = rt::Png::readFile((dir / "out" / "frame-00240.png").string());
    auto map = rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "map_intro.png").string());
    auto title = rt::Png::readFile((fs::path(TOLLVANE_FIXTURES_DIR) / "e2e" / "title.png").string());
    ASSERT_TRUE(shot && map && title);
    EXPECT_LT(golden::differentPixels(*shot, *map), 4000);
    EXPECT_GT(golden::differentPixels(*shot, *title), 100000);
}

}  // namespace
