// tollvane_win_table: the test player's record over the first stages of the campaign. It plays each
// stage from a save (by default the save of a player who has won the three tutorial duels) over
// several seeds and prints one line per stage and seed (won, lost, or time when the tick limit ended
// it; the ticks and the game time taken; what the player pressed and tapped), then a line per stage.
// Stages are named as the map shows them: "mission 1-2" is act 1's second mission.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "PlayedStage.h"
#include "rt/system/Log.h"

namespace {

// The text goes to standard output for --help, and to standard error when an option lacks its
// value or a stage is malformed. Some defaults it states, such as 5 seeds and a picture every 30
// frames, are written out again from the starting values in main, so a changed default has to be
// changed in both places.
const char* kUsage =
    "usage: tollvane_win_table [--save DIR] [--seeds N] [--first-seed N] [--content-dir DIR] [--ticks N]\n"
    "                          [--player person|machine] [--reaction MIN-MAX] [--presses N]\n"
    "                          [--changes N] [STAGE ...]\n"
    "Plays stages with the test player and prints stage -> won/lost, ticks, game time, per seed.\n"
    "  STAGE            mode:act:stage counted from 0, e.g. mission:0:0 (default: act 1's first\n"
    "                   mission and the two it opens, its story stage, its first two army battles)\n"
    "  --save DIR       the data folder whose save the player starts from (default: the save after\n"
    "                   the three tutorial duels, in the tests' fixtures)\n"
    "  --seeds N        seeds 1 to N (default 5)\n"
    "  --first-seed N   count the seeds from N instead of 1, to replay one seed or share a sweep\n"
    "  --ticks N        tick limit of a battle (default 90000)\n"
    "  --card C         the save's card the player brings to every stage (default none)\n"
    "  --content-dir D  the content pack (default: content beside tollvane_battle in this build)\n"
    "  --computer       computer control plays the player's side instead of the test player\n"
    "  --player P       person (default): the test player with a person's limits, acting on what\n"
    "                   happens 5 to 8 frames late (drawn per battle), at most 8 presses and 10\n"
    "                   changes of held keys a second; machine: without them, at once and at will\n"
    "  --reaction A-B   the person's reaction, drawn per battle from A to B frames (default 5-8)\n"
    "  --presses N      the person's presses of a button in any second (default 8)\n"
    "  --changes N      the person's changes of held direction keys in any second (default 10)\n"
    "  --shots DIR      keeps a picture of the screen every --shot-every frames (default 30) in\n"
    "                   DIR/<mode>-<act>-<stage>-<seed>/, to watch how the player fights\n";

}  // namespace

// Works in three steps: read the options, check the numbers, then play each stage once per seed
// and print as it goes. The exit code is 2 for a bad command line, 1 when at least one battle
// could not be set up, and 0 otherwise. Lost battles do not change it, so a script has to read the
// table to learn how the player fared.
int main(int argc, char** argv) {
    std::string save = std::string(TOLLVANE_FIXTURES_DIR) + "/e2e_saves/after_three_duels";
    std::string content = std::string(TOLLVANE_BINARY_DIR) + "/content";
    std::string shots;
    int seeds = 5, firstSeed = 1, ticks = testplay::kCommandTickLimit, card = -1, shotEvery = 30;
    bool computer = false, person = true;
    // The options edit this one record in turn, so --reaction, --presses and --changes can be
    // combined. Every battle of the run then gets the same limits.
    testplay::PersonKind kind;
    std::vector<testplay::StageToPlay> stages;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i onto it, so the loop's own ++i steps
        // past both. With "--seeds 3" i goes from "--seeds" to "3", then to the next option. Call
        // it once per option, since each call uses up an argument. It takes whatever comes next,
        // even text that starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "tollvane_win_table: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--save") {
            save = value();
        } else if (a == "--seeds") {
            // atoi gives 0 for text that does not start with a number, and the check after the
            // loop turns 0 away.
            seeds = std::atoi(value().c_str());
        } else if (a == "--first-seed") {
            firstSeed = std::atoi(value().c_str());
        } else if (a == "--ticks") {
            ticks = std::atoi(value().c_str());
        } else if (a == "--card") {
            card = std::atoi(value().c_str());
        } else if (a == "--computer") {
            computer = true;
        } else if (a == "--player") {
            const std::string p = value();
            if (p != "person" && p != "machine") {
                std::cerr << "tollvane_win_table: --player is person or machine, not '" << p << "'\n";
                return 2;
            }
            person = p == "person";
        } else if (a == "--reaction") {
            const std::string v = value();
            const auto k = testplay::PersonKind::withReaction(kind, v);
            // A range that cannot be used comes back empty, so this test has to come before the
            // value is read below.
            if (!k) {
                std::cerr << "tollvane_win_table: --reaction is MIN-MAX frames (at most 60), not '" << v
                          << "'\n";
                return 2;
            }
            kind = *k;
        } else if (a == "--presses" || a == "--changes") {
            const std::string v = value();
            const int n = std::atoi(v.c_str());
            // atoi alone would read "8x" as 8, so the second test refuses anything but digits. An
            // empty value gives 0 and fails the first test.
            if (n < 1 || v.find_first_not_of("0123456789") != std::string::npos) {
                std::cerr << "tollvane_win_table: " << a << " takes a positive number, not '" << v << "'\n";
                return 2;
            }
            (a == "--presses" ? kind.presses : kind.changes) = n;
        } else if (a == "--shots") {
            shots = value();
        } else if (a == "--shot-every") {
            shotEvery = std::atoi(value().c_str());
        } else if (a == "--content-dir") {
            content = value();
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            // Whatever matches no option is read as a stage, so a misspelt option ends up in the
            // message below. For "mission:0:2" the colons are at 7 and 9, which gives mode
            // "mission", act 0 and stage 2.
            testplay::StageToPlay s;
            const auto c1 = a.find(':'), c2 = a.find(':', c1 == std::string::npos ? 0 : c1 + 1);
            if (c1 == std::string::npos || c2 == std::string::npos) {
                std::cerr << "tollvane_win_table: a stage is mode:act:stage, not '" << a << "'\n" << kUsage;
                return 2;
            }
            s.mode = a.substr(0, c1);
            s.act = std::atoi(a.substr(c1 + 1, c2 - c1 - 1).c_str());
            s.stage = std::atoi(a.substr(c2 + 1).c_str());
            stages.push_back(s);
        }
    }
    // Checked once all options are read, in whatever order they came. At least one seed means that
    // every stage is played and that the average at the end never divides by zero.
    if (seeds < 1 || firstSeed < 1 || ticks < 1) {
        std::cerr << "tollvane_win_table: --seeds, --first-seed and --ticks take a positive number\n";
        return 2;
    }
    // The game's own trace lines (the booking of each battle's result) are no part of the table.
    rt::Log::setSink([](const std::string&) {});
    // Filled in only after parsing, so that stages named on the command line replace this list
    // instead of adding to it.
    if (stages.empty())
        stages = {{"mission", 0, 0}, {"mission", 0, 1}, {"mission", 0, 2},
                  {"story", 0, 0},   {"battle", 0, 0},  {"battle", 0, 1}};
    // --computer takes precedence over --player here, whichever came first.
    std::printf("player: %s\n", computer ? "computer control"
                                : person ? kind.describe().c_str()
                                         : "machine (acts on the frame a thing happens, presses at will)");
    // The widths match those of the row printed for each battle, where the time's 4 + 1 + 2
    // characters fill the 7 here. Change both together. The percent signs stand in an argument,
    // not in the format, so they are not doubled.
    std::printf("%-12s %5s  %-5s %6s %7s  %-38s %s\n", "stage", "seed", "won", "ticks", "time",
                "attacks/specials/guards/hires/commands", "reach% hurt%  bars   still");
    bool failed = false;
    for (auto& s : stages) {
        s.card = card;
        // Counted from 1 as on the map, while the stage itself keeps counting from 0: mission:0:1
        // prints as "mission 1-2".
        const std::string name = s.mode + " " + std::to_string(s.act + 1) + "-" + std::to_string(s.stage + 1);
        int wins = 0;
        double time = 0;
        // --first-seed 4 with --seeds 3 plays 4, 5 and 6.
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            // The seed is part of the path, so each seed of a stage has its own folder: "out"
            // gives "out/mission-1-2-3" for seed 3.
            const std::string shotsDir = shots.empty()
                                             ? std::string()
                                             : shots + "/" + s.mode + "-" + std::to_string(s.act + 1) + "-" +
                                                   std::to_string(s.stage + 1) + "-" + std::to_string(seed);
            testplay::PlayOptions play;
            play.maxTicks = ticks;
            play.shotsDir = shotsDir;
            play.shotEvery = shotEvery;
            play.computer = computer;
            play.person = person;
            play.personKind = kind;
            const auto r = testplay::playStage(s, save, static_cast<std::uint32_t>(seed), content, play);
            // A battle that could not start is no loss: it gets its own line and the remaining
            // seeds still run, but the exit code becomes 1.
            if (!r.setUp) {
                std::printf("%-12s %5d  not set up: %s\n", name.c_str(), seed, r.error.c_str());
                failed = true;
                continue;
            }
            wins += r.won() ? 1 : 0;
            time += r.seconds();
            // The share of the frames it steered its hero with the foe in reach, and hurt.
            const double steered = r.steered > 0 ? r.steered : 1;
            // The order has to follow the column's heading.
            const std::string counts = std::to_string(r.attacks) + "/" + std::to_string(r.specials) + "/" +
                                       std::to_string(r.guards) + "/" + std::to_string(r.hires) + "/" +
                                       std::to_string(r.commands);
            const std::string bars =
                r.barsTotal > 0 ? std::to_string(r.bars) + "/" + std::to_string(r.barsTotal) : "-";
            // The longest stretch in which nobody lost HP, marked when it makes the battle stalled.
            const int still = static_cast<int>(r.longestStill / 30.303);
            // Seconds below 10 get a leading zero. A longestStill of 2010 gives 66 whole seconds,
            // printed as "1:06".
            const std::string stillText = std::to_string(still / 60) + ":" + (still % 60 < 10 ? "0" : "") +
                                          std::to_string(still % 60) + (r.stalls > 0 ? " STALLED" : "");
            // A battle that was not won is "time" when the winner is "none", and "lost" for any
            // other winner. The shares are percentages of the steered frames: 450 in reach out of
            // 1200 prints 37.5. With no steered frames the divisor is 1, which avoids dividing by
            // zero.
            std::printf("%-12s %5d  %-5s %6d %4d:%02d  %-38s %5.1f %5.1f  %-6s %s\n", name.c_str(), seed,
                        r.won()              ? "won"
                        : r.winner == "none" ? "time"
                                             : "lost",
                        r.ticks, static_cast<int>(r.seconds()) / 60, static_cast<int>(r.seconds()) % 60,
                        counts.c_str(), 100.0 * r.inReach / steered, 100.0 * r.hurt / steered, bars.c_str(),
                        stillText.c_str());
            // This check and the two after it are independent, so one battle can print several of
            // these lines under its row.
            if (r.stalls > 0)
                std::printf("%-12s %5d  stalled from tick %d: %s\n", name.c_str(), seed, r.stallFrom,
                            r.stallScene.c_str());
            if (r.objectiveStalls > 0)
                std::printf("%-12s %5d  objective unhurt for five minutes from tick %d: %s\n", name.c_str(),
                            seed, r.objectiveFrom, r.objectiveScene.c_str());
            if (r.standOffs > 0)
                std::printf("%-12s %5d  stand-off (no side's HP down for three minutes) from tick %d: %s\n",
                            name.c_str(), seed, r.standOffFrom, r.standOffScene.c_str());
            // Output sent to a file or pipe is usually held in a buffer. Flushing after each
            // battle shows its row at once and keeps it if a later battle ends the program.
            std::fflush(stdout);
        }
        std::printf("%-12s  won %d of %d, %.0f s of game time on average\n", name.c_str(), wins, seeds,
                    time / seeds);
    }
    return failed ? 1 : 0;
}
