// Random input over the whole game: after a first battle played on purpose, a headless run taps,
// drags and presses keys at random (seeded) wherever the screens lead, battles included. The game must
// not fail, and what it holds must not grow: the least heap in use over the run's second half stays
// within a small margin of the least over its first half (after the start-up and the first battle),
// each as the game reports it for every tenth of the run. What the game holds swings by megabytes
// with the screen it is on, but what it comes back to between screens and battles is the same from
// one half to the other, while a leak raises it with every battle; in the optimised build, see below.
//
// The test command runs a short form over a few seeds (one test each, so they run side by side); the
// long form sets the frames and one seed (the README gives the commands for both builds), and
// TOLLVANE_SOAK_SCRIPT=FILE keeps the script it played.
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

// The least heap in use in each tenth of a headless run, in KiB, as the game reports them; empty when
// absent.
std::vector<long> leastHeapKb(const std::string& out) {
    const std::string label = "least heap in use in each tenth of the run:";
    const auto at = out.rfind(label);
    std::vector<long> least;
    if (at == std::string::npos) return least;
    std::istringstream numbers(out.substr(at + label.size(), out.find('\n', at) - at - label.size()));
    for (long kb = 0; numbers >> kb;) least.push_back(kb);
    return least;
}

// How far the least heap in use of the run's second half may lie above that of its first half. Over
// the long form's 300,000 frames of seeds 7 to 9 it lies up to 1.4 MiB above (the screens' caches still
// filling as the walk finds more of them), the same within a few KiB on every rerun of a seed; the
// resident memory of those runs moves by ten times that.
constexpr long kHeapGrowthKb = 4096;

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

TEST_P(Soak, RandomTapsDragsAndKeysOverTheScreensAndBattlesNeitherFailNorGrowTheMemory) {
    // A seed named by hand is played once, by the first instance.
    const long chosen = fromEnvironment("TOLLVANE_SOAK_SEED", 0);
    if (chosen > 0 && GetParam() != kSeeds[0]) GTEST_SKIP() << "TOLLVANE_SOAK_SEED plays one seed";
    const unsigned seed = chosen > 0 ? static_cast<unsigned>(chosen) : GetParam();
    const int frames = static_cast<int>(fromEnvironment("TOLLVANE_SOAK_FRAMES", 2000));
    TempDir dir("soak");
    PlayScript script;
    firstBattle(script);
    randomInput(script, kFirstBattleOver + 1, kFirstBattleOver + frames, seed);
    std::ofstream(dir / "script.txt") << script.text();
    // TOLLVANE_SOAK_SCRIPT keeps a copy of the script, to play a failed soak again by hand.
    if (const char* keep = std::getenv("TOLLVANE_SOAK_SCRIPT"); keep && *keep)
        std::ofstream(keep) << script.text();

    fs::copy(fs::path(TOLLVANE_FIXTURES_DIR) / "e2e_saves" / "after_three_duels", dir / "data",
             fs::copy_options::recursive);
    const RunResult whole =
        runProgram({tollvaneBin(), "--headless", "--frames", std::to_string(kFirstBattleOver + frames),
                    "--script", (dir / "script.txt").string(), "--seed", std::to_string(seed), "--data-dir",
                    (dir / "data").string(), "--out", (dir / "screen").string()},
                   dir.path());
    ASSERT_EQ(whole.exitCode, 0) << "seed " << seed << ": " << whole.err;
    EXPECT_EQ(whole.err, "") << "seed " << seed;
    const long resident = residentAfterRunKb(whole.out);
    const std::vector<long> least = leastHeapKb(whole.out);
    std::string tenths;
    for (const long kb : least) tenths += " " + std::to_string(kb);
    std::cout << "soak: " << frames << " random frames, seed " << seed << ": resident memory " << resident
              << " KiB after the run (peak " << whole.maxRssKb << " KiB); least heap in use by tenths"
              << tenths << " KiB\n";
    ASSERT_GT(resident, 0) << whole.out;
    // Under the address sanitizer the allocator is the sanitizer's, whose freed blocks held back to
    // catch a later use fill up over the run: there its leak checker judges each run at its end, and
    // the optimised build judges the memory.
    if (kAddressSanitizer) return;
    ASSERT_EQ(least.size(), 10u) << whole.out;
    // The tenths after the first battle (its loading empties caches the screens fill again), in two
    // halves.
    const long total = kFirstBattleOver + frames;
    const long after = (kFirstBattleOver * 10 + total - 1) / total;
    ASSERT_LE(after, 8) << "too few random frames to judge the memory";
    const auto middle = least.begin() + after + (10 - after) / 2;
    const long firstHalf = *std::min_element(least.begin() + after, middle);
    const long secondHalf = *std::min_element(middle, least.end());
    EXPECT_LE(secondHalf - firstHalf, kHeapGrowthKb)
        << "seed " << seed << ": the least heap in use grew from " << firstHalf
        << " KiB in the first half to " << secondHalf << " KiB in the second";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(kSeeds));

}  // namespace
