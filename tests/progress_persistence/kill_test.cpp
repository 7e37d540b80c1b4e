// Progress is never lost: a scripted session (settings changed, battles won and booked by the end of
// battle) is killed with SIGKILL at random moments, run after run, each run starting from what the
// last one left. Every flush of the session first announces what it is about to write; after every
// kill the store on disk holds exactly what one of the last two announced flushes wrote (the state
// before or after the change in progress), and the next run reads it without setting it aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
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

namespace fs = std::filesystem;
using Data::Global;
using Game::C;

std::uint64_t fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void announce(int fd, std::uint64_t digest) {
    const std::string s = std::to_string(digest) + "\n";
    [[maybe_unused]] auto n = ::write(fd, s.data(), s.size());
}

// The session: start as the game starts (store opened, profile read), then settings and won battles
// for ever. killAtFlush > 0 kills the run inside that flush, half written.
[[noreturn]] void session(const std::string& dataDir, int fd, unsigned seed, int killAtFlush) {
    rt::Log::setSink([](const std::string&) {});
    rt::Paths::setDataDir(dataDir);
    rt::SharedObject::resetCache();
    rt::Random::seed(seed);
    rt::Notifications::reset();
    Data::G_Assets::init();
    Global::init();
    Data::G::init();
    auto store = rt::SharedObject::getLocal("tollvane");
    int flushes = 0;
    // Every flush announces the file it is writing (encoded from the data as it stands), half-way
    // through writing its temporary file, before the file replaces the store.
    rt::SharedObject::setFlushHook([&](rt::SharedObject::FlushStep step) {
        if (step != rt::SharedObject::FlushStep::HalfWritten) return;
        announce(fd, fnv(rt::SharedObject::encode(store->data)));
        if (++flushes == killAtFlush) ::raise(SIGKILL);
    });
    Global::so = store;
    Global::LoadGameSaveData(store);
    Tollvane_fla::MainTimeline mt;
    mt.so = store;
    mt.langtext.FillEn(false);
    mt.gamemap_max_act_no = 8;
    mt.DeviceServicesCreated = true;
    auto world = std::make_shared<Game::World>();
    Data::GamePlay::world = world;
    std::mt19937 rng(seed);
    for (int k = 0;; ++k) {
        // Settings, as the title and options screens keep them.
        store->data.set("current_lang", store->data.get("current_lang").toString() == "b5" ? "en" : "b5");
        store->data.set("sfx_on", !store->data.get("sfx_on").toBoolean());
        store->flush();
        // A won duel, booked by the end of battle through the profile setters.
        Global::playing_act = mt.playing_act = mt.gamemap_i = 0;
        Global::playing_mode = mt.playing_mode = mt.icon_chosen = C::mode_duel;
        Global::playing_round = mt.playing_round = mt.icon_stage_chosen = static_cast<int>(rng() % 3);
        world->winTeam = 0;
        world->clock = 600 + k;
        world->winWaitC = 81;
        mt.GamePlayEndOfBattle();
    }
}

TEST(ProgressSurvivesKills, FiftyKillsAtRandomMoments) {
    TempDir data("kills");
    rt::Paths::setDataDir(data.str());
    rt::SharedObject::resetCache();
    const std::string storeFile = rt::SharedObject::getLocal("tollvane")->filePath();
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
    std::mt19937 rng(20261217);
    int kills = 0, inFlush = 0;
    std::uint64_t lastOnDisk = 0;
    for (int run = 0; run < 56; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int killAtFlush = run % 3 == 2 ? 1 + static_cast<int>(rng() % 10) : -1;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            session(data.str(), fds[1], static_cast<unsigned>(run + 1), killAtFlush);
        }
        ::close(fds[1]);
        // The kill falls at a random moment once the session has begun to write (however slow the
        // build, e.g. under the sanitizers): after its first announced flush.
        std::string text;
        char buf[4096];
        for (ssize_t n; text.find('\n') == std::string::npos && (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 90));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
        ++kills;
        inFlush += killAtFlush > 0;
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        if (!fs::exists(storeFile)) continue;
        const std::uint64_t onDisk = fnv(TempDir::readBytes(storeFile));
        // Announced contents of this run, in order, after what the store held when it started.
        std::vector<std::uint64_t> announced{lastOnDisk};
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            announced.push_back(std::stoull(text.substr(at, end - at)));
        const std::size_t n = announced.size();
        EXPECT_TRUE(onDisk == announced[n - 1] || (n >= 2 && onDisk == announced[n - 2]))
            << "run " << run << ": the store holds neither the state before nor after the last change";
        lastOnDisk = onDisk;
    }
    EXPECT_GE(kills, 50);
    EXPECT_GE(inFlush, 15);
    for (const auto& e : fs::directory_iterator(fs::path(storeFile).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    // A last run starts from the store: the battles won so far are there.
    rt::Paths::setDataDir(data.str());
    rt::SharedObject::resetCache();
    Data::G_Assets::init();
    Global::init();
    Global::LoadGameSaveData(rt::SharedObject::getLocal("tollvane"));
    EXPECT_GT(Global::total_win, 0);
    Global::so.reset();
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
}

}  // namespace
}  // namespace progress_persistence
