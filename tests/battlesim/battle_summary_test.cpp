// Battles played through the frame handler end on the summary page, and the experience each hero of
// the player's side gained there is the one the experience rule gives for that battle: its share of
// the playing time, the stage's worth, the mode's factor, the floor that carries weak heroes up and
// the softening of large gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSim = std::string(TOLLVANE_BINARY_DIR) + "/tollvane_battle";
const std::string kContent = std::string(TOLLVANE_BINARY_DIR) + "/content";

struct HeroLine {
    std::string id, lv;
    int before = 0, effTime = 0, exp = 0;
};

std::vector<HeroLine> heroLines(const std::string& out) {
    std::vector<HeroLine> heroes;
    static const std::regex line(R"(hero (\S+) before=(-?\d+) eff_time=(-?\d+) exp=(-?\d+) lv=(\S+))");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        heroes.push_back({(*it)[1], (*it)[5], std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return heroes;
}

int field(const std::string& out, const std::string& name) {
    const std::regex re(name + R"(=(-?\d+))");
    std::smatch m;
    return std::regex_search(out, m, re) ? std::stoi(m[1]) : -1;
}

// The experience rule as bounds: the random parts (the carry up to 2050 to 2150 points, the floor's
// 80 and the cap's 100) give a range; everything else is exact.
std::pair<int, int> expectedGain(int before, int stage, int effTime, double factor) {
    const bool below = before < stage;
    double g = effTime / 6600.0 * std::pow(below ? 0.7 : 0.45, (before - stage) / (below ? 2000.0 : 1000.0)) *
               1000 * factor;
    double lo = g, hi = g;
    if (effTime > 495 && before < 4000) {
        if (before < 2000 && before + g < 2000) lo = 2050 - before, hi = 2150 - before;
        const double least = before < 3000 ? 500 : 330;
        if (hi < least)
            lo = least, hi = least + 80;
        else if (lo < least)
            lo = least;
    }
    auto soften = [](double v) {
        if (v > 2700) v = 2700 + (v - 2700) * 0.5;
        if (v > 4200) v = 4200 + (v - 4200) * 0.5;
        return v;
    };
    lo = soften(lo);
    hi = soften(hi);
    if (hi > 4950) hi = 5000;
    return {lo > 0 ? static_cast<int>(lo) : 0, hi > 0 ? static_cast<int>(hi) : 0};
}

std::string riseText(int before, int gained) {
    const int from = before / 1000, to = (before + gained) / 1000;
    return to > from ? std::to_string(from) + "+" + std::to_string(to - from) : std::to_string(from);
}

struct Battle {
    const char* name;
    const char* match;
    bool keyboard;       // a player attacks with the keyboard (else the computer plays every side)
    double modeFactor;   // the mode's factor; a loss in act 1 multiplies it by 0.8
    const char* winner;  // "" for either side
};

TEST(BattleSummary, ABattleEndsOnTheSummaryWithTheExperienceTheRuleGives) {
    const Battle battles[] = {
        {"a duel won with the keyboard", "--mode duel --act 0 --stage 0", true, 1.5, "0"},
        {"a tutorial the computer plays for the player", "--mode tutorial --act 0 --stage 0", false, 1, ""},
    };
    for (const auto& b : battles) {
        TempDir dir("battle_summary");
        std::string script = "20 key 68 down\n";
        for (int f = 30; f < 3000; f += 6)
            script += std::to_string(f) + " key 74 down\n" + std::to_string(f + 3) + " key 74 up\n";
        std::ofstream(dir / "play.txt") << script;
        std::vector<std::string> args = {kSim};
        std::istringstream words(b.match);
        for (std::string w; words >> w;) args.push_back(w);
        const fs::path logFile = dir / "debug.log";
        for (const std::string& a :
             {std::string("--loop"), std::string("--ticks"), std::string("6000"),
              std::string("--content-dir"), kContent, std::string("--debug-log"), logFile.string()})
            args.push_back(a);
        if (b.keyboard) {
            args.push_back("--script");
            args.push_back((dir / "play.txt").string());
        }
        const RunResult r = runProgram(args, dir.path());
        ASSERT_EQ(r.exitCode, 0) << b.name << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("winner=" + std::string(b.winner)), std::string::npos) << b.name << "\n"
                                                                                    << r.out;
        const bool won = r.out.find("winner=0") != std::string::npos;
        const double factor = b.modeFactor * (won ? 1 : 0.8);
        EXPECT_EQ(field(r.out, "page"), 105) << b.name << ": the battle ends on the summary\n" << r.out;
        // The heroes' experience is in the debug log, not on the terminal.
        EXPECT_EQ(r.out.find("stage_exp="), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("stage_exp="), std::string::npos) << r.err;
        std::stringstream logText;
        logText << std::ifstream(logFile).rdbuf();
        const std::string log = logText.str();
        const int stage = field(log, "stage_exp");
        const auto heroes = heroLines(log);
        ASSERT_FALSE(heroes.empty()) << b.name << "\n" << log;
        for (const auto& h : heroes) {
            const auto [lo, hi] = expectedGain(h.before, stage, h.effTime, factor);
            EXPECT_GE(h.exp, lo) << b.name << " " << h.id << "\n" << r.out;
            EXPECT_LE(h.exp, hi) << b.name << " " << h.id << "\n" << r.out;
            EXPECT_EQ(h.lv, riseText(h.before, h.exp)) << b.name << " " << h.id << "\n" << r.out;
            if (!b.keyboard) {
                EXPECT_EQ(h.effTime, 0) << "no player input, no playing time\n" << r.out;
                EXPECT_EQ(h.exp, 0) << r.out;
            }
        }
    }
}

}  // namespace
