// The match played through the game's frame handler: keyboard keys reaching the player's key records,
// the headless frame loop with a script that holds touches and keys, and the window under a virtual
// display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "BattleLoopDriver.h"
#include "BattleSim.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "e2e/RunBinary.h"
#include "rt/display/Png.h"
#include "rt/system/Scheduler.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Data::GamePlay;
using Data::Global;
using Tollvane_fla::MainTimeline;

const std::string kSim = std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle";
const std::string kContent = std::string(TOLLVANE_BINARY_DIR) + "/content";

TEST(KeyboardInBattle, APlayerKeyReachesThePlayersKeyRecordAndItsReleaseClearsIt) {
    battlesim::BattleSimOptions options;
    options.mode = 1;  // duel
    options.act = 0;
    options.stage = 0;
    options.loop = true;  // the set-up stops at its first step; the test runs the steps
    options.contentDir = kContent;
    battlesim::BattleSim sim(options);
    std::string error;
    int code = 0;
    ASSERT_TRUE(sim.setUp(error, code)) << error;
    MainTimeline& m = *sim.timeline();
    for (int i = 0; i < 1000 && m.loading_state > 0; ++i) {
        m.LoadGamePlay();
        rt::Scheduler::runPending();  // pictures decode between frames
    }
    ASSERT_EQ(m.loading_state, 0);
    ASSERT_TRUE(GamePlay::world);
    m.page = MainTimeline::c_play;
    Game::World& world = *GamePlay::world;
    const auto& slot = Global::manlist.at(static_cast<std::size_t>(3 * Global::cid));
    ASSERT_TRUE(slot);
    const std::size_t t = static_cast<std::size_t>(world.clock + world.latency);
    ASSERT_TRUE(slot->keys.has(t));
    const auto& row = Global::keys->at(0);  // player 1's keys: up, down, left, right, attack, ...
    const unsigned attack = static_cast<unsigned>(row.at(4));
    const unsigned right = static_cast<unsigned>(row.at(3));
    m.OnKeyDown(attack);
    m.OnKeyDown(right);
    EXPECT_EQ(slot->keys.kp(t) & (1 << 4), 1 << 4);
    EXPECT_EQ(slot->keys.kp(t) & (1 << 3), 1 << 3);
    EXPECT_TRUE(m.TakeKey(attack));
    m.OnKeyUp(right);
    EXPECT_EQ(slot->keys.kp(t) & (1 << 3), 0);
    // Leaving the foreground releases the keys still held, for the world too.
    m.Deactivate();
    EXPECT_EQ(slot->keys.kp(t) & (1 << 4), 0);
    // A key that is no battle key goes to the screens only.
    const int before = slot->keys.kp(t);
    m.Activate();
    m.OnKeyDown(13);
    EXPECT_EQ(slot->keys.kp(t), before);
    EXPECT_TRUE(m.TakeKey(13));
}

struct SimRun {
    int code = -1;
    std::string out;
};

SimRun simulate(const std::string& args) {
    SimRun r;
    FILE* pipe = ::popen(("\"" + kSim + "\" " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) r.out += buffer.data();
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The fields of the last line: winner, ticks, frames, setup_frames.
struct LastLine {
    bool found = false;
    std::string winner;
    int ticks = 0, frames = 0, setupFrames = -1;
};

LastLine lastLine(const std::string& out) {
    static const std::regex line(
        R"(winner=(\S+) ticks=(\d+) frames=(\d+) setup_frames=(\d+|none) hash=[0-9a-f]{16}\n?$)");
    std::smatch m;
    LastLine l;
    if (!std::regex_search(out, m, line)) return l;
    l.found = true;
    l.winner = m[1];
    l.ticks = std::stoi(m[2]);
    l.frames = std::stoi(m[3]);
    l.setupFrames = m[4] == "none" ? -1 : std::stoi(m[4]);
    return l;
}

// A player who walks right with the keyboard, taps and holds the pad with two fingers, and goes to
// the background and back.
void writeScript(const fs::path& file) {
    std::ofstream(file) << "# player 1\n"
                           "20 key 68 down\n"
                           "40 touch 3 begin 120 520\n"
                           "42 touch 3 move 160 520\n"
                           "45 down 800 560 4\n"
                           "60 touch 3 end 160 520\n"
                           "62 up 800 560 4\n"
                           "70 key 68 up\n"
                           "75 tap 480 320\n"
                           "80 deactivate\n"
                           "82 activate\n";
}

TEST(FrameLoop, AScriptedMatchSetsUpThroughTheFrameHandlerAndRunsItsFrames) {
    TempDir dir("battle_loop");
    writeScript(dir / "play.txt");
    const SimRun r = simulate("--mode duel --act 0 --stage 0 --loop --frames 150 --script \"" +
                              (dir / "play.txt").string() + "\" --content-dir \"" + kContent + "\"");
    ASSERT_EQ(r.code, 0) << r.out;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out;
    // The first five frames only count; then one set-up step a frame.
    EXPECT_GT(l.setupFrames, 5) << r.out;
    EXPECT_LT(l.setupFrames, 150) << r.out;
    EXPECT_EQ(l.frames, 150) << r.out;
    // The battle moves once the battle loop runs its updates: then every frame from the set-up's end
    // to the deactivation at frame 80 runs at least one update (the battle comes back paused), and no
    // frame more than two updates of two ticks.
    if (l.ticks > 0) {
        EXPECT_GE(l.ticks, 80 - l.setupFrames - 3) << r.out;
        EXPECT_LE(l.ticks, 2 * 2 * (150 - l.setupFrames + 1)) << r.out;
    }
}

TEST(FrameLoop, AComputerPlayedMatchRunsThroughTheFrameHandlerToItsEnd) {
    const SimRun r =
        simulate("--mode tutorial --act 0 --stage 0 --loop --frames 400 --content-dir \"" + kContent + "\"");
    ASSERT_EQ(r.code, 0) << r.out;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out;
    EXPECT_GT(l.setupFrames, 5) << r.out;
    EXPECT_GT(l.ticks, 0) << r.out;
    // The tutorial match is decided in about a hundred ticks, and the run ends there.
    EXPECT_NE(l.winner, "none") << r.out;
    EXPECT_LT(l.frames, 400) << r.out;
    // The end of the battle finds the stage the match was chosen as (the summary's title names its
    // level), so no debug line about a missing stage reaches the terminal.
    EXPECT_EQ(r.out.find("GetStageLevel"), std::string::npos) << r.out;
}

// A story played by the computer through the frame handler: nobody taps through its scenes, so they
// are skipped as in the tick-by-tick run, and the fall of the player's side ends it in the story's
// defeat instead of leaving it running until the frame limit.
TEST(FrameLoop, AComputerPlayedStoryEndsInItsDefeat) {
    const SimRun r =
        simulate("--mode story --act 5 --stage 0 --loop --frames 12000 --content-dir \"" + kContent + "\"");
    ASSERT_EQ(r.code, 0) << r.out;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out;
    EXPECT_EQ(l.winner, "foes") << r.out;
    EXPECT_LT(l.frames, 12000) << r.out;  // at frame 9948
}

TEST(FrameLoop, ShotsCaptureTheStageAndABadScriptLineIsNamed) {
    TempDir dir("battle_loop_shots");
    const SimRun shots =
        simulate("--mode duel --act 0 --stage 0 --loop --frames 60 --shots \"" + (dir / "shots").string() +
                 "\" --shot-every 30 --content-dir \"" + kContent + "\"");
    ASSERT_EQ(shots.code, 0) << shots.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-00030.png")) << shots.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-00060.png")) << shots.out;
    std::ofstream(dir / "bad.txt") << "10 touch 3 press 1 2\n";
    const SimRun bad = simulate("--mode duel --act 0 --stage 0 --loop --script \"" +
                                (dir / "bad.txt").string() + "\" --content-dir \"" + kContent + "\"");
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_NE(bad.out.find("line 1"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("'press'"), std::string::npos) << bad.out;
}

// The line the simulator prints when the battle's end was booked, as name to number.
std::map<std::string, long> booking(const std::string& out) {
    std::map<std::string, long> fields;
    const auto at = out.find("booked:");
    if (at == std::string::npos) return fields;
    static const std::regex field(R"((\w+)=(-?\d+))");
    const std::string line = out.substr(at, out.find('\n', at) - at);
    for (std::sregex_iterator it(line.begin(), line.end(), field), end; it != end; ++it)
        fields[(*it)[1]] = std::stol((*it)[2]);
    return fields;
}

// A store that was never written gives no counters: the line says nothing was saved.
TEST(ScriptedBattles, ABookingThatWasNotWrittenSaysSo) {
    TempDir dir("battle_loop_unsaved");
    std::ostringstream out;
    battlesim::BattleLoopDriver::printBooking(out, (dir / "stores" / "missing.sol").string());
    EXPECT_NE(out.str().find("booked: nothing was saved"), std::string::npos) << out.str();
    EXPECT_TRUE(booking(out.str()).empty()) << out.str();
}

// Player 1 walks right and attacks every sixth frame: enough to beat the first duel's enemy.
std::string attackScript(int lastFrame) {
    std::string text = "20 key 68 down\n";
    for (int f = 30; f < lastFrame; f += 6)
        text += std::to_string(f) + " key 74 down\n" + std::to_string(f + 3) + " key 74 up\n";
    return text;
}

std::string loopArgs(const std::string& match, const fs::path& script) {
    return match + " --loop --script \"" + script.string() + "\" --content-dir \"" + kContent + "\"";
}

TEST(ScriptedBattles, APlayerWinsADuelWithTheKeyboard) {
    TempDir dir("battle_loop_duel");
    std::ofstream(dir / "attack.txt") << attackScript(3000);
    const SimRun r = simulate(loopArgs("--mode duel --act 0 --stage 0", dir / "attack.txt"));
    ASSERT_EQ(r.code, 0) << r.out;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out;
    EXPECT_EQ(l.winner, "0") << r.out;
    // The win is booked: the counter, the next stage of the duels opened, experience for the time the
    // player played, and a summary row for each fighter.
    auto booked = booking(r.out);
    EXPECT_EQ(booked["total_win"], 1) << r.out;
    EXPECT_EQ(booked["total_lose"], 0) << r.out;
    EXPECT_EQ(booked["progress"], 2) << r.out;
    EXPECT_GT(booked["exp"], 0) << r.out;
    EXPECT_EQ(booked["summary_rows"], 2) << r.out;
    EXPECT_EQ(simulate(loopArgs("--mode duel --act 0 --stage 0", dir / "attack.txt"))
                  .out.substr(r.out.rfind("winner=")),
              r.out.substr(r.out.rfind("winner=")))
        << "the same script plays the same battle";
}

// Escape pauses and Enter resumes sixty frames later: the world stands still meanwhile, and the battle
// goes on to the same end, about that many frames later.
TEST(ScriptedBattles, PausingAndResumingOnlyDelaysTheBattle) {
    TempDir dir("battle_loop_pause");
    std::ofstream(dir / "plain.txt") << attackScript(3000);
    std::ofstream(dir / "paused.txt") << attackScript(3000) << "100 key 27 down\n101 key 27 up\n"
                                      << "160 key 13 down\n161 key 13 up\n";
    const LastLine plain =
        lastLine(simulate(loopArgs("--mode duel --act 0 --stage 0", dir / "plain.txt")).out);
    const SimRun r = simulate(loopArgs("--mode duel --act 0 --stage 0", dir / "paused.txt"));
    const LastLine paused = lastLine(r.out);
    ASSERT_TRUE(plain.found && paused.found) << r.out;
    EXPECT_EQ(paused.winner, plain.winner) << r.out;
    EXPECT_GE(paused.frames - plain.frames, 50) << r.out;
    EXPECT_LE(paused.frames - plain.frames, 70) << r.out;
}

TEST(ScriptedBattles, AnArmyBattleGivenUpWithEscapeEndsInDefeat) {
    TempDir dir("battle_loop_surrender");
    // Escape pauses, chooses the way out (surrender, in an army battle) and confirms it.
    // Past the opening fifteen seconds, so that the defeat counts as a loss.
    std::ofstream(dir / "surrender.txt") << "600 key 27 down\n601 key 27 up\n610 key 27 down\n611 key 27 up\n"
                                            "620 key 27 down\n621 key 27 up\n";
    const SimRun r = simulate(loopArgs("--mode battle --act 0 --stage 0", dir / "surrender.txt"));
    ASSERT_EQ(r.code, 0) << r.out;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out;
    EXPECT_EQ(l.winner, "1") << r.out;
    EXPECT_LT(l.ticks, 1000) << r.out;
    auto booked = booking(r.out);
    EXPECT_EQ(booked["total_lose"], 1) << r.out;
    EXPECT_EQ(booked["total_win"], 0) << r.out;
    EXPECT_EQ(booked["progress"], 0) << r.out << "a defeat opens nothing";
}

// The whole battle screen of an army battle a few seconds in: the world, the pad, the hire bar, the
// mini-map with the army lines and clock, the battle log and the labels, in both screen languages. By
// the last picture both armies have hired, and the log tells it under the mini-map, clear of the clock
// and the money.
TEST(BattleLoopFrames, AnArmyBattleScreenInEnglishAndChinese) {
    for (const std::string lang : {"en", "b5"}) {
        TempDir dir("battle_loop_frames_" + lang);
        const SimRun r =
            simulate("--mode battle --act 0 --stage 0 --loop --frames 240 --lang " + lang + " --shots \"" +
                     (dir / "shots").string() + "\" --shot-every 40 --content-dir \"" + kContent + "\"");
        ASSERT_EQ(r.code, 0) << r.out;
        // The set-up takes about 90 frames; the first picture is the battle's opening.
        for (const char* frame : {"frame-00120", "frame-00160", "frame-00240"}) {
            const auto shot = rt::Png::readFile((dir / "shots" / (std::string(frame) + ".png")).string());
            ASSERT_TRUE(shot) << r.out;
            EXPECT_TRUE(golden::matches(*shot, "battle_loop", std::string("army_") + frame + "_" + lang));
        }
    }
}

// The first mission with the player's hero walking right into every fight until he falls (seed 1: the
// last backup comes in at about frame 5300): the backup takes over the pad, whose command button stays
// beside the stick at rest, clear of the screen's edge and of the HELP label, in both languages.
TEST(BattleLoopFrames, AMissionHeroTakenOverByHisBackupKeepsThePadInPlace) {
    for (const std::string lang : {"en", "b5"}) {
        TempDir dir("battle_loop_takeover_" + lang);
        std::ofstream(dir / "walk.txt") << "1 key 68 down\n";
        const SimRun r = simulate(loopArgs("--mode mission --act 0 --stage 0 --seed 1", dir / "walk.txt") +
                                  " --frames 5350 --lang " + lang + " --shots \"" + (dir / "shots").string() +
                                  "\" --shot-every 5350");
        ASSERT_EQ(r.code, 0) << r.out;
        const auto shot = rt::Png::readFile((dir / "shots" / "frame-05350.png").string());
        ASSERT_TRUE(shot) << r.out;
        EXPECT_TRUE(golden::matches(*shot, "battle_loop", "mission_takeover_" + lang));
    }
}

// The first mission played to its defeat by the player's hero walking right into every fight, as in
// the take-over above, and his backups after him (seed 1: the summary comes at frame 19338; with
// computer control on the player's side too, the two sides stand off over a boss at his last HP, who
// falls only to a throw, past 200,000 ticks): the summary over the dimmed battle shows none of the battle's
// tags, HP bars or edge arrows (a foe's arrow used to poke out at the box's left edge), in both languages.
// The arrow is a small picture, so the comparison allows few pixels to differ.
TEST(BattleLoopFrames, AMissionsSummaryShowsTheBattleWithoutItsMarkers) {
    for (const std::string lang : {"en", "b5"}) {
        TempDir dir("battle_loop_mission_summary_" + lang);
        std::ofstream(dir / "walk.txt") << "1 key 68 down\n";
        const SimRun r = simulate(loopArgs("--mode mission --act 0 --stage 0 --seed 1", dir / "walk.txt") +
                                  " --ticks 30000 --lang " + lang + " --shots \"" + (dir / "shots").string() +
                                  "\" --shot-every 19338");
        ASSERT_EQ(r.code, 0) << r.out;
        ASSERT_NE(r.out.find("page=105"), std::string::npos) << r.out;
        const auto shot = rt::Png::readFile((dir / "shots" / "frame-19338.png").string());
        ASSERT_TRUE(shot) << r.out;
        EXPECT_TRUE(golden::matches(*shot, "battle_loop", "mission_summary_" + lang, 8, 0.0003));
    }
}

// The first tutorial played to its end in the window by a scripted player.
TEST(WindowRun, AScriptedBattlePlaysToItsEndInTheWindowUnderAVirtualDisplay) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir("battle_window");
    std::ofstream(dir / "play.txt") << attackScript(1200);
    // Software drawing and no sound device, as the game's own window test runs.
    const RunResult r =
        runProgram({xvfb, "-a", kSim, "--mode", "tutorial", "--act", "0", "--stage", "0", "--window",
                    "--script", (dir / "play.txt").string(), "--shots", (dir / "shots").string(),
                    "--shot-every", "60", "--content-dir", kContent},
                   dir.path(),
                   {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=alsa",
                    "AUDIODEV=tollvane_no_such_device"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const LastLine l = lastLine(r.out);
    ASSERT_TRUE(l.found) << r.out << r.err;
    EXPECT_GT(l.setupFrames, 5) << r.out;
    EXPECT_EQ(l.winner, "0") << r.out;
    EXPECT_LT(l.frames, 1200) << r.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "frame-00060.png")) << r.out << r.err;
}

}  // namespace
