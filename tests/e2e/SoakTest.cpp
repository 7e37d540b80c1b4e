// Random input over the whole game: after a first battle played on purpose, a headless run plays a
// round of battles as a player would (from the map's mission box, heroes chosen on the set-up, Fight,
// seeded random fighting, then left through the pause menu back to the map), and then taps, drags
// and presses keys at random (seeded) wherever the screens lead. The game must not fail, and what it
// holds must not grow: the heap in use at the start of each battle of the round (once it has
// loaded) may not rise from battle to battle (its trend over the later battles, which a leak of
// a kilobyte a battle makes and what differs between battles does not; see below), and the least
// heap in use over the random walk's second half stays within a small margin of the least over its
// first half; in the optimised build, where the allocator is the C library's.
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

// The series with its single rises taken out: a rise from one point to the next of more than
// `step` above the median rise is lowered to the median rise, and every later point with it, for
// the `most` largest such rises. A buffer that keeps its largest size rises once when a frame
// needs more of it than any before (the queue of a frame's blits, by 15 KiB); what grows by about
// the same every battle raises the median rise itself, which stays counted in full.
std::vector<double> withoutSingleRises(std::vector<double> y, double step, std::size_t most) {
    if (y.size() < 3) return y;
    std::vector<double> rises;
    for (std::size_t i = 1; i < y.size(); ++i) rises.push_back(y[i] - y[i - 1]);
    std::vector<double> sorted = rises;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::vector<std::size_t> order(rises.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&rises](std::size_t a, std::size_t b) { return rises[a] > rises[b]; });
    for (std::size_t k = 0; k < std::min(most, order.size()); ++k) {
        const std::size_t i = order[k];
        if (rises[i] - median <= step) break;
        for (std::size_t j = i + 1; j < y.size(); ++j) y[j] -= rises[i] - median;
    }
    return y;
}

// How far the least heap in use of the random walk's second half may lie above that of its second
// quarter. Its first quarter is left out: the walk's screens fill their caches (drawn SVG pictures,
// the text's fonts and glyphs, loaded pictures) over its first 15,000 to 20,000 frames, by up to
// 7 MiB (seed 8), and its least heap in use moves by less than 1 MiB after that; over the short
// form's 2,000 frames they still fill.
constexpr long kHeapGrowthKb = 4096;

// The round of battles: how many, the frames of each (from the map back to the map), the first ones
// left out of the trend, and how much the heap in use at the start of a battle may rise per battle
// over the rest.
//
// The heap is looked at once each battle has loaded and before its fighting begins. On the map
// instead, it holds what the battle before left (its world, kept until the next battle's set-up,
// and the sprites' records of the frames it drew, cleared by the next load): some ten KiB that
// change with how that battle went, enough to give one seed a trend of 1 KiB a battle over 24
// battles and the next one none, every time they are played. At the start of a battle the world
// is new and those records empty, and the heap in use moves by about 1 KiB from battle to battle
// (the sound channels still open). The first 16 battles are left out: the caches of what the
// battles play still fill (the decoded sounds by some 20 bytes a battle after that), and the queue
// of a frame's blits grows to the size the busiest frames need. That queue may still double
// later (once in battles 11 to 39 for seven seeds of nine, by 15 KiB): the two largest single rises
// above the median rise are taken out before the trend is taken. The trend of honest runs is then
// within 100 bytes of 0, and a leak of 1 KiB a battle gives about 1 KiB, so the gate lies between.
constexpr long kBattles = 40;
constexpr int kBattleFrames = 700;
constexpr int kWarmBattles = 16;
constexpr double kGrowthPerBattleBytes = 512;
constexpr double kSingleRiseBytes = 8192;
constexpr std::size_t kSingleRises = 2;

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

// A drag of finger `id` from (x, y), starting at frame `f`: `steps` moves of up to (stepX, stepY) each
// way, drawn from `random`, kept within the box, then the finger lifted.
struct Drag {
    int id, steps, x, y, stepX, stepY, minX, maxX, minY, maxY;
};

void drag(PlayScript& s, int f, std::mt19937& random, Drag d) {
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto at = [&d](const char* what) {
        return std::string(what) + " " + std::to_string(d.x) + " " + std::to_string(d.y) + " " +
               std::to_string(d.id);
    };
    s.raw(f, at("down"));
    for (int k = 1; k <= d.steps; ++k) {
        d.x = std::clamp(d.x + below(2 * d.stepX + 1) - d.stepX, d.minX, d.maxX);
        d.y = std::clamp(d.y + below(2 * d.stepY + 1) - d.stepY, d.minY, d.maxY);
        s.raw(f + k, at("move"));
    }
    s.raw(f + d.steps + 1, at("up"));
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
            const int x = below(320), y = 200 + below(440);
            drag(s, f, random, {id, steps, x, y, 40, 40, 0, 319, 200, 639});
        }
    }
    s.press(at + kBattleFrames - 110, 27, 2);
    s.tap(at + kBattleFrames - 90, {484, 584});
    s.tap(at + kBattleFrames - 60, {376, 374});
    s.tap(at + kBattleFrames - 30, {914, 54});
}

// The frames of the battle of the cycle from `at` at which the heap is looked at: after its load,
// which ends some ten frames after Fight (at + 220), and before the world starts moving some 45
// frames after Fight; the fighting's input begins at at + 300.
void startFrames(std::vector<int>& frames, int at) {
    for (int f = at + 240; f <= at + 256; f += 4) frames.push_back(f);
}
constexpr int kStartFrames = 5;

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
            const int x = below(960), y = below(640);
            drag(s, f, random, {id, steps, x, y, 80, 60, 0, 959, 0, 639});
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
        startFrames(heapFrames, at);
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
    // The allocator's per-thread caches of freed blocks count as in use in its figures and fill
    // slowly over a run (by some 500 bytes a battle over battles 17 to 40); the game runs without
    // them here, so that the heap in use is what it holds.
    const RunResult whole =
        runProgram({tollvaneBin(), "--headless", "--frames", std::to_string(total), "--script",
                    (dir / "script.txt").string(), "--seed", std::to_string(seed), "--data-dir",
                    (dir / "data").string(), "--out", (dir / "screen").string(), "--heap-at", heapAt},
                   dir.path(), {"GLIBC_TUNABLES=glibc.malloc.tcache_count=0"}, {"GLIBC_TUNABLES"});
    ASSERT_EQ(whole.exitCode, 0) << "seed " << seed << ": " << whole.err;
    EXPECT_EQ(whole.err, "") << "seed " << seed;
    const long resident = residentAfterRunKb(whole.out);
    const std::vector<long> heap = heapAtBytes(whole.out);
    ASSERT_GT(resident, 0) << whole.out;
    ASSERT_EQ(heap.size(), heapFrames.size()) << whole.out;

    // The heap at the start of each battle: the least of its frames looked at.
    std::vector<double> atStart;
    std::string perBattle;
    for (std::size_t b = 0; b + kStartFrames <= walkFirst; b += kStartFrames) {
        atStart.push_back(static_cast<double>(*std::min_element(
            heap.begin() + static_cast<long>(b), heap.begin() + static_cast<long>(b) + kStartFrames)));
        perBattle += " " + std::to_string(static_cast<long>(atStart.back()) / 1024);
    }
    const std::vector<double> later(atStart.begin() + std::min<long>(kWarmBattles, battles), atStart.end());
    const double perBattleBytes = medianSlope(withoutSingleRises(later, kSingleRiseBytes, kSingleRises));
    // The random walk's second quarter and second half.
    const auto walk = heap.begin() + static_cast<long>(walkFirst);
    const auto quarter = walk + (heap.end() - walk) / 4;
    const auto middle = walk + (heap.end() - walk) / 2;
    const long firstHalf = quarter == middle ? 0 : *std::min_element(quarter, middle) / 1024;
    const long secondHalf = middle == heap.end() ? 0 : *std::min_element(middle, heap.end()) / 1024;
    std::cout << "soak: seed " << seed << ", " << battles << " battles and " << frames
              << " random frames: heap in use at the start of each battle" << perBattle << " KiB, a trend of "
              << static_cast<long>(perBattleBytes) << " bytes a battle after the first " << kWarmBattles
              << "; least heap in use over the random walk's second quarter and second half " << firstHalf
              << " and " << secondHalf << " KiB; resident memory " << resident << " KiB after the run (peak "
              << whole.maxRssKb << " KiB)\n";
    // Under the address sanitizer the allocator is the sanitizer's, whose freed blocks held back to
    // catch a later use fill up over the run: there its leak checker judges each run at its end, and
    // the optimised build judges the memory.
    if (kAddressSanitizer) return;
    ASSERT_GT(heap.front(), 0) << whole.out;
    if (later.size() >= 10) {
        EXPECT_LE(perBattleBytes, kGrowthPerBattleBytes)
            << "seed " << seed << ": the heap in use at the start of a battle grows by "
            << static_cast<long>(perBattleBytes) << " bytes a battle:" << perBattle << " KiB";
    }
    EXPECT_LE(secondHalf - firstHalf, kHeapGrowthKb)
        << "seed " << seed << ": the least heap in use of the random walk grew from " << firstHalf
        << " KiB in its second quarter to " << secondHalf << " KiB in its second half";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(kSeeds));

}  // namespace
