// Random input over the whole game: after a first battle played on purpose, a headless run plays a
// round of battles as a player would (from the map's mission box, heroes chosen on the set-up, Fight,
// seeded random fighting, then left through the pause menu back to the map), and then taps, drags
// and presses keys at random (seeded) wherever the screens lead. The game must not fail, and what it
// holds must not grow: the heap in use on the map after each battle of the round may not rise from
// battle to battle (its trend over the later battles, which the noise of what the screens hold at
// that moment does not make; see below), and the least heap in use over the
// random walk's second half stays within a small margin of the least over its first half; in the
// optimised build, see below.
//
// The test command runs a short form over a few seeds (one test each, so they run side by side); the
// long form sets the random frames and one seed (the README gives the commands for both builds),
// TOLLVANE_SOAK_BATTLES the number of battles of the round, and TOLLVANE_SOAK_SCRIPT=FILE keeps the
// script it played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "RunBinary.h"
#include "support/Sanitizer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

// The resident memory the game reports after the last frame of a headless run, in KiB; 0 when absent.
long residentAfterRunKb(const std::string& out) {
    const std::string label = "resident memory after the last frame: ";
    const auto at = out.rfind(label);
    return at == std::string::npos ? 0 : std::strtol(out.c_str() + at + label.size(), nullptr, 10);
}

// The heap in use after each frame of --heap-at, in bytes, as the game reports them; empty when absent.
std::vector<long> heapAtBytes(const std::string& out) {
    const std::string label = "heap in use after the frames asked for:";
    const auto at = out.rfind(label);
    std::vector<long> heap;
    if (at == std::string::npos) return heap;
    std::istringstream numbers(out.substr(at + label.size(), out.find('\n', at) - at - label.size()));
    for (long bytes = 0; numbers >> bytes;) heap.push_back(bytes);
    return heap;
}

// The median of the slopes between every two points (Theil-Sen): the trend of a series in which a
// few points lie far off, in units of y per step of x.
double medianSlope(const std::vector<double>& y) {
    std::vector<double> slopes;
    for (std::size_t i = 0; i < y.size(); ++i)
        for (std::size_t j = i + 1; j < y.size(); ++j)
            slopes.push_back((y[j] - y[i]) / static_cast<double>(j - i));
    if (slopes.empty()) return 0;
    std::nth_element(slopes.begin(), slopes.begin() + slopes.size() / 2, slopes.end());
    return slopes[slopes.size() / 2];
}

// How far the least heap in use of the random walk's second half may lie above that of its first
// half. Over the long form's 300,000 frames of seeds 7 to 9 it lies up to 1.4 MiB above (the screens'
// caches still filling as the walk finds more of them), the same within a few KiB on every rerun of a
// seed; the resident memory of those runs moves by ten times that.
constexpr long kHeapGrowthKb = 4096;

// The round of battles: how many, the frames of each (from the map back to the map), the first ones
// left out of the trend (the caches of the battle's screens still fill), and how much the heap in use
// on the map may rise per battle over the rest. What the map holds at the moment it is looked at
// moves by some ten KiB from battle to battle; over the later battles its trend is 0 to 200 bytes a
// battle for most seeds, but up to 1.4 KiB for some (the pictures of the heroes' moves, kept per
// sprite, still filling as the fighting finds new moves, and growth not yet explained), so the gate
// lies above that: it catches what grows by a few KiB a battle (the record of every sound played,
// 6 KiB a battle, did), while a leak of 1 KiB a battle shows in the printed trend (about 1 KiB above
// the seed's own) but does not fail it.
constexpr long kBattles = 40;
constexpr int kBattleFrames = 700;
constexpr int kWarmBattles = 16;
constexpr double kGrowthPerBattleBytes = 3072;

// The seeds of the short form.
constexpr unsigned kSeeds[] = {1, 2, 3};

// From the save of a player who has cleared the first three duels: the map's intro leads to the first
// mission, which is fought a while, left through the pause menu, and the set-up closed: the map again.
constexpr int kFirstBattleOver = 620;

void firstBattle(PlayScript& s) {
    s.tap(15, {480, 320});
    s.tap(40, {787, 436});
    s.tap(60, {787, 436});
    s.tap(80, {784, 460});
    s.tap(130, {192, 400});
    s.tap(160, {93, 145});
    s.tap(180, {810, 410});
    s.tap(220, {183, 145});
    s.tap(240, {810, 410});
    s.tap(290, {485, 587});
    s.tap(330, {480, 587});
    s.tap(350, {480, 587});
    s.mash(360, 450, 'J', 6, 2);
    s.press(460, 27, 2);
    s.tap(480, {484, 584});
    s.tap(520, {376, 374});
    s.tap(560, {914, 54});
}

// One battle of the round, from the map at frame `at`: the first mission's Fight on the map, the two
// heroes chosen on its set-up, Fight, random fighting with the game's keys, the skill buttons and
// drags over the left of the screen (away from the pause button), then the pause menu's Quit and
// the set-up closed: the map again at frame at + kBattleFrames.
void battleFromTheMap(PlayScript& s, int at, std::mt19937& random) {
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    s.tap(at + 10, {784, 460});
    s.tap(at + 60, {192, 400});
    s.tap(at + 90, {93, 145});
    s.tap(at + 110, {810, 410});
    s.tap(at + 150, {183, 145});
    s.tap(at + 170, {810, 410});
    s.tap(at + 220, {485, 587});
    const int fightKeys[] = {'W', 'A', 'S', 'D', 'J', 'K', 'I', 'C', 37, 38, 39, 40};
    const int stop = at + kBattleFrames - 130;
    for (int f = at + 300; f < stop; ++f) {
        const int roll = below(100);
        if (roll < 8) {
            s.press(f, fightKeys[below(std::size(fightKeys))], 1 + below(20));
        } else if (roll < 10) {
            s.tap(f, {570 + below(380), 300 + below(330)});
        } else if (roll < 11) {
            const int id = 1 + below(3), steps = 2 + below(8);
            int x = below(320), y = 200 + below(440);
            s.raw(f, "down " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
            for (int k = 1; k <= steps; ++k) {
                x = std::clamp(x + below(81) - 40, 0, 319);
                y = std::clamp(y + below(81) - 40, 200, 639);
                s.raw(f + k,
                      "move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
            }
            s.raw(f + steps + 1,
                  "up " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
        }
    }
    s.press(at + kBattleFrames - 110, 27, 2);
    s.tap(at + kBattleFrames - 90, {484, 584});
    s.tap(at + kBattleFrames - 60, {376, 374});
    s.tap(at + kBattleFrames - 30, {914, 54});
}

// The frames of a cycle ending at `end` at which the heap is looked at: the map's last frames.
void mapFrames(std::vector<int>& frames, int end) {
    for (int f = end - 8; f <= end; f += 2) frames.push_back(f);
}
constexpr int kMapFrames = 5;

// Random input from frame `from` to `to`: taps, drags of a few frames, and presses of the game's keys
// and of any other key code, now and then a trip to the background and back.
void randomInput(PlayScript& s, int from, int to, unsigned seed) {
    std::mt19937 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The buttons that lead somewhere (close, top bar, map icons and stage, fight, tutorial, OK, next
    // stage, roster, pause), so that the walk keeps moving between screens and into battles.
    const Spot ways[] = {{925, 40},  {914, 54},  {115, 38},  {339, 38},  {803, 38},  {484, 370}, {341, 484},
                         {142, 210}, {693, 176}, {785, 507}, {607, 595}, {485, 587}, {480, 587}, {480, 473},
                         {480, 497}, {485, 607}, {93, 145},  {810, 410}, {192, 400}, {787, 436}, {784, 460},
                         {525, 273}, {480, 492}, {930, 30},  {484, 584}, {376, 374}, {480, 320}};
    const int gameKeys[] = {'W', 'A', 'S', 'D', 'J', 'K', 'I', 'C', 27, 37, 38, 39, 40, 13, 32};
    for (int f = from; f < to; ++f) {
        const int roll = below(1000);
        if (roll < 25) {
            s.tap(f, ways[below(std::size(ways))]);
        } else if (roll < 60) {
            s.tap(f, {below(960), below(640)});
        } else if (roll < 75) {
            const int id = 1 + below(3), steps = 2 + below(8);
            int x = below(960), y = below(640);
            s.raw(f, "down " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
            for (int k = 1; k <= steps; ++k) {
                x = std::clamp(x + below(161) - 80, 0, 959);
                y = std::clamp(y + below(121) - 60, 0, 639);
                s.raw(f + k,
                      "move " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
            }
            s.raw(f + steps + 1,
                  "up " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
        } else if (roll < 175) {
            const int code = below(5) == 0 ? 8 + below(215) : gameKeys[below(std::size(gameKeys))];
            s.press(f, code, 1 + below(20));
        } else if (roll < 176) {
            s.raw(f, "deactivate");
            s.raw(f + 1 + below(30), "activate");
        }
    }
}

class Soak : public ::testing::TestWithParam<unsigned> {};

TEST_P(Soak, BattlesFromTheMapAndRandomInputOverTheScreensNeitherFailNorGrowTheMemory) {
    // A seed named by hand is played once, by the first instance.
    const long chosen = fromEnvironment("TOLLVANE_SOAK_SEED", 0);
    if (chosen > 0 && GetParam() != kSeeds[0]) GTEST_SKIP() << "TOLLVANE_SOAK_SEED plays one seed";
    const unsigned seed = chosen > 0 ? static_cast<unsigned>(chosen) : GetParam();
    const int frames = static_cast<int>(fromEnvironment("TOLLVANE_SOAK_FRAMES", 2000));
    // The sanitizer build, which does not judge the memory and runs some ten times slower, plays a
    // few battles.
    const long battles = fromEnvironment("TOLLVANE_SOAK_BATTLES", kAddressSanitizer ? 3 : kBattles);
    TempDir dir("soak");
    PlayScript script;
    firstBattle(script);
    std::mt19937 random(seed);
    std::vector<int> heapFrames;
    int at = kFirstBattleOver;
    for (long b = 0; b < battles; ++b, at += kBattleFrames) {
        battleFromTheMap(script, at, random);
        mapFrames(heapFrames, at + kBattleFrames);
    }
    // The random walk, its heap looked at a thousand times or every fourth frame.
    const int walkFrom = at + 1, total = at + frames;
    const int every = std::max(4, frames / 1000);
    const std::size_t walkFirst = heapFrames.size();
    for (int f = walkFrom + every - 1; f <= total; f += every) heapFrames.push_back(f);
    randomInput(script, walkFrom, total, seed);
    std::ofstream(dir / "script.txt") << script.text();
    // TOLLVANE_SOAK_SCRIPT keeps a copy of the script, to play a failed soak again by hand.
    if (const char* keep = std::getenv("TOLLVANE_SOAK_SCRIPT"); keep && *keep)
        std::ofstream(keep) << script.text();
    std::string heapAt;
    for (const int f : heapFrames) heapAt += (heapAt.empty() ? "" : ",") + std::to_string(f);

    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    const RunResult whole =
        runProgram({tollvaneBin(), "--headless", "--frames", std::to_string(total), "--script",
                    (dir / "script.txt").string(), "--seed", std::to_string(seed), "--data-dir",
                    (dir / "data").string(), "--out", (dir / "screen").string(), "--heap-at", heapAt},
                   dir.path());
    ASSERT_EQ(whole.exitCode, 0) << "seed " << seed << ": " << whole.err;
    EXPECT_EQ(whole.err, "") << "seed " << seed;
    const long resident = residentAfterRunKb(whole.out);
    const std::vector<long> heap = heapAtBytes(whole.out);
    ASSERT_GT(resident, 0) << whole.out;
    ASSERT_EQ(heap.size(), heapFrames.size()) << whole.out;

    // The heap on the map after each battle: the least of its frames looked at.
    std::vector<double> onTheMap;
    std::string perBattle;
    for (std::size_t b = 0; b + kMapFrames <= walkFirst; b += kMapFrames) {
        onTheMap.push_back(static_cast<double>(*std::min_element(
            heap.begin() + static_cast<long>(b), heap.begin() + static_cast<long>(b) + kMapFrames)));
        perBattle += " " + std::to_string(static_cast<long>(onTheMap.back()) / 1024);
    }
    const std::vector<double> later(onTheMap.begin() + std::min<long>(kWarmBattles, battles), onTheMap.end());
    const double perBattleBytes = medianSlope(later);
    // The random walk's halves.
    const auto walk = heap.begin() + static_cast<long>(walkFirst);
    const auto middle = walk + (heap.end() - walk) / 2;
    const long firstHalf = walk == middle ? 0 : *std::min_element(walk, middle) / 1024;
    const long secondHalf = middle == heap.end() ? 0 : *std::min_element(middle, heap.end()) / 1024;
    std::cout << "soak: seed " << seed << ", " << battles << " battles and " << frames
              << " random frames: heap in use on the map after each battle" << perBattle
              << " KiB, a trend of " << static_cast<long>(perBattleBytes)
              << " bytes a battle after the first " << kWarmBattles
              << "; least heap in use over the random walk's halves " << firstHalf << " and " << secondHalf
              << " KiB; resident memory " << resident << " KiB after the run (peak " << whole.maxRssKb
              << " KiB)\n";
    // Under the address sanitizer the allocator is the sanitizer's, whose freed blocks held back to
    // catch a later use fill up over the run: there its leak checker judges each run at its end, and
    // the optimised build judges the memory.
    if (kAddressSanitizer) return;
    ASSERT_GT(heap.front(), 0) << whole.out;
    if (later.size() >= 10) {
        EXPECT_LE(perBattleBytes, kGrowthPerBattleBytes)
            << "seed " << seed << ": the heap in use on the map grows by "
            << static_cast<long>(perBattleBytes) << " bytes a battle:" << perBattle << " KiB";
    }
    EXPECT_LE(secondHalf - firstHalf, kHeapGrowthKb)
        << "seed " << seed << ": the least heap in use of the random walk grew from " << firstHalf
        << " KiB in its first half to " << secondHalf << " KiB in its second";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(kSeeds));

}  // namespace
