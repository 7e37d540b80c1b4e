// tollvane_campaign: the test player plays the campaign as a player does, over several campaign
// seeds side by side (one process each). Each campaign starts from a save (by default the save of a
// player who has won the three tutorial duels), takes the stage the world map offers, plays it, keeps
// the save after a win and after a loss, and plays a lost stage again, until the last act's story is
// won, a stage is lost too many times in a row, or the map has nothing open. A line per battle while
// it runs; then per act: battles, wins per attempt, game time, the stage that took most attempts and
// where a campaign stopped; then every battle that stood still.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Campaign.h"
#include "StallWatch.h"
#include "rt/system/Log.h"

namespace {

namespace fs = std::filesystem;

// Printed whole to stdout for --help and to stderr after an unknown option or a missing value. The
// defaults named here are plain text, not taken from Options or PersonKind, so a changed default
// has to be changed here as well.
const char* kUsage =
    "usage: tollvane_campaign [--seeds N] [--first-seed N] [--jobs N] [--save DIR] [--out DIR]\n"
    "                         [--ticks N] [--losses N] [--battles N] [--card C] [--content-dir DIR]\n"
    "                         [--player person|machine] [--reaction MIN-MAX] [--presses N]\n"
    "                         [--changes N]\n"
    "Plays the campaign with the test player, from the map's own choice of stage to the last act's\n"
    "story, and prints per act the battles, wins per attempt, game time, the stage that took most\n"
    "attempts and where a campaign stopped.\n"
    "  --seeds N        campaigns with seeds 1 to N (default 3)\n"
    "  --first-seed N   count the campaign seeds from N\n"
    "  --jobs N         campaigns played at once, one process each (default: the seeds)\n"
    "  --save DIR       the data folder whose save the campaigns start from, of any act (default: the\n"
    "                   save after the three tutorial duels, in the tests' fixtures); never written\n"
    "  --out DIR        where each campaign keeps its save as it goes (DIR/seed-N/save), the save it\n"
    "                   has at the end of each act (DIR/seed-N/after-act-K) and its records (default:\n"
    "                   campaign beside this program)\n"
    "  --ticks N        tick limit of a battle (default 90000); a battle that reaches it is lost\n"
    "  --losses N       a stage lost N times in a row stops its campaign (default 12)\n"
    "  --battles N      and so do N battles in all (default 2000)\n"
    "  --card C         the save's card the player brings to every battle (default none)\n"
    "  --content-dir D  the content pack (default: content in this build)\n"
    "  --player P       person (default): the test player with a person's limits, acting on what\n"
    "                   happens 5 to 8 frames late (drawn per battle), at most 8 presses and 10\n"
    "                   changes of held keys a second; machine: without them, at once and at will\n"
    "  --reaction A-B   the person's reaction, drawn per battle from A to B frames (default 5-8)\n"
    "  --presses N      the person's presses of a button in any second (default 8)\n"
    "  --changes N      the person's changes of held direction keys in any second (default 10)\n";

// What the command line can set, with the values that stand when an option is left out. runOne()
// copies from it into the campaign's own options, and readBack() takes the folder from it, so both
// must be given the same values.
struct Options {
    std::string save = std::string(TOLLVANE_FIXTURES_DIR) + "/e2e_saves/after_three_duels";
    std::string content = std::string(TOLLVANE_BINARY_DIR) + "/content";
    std::string out = std::string(TOLLVANE_BINARY_DIR) + "/campaign";
    // Two of these stand for "not given": jobs 0 becomes the number of seeds once all options are
    // read, and a card below 0 means no card was named, which lets runOne() turn on the choice of
    // a card after losses.
    int seeds = 3, firstSeed = 1, jobs = 0, ticks = testplay::kCommandTickLimit, losses = 12, battles = 2000,
        card = -1;
    bool person = true;
    testplay::PersonKind kind;
};

// Game time as a person reads it, with fractions of a second cut off, not rounded: 59.9 gives
// "0:59", and 3725.9 gives "1:02:05" (3725 / 60 % 60 = 2 minutes, 3725 % 60 = 5 seconds). Hours
// show from 3600 seconds on.
std::string clock(double seconds) {
    const long s = static_cast<long>(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The order of the tests matters: a battle that was not set up is named so before its winner is
// looked at, and "none" as winner means time ran out. These words also go into battles.tsv, where
// report() compares them with "won" and "time", so a new wording must be changed there too.
const char* outcome(const testplay::PlayedStage& p) {
    return !p.setUp ? "not set up" : p.won() ? "won" : p.winner == "none" ? "time" : "lost";
}

// The one place that names a campaign's folder: the child process writes there and the parent
// reads there afterwards. A folder per seed keeps campaigns that run at once out of each other's
// files.
fs::path seedDir(const Options& o, int seed) {
    return fs::path(o.out) / ("seed-" + std::to_string(seed));
}

// One campaign, in its own process: a line per battle on stdout and in its record file, and the
// way it ended in its stop file.
int runOne(const Options& o, int seed) {
    // Drops the runtime's log messages. This runs in the child process after the fork, so the
    // parent's log is left as it was.
    rt::Log::setSink([](const std::string&) {});
    const fs::path dir = seedDir(o, seed);
    std::error_code ec;
    // Whatever an earlier run left for this seed goes first. An old stop.txt left here would make
    // readBack() take a campaign that broke off this time for one that ended.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::ofstream record(dir / "battles.tsv");
    testplay::CampaignOptions co;
    co.contentDir = o.content;
    co.outDir = dir.string();
    co.seed = static_cast<std::uint32_t>(seed);
    co.maxTicks = o.ticks;
    co.lossesInARow = o.losses;
    co.maxBattles = o.battles;
    co.card = o.card;
    co.person = o.person;
    co.personKind = o.kind;
    // A person stuck on a stage goes back to cleared ones for experience; the machine plays on.
    co.replayAfter = o.person ? 4 : 0;
    // After two losses in a row either player brings the best card of its collection, as a player
    // spends what the game gave him on the stage that holds him up (unless --card names one).
    co.cardAfter = o.card < 0 ? 2 : 0;
    // Counts every battle reported, those played again for experience included, so it runs on
    // through the campaign while b.attempt is the battle's own number.
    int n = 0;
    // The callback does the reporting while the campaign runs: one line for the person watching
    // and one record for readBack(). It holds n, record, o and seed by reference, all of which
    // outlive the call to playCampaign().
    const auto result = testplay::playCampaign(o.save, co, [&](const testplay::CampaignBattle& b) {
        ++n;
        const auto& p = b.played;
        std::string line = "campaign " + std::to_string(seed) + "  battle " + std::to_string(n) + "  " +
                           testplay::stageName(b.stage) +
                           (b.replay ? "  again for experience" : "  attempt " + std::to_string(b.attempt)) +
                           "  " + outcome(p) + "  " + clock(p.seconds());
        if (b.stage.card >= 0) line += "  card " + std::to_string(b.stage.card);
        // Stalls are kept in ticks, and dividing by 30.303 makes them seconds for clock(): 1818
        // ticks still show as 0:59, 1819 as 1:00. The report uses the same number, so the two must
        // change together.
        if (p.stalls > 0)
            line += "  STALLED " + std::to_string(p.stalls) + " time(s), longest " +
                    clock(p.longestStill / 30.303) + " still from " + clock(p.stallFrom / 30.303);
        if (p.objectiveStalls > 0)
            line += "  OBJECTIVE UNHURT " + std::to_string(p.objectiveStalls) + " time(s), longest " +
                    clock(p.objectiveLongest / 30.303) + " from " + clock(p.objectiveFrom / 30.303);
        if (p.standOffs > 0)
            line += "  STAND-OFF " + std::to_string(p.standOffs) + " time(s), longest " +
                    clock(p.standOffLongest / 30.303) + " from " + clock(p.standOffFrom / 30.303);
        // With a save kept from before the stall, the line gains a second one holding the command
        // that plays this battle by itself.
        if (!b.stalledSave.empty()) {
            // The player goes into the line too: the same seed with another player (the machine, a
            // slower person) is another battle.
            const std::string player = o.person ? o.kind.arguments() : "--player machine";
            // The seed here is the battle's own, not the campaign's, and --seeds 1 keeps the run
            // to that one. Act and stage go in as the raw numbers counted from 0, unlike in
            // name(), which adds 1 for the reader.
            line += "\n    again alone: tollvane_win_table --save " + b.stalledSave + " --first-seed " +
                    std::to_string(b.seed) + " --seeds 1 " + (player.empty() ? "" : player + " ") +
                    (b.stage.card >= 0 ? "--card " + std::to_string(b.stage.card) + " " : "") + b.stage.mode +
                    ":" + std::to_string(b.stage.act) + ":" + std::to_string(b.stage.stage);
        }
        std::printf("%s\n", line.c_str());
        // Needed for more than a prompt display: the child ends through _Exit, which need not
        // write out what stdout still holds in its buffer.
        std::fflush(stdout);
        // Tabs part the fields and newlines part the records in battles.tsv, so either one inside
        // a scene's text would shift or split what readBack() sees. Both become spaces.
        const auto oneField = [](std::string text) {
            for (char& c : text)
                if (c == '\t' || c == '\n') c = ' ';
            return text;
        };
        // The objective's fields come last, so that records written before they were kept still read.
        record << b.stage.act << '\t' << b.stage.mode << '\t' << b.stage.stage << '\t' << b.attempt << '\t'
               << outcome(p) << '\t' << p.ticks << '\t' << p.stalls << '\t' << p.longestStill << '\t'
               << p.stallFrom << '\t' << (b.replay ? 1 : 0) << '\t' << oneField(p.stallScene) << '\t'
               << p.objectiveStalls << '\t' << p.objectiveLongest << '\t' << p.objectiveFrom << '\t'
               << oneField(p.objectiveScene) << '\t' << p.standOffs << '\t' << p.standOffLongest << '\t'
               << p.standOffFrom << '\t' << oneField(p.standOffScene) << '\n';
        // Flushed battle by battle, so that a campaign whose process dies midway still leaves the
        // battles it finished for the report.
        record.flush();
    });
    // Written after playCampaign() has returned, which makes this file the sign that the campaign
    // came to an end of its own. readBack() takes its first line and wants four fields, the reason
    // being the fourth.
    std::ofstream stop(dir / "stop.txt");
    stop << (result.won ? 1 : 0) << '\t' << result.stopAct << '\t' << result.actReached << '\t' << result.stop
         << '\n';
    // Acts are counted from 0 in the data and from 1 in what is printed.
    std::printf("campaign %d  ends in act %d: %s\n", seed, result.stopAct + 1, result.stop.c_str());
    std::fflush(stdout);
    return 0;
}

// One record of battles.tsv, read back in the parent. Its defaults count: a shorter record leaves
// the later fields as they are here, with 0 occurrences and -1 for a start that never was.
struct Battle {
    int act = 0, stage = 0, attempt = 0, ticks = 0, stalls = 0, longest = 0, stallFrom = -1;
    int objectiveStalls = 0, objectiveLongest = 0, objectiveFrom = -1;
    std::string objectiveScene;
    int standOffs = 0, standOffLongest = 0, standOffFrom = -1;
    std::string standOffScene;
    bool replay = false;  // a cleared stage played again for experience
    // The act whose table counts it: its own, and for a battle played again the act of the stage
    // that held the campaign up (a stage of the last act played again early in an act counts there).
    int inAct = 0;
    std::string mode, result, scene;
};

// What the parent knows of one campaign. ended stays false unless a complete stop.txt was read,
// and stopAct, won and stop mean something only when it is true.
struct Campaign {
    int seed = 0;
    std::vector<Battle> battles;
    bool ended = false, won = false;
    int stopAct = 0;
    std::string stop;
};

// The children share no memory with the parent, so their results come back through the files
// runOne() wrote. The field numbers below follow the order in which it writes them; a new field
// belongs at the end, with its own check of the size.
Campaign readBack(const Options& o, int seed) {
    Campaign c;
    c.seed = seed;
    // When the file cannot be opened the loop below does not run, and the campaign comes back with
    // no battles.
    std::ifstream in(seedDir(o, seed) / "battles.tsv");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, '\t');) f.push_back(field);
        // The first nine fields are the least a battle needs. A shorter line, such as one cut off
        // in the writing, is passed over.
        if (f.size() < 9) continue;
        Battle b;
        b.act = std::atoi(f[0].c_str());
        b.mode = f[1];
        b.stage = std::atoi(f[2].c_str());
        b.attempt = std::atoi(f[3].c_str());
        b.result = f[4];
        b.ticks = std::atoi(f[5].c_str());
        b.stalls = std::atoi(f[6].c_str());
        b.longest = std::atoi(f[7].c_str());
        b.stallFrom = std::atoi(f[8].c_str());
        if (f.size() > 9) b.replay = f[9] == "1";
        if (f.size() > 10) b.scene = f[10];
        // The three numbers are read together or not at all, so a count never stands beside a
        // start or a length that was not in the record.
        if (f.size() > 13) {
            b.objectiveStalls = std::atoi(f[11].c_str());
            b.objectiveLongest = std::atoi(f[12].c_str());
            b.objectiveFrom = std::atoi(f[13].c_str());
        }
        if (f.size() > 14) b.objectiveScene = f[14];
        // A full record has 19 fields, but getline yields no field after a closing tab: with an
        // empty last scene there are 18, and the stand-off fields keep their defaults.
        if (f.size() > 18) {
            b.standOffs = std::atoi(f[15].c_str());
            b.standOffLongest = std::atoi(f[16].c_str());
            b.standOffFrom = std::atoi(f[17].c_str());
            b.standOffScene = f[18];
        }
        b.inAct = b.act;
        c.battles.push_back(b);
    }
    // Read backward because a replay belongs to the stage that comes after it. With acts 3, 3, 1
    // (replay), 2 (replay), 3 the last battle sets this to 3 and both replays count in act 3.
    // Replays at the very end, with no other battle after them, keep their own act.
    int heldUpIn = -1;  // the act of the next battle that is no replay, read from the end
    for (auto it = c.battles.rbegin(); it != c.battles.rend(); ++it) {
        if (!it->replay)
            heldUpIn = it->act;
        else if (heldUpIn >= 0)
            it->inAct = heldUpIn;
    }
    std::ifstream stop(seedDir(o, seed) / "stop.txt");
    std::string line;
    if (std::getline(stop, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, '\t');) f.push_back(field);
        // Field 2, the act reached, is written but not used here. With fewer than four fields the
        // campaign counts as not ended.
        if (f.size() >= 4) {
            c.ended = true;
            c.won = f[0] == "1";
            c.stopAct = std::atoi(f[1].c_str());
            c.stop = f[3];
        }
    }
    return c;
}

// Serves as the label in the report and as the key under which attempts are counted. Act 0, stage
// 2 reads "1-3" after the mode, and since the mode is part of it, equal numbers in two modes stay
// apart.
std::string name(const Battle& b) {
    return b.mode + " " + std::to_string(b.act + 1) + "-" + std::to_string(b.stage + 1);
}

// Which player played, as the first line of the output and of the report.
std::string playerLine(bool person, const testplay::PersonKind& kind) {
    return person ? "player: " + kind.describe()
                  : "player: machine (acts on the frame a thing happens, presses at will)";
}

// Per act, a row per campaign and one for all of them.
void report(const std::vector<Campaign>& campaigns, bool person, const testplay::PersonKind& kind) {
    // A campaign can stop in an act where it fought no battle, so the stop acts are looked at as
    // well as the battles.
    int lastAct = 0;
    for (const auto& c : campaigns) {
        lastAct = std::max(lastAct, c.stopAct);
        for (const auto& b : c.battles) lastAct = std::max(lastAct, b.inAct);
    }
    std::printf("\n%s\n", playerLine(person, kind).c_str());
    for (int act = 0; act <= lastAct; ++act) {
        // Acts before the saves the campaigns started from are left out.
        bool played = false;
        for (const auto& c : campaigns) {
            // The test of ended matters: an unfinished campaign has stopAct 0 by default and would
            // otherwise make the first act appear as played.
            played = played || (c.ended && c.stopAct == act);
            for (const auto& b : c.battles) played = played || b.inAct == act;
        }
        if (!played) continue;
        std::printf("act %d\n", act + 1);
        std::printf("  %-8s %7s %5s %8s %10s %6s %10s  %-26s %s\n", "campaign", "battles", "won", "won/try",
                    "game time", "again", "again time", "most attempts", "stopped");
        int allBattles = 0, allWins = 0, allAgain = 0;
        double allTime = 0, allAgainTime = 0;
        std::string allMost;
        int allMostN = 0;
        for (const auto& c : campaigns) {
            int battles = 0, wins = 0, again = 0;
            double time = 0, againTime = 0;
            // Made anew for each act and campaign, and replays never reach it, so it holds the
            // tries at each stage that counted as attempts.
            std::map<std::string, int> attempts;
            std::string most;
            int mostN = 0;
            for (const auto& b : c.battles) {
                if (b.inAct != act) continue;
                // Battles played again for experience count apart, and in the act's game time.
                if (b.replay) {
                    // A replay's time goes into both sums, so "again time" is a share of "game
                    // time" and not to be added to it: ten minutes of attempts and four of replays
                    // show as 14:00 and 4:00. It leaves the battles, the wins and the win rate
                    // alone.
                    ++again;
                    againTime += b.ticks / 30.303;
                    time += b.ticks / 30.303;
                    continue;
                }
                ++battles;
                wins += b.result == "won" ? 1 : 0;
                time += b.ticks / 30.303;
                const int n = ++attempts[name(b)];
                // Strictly more, so on a tie the stage that got to the number first stays. The
                // same holds below between campaigns, where the one listed earlier keeps the
                // place.
                if (n > mostN) {
                    mostN = n;
                    most = name(b);
                }
            }
            const bool stoppedHere = c.ended && c.stopAct == act;
            // A campaign that stopped here without an attempt still gets its row, to show why it
            // stopped. One with neither is left out before the totals are added up, so the "all"
            // row is the sum of the rows above it.
            const bool reached = battles > 0 || stoppedHere;
            if (!reached) continue;
            allBattles += battles;
            allWins += wins;
            allTime += time;
            allAgain += again;
            allAgainTime += againTime;
            if (mostN > allMostN) {
                allMostN = mostN;
                allMost = most + ", campaign " + std::to_string(c.seed);
            }
            const std::string mostText = mostN > 0 ? most + " (" + std::to_string(mostN) + ")" : "-";
            const std::string stopText = !stoppedHere ? "-" : c.won ? "won the campaign" : c.stop;
            // The check for 0 battles avoids a division by zero in the row of a campaign that
            // stopped before its first attempt in the act.
            std::printf("  %-8d %7d %5d %7.0f%% %10s %6d %10s  %-26s %s\n", c.seed, battles, wins,
                        battles > 0 ? 100.0 * wins / battles : 0.0, clock(time).c_str(), again,
                        clock(againTime).c_str(), mostText.c_str(), stopText.c_str());
        }
        const std::string mostText = allMostN > 0 ? allMost + " (" + std::to_string(allMostN) + ")" : "-";
        // The rate is taken over all battles together, not as the mean of the rows: 1 win in 1 and
        // 1 in 3 make 2 in 4, 50%.
        std::printf("  %-8s %7d %5d %7.0f%% %10s %6d %10s  %s\n", "all", allBattles, allWins,
                    allBattles > 0 ? 100.0 * allWins / allBattles : 0.0, clock(allTime).c_str(), allAgain,
                    clock(allAgainTime).c_str(), mostText.c_str());
    }
    // The whole of each campaign: what a player spends on it, battles played again included.
    std::printf("\nwhole campaign\n");
    std::printf("  %-8s %7s %6s %10s  %s\n", "campaign", "battles", "again", "game time", "end");
    for (const auto& c : campaigns) {
        // Counted from the full list without regard to acts, so this table also holds battles that
        // got no row above. "battles" leaves replays out; the time takes both in.
        int battles = 0, again = 0;
        double time = 0;
        for (const auto& b : c.battles) {
            (b.replay ? again : battles) += 1;
            time += b.ticks / 30.303;
        }
        std::printf("  %-8d %7d %6d %10s  %s\n", c.seed, battles, again, clock(time).c_str(),
                    !c.ended ? "did not finish"
                    : c.won  ? "won the campaign"
                             : c.stop.c_str());
    }
    std::printf("\nstalled battles (a minute of game time or more in which nobody lost HP):\n");
    // These counters serve to print "none" under an empty list. The lists go by each battle's own
    // count, so replays appear in them too.
    int stalled = 0;
    for (const auto& c : campaigns)
        for (const auto& b : c.battles)
            if (b.stalls > 0) {
                ++stalled;
                std::printf(
                    "  campaign %d %s attempt %d (%s, %s): %d stall(s), longest %s, the first from %s; %s\n",
                    c.seed, name(b).c_str(), b.attempt, b.result.c_str(), clock(b.ticks / 30.303).c_str(),
                    b.stalls, clock(b.longest / 30.303).c_str(), clock(b.stallFrom / 30.303).c_str(),
                    b.scene.c_str());
            }
    if (stalled == 0) std::printf("  none\n");
    std::printf(
        "\nbattles whose objective (an enemy castle, a foe at his last HP) lost no HP for five "
        "minutes of game time:\n");
    int unhurt = 0;
    for (const auto& c : campaigns)
        for (const auto& b : c.battles)
            if (b.objectiveStalls > 0) {
                ++unhurt;
                std::printf(
                    "  campaign %d %s attempt %d (%s, %s): %d time(s), longest %s, the first from %s; %s\n",
                    c.seed, name(b).c_str(), b.attempt, b.result.c_str(), clock(b.ticks / 30.303).c_str(),
                    b.objectiveStalls, clock(b.objectiveLongest / 30.303).c_str(),
                    clock(b.objectiveFrom / 30.303).c_str(), b.objectiveScene.c_str());
            }
    if (unhurt == 0) std::printf("  none\n");
    std::printf("\nstand-offs (three minutes of game time or more in which no side's HP went down):\n");
    // Records too short to hold the stand-off fields have a count of 0 and do not appear here.
    int standOffs = 0;
    for (const auto& c : campaigns)
        for (const auto& b : c.battles)
            if (b.standOffs > 0) {
                ++standOffs;
                std::printf(
                    "  campaign %d %s attempt %d (%s, %s): %d time(s), longest %s, the first from %s; %s\n",
                    c.seed, name(b).c_str(), b.attempt, b.result.c_str(), clock(b.ticks / 30.303).c_str(),
                    b.standOffs, clock(b.standOffLongest / 30.303).c_str(),
                    clock(b.standOffFrom / 30.303).c_str(), b.standOffScene.c_str());
            }
    if (standOffs == 0) std::printf("  none\n");
    // Battles that ran to the tick limit, a loss.
    std::printf("\nbattles to the tick limit:\n");
    // Relies on the word outcome() gives a battle with no winner.
    int timedOut = 0;
    for (const auto& c : campaigns)
        for (const auto& b : c.battles)
            if (b.result == "time") {
                ++timedOut;
                std::printf("  campaign %d %s attempt %d (%s)\n", c.seed, name(b).c_str(), b.attempt,
                            clock(b.ticks / 30.303).c_str());
            }
    if (timedOut == 0) std::printf("  none\n");
}

}  // namespace

// Reads the options, checks the save, runs a process per campaign, and builds the report from
// their files once they are done. It returns 2 for a wrong command line, 1 when a campaign's
// process failed or left no ending, and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own i on, so the value is not read as an option in the next round. The
        // option's name in a is a copy and still right for the message.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "tollvane_campaign: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        auto count = [&]() {
            const std::string v = value();
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // The whole word must be a number: "12x" leaves end at the x and is refused, as are 0
            // and -3. The upper bound keeps the cast to int exact, and a number too large for
            // strtol comes back as the largest long and fails it too.
            if (v.empty() || *end != '\0' || n < 1 || n > 100'000'000) {
                std::cerr << "tollvane_campaign: " << a << " takes a positive number, not '" << v << "'\n";
                std::exit(2);
            }
            return static_cast<int>(n);
        };
        if (a == "--seeds") {
            o.seeds = count();
        } else if (a == "--first-seed") {
            o.firstSeed = count();
        } else if (a == "--jobs") {
            o.jobs = count();
        } else if (a == "--save") {
            o.save = value();
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--ticks") {
            o.ticks = count();
        } else if (a == "--losses") {
            o.losses = count();
        } else if (a == "--battles") {
            o.battles = count();
        } else if (a == "--card") {
            // Read without count() because 0 names a card here, and count() refuses it.
            o.card = std::atoi(value().c_str());
        } else if (a == "--content-dir") {
            o.content = value();
        } else if (a == "--player") {
            const std::string p = value();
            if (p != "person" && p != "machine") {
                std::cerr << "tollvane_campaign: --player is person or machine, not '" << p << "'\n";
                return 2;
            }
            o.person = p == "person";
        } else if (a == "--reaction") {
            const std::string v = value();
            // The kind gathered so far goes in because the result replaces o.kind as a whole, with
            // the presses and changes that earlier options may have set.
            const auto kind = testplay::PersonKind::withReaction(o.kind, v);
            if (!kind) {
                std::cerr << "tollvane_campaign: --reaction is MIN-MAX frames (at most 60), not '" << v
                          << "'\n";
                return 2;
            }
            o.kind = *kind;
        } else if (a == "--presses") {
            o.kind.presses = count();
        } else if (a == "--changes") {
            o.kind.changes = count();
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "tollvane_campaign: unknown option '" << a << "'\n" << kUsage;
            return 2;
        }
    }
    // Checked before the first fork, so a wrong folder is reported once and no campaign has yet
    // cleared its old results.
    if (!fs::is_directory(fs::path(o.save) / "stores")) {
        std::cerr << "tollvane_campaign: --save " << o.save << " holds no save (no folder 'stores' in it)\n";
        return 2;
    }
    // Done after the loop, since --seeds may come later on the command line than anything else.
    if (o.jobs == 0) o.jobs = o.seeds;
    std::printf("%s\n", playerLine(o.person, o.kind).c_str());
    // Must come before the fork: text still in the buffer would be copied into each child and
    // printed again at the child's first flush.
    std::fflush(stdout);
    std::vector<int> seeds;
    for (int s = o.firstSeed; s < o.firstSeed + o.seeds; ++s) seeds.push_back(s);
    int running = 0, failed = 0;
    // Keeps up to o.jobs children at work. With 3 seeds and 2 jobs it starts two, waits until
    // either ends, starts the third, then waits for the remaining two. k counts the campaigns
    // started, running those not yet waited for.
    for (std::size_t k = 0; k < seeds.size() || running > 0;) {
        if (k < seeds.size() && running < o.jobs) {
            const pid_t pid = fork();
            if (pid < 0) {
                std::perror("tollvane_campaign: fork");
                return 1;
            }
            // The child leaves here and never goes on with the parent's loop. _Exit skips the
            // clean-up of what it copied from the parent; its own files are closed by then, as
            // runOne() has returned.
            if (pid == 0) std::_Exit(runOne(o, seeds[k]));
            ++running;
            ++k;
            continue;
        }
        int status = 0;
        // Takes whichever child ends first. Which one it was does not matter, as the results are
        // looked up by seed later.
        if (wait(&status) > 0) {
            --running;
            // A child ended by a signal, or one that returned something other than 0, counts as
            // failed.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        } else {
            break;
        }
    }
    std::vector<Campaign> campaigns;
    // Read when the children are done, in the order of the seeds and not of their finishing, so
    // the rows come out in the same order every run.
    for (int s : seeds) campaigns.push_back(readBack(o, s));
    report(campaigns, o.person, o.kind);
    for (const auto& c : campaigns)
        if (!c.ended) {
            std::printf("campaign %d did not finish (its process ended without its result)\n", c.seed);
            // A child that crashed may be counted twice, here and after wait(), which does no harm
            // because the number is only compared with 0.
            ++failed;
        }
    // A campaign that lost still counts as a good run: the exit code tells whether the campaigns
    // were played to an end, not whether they were won.
    return failed > 0 ? 1 : 0;
}
