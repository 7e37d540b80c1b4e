// tollvane_battle end to end: matches of the campaign table set up by the game's own set-up and
// played by computer control to a winner, the same way on every run; and the exits for bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Data/GameContent.h"
#include "e2e/LinkedPack.h"
#include "rt/display/Png.h"
#include "rt/storage/SharedObject.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSim = std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle";

struct SimRun {
    int code = -1;
    std::string out;  // stdout and stderr
};

// env: variable settings put before the command ("TMPDIR=/x").
SimRun simulate(const std::string& args, const std::string& env = "") {
    SimRun r;
    const std::string command = env + " \"" + kSim + "\" " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) r.out += buffer.data();
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The save of a player who has won the three tutorial duels: two heroes, cards 0 to 3.
const std::string kSaveAfterDuels = std::string(TOLLVANE_FIXTURES_DIR) + "/e2e_saves/after_three_duels";

std::string lastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const auto nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

struct MatchCase {
    const char* args;
    const char* winner = nullptr;  // the winner field expected, where the case pins it
};

class BattleRuns : public ::testing::TestWithParam<MatchCase> {};

TEST_P(BattleRuns, AMatchEndsWithAWinnerAndTheSameLastLineOnEveryRun) {
    // Computer control on both sides can take long over a boss at his last HP, who falls only to a
    // throw: the mission below ends at tick 42,282.
    const std::string args = std::string(GetParam().args) + " --ticks 60000 --hash-every 100";
    const SimRun first = simulate(args);
    ASSERT_EQ(first.code, 0) << first.out;
    const std::string line = lastLine(first.out);
    EXPECT_EQ(line.rfind("winner=", 0), 0u) << line;
    EXPECT_EQ(line.find("winner=none"), std::string::npos) << "no winner within the tick limit: " << line;
    if (GetParam().winner) {
        EXPECT_EQ(line.rfind("winner=" + std::string(GetParam().winner) + " ", 0), 0u) << line;
    }
    EXPECT_NE(first.out.find("tick=100 hash="), std::string::npos) << first.out;
    const SimRun second = simulate(args);
    ASSERT_EQ(second.code, 0) << second.out;
    // Everything but the speed is the same.
    auto withoutSpeed = [](const std::string& text) {
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t nl = text.find('\n', pos);
            if (nl == std::string::npos) nl = text.size();
            std::string l = text.substr(pos, nl - pos);
            const auto speed = l.find(" ticks_per_s=");
            if (speed != std::string::npos) l.resize(speed);
            out += l + "\n";
            pos = nl + 1;
        }
        return out;
    };
    EXPECT_EQ(withoutSpeed(first.out), withoutSpeed(second.out));
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleRuns,
                         ::testing::Values(MatchCase{"--mode duel --act 0 --stage 0"},
                                           MatchCase{"--mode duel --act 1 --stage 0 --seed 7"},
                                           MatchCase{"--mode tutorial --act 0 --stage 0"},
                                           MatchCase{"--mode versus --act 1 --stage 0"},
                                           // One hero on the field, three backups coming in.
                                           MatchCase{"--mode versus --act 3 --stage 5"},
                                           MatchCase{"--mode tournament --act 1 --stage 0"},
                                           // The player's side falls: the story-type defeat. The
                                           // set-up fields one hero of three, the other two come
                                           // in as its backups.
                                           MatchCase{"--mode story --act 2 --stage 0", "foes"},
                                           MatchCase{"--mode story --act 0 --stage 0", "foes"},
                                           MatchCase{"--mode training --act 0 --stage 0"},
                                           // The story read from the stage's formation string (seed 1
                                           // runs out the tick limit).
                                           MatchCase{"--mode mission --act 0 --stage 0 --seed 3"},
                                           // Ends before the stage's time limit.
                                           MatchCase{"--mode battle --act 2 --stage 1"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BattleSimExits, BadInputGetsAClearMessageAndExitTwo) {
    const fs::path dir = fs::temp_directory_path() / ("tollvane_battlesim_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "touch.txt") << "5 tap 100 100\n";
    std::ofstream(dir / "bad.txt") << "5 jump\n";
    // More heroes than the match has player slots.
    std::string tooMany = Data::GameContent::heroId(1);
    for (int k = 1; k < 25; ++k)
        tooMany += "," + Data::GameContent::heroId(1 + k % Data::GameContent::kHeroCount);
    auto heroes = [](int n) {
        std::string list = Data::GameContent::heroId(1);
        for (int k = 2; k <= n; ++k) list += "," + Data::GameContent::heroId(k);
        return list;
    };
    // Saves whose progress store is damaged: alone, and with a damaged save before it.
    const std::string storeName = rt::SharedObject::fileNameFor("tollvane", "");
    for (const char* save : {"damaged", "damaged_both"}) {
        fs::create_directories(dir / save / "stores");
        std::ofstream(dir / save / "stores" / storeName) << "TVSO damaged";
    }
    std::ofstream(dir / "damaged_both" / "stores" / (storeName + ".prev")) << "TVSO damaged too";
    // A data folder whose game never saved progress: the settings store alone.
    fs::create_directories(dir / "settings_only" / "stores");
    TempDir::write(dir / "settings_only" / "stores" / rt::SharedObject::fileNameFor("tollvane", "/"),
                   rt::SharedObject::encode(rt::Value::newObject()));
    const struct {
        std::string args;
        std::string message;
        std::string env = {};
    } cases[] = {
        {"--mode duel --act 0 --stage 99", "unknown stage"},
        {"--mode brawl --act 0 --stage 0", "unknown mode"},
        {"--act 0 --stage 0", "--mode is needed"},
        {"--mode duel --act 0 --stage 0 --heroes nobody", "unknown hero"},
        {"--mode duel --act 0 --stage 0 --script " + (dir / "missing.txt").string(), "--script"},
        {"--mode duel --act 0 --stage 0 --script " + (dir / "bad.txt").string(), "--script"},
        {"--mode duel --act 0 --stage 0 --script " + (dir / "touch.txt").string(), "keys only"},
        {"--mode duel --act 0 --stage 0 --content-dir " + dir.string(), "no content pack"},
        {"--mode duel --act 0 --stage 0 --shots " + (dir / "touch.txt").string() + " --shot-every 10",
         "--shots: cannot make the folder"},
        {"--mode duel --act 0 --stage 0 --loop --frames 400 --shots " + (dir / "touch.txt").string() +
             " --shot-every 10",
         "the screens' folder '" + (dir / "touch.txt").string() + "' (--shots) is not a folder"},
        // What exists is listed.
        {"--mode duel --act 0 --stage 99", "the stages of duel are act 0: stages 0 to"},
        {"--mode duel --act 0 --stage 0 --heroes nobody", "the heroes are " + Data::GameContent::heroId(1)},
        {"--mode duel --act 0 --stage 0 --content-dir " + (dir / "nothing").string(), "is missing"},
        {"--mode duel --act 0 --stage 0 --heroes " + tooMany, "room for"},
        // More heroes than the set-up has slots for: two in a duel, four in a team fight of three, two
        // in a tutorial (its starting hero alone).
        {"--mode duel --act 0 --stage 0 --heroes " + heroes(2), "2 heroes, but this stage fields 1"},
        {"--mode versus --act 1 --stage 0 --heroes " + heroes(4), "4 heroes, but this stage fields 3"},
        {"--mode tutorial --act 0 --stage 0 --heroes " + heroes(2), "2 heroes, but this stage fields 1"},
        // A debug log that takes nothing.
        {"--mode duel --act 0 --stage 0 --debug-log /dev/full", "--debug-log: cannot write '/dev/full'"},
        // Fewer heroes than the set-up's slots: a story of three heroes given one.
        {"--mode story --act 2 --stage 0 --heroes " + Data::GameContent::heroId(1), "this stage fields 3"},
        // A save to start from: a folder without one, and a hero or a card the save has not.
        {"--mode mission --act 0 --stage 0 --save " + dir.string(), "holds no save"},
        {"--mode mission --act 0 --stage 0 --save " + (dir / "settings_only").string(),
         "--save: '" + (dir / "settings_only").string() + "' holds no save (no save store '" + storeName +
             "' in its folder 'stores')"},
        {"--mode mission --act 0 --stage 0 --save " + kSaveAfterDuels + " --heroes " +
             Data::GameContent::heroId(3),
         "the save has no hero"},
        {"--mode mission --act 0 --stage 0 --save " + kSaveAfterDuels + " --heroes " +
             Data::GameContent::heroId(3),
         "it has " + Data::GameContent::heroId(1) + ", " + Data::GameContent::heroId(2)},
        {"--mode mission --act 0 --stage 0 --save " + kSaveAfterDuels + " --cards 5",
         "the save holds no card 5"},
        // A save whose store is damaged with no earlier save beside it (or a damaged one) to play from.
        {"--mode mission --act 0 --stage 0 --save " + (dir / "damaged").string(),
         "--save: the store '" + (dir / "damaged" / "stores" / storeName).string() + "' is damaged"},
        {"--mode mission --act 0 --stage 0 --save " + (dir / "damaged_both").string(),
         "--save: the store '" + (dir / "damaged_both" / "stores" / storeName).string() + "' is damaged"},
        // The scratch folder cannot be made: TMPDIR relative, missing, a file.
        {"--mode duel --act 0 --stage 0", "is not an absolute path", "TMPDIR=relative/dir"},
        {"--mode duel --act 0 --stage 0", "it does not exist", "TMPDIR=" + (dir / "none").string()},
        {"--mode duel --act 0 --stage 0", "it is not a folder", "TMPDIR=" + (dir / "bad.txt").string()},
    };
    for (const auto& c : cases) {
        const SimRun r = simulate(c.args, c.env);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
        // One line, naming what is wrong; the named save is left as it was.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(TempDir::filesBelow((dir / "damaged").string()),
              std::vector<std::string>{"stores/" + storeName});
    fs::remove_all(dir);
}

// Without any font no text can be measured: the texts fitted to their boxes stay within them, and the
// pictures made of them (the army counts over the fighters) are made, so an army battle plays on past
// its set-up with texts that show nothing.
TEST(BattleSimExits, WithoutAnyFontAnArmyBattlePlaysOn) {
    const fs::path dir =
        fs::temp_directory_path() / ("tollvane_battlesim_fonts_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "no_fonts");
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        << "<fontconfig><dir>" << (dir / "no_fonts").string() << "</dir><cachedir>"
        << (dir / "font_cache").string() << "</cachedir></fontconfig>\n";
    const SimRun r = simulate("--mode battle --act 0 --stage 0 --loop --frames 120",
                              "FONTCONFIG_FILE=" + (dir / "fonts.conf").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(lastLine(r.out).rfind("winner=none ticks=", 0), 0u) << r.out;
    EXPECT_EQ(lastLine(r.out).find("setup_frames=none"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

// A set-up that stops on a file of the pack it cannot load names the file in the terminal, in the
// tick-by-tick run and in the frame loop alike, without the loading screen's words for a player.
TEST(BattleSimExits, ASetUpStoppedOnAFileNamesItForTheTerminal) {
    const fs::path dir =
        fs::temp_directory_path() / ("tollvane_battlesim_pack_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string sprite = "spt_data/" + Data::GameContent::heroId(1) + ".spt";
    linkedPack(dir / "pack", {{sprite, "damaged"}});
    for (const char* form : {"", " --loop --frames 200"}) {
        SCOPED_TRACE(form);
        const SimRun r = simulate("--mode duel --act 0 --stage 0 --heroes " + Data::GameContent::heroId(1) +
                                  " --content-dir " + (dir / "pack").string() + form);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("tollvane_battle: the set-up stopped: cannot load the file '" + sprite + "'"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(r.out.find("Tap"), std::string::npos) << r.out;
    }
    fs::remove_all(dir);
}

// A match started from a save plays with the save's heroes and card, and leaves the save as it was.
TEST(BattleSimSave, AMatchFromASaveIsPlayedAndTheSaveIsLeftAsItWas) {
    const fs::path store = fs::path(kSaveAfterDuels) / "stores";
    std::map<std::string, std::uintmax_t> before;
    for (const auto& e : fs::directory_iterator(store)) before[e.path().filename().string()] = e.file_size();
    const SimRun r =
        simulate("--mode mission --act 0 --stage 0 --ticks 3000 --cards 1 --save " + kSaveAfterDuels +
                 " --heroes " + Data::GameContent::heroId(2) + "," + Data::GameContent::heroId(1));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(lastLine(r.out).rfind("winner=", 0), 0u) << r.out;
    std::map<std::string, std::uintmax_t> after;
    for (const auto& e : fs::directory_iterator(store)) after[e.path().filename().string()] = e.file_size();
    EXPECT_EQ(before, after);
}

// The world renderer's pictures of a duel: one every K ticks under the tick's number, the stage
// filling the screen and both fighters standing on it; the same picture on every run.
TEST(BattleSimShots, ADuelIsDrawnWithItsStageAndFighters) {
    const fs::path dir = fs::temp_directory_path() / ("tollvane_battleshots_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string args = "--mode duel --act 0 --stage 0 --ticks 30 --shot-every 15 --shots ";
    const SimRun r = simulate(args + dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(lastLine(r.out).rfind("winner=none ticks=30 ", 0), 0u) << r.out;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot_000015.png", "shot_000030.png"}));

    const auto shot = rt::Png::readFile((dir / "shot_000030.png").string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 960);
    ASSERT_EQ(shot->height(), 640);
    // The stage covers the whole screen: none of the black the picture starts from shows, and the
    // ground is drawn in many shades.
    std::map<std::uint32_t, int> colours;
    int black = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const std::uint32_t c = shot->getPixel32(x, y);
            ++colours[c];
            if ((c & 0xFFFFFF) == 0) ++black;
        }
    EXPECT_LT(black, 200);
    EXPECT_GT(colours.size(), 50u);
    // The first hero's white cloth and the enemy axeman's slate-grey: each covers a body's worth of
    // pixels in the pack's flat colours.
    EXPECT_GT(colours[0xFFEEF0F6], 400) << "the hero is not drawn";
    EXPECT_GT(colours[0xFF4A5A6A], 400) << "the enemy is not drawn";
    EXPECT_TRUE(golden::matches(*shot, "battlesim", "duel_tick30"));

    const fs::path again = dir / "again";
    ASSERT_EQ(simulate(args + again.string()).code, 0);
    const auto second = rt::Png::readFile((again / "shot_000030.png").string());
    ASSERT_TRUE(second);
    EXPECT_EQ(golden::differentPixels(*shot, *second), 0);
    fs::remove_all(dir);
}

TEST(BattleSimExits, HelpListsEveryOption) {
    const SimRun r = simulate("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--mode", "--act", "--stage", "--heroes", "--cards", "--seed", "--script",
                               "--ticks", "--hash-every", "--shots", "--shot-every", "--content-dir"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace

namespace {

// An army battle of the first act with computer control on every side, up to 10,000 ticks (the
// player's side takes the enemy castle at tick 6,199): the same hash on every run and in every build
// (release and sanitizer alike). A deliberate change of the battle's rules or of the pack's army stage moves
// it; print the new value with the command in the message. (The stage's scenery in front of the fighters
// stands in the world's depth list once its pictures are loaded, so it takes part in the depth sort and in
// the hash. The player's army hires as the hire bar's automatic hiring does.)
TEST(ArmyBattle, TheFirstActsArmyBattleEndsOnThePinnedHash) {
    const std::string args = "--mode battle --act 0 --stage 0 --seed 1 --ticks 10000";
    const SimRun r = simulate(args);
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string line = lastLine(r.out);
    EXPECT_EQ(line.substr(0, line.find(" ticks_per_s=")), "winner=0 ticks=6199 hash=5e523902d5057b3e")
        << "tollvane_battle " << args;
}

}  // namespace

// Ended by a signal, the simulator removes its scratch folder, which it made private, and exits as a
// process ended by that signal is reported.
TEST(BattleSimExits, ASignalRemovesTheScratchFolder) {
    const fs::path dir = fs::temp_directory_path() / ("tollvane_battlesig_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* form : {"", " --loop"}) {
        const std::string command = "TMPDIR=\"" + dir.string() + "\" \"" + kSim +
                                    "\" --mode duel --act 0 --stage 0 --ticks 10000000" + form +
                                    " >/dev/null 2>&1 & p=$!; "
                                    "for i in $(seq 600); do ls \"" +
                                    dir.string() +
                                    "\" | grep -q tollvane_battle_ && break; sleep 0.05; done; "
                                    "stat -c %a \"" +
                                    dir.string() + "\"/tollvane_battle_*; kill -TERM $p; wait $p; echo rc=$?";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string out;
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
        ::pclose(pipe);
        EXPECT_NE(out.find("700\n"), std::string::npos) << form << ": " << out;
        EXPECT_NE(out.find("rc=143"), std::string::npos) << form << ": " << out;
        EXPECT_TRUE(fs::is_empty(dir)) << form << ": the scratch folder stayed behind";
    }
    fs::remove_all(dir);
}

// --hash-every works in the frame-driven form too.
TEST(BattleSimExits, TheFrameLoopPrintsHashesEveryKTicks) {
    const SimRun r = simulate("--mode duel --act 0 --stage 0 --loop --frames 400 --hash-every 100");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("tick=100 hash="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tick=200 hash="), std::string::npos) << r.out;
}

// Without a display the window form says so and names the form that plays headless.
TEST(BattleSimExits, WithoutADisplayTheWindowPointsToTheLoop) {
    const SimRun r = simulate("--mode duel --act 0 --stage 0 --window",
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--loop"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("--headless"), std::string::npos) << r.out;
}
