// The game's screens as a player meets them, headless at 960 x 640: the game is started as the
// executable starts it and driven by taps through the frame handler, each frame run the way the
// headless runner runs it (clock step, input, queued work, sound, frame event, stage drawn).
//
// The ways from one screen to the next (start to the title's first frame, title to map, map to a
// battle's first tick with its loading, battle end to the summary) are measured cold: each run is a
// fresh process of this executable that plays its way there, so every file loads for the first time.
// Loading takes one set-up step per frame; the frames are counted, not waited for, and frames in
// which the game only waits for the player (a tutorial page over a loaded battle) are not counted.
//
// A frame of every screen (title, options, tutorial, set-up, map, roster, cards, summary and the
// online pages) is measured warm, in this process, once the screen has settled, and so is a frame of
// an army battle with some 200 characters in play. A whole play-through and twenty battles in a row,
// each in a fresh process, give the peak memory and its growth.
//
// A fresh process is the cold job "screens" of ColdProcess.h, given the journey to play and the way
// to stop after.
// TOLLVANE_BENCH_SHOTS=DIR saves the screen at each step of the ways to DIR, to see where they lead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ArmyCrowd.h"
#include "ColdProcess.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/backend/FramePacing.h"
#include "rt/backend/InputRouter.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/display/StageRedraw.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"

namespace {

namespace fs = std::filesystem;
using Data::GamePlay;
using Data::Global;
using Game::C;
using Tollvane_fla::MainTimeline;

struct Spot {
    int x = 0, y = 0;
};

// The middle of the widgets the player taps on a 960 x 640 screen.
constexpr Spot kAnywhere{480, 320};
constexpr Spot kTutorialButton{480, 587};
constexpr Spot kRosterFirst{93, 145};
constexpr Spot kRosterSecond{183, 145};
constexpr Spot kChooseThisHero{810, 410};
constexpr Spot kIntroNext{787, 436};
constexpr Spot kMapFight{784, 460};
constexpr Spot kPlayerSlot{192, 400};
constexpr Spot kFight{485, 587};
constexpr Spot kTopHeroes{115, 38};
constexpr Spot kTopCards{339, 38};
constexpr Spot kTopOptions{803, 38};
constexpr Spot kPageClose{925, 40};
constexpr Spot kLevelUpOk{480, 473};
constexpr Spot kNewHeroOk{480, 497};
constexpr Spot kSummaryDone{356, 604};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A way from one screen to the next: the time of the frames the game worked in, and their number.
struct Leg {
    double ms = 0;
    int frames = 0;
    double drawMs = 0;  // of which the drawing of the stage
    void add(double frameMs, double frameDrawMs) {
        ms += frameMs;
        drawMs += frameDrawMs;
        ++frames;
    }
};

// The game as the headless runner starts and runs it, on a copy of a player's save.
class Player {
  public:
    // The save of a player who has cleared the first three duels: the map opens with its intro.
    explicit Player(bool start = true) {
        static int runs = 0;
        data_ = fs::temp_directory_path() /
                ("tollvane_bench_screens_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
        fs::remove_all(data_);
        fs::copy(fs::path(TOLLVANE_SOURCE_DIR) / "tests" / "fixtures" / "e2e_saves" / "after_three_duels",
                 data_, fs::copy_options::recursive);
        rt::Paths::setDataDir(data_.string());
        rt::Paths::setContentDir((fs::path(TOLLVANE_BINARY_DIR) / "content").string());
        rt::SharedObject::resetCache();
        rt::Scheduler::clear();
        rt::Clock::setVirtual(true);
        rt::Random::seed(0);
        previousSink_ = rt::Log::setSink([](const std::string&) {});
        if (start) startUp();
    }
    ~Player() {
        m.reset();
        GamePlay::world.reset();
        Global::so.reset();
        rt::Scheduler::clear();
        rt::SoundMixer::shutdown();
        rt::SharedObject::resetCache();
        rt::Clock::setVirtual(false);
        rt::Log::setSink(previousSink_);
        rt::Paths::setDataDir("");
        rt::Paths::setContentDir("");
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    // What main() does before the first frame: the game's tables, the stage and the start-up script.
    void startUp() {
        Global::init();
        Data::G::init();
        stage = std::make_shared<rt::Stage>(MainTimeline::dev_width, MainTimeline::dev_height);
        stage->frameRate = rt::FramePacing::kDefaultFrameRate;
        m = std::make_unique<MainTimeline>();
        m->stage = stage;
        router = std::make_unique<rt::InputRouter>(*stage);
        m->frame1();
    }

    // One frame as the runner runs it; returns its time in ms.
    double frame() {
        const auto start = std::chrono::steady_clock::now();
        rt::Clock::advance(rt::FramePacing::frameMs(stage->frameRate));
        ++n_;
        router->setFrame(n_);
        for (auto it = releases_.begin(); it != releases_.end();) {
            if (it->due > n_) {
                ++it;
                continue;
            }
            if (it->key)
                router->key(it->key, false);
            else
                router->touchEnd(0, it->at.x, it->at.y);
            it = releases_.erase(it);
        }
        rt::Scheduler::runPending();
        rt::SoundMixer::update();
        rt::Event enterFrame(rt::Event::ENTER_FRAME);
        stage->dispatchEvent(enterFrame);
        const auto drawing = std::chrono::steady_clock::now();
        if (drawWhole) redraw_.forget();
        redraw_.update(*stage, screen);
        lastDrawMs = msSince(drawing);
        return msSince(start);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // A tap as a script gives it: down before this frame, up before the next.
    void tap(Spot at) {
        router->touchBegin(0, at.x, at.y);
        releases_.push_back({n_ + 2, 0, at});
    }
    void tapAndWait(Spot at, int wait = 20) {
        tap(at);
        frames(wait);
    }
    void key(int code) {
        router->key(code, true);
        releases_.push_back({n_ + 2, code, {}});
    }

    // Frames until done() holds after one, at most maxFrames; all of them timed.
    Leg until(const std::function<bool()>& done, int maxFrames = 2000) {
        Leg leg;
        while (leg.frames < maxFrames) {
            leg.add(frame(), lastDrawMs);
            if (done()) break;
        }
        return leg;
    }
    // Frames until the page is `page` and it has run one frame of its own: the page's first frame.
    Leg untilFirstFrameOf(int page, int maxFrames = 2000) {
        Leg leg;
        bool onPage = false;
        while (leg.frames < maxFrames) {
            const bool ranPage = onPage;
            leg.add(frame(), lastDrawMs);
            if (ranPage) break;
            onPage = m->page == page;
        }
        return leg;
    }

    // The screen now, to DIR/name.png when TOLLVANE_BENCH_SHOTS names a folder.
    void shot(const std::string& name) const {
        const char* dir = std::getenv("TOLLVANE_BENCH_SHOTS");
        if (!dir || !*dir) return;
        std::error_code ec;
        fs::create_directories(dir, ec);
        rt::Png::writeFile(screen, (fs::path(dir) / (name + ".png")).string());
    }

    std::shared_ptr<rt::Stage> stage;
    std::unique_ptr<MainTimeline> m;
    std::unique_ptr<rt::InputRouter> router;
    rt::BitmapData screen{960, 640, false, 0xFF000000};
    double lastDrawMs = 0;   // the drawing of the stage in the last frame
    bool drawWhole = false;  // draw every frame whole, as if everything on the screen changed

  private:
    fs::path data_;
    int n_ = 0;
    rt::StageRedraw redraw_;  // as the runner draws: nothing when nothing changed, else what changed
    // A release comes before the frame after the one that saw the press.
    struct Release {
        int due = 0;
        int key = 0;  // 0: the touch
        Spot at;
    };
    std::vector<Release> releases_;
    rt::Log::Sink previousSink_;
};

// ---- The ways through the game -------------------------------------------------------------------

// Start to the title's first frame: the tables, the start-up script, the frames that only count and
// the title's first frame.
Leg startToTitle(Player& p) {
    const auto start = std::chrono::steady_clock::now();
    p.startUp();
    Leg leg = p.untilFirstFrameOf(MainTimeline::c_cover, 50);
    leg.ms = msSince(start);
    p.shot("01_title");
    return leg;
}

Leg titleToMap(Player& p) {
    p.frames(10);
    p.tap(kAnywhere);
    Leg leg = p.untilFirstFrameOf(MainTimeline::c_gamemap);
    p.shot("02_map");
    return leg;
}

// The map's intro, which ends by pointing at the first mission's fight button.
void passMapIntro(Player& p) {
    p.frames(10);
    p.tapAndWait(kIntroNext);
    p.tapAndWait(kIntroNext);
    p.shot("03_map_after_intro");
}

Leg mapToSetUp(Player& p) {
    p.tap(kMapFight);
    Leg leg = p.untilFirstFrameOf(MainTimeline::c_gamesetup);
    p.frames(5);
    p.shot("04_setup");
    return leg;
}

// The player's heroes: the first slot takes the roster's first hero, the next asks for the second.
void chooseHeroes(Player& p) {
    p.tapAndWait(kPlayerSlot, 30);
    p.tapAndWait(kRosterFirst);
    p.tapAndWait(kChooseThisHero, 40);
    if (p.m->page == MainTimeline::c_herolist) {
        p.tapAndWait(kRosterSecond);
        p.tapAndWait(kChooseThisHero, 40);
    }
    p.shot("05_setup_heroes");
}

// The battle runs: its set-up is done, no tutorial page is up and the world has ticked.
bool battleTicked(const MainTimeline& m) {
    return m.page == MainTimeline::c_play && m.loading_state == 0 && m.tutorial_p == 0 && GamePlay::world &&
           GamePlay::world->clock > 0;
}

// The set-up's Fight to the battle's first tick: the transition page, the loader's steps (one a
// frame) and the frame of the first tick. Tutorial pages shown over a loaded battle are closed by
// the player; the frames in which they only wait are not counted.
Leg setUpToFirstTick(Player& p, bool shots = true) {
    p.tap(kFight);
    Leg leg;
    for (int guard = 0; guard < 3000 && !battleTicked(*p.m); ++guard) {
        // The loader holds its last steps until the pages are closed.
        const bool waitsForPlayer = p.m->page == MainTimeline::c_play && p.m->tutorial_p > 0 &&
                                    (p.m->loading_state == 0 || p.m->loading_state >= 8);
        if (waitsForPlayer) {
            if (shots) p.shot("06_tutorial_over_battle");
            p.tapAndWait(kTutorialButton, 20);
            continue;
        }
        leg.add(p.frame(), p.lastDrawMs);
    }
    if (shots) p.shot("07_first_tick");
    return leg;
}

// Everyone not on the player's side falls, with no one left to come in.
void felledFoes() {
    for (const auto& slot : Global::manlist)
        if (slot && slot->team != 0) slot->reserved_remain = 0;
    if (!GamePlay::world) return;
    for (Game::Obj* o : GamePlay::world->obj)
        if (o && o->type == Data::Spt::HUMAN && o->team != 0) o->hp = 0;
}

// The battle played until its end is settled and waited out, then the end to the summary's first
// frame: the end of battle's bookkeeping and saves, and the summary built and drawn.
Leg battleEndToSummary(Player& p) {
    for (int i = 0; i < 3000 && GamePlay::world && GamePlay::world->winWaitC == 0; ++i) {
        felledFoes();
        p.frame();
    }
    // The wait after the result: the end message and the music turned down.
    for (int i = 0; i < 400 && GamePlay::world && GamePlay::world->winWaitC < 78; ++i) p.frame();
    p.shot("08_battle_won");
    Leg leg = p.untilFirstFrameOf(MainTimeline::c_summary, 400);
    p.shot("09_summary");
    return leg;
}

// The summary's pop-ups (level up, a new hero) closed.
void closeSummaryPopUps(Player& p) {
    p.frames(30);
    p.tapAndWait(kLevelUpOk, 30);
    p.tapAndWait(kNewHeroOk, 30);
    p.shot("10_summary_settled");
}

// An army battle of the first act, open on the map and chosen there.
void openArmyBattles() {
    if (Global::stages.empty() || Global::stages[0].size() <= static_cast<std::size_t>(C::mode_battle))
        return;
    Global::stages[0][C::mode_mission] = 4;
    Global::stages[0][C::mode_battle] = 1;
    Global::intro_done = true;
}

// ---- Cold runs in a fresh process ----------------------------------------------------------------

using Results = std::map<std::string, double>;

void put(Results& r, const std::string& name, const Leg& leg) {
    r[name + "_ms"] = leg.ms;
    r[name + "_frames"] = leg.frames;
    r[name + "_draw_ms"] = leg.drawMs;
}

// From the start to a mission's first tick, and on to its summary.
Results missionJourney(const std::string& until) {
    Results r;
    Player p(false);
    // Each way ends with the process's peak so far; the job stops after the way asked for.
    auto done = [&r, &until](const char* way) {
        r["peak_MB"] = bench::PeakMB();
        return until == way;
    };
    put(r, "start_title", startToTitle(p));
    if (done("start_title")) return r;
    put(r, "title_map", titleToMap(p));
    if (done("title_map")) return r;
    passMapIntro(p);
    put(r, "map_setup", mapToSetUp(p));
    if (done("map_setup")) return r;
    chooseHeroes(p);
    put(r, "setup_tick", setUpToFirstTick(p));
    if (done("setup_tick")) return r;
    put(r, "end_summary", battleEndToSummary(p));
    done("end_summary");
    return r;
}

// The map with the first act's first army battle chosen.
void chooseArmyBattleOnTheMap(Player& p) {
    openArmyBattles();
    titleToMap(p);
    p.frames(10);
    p.m->icon_chosen_map = 0;
    p.m->icon_chosen = C::mode_battle;
    p.m->icon_stage_chosen = 0;
    p.frames(10);
    p.shot("21_map_army");
}

Results armyJourney(const std::string&) {
    Results r;
    Player p(false);
    startToTitle(p);
    chooseArmyBattleOnTheMap(p);
    put(r, "map_setup", mapToSetUp(p));
    p.shot("22_army_setup");
    chooseHeroes(p);
    p.shot("23_army_setup_heroes");
    put(r, "setup_tick", setUpToFirstTick(p, false));
    p.shot("24_army_first_tick");
    r["objects"] = GamePlay::world ? static_cast<double>(GamePlay::world->obj.size()) : 0;
    r["peak_MB"] = bench::PeakMB();
    return r;
}

// A mission fought to its summary and left for the map again.
void missionToSummaryAndBack(Player& p) {
    mapToSetUp(p);
    chooseHeroes(p);
    setUpToFirstTick(p, false);
    p.frames(60);
    battleEndToSummary(p);
    closeSummaryPopUps(p);
    p.tapAndWait(kSummaryDone, 30);
    p.shot("11_after_summary");
}

// A whole play-through: title, map, a mission to its summary, the roster, the cards, the options
// and an army battle a while; the process's peak memory.
Results playThrough(const std::string&) {
    Results r;
    Player p(false);
    startToTitle(p);
    titleToMap(p);
    passMapIntro(p);
    missionToSummaryAndBack(p);
    for (Spot page : {kTopHeroes, kTopCards, kTopOptions}) {
        p.tapAndWait(page, 30);
        p.tapAndWait(kPageClose, 30);
    }
    openArmyBattles();
    p.m->icon_chosen_map = 0;
    p.m->icon_chosen = C::mode_battle;
    p.m->icon_stage_chosen = 0;
    p.frames(10);
    mapToSetUp(p);
    chooseHeroes(p);
    setUpToFirstTick(p, false);
    p.frames(1500);
    r["objects"] = GamePlay::world ? static_cast<double>(GamePlay::world->obj.size()) : 0;
    r["peak_MB"] = bench::PeakMB();
    return r;
}

// Twenty missions in a row, each to its summary and back to the map: resident memory after the
// first and after the last, and the peak.
Results twentyBattles(const std::string&) {
    Results r;
    Player p(false);
    startToTitle(p);
    titleToMap(p);
    passMapIntro(p);
    double afterFirst = 0;
    for (int battle = 1; battle <= 20; ++battle) {
        // The first mission again each time: its progress is set back so the map offers it.
        p.m->icon_chosen_map = 0;
        p.m->icon_chosen = C::mode_mission;
        p.m->icon_stage_chosen = 0;
        p.frames(5);
        missionToSummaryAndBack(p);
        if (battle == 1) afterFirst = bench::ResidentMB();
    }
    const double afterLast = bench::ResidentMB();
    r["rss_after_1_MB"] = afterFirst;
    r["rss_after_20_MB"] = afterLast;
    r["growth_pct"] = afterFirst > 0 ? (afterLast - afterFirst) / afterFirst * 100 : 0;
    r["peak_MB"] = bench::PeakMB();
    return r;
}

// The cold job: its first argument names the journey, the second (if any) the way to stop after.
const bench::ColdJobRegistration kScreensJob("screens", [](const std::vector<std::string>& args) {
    static const std::map<std::string, std::function<Results(const std::string&)>> journeys = {
        {"mission", missionJourney},
        {"army", armyJourney},
        {"playthrough", playThrough},
        {"twenty", twentyBattles},
    };
    auto journey = args.empty() ? journeys.end() : journeys.find(args[0]);
    if (journey == journeys.end()) {
        std::printf("error=no such journey\n");
        return 2;
    }
    for (const auto& [key, value] : journey->second(args.size() > 1 ? args[1] : ""))
        std::printf("%s=%.17g\n", key.c_str(), value);
    return 0;
});

// Runs a journey in a fresh process; its results, or empty with error set.
Results runFresh(const std::string& journey, std::string& error, const std::string& until = "") {
    return bench::RunColdJob("screens", {journey, until}, error);
}

// One way measured cold: each iteration a fresh process that plays the job up to and through the
// way; the way's time is the iteration's time, its frames and the process's peak memory counters.
void ColdWay(benchmark::State& state, const std::string& job, const std::string& way) {
    double frames = 0, peak = 0, drawing = 0, objects = -1;
    for (auto _ : state) {
        std::string error;
        Results r = runFresh(job, error, way);
        if (r.empty() || !r.count(way + "_ms")) {
            state.SkipWithError(error.empty() ? "no figure" : error.c_str());
            return;
        }
        state.SetIterationTime(r[way + "_ms"] / 1000.0);
        frames = r[way + "_frames"];
        drawing += r[way + "_draw_ms"];
        peak = std::max(peak, r["peak_MB"]);
        if (r.count("objects")) objects = r["objects"];
    }
    state.counters["frames"] = frames;
    if (objects >= 0) state.counters["objects"] = objects;
    state.counters["drawing_ms"] =
        drawing / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["job_peak_MB"] = peak;
}

void BM_ColdStartToFirstTitleFrame(benchmark::State& s) {
    ColdWay(s, "mission", "start_title");
}
void BM_ColdTitleToMap(benchmark::State& s) {
    ColdWay(s, "mission", "title_map");
}
void BM_ColdMapToSetUp(benchmark::State& s) {
    ColdWay(s, "mission", "map_setup");
}
void BM_ColdSetUpToFirstMissionTick(benchmark::State& s) {
    ColdWay(s, "mission", "setup_tick");
}
void BM_ColdBattleEndToSummary(benchmark::State& s) {
    ColdWay(s, "mission", "end_summary");
}
void BM_ColdMapToArmySetUp(benchmark::State& s) {
    ColdWay(s, "army", "map_setup");
}
void BM_ColdSetUpToFirstArmyBattleTick(benchmark::State& s) {
    ColdWay(s, "army", "setup_tick");
}
BENCHMARK(BM_ColdStartToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdTitleToMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdMapToSetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdSetUpToFirstMissionTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdBattleEndToSummary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdMapToArmySetUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ColdSetUpToFirstArmyBattleTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Memory, each in a fresh process: the peak of a play-through, and twenty battles in a row.
void BM_PlayThroughPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        Results r = runFresh("playthrough", error);
        if (r.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["peak_MB"] = r["peak_MB"];
        state.counters["objects_at_end"] = r["objects"];
    }
}
BENCHMARK(BM_PlayThroughPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

void BM_TwentyBattlesMemoryGrowth(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        Results r = runFresh("twenty", error);
        if (r.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const char* key : {"rss_after_1_MB", "rss_after_20_MB", "growth_pct", "peak_MB"})
            state.counters[key] = r[key];
    }
}
BENCHMARK(BM_TwentyBattlesMemoryGrowth)->Unit(benchmark::kSecond)->Iterations(1);

// ---- A frame of each screen, warm ----------------------------------------------------------------

enum class Screen {
    Title,
    Map,
    Options,
    Roster,
    Cards,
    SetUp,
    Tutorial,
    TutorialSecondPage,
    Summary,
    DisplayName,
    FriendsCode,
    ReferAFriend,
    HowReferralsWork,
    Friends,
};

// Opens a page as a screen's own button does: the page before leaves no widget behind.
void open(Player& p, int page) {
    p.m->ButtonsClear();
    p.m->UIClear();
    p.m->UITextClear();
    p.m->SetPage(page);
}

// Plays from the start to the screen and lets it settle.
void reach(Player& p, Screen screen) {
    p.frames(10);
    if (screen == Screen::Title) return;
    const bool battle = screen == Screen::SetUp || screen == Screen::Tutorial ||
                        screen == Screen::TutorialSecondPage || screen == Screen::Summary;
    if (battle) {
        // The map's intro leads to the first mission.
        titleToMap(p);
        passMapIntro(p);
    } else {
        // A player who has seen the intro, with a display name and a code of their own.
        Global::intro_done = true;
        Global::player_name = "Ann";
        Global::invite_code = "104729";
        titleToMap(p);
        p.frames(10);
    }
    switch (screen) {
        case Screen::Options:
            p.tapAndWait(kTopOptions, 30);
            break;
        case Screen::Roster:
            p.tapAndWait(kTopHeroes, 30);
            break;
        case Screen::Cards:
            p.tapAndWait(kTopCards, 30);
            break;
        case Screen::SetUp:
            mapToSetUp(p);
            chooseHeroes(p);
            break;
        case Screen::Tutorial:
            // The first mission teaches its pages while it loads.
            mapToSetUp(p);
            chooseHeroes(p);
            p.tap(kFight);
            for (int i = 0; i < 200 && p.m->tutorial_p == 0; ++i) p.frame();
            break;
        case Screen::TutorialSecondPage:
            mapToSetUp(p);
            chooseHeroes(p);
            p.tap(kFight);
            for (int i = 0; i < 200 && p.m->tutorial_p == 0; ++i) p.frame();
            p.tapAndWait(kTutorialButton, 20);
            break;
        case Screen::Summary:
            mapToSetUp(p);
            chooseHeroes(p);
            setUpToFirstTick(p, false);
            battleEndToSummary(p);
            closeSummaryPopUps(p);
            break;
        case Screen::DisplayName:
            p.m->askname_return_page = MainTimeline::c_options;
            open(p, MainTimeline::c_askname);
            p.m->ResetDisplayName();
            break;
        case Screen::FriendsCode:
            open(p, MainTimeline::c_askcode);
            break;
        case Screen::ReferAFriend:
            open(p, MainTimeline::c_referfriend);
            break;
        case Screen::HowReferralsWork:
            open(p, MainTimeline::c_referhowitworks);
            break;
        case Screen::Friends:
            open(p, MainTimeline::c_friendlist);
            break;
        default:
            break;
    }
    p.frames(30);
}

void BM_ScreenFrame960x640(benchmark::State& state, Screen screen, int page) {
    Player p;
    reach(p, screen);
    if (p.m->page != page) {
        state.SkipWithError(("the screen is on page " + std::to_string(p.m->page)).c_str());
        return;
    }
    p.shot("screen_" + std::to_string(static_cast<int>(screen)));
    // The frame's budget holds for a frame in which the screen changes: each is drawn whole.
    p.drawWhole = true;
    for (auto _ : state) p.frame();
    state.counters["page"] = p.m->page;
}

// The screens, each with the page it must be on.
struct ScreenCase {
    const char* name;
    Screen screen;
    int page;
};
const ScreenCase kScreenCases[] = {
    {"title", Screen::Title, MainTimeline::c_cover},
    {"map", Screen::Map, MainTimeline::c_gamemap},
    {"options", Screen::Options, MainTimeline::c_options},
    {"roster", Screen::Roster, MainTimeline::c_herolist},
    {"cards", Screen::Cards, MainTimeline::c_cardlist},
    {"setup", Screen::SetUp, MainTimeline::c_gamesetup},
    {"tutorial", Screen::Tutorial, MainTimeline::c_play},
    {"tutorial_second_page", Screen::TutorialSecondPage, MainTimeline::c_play},
    {"summary", Screen::Summary, MainTimeline::c_summary},
    {"display_name", Screen::DisplayName, MainTimeline::c_askname},
    {"friends_code", Screen::FriendsCode, MainTimeline::c_askcode},
    {"refer_a_friend", Screen::ReferAFriend, MainTimeline::c_referfriend},
    {"how_referrals_work", Screen::HowReferralsWork, MainTimeline::c_referhowitworks},
    {"friends", Screen::Friends, MainTimeline::c_friendlist},
};

[[maybe_unused]] const bool kScreenFramesRegistered = [] {
    for (const ScreenCase& c : kScreenCases)
        benchmark::RegisterBenchmark((std::string("BM_ScreenFrame960x640/") + c.name).c_str(),
                                     BM_ScreenFrame960x640, c.screen, c.page)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// ---- A battle frame with 200 characters ----------------------------------------------------------

// The first army battle through the frame handler, at 960 x 640, with 200 characters in play: the
// benchmark hires for the sides until they are there and holds them there between the frames
// (ArmyCrowd.h), so that the crowd of a large battle comes about in the first act.
void BM_ArmyBattleFrame200Characters960x640(benchmark::State& state) {
    constexpr int kCharactersWanted = 200;
    Player p;
    p.frames(10);
    chooseArmyBattleOnTheMap(p);
    mapToSetUp(p);
    chooseHeroes(p);
    setUpToFirstTick(p, false);
    bench::DroppedPictureLog log;
    bench::ArmyCrowd crowd;
    const auto inPlay = [&p] {
        return GamePlay::world && GamePlay::world->winWaitC == 0 && p.m->page == MainTimeline::c_play;
    };
    for (int i = 0; i < 6000 && inPlay() && bench::CharactersInPlay() < kCharactersWanted; ++i) {
        crowd.hireUpTo(kCharactersWanted, true);
        p.frame();
    }
    // The armies meet before the frames are timed.
    for (int i = 0; i < 600 && inPlay(); ++i) {
        crowd.hireUpTo(kCharactersWanted, true);
        p.frame();
    }
    p.shot("army_200");
    const int reached = inPlay() ? crowd.hireUpTo(kCharactersWanted, true) : 0;
    if (reached < kCharactersWanted) {
        state.SkipWithError(("only " + std::to_string(reached) + " characters").c_str());
        return;
    }
    log.take();
    const int clockBefore = GamePlay::world->clock;
    double placed = 0, dropped = 0;
    for (auto _ : state) {
        crowd.note();
        p.frame();
        state.PauseTiming();
        placed += Data::G::bm_i;
        dropped += log.take();
        if (!inPlay()) {
            state.SkipWithError("the battle ended");
            break;
        }
        crowd.hireUpTo(kCharactersWanted, true);
        state.ResumeTiming();
    }
    p.shot("army_200_after");
    crowd.report(state);
    state.counters["placed_pictures"] =
        placed / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["dropped_pictures"] = dropped;
    state.counters["ticks"] = GamePlay::world ? GamePlay::world->clock - clockBefore : 0;
}
BENCHMARK(BM_ArmyBattleFrame200Characters960x640)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
