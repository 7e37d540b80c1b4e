// A battle's result is booked whole. A session wins a first duel, then ends a second battle; a kill is
// aimed at every step of every flush that second battle's end makes (half written, synced, renamed).
// After each kill the store on disk holds the state before that battle or the one after it, in full:
// never a win without the stage it cleared, nor a card or experience without the battle that gave it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "support/TempDir.h"

namespace progress_persistence {
namespace {

using Data::Global;
using Game::C;
using Step = rt::SharedObject::FlushStep;

struct Battle {
    const char* name;
    int mode, stage;
    bool won;
};

// A won duel that clears its stage, an army battle that also draws a card, a lost duel.
const Battle kBattles[] = {
    {"won duel", C::mode_duel, 1, true},
    {"won army battle", C::mode_battle, 0, true},
    {"lost duel", C::mode_duel, 1, false},
};

void book(Tollvane_fla::MainTimeline& mt, Game::World& world, int mode, int stage, bool won) {
    Global::playing_act = mt.playing_act = mt.gamemap_i = 0;
    Global::playing_mode = mt.playing_mode = mt.icon_chosen = mode;
    Global::playing_round = mt.playing_round = mt.icon_stage_chosen = stage;
    world.winTeam = won ? 0 : 1;
    world.clock = 700;
    world.winWaitC = 81;
    mt.GamePlayBookResult();
}

void report(int fd, const std::string& line) {
    const std::string s = line + "\n";
    [[maybe_unused]] auto n = ::write(fd, s.data(), s.size());
}

// Starts as the game does, wins the first duel, then books the battle. Reports the number of flushes
// the battle's end made; killAt > 0 kills the run at that step of that flush instead.
[[noreturn]] void session(const std::string& dataDir, int fd, const Battle& battle, int killAt,
                          Step killStep) {
    rt::Log::setSink([](const std::string&) {});
    rt::Paths::setDataDir(dataDir);
    rt::SharedObject::resetCache();
    rt::Random::seed(5);
    rt::Notifications::reset();
    Data::G_Assets::init();
    Global::init();
    Data::G::init();
    auto store = rt::SharedObject::getLocal("tollvane");
    Global::so = store;
    Global::LoadGameSaveData(store);
    Tollvane_fla::MainTimeline mt;
    mt.so = store;
    mt.langtext.FillEn(false);
    mt.gamemap_max_act_no = 8;
    auto world = std::make_shared<Game::World>();
    Data::GamePlay::world = world;
    book(mt, *world, C::mode_duel, 0, true);

    int flushes = 0;
    rt::SharedObject::setFlushHook([&](Step step) {
        if (step == Step::HalfWritten) ++flushes;
        if (flushes == killAt && step == killStep) ::raise(SIGKILL);
    });
    book(mt, *world, battle.mode, battle.stage, battle.won);
    report(fd, std::to_string(flushes));
    _exit(mt.end_of_battle_saved ? 0 : 4);
}

struct Outcome {
    bool killed = false;
    int flushes = 0;
    std::vector<std::uint8_t> store;
};

Outcome runSession(const Battle& battle, int killAt, Step killStep) {
    TempDir data("battle_end_kill");
    Outcome out;
    int fds[2];
    if (::pipe(fds) != 0) return out;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        session(data.str(), fds[1], battle, killAt, killStep);
    }
    ::close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!text.empty()) out.flushes = std::stoi(text);
    rt::Paths::setDataDir(data.str());
    rt::SharedObject::resetCache();
    out.store = TempDir::readBytes(rt::SharedObject::getLocal("tollvane")->filePath());
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
    return out;
}

// The keys a battle's end writes: its counters, progress, rewards, the map's next choice and experience.
const char* const kResultKeys[] = {"total_min",       "total_win", "total_lose",  "lv_adjust",
                                   "lv_last_adjust",  "stages",    "act_reached", "mode_to_choose",
                                   "stage_to_choose", "pow_c",     "cards_num",   "get_card_sequence"};

// The result keys of a store file, encoded one by one so that they compare byte for byte.
std::vector<std::vector<std::uint8_t>> resultOf(const std::vector<std::uint8_t>& file) {
    const rt::Value data = rt::SharedObject::decode(file);
    std::vector<std::vector<std::uint8_t>> out;
    for (const char* key : kResultKeys) {
        rt::Value one = rt::Value::newObject();
        one.set(key, data.get(key));
        out.push_back(rt::SharedObject::encode(one));
    }
    return out;
}

TEST(BattleEndSurvivesKills, AKillAtEveryFlushLeavesAllOfTheResultOrNone) {
    for (const Battle& battle : kBattles) {
        SCOPED_TRACE(battle.name);
        // The state before the battle: a run killed before its battle's end writes anything.
        const Outcome before = runSession(battle, 1, Step::HalfWritten);
        ASSERT_TRUE(before.killed);
        const Outcome after = runSession(battle, -1, Step::Renamed);
        ASSERT_FALSE(after.killed);
        ASSERT_GE(after.flushes, 1);
        const auto was = resultOf(before.store), is = resultOf(after.store);
        ASSERT_NE(was, is) << "the battle changes the result";
        const rt::Value wasData = rt::SharedObject::decode(before.store);
        const rt::Value isData = rt::SharedObject::decode(after.store);
        EXPECT_EQ(isData.get("total_win").toInt() + isData.get("total_lose").toInt(),
                  wasData.get("total_win").toInt() + wasData.get("total_lose").toInt() + 1);

        for (int flush = 1; flush <= after.flushes; ++flush) {
            for (Step step : {Step::HalfWritten, Step::TempSynced, Step::Renamed}) {
                const Outcome o = runSession(battle, flush, step);
                ASSERT_TRUE(o.killed) << "flush " << flush;
                const auto left = resultOf(o.store);
                std::string mixed;
                for (std::size_t k = 0; k < left.size(); ++k)
                    if (left[k] != was[k] && left[k] != is[k]) mixed += std::string(" ") + kResultKeys[k];
                const bool none = left == was, all = left == is;
                EXPECT_TRUE(none || all) << "flush " << flush << " of " << after.flushes << ", step "
                                         << static_cast<int>(step) << ": the store holds part of the result;"
                                         << " keys from neither:" << mixed;
                // The last step of the last flush has put the whole result in place.
                if (flush == after.flushes && step == Step::Renamed) {
                    EXPECT_TRUE(all);
                }
            }
        }
    }
}

}  // namespace
}  // namespace progress_persistence
