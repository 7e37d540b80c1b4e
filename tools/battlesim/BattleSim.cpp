#include "BattleSim.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/Spt.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Game/world/WorldHash.h"
#include "NetworkData/ManList.h"
#include "Storys/StoryObj.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/input/InputScriptError.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Quote.h"
#include "rt/system/Random.h"
#include "rt/system/Scheduler.h"

namespace battlesim {

namespace fs = std::filesystem;
using Data::G;
using Data::GamePlay;
using Data::Global;

namespace {

// Set-up steps allowed before a match counts as stuck (loading takes one step per file at most).
constexpr int kMaxSetupSteps = 10'000;
// The fallen character's tick at which the game's story defeat rules run.
constexpr int kDefeatGate = 151;

}  // namespace

BattleSim::BattleSim(BattleSimOptions options) : options_(std::move(options)) {}

BattleSim::~BattleSim() {
    GamePlay::world.reset();
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
}

// "act 0: stages 0 to 3, act 2: stage 0" for a mode's stages in the campaign table.
std::string BattleSim::stagesOfMode(int mode) {
    std::string out;
    for (int act = 0; act < static_cast<int>(Global::stage_setting.size()); ++act) {
        std::vector<int> stages;
        for (int stage = 0; stage < stageCount(act, mode); ++stage)
            if (Global::FindStageEntry(act, mode, stage)) stages.push_back(stage);
        if (stages.empty()) continue;
        if (!out.empty()) out += ", ";
        out += "act " + std::to_string(act) + ": ";
        // Runs of consecutive stages as ranges.
        for (std::size_t k = 0; k < stages.size();) {
            std::size_t e = k;
            while (e + 1 < stages.size() && stages[e + 1] == stages[e] + 1) ++e;
            if (k > 0) out += " ";
            out += e == k ? "stage " + std::to_string(stages[k])
                          : "stages " + std::to_string(stages[k]) + " to " + std::to_string(stages[e]);
            k = e + 1;
        }
    }
    const std::string name = BattleSimOptions::modeName(mode);
    return out.empty() ? "the mode " + name + " has no stages" : "the stages of " + name + " are " + out;
}

int BattleSim::stageCount(int act, int mode) {
    if (act < 0 || act >= static_cast<int>(Global::stage_setting.size())) return 0;
    const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
    if (mode < 0 || mode >= static_cast<int>(modes.size())) return 0;
    return static_cast<int>(modes[static_cast<std::size_t>(mode)].size());
}

// The number of player slots a match has, as the set-up makes the list (the list of a match not yet
// set up may be empty).
int BattleSim::playerSlots() {
    const auto kept = Global::manlist;
    Global::CreateManList();
    const int n = static_cast<int>(Global::manlist.size());
    Global::manlist = kept;
    return n;
}

std::string BattleSim::storeFile() const {
    return Global::so ? Global::so->filePath() : std::string();
}

std::string BattleSim::rosterList() {
    std::string out;
    for (const auto& [id, rec] : Global::pow) out += (out.empty() ? "" : ", ") + id;
    return out;
}

std::string BattleSim::winnerOf(const Game::World& world) {
    // A story-type match is lost when the player's side has nobody left; the world then names no
    // winner (it keeps its start value), so the line says who lost.
    if (world.winTeam >= -1) return std::to_string(world.winTeam);
    return Global::storyMode ? kStoryDefeat : kNobodyLeft;
}

std::string BattleSim::hex16(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

bool BattleSim::setUp(std::string& error, int& exitCode) {
    exitCode = kExitUsage;
    if (!options_.script.empty()) {
        try {
            script_ = rt::InputScript::load(options_.script);
        } catch (const rt::InputScriptError& e) {
            error = std::string("--script: ") + e.what();
            return false;
        }
        for (const auto& c : script_.commands()) {
            if (c.kind != rt::InputCommand::Kind::Key) {
                error = "--script: line " + std::to_string(c.line) +
                        ": the simulator plays keys only ('<tick> key <code> down|up')";
                return false;
            }
        }
    }
    if (!options_.shotsDir.empty()) {
        std::error_code ec;
        fs::create_directories(options_.shotsDir, ec);
        if (ec || !fs::is_directory(options_.shotsDir)) {
            error = "--shots: cannot make the folder " + options_.shotsDir +
                    (ec ? " (" + ec.message() + ")" : std::string(" (a file of that name is in the way)"));
            return false;
        }
    }
    const bool named = !options_.contentDir.empty();
    const fs::path content =
        named ? fs::path(options_.contentDir) : fs::path(rt::Paths::executableDir()) / "content";
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        error = (named ? "--content-dir: the content folder " : "the default content folder ") +
                rt::quoteForMessage(content.string(), 200) +
                (fs::exists(content, ec) ? " is not a folder" : " is missing");
        if (!named) error += " (build the content target, or name the folder with --content-dir)";
        return false;
    }
    if (!fs::exists(content / Data::GameContent::kBgiPath, ec)) {
        error = "no content pack in " + content.string() + " (the stage file " +
                std::string(Data::GameContent::kBgiPath) + " is missing)";
        return false;
    }
    // A folder of its own for the settings the set-up writes: a simulated match never touches the
    // player's saves.
    scratch_ = ScratchFolder::make(error);
    if (!scratch_) return false;
    rt::Paths::setDataDir(scratch_->path());
    rt::Paths::setContentDir(content.string());
    if (!options_.saveDir.empty() && !copySave(error)) return false;
    rt::SharedObject::resetCache();
    // The loader draws the pre-drawn random table from the runtime generator.
    rt::Random::seed(options_.seed);
    Data::G_Assets::init();
    Global::init();
    // The end of a battle books its result into the save store: here the simulator's own.
    Global::so = rt::SharedObject::getLocal("tollvane");
    G::init();
    // As the title screen does when the player starts: the battle's and the stories' sounds.
    G::LoadSfx();
    // As the application's start-up: the story headers, so that a story match finds its story.
    Global::LoadStoryList();
    GamePlay::world.reset();

    const Data::StageEntry* entry = Global::FindStageEntry(options_.act, options_.mode, options_.stage);
    if (!entry) {
        error = "unknown stage: act " + std::to_string(options_.act) + ", mode " +
                BattleSimOptions::modeName(options_.mode) + ", stage " + std::to_string(options_.stage) +
                " is not in the campaign table; " + stagesOfMode(options_.mode);
        return false;
    }
    for (const auto& id : options_.heroes) {
        if (!Global::pow.contains(id)) {
            error = "--heroes: unknown hero " + rt::quoteForMessage(id) + "; the heroes are " + rosterList();
            return false;
        }
    }
    if (options_.saveDir.empty()) {
        ownTheRoster();
    } else {
        // A damaged store with no save before it to stand in would leave a match from an empty save
        // (or default settings), not from the one named.
        if (std::string damaged = damagedStoreOf(); !damaged.empty()) {
            error = "--save: the store " + rt::quoteForMessage(damaged, 200) +
                    " is damaged, and there is no earlier save beside it to play from";
            return false;
        }
        // The player's own profile, read as the game reads it at start-up.
        Global::LoadGameSaveData(Global::so);
        for (const auto& id : options_.heroes) {
            if (!isOwned(id)) {
                error =
                    "--heroes: the save has no hero " + rt::quoteForMessage(id) + "; it has " + ownedList();
                return false;
            }
        }
        for (const int card : options_.cards) {
            if (card < 0 || static_cast<std::size_t>(card) >= Global::cards_num.size() ||
                Global::cards_num[static_cast<std::size_t>(card)] <= 0) {
                error = "--cards: the save holds no card " + std::to_string(card);
                return false;
            }
        }
    }
    // The set-up screen offers the fight only once every hero slot is filled: a story match of one
    // hero where three are fielded would start with that hero waiting on the bench.
    const int fielded = heroSlots();
    const int given = static_cast<int>(options_.heroes.size());
    if (options_.mode != Game::C::mode_tutorial && given > 0 && given < fielded) {
        error = "--heroes: " + std::to_string(given) + " heroes, but this stage fields " +
                std::to_string(fielded) + " (the set-up fills every hero slot before the fight)";
        return false;
    }
    // The player's heroes and, in the matches that field them, the stage's computer heroes share the
    // match's player slots.
    const int m = options_.mode;
    const bool foesHaveSlots = m == Game::C::mode_battle || m == Game::C::mode_duel ||
                               m == Game::C::mode_tournament || m == Game::C::mode_vs;
    const int foes = foesHaveSlots ? static_cast<int>(entry->enemy_ids.size()) : 0;
    const int slots = playerSlots();
    const int room = slots - foes;
    if (static_cast<int>(options_.heroes.size()) > room) {
        error = "--heroes: " + std::to_string(options_.heroes.size()) +
                " heroes, but this stage has room for " + std::to_string(std::max(room, 0)) + " (" +
                std::to_string(Global::manlist.size()) + " player slots, " + std::to_string(foes) +
                " taken by the computer's heroes)";
        return false;
    }
    // Nor does the set-up screen take more heroes than it has slots for (one at least, as the
    // default fills them).
    if (given > std::max(1, fielded)) {
        error = "--heroes: " + std::to_string(given) + " heroes, but this stage fields " +
                std::to_string(std::max(1, fielded)) + " (the set-up has a slot for no more)";
        return false;
    }

    timeline_ = std::make_unique<Tollvane_fla::MainTimeline>();
    timeline_->stage = std::make_shared<rt::Stage>(Game::World::stageW, Game::World::stageH);
    timeline_->so = Global::so;
    timeline_->current_lang = options_.lang;
    timeline_->SetLang(options_.lang);
    chooseMatch();
    // The frame-driven forms run the set-up steps through the game's frame handler.
    if (options_.window || options_.loop) {
        exitCode = kExitOk;
        return true;
    }
    exitCode = kExitFailed;
    if (!runSetUpSteps(error)) return false;
    if (script_.commands().empty()) giveEverySideToTheComputer();
    exitCode = kExitOk;
    return true;
}

bool BattleSim::runSetUpSteps(std::string& error) {
    int steps = 0;
    while (timeline_->loading_state > 0 && steps < kMaxSetupSteps) {
        timeline_->LoadGamePlay();
        // Between two frames the runtime completes what the loader asked for (decoded pictures).
        rt::Scheduler::runPending();
        ++steps;
    }
    if (timeline_->setup_failed || !GamePlay::world) {
        error = setUpStopped(*timeline_);
        return false;
    }
    if (timeline_->loading_state > 0) {
        error = "the set-up did not finish in " + std::to_string(kMaxSetupSteps) + " steps";
        return false;
    }
    return true;
}

// The whole roster is the player's, each hero at the level of a fresh recruit.
void BattleSim::ownTheRoster() {
    for (auto& [id, rec] : Global::pow) {
        if (!rec) continue;
        rec->state = "a";
        rec->c = 1000;
    }
    Global::hero_no = static_cast<int>(Global::pow.size());
}

// The stores of the named data folder, copied into the scratch folder the match plays in.
bool BattleSim::copySave(std::string& error) const {
    const fs::path from = fs::path(options_.saveDir) / "stores";
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        error = "--save: " + rt::quoteForMessage(options_.saveDir, 200) +
                " holds no save (no folder 'stores' in it)";
        return false;
    }
    // A folder with the settings store alone (the progress store removed, say) holds no progress
    // either: a match from it would be a default roster's, under the name of a save. The
    // save store, or the save before it (which the game restores), must be there, whole or damaged.
    const std::string saveStore = rt::SharedObject::fileNameFor("tollvane", "");
    const bool hasSave =
        fs::symlink_status(from / saveStore, ec).type() != fs::file_type::not_found ||
        fs::symlink_status(from / (saveStore + ".prev"), ec).type() != fs::file_type::not_found;
    if (!hasSave) {
        error = "--save: " + rt::quoteForMessage(options_.saveDir, 200) + " holds no save (no save store '" +
                saveStore + "' in its folder 'stores')";
        return false;
    }
    const fs::path to = fs::path(scratch_->path()) / "stores";
    fs::create_directories(to, ec);
    if (!ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "--save: cannot copy " + from.string() + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

std::string BattleSim::setUpStopped(const Tollvane_fla::MainTimeline& timeline) {
    if (Global::loadFailedFile) {
        const std::string& reason = Global::loadFailedReason;
        return "the set-up stopped: cannot load the file " +
               rt::quoteForMessage(*Global::loadFailedFile, 200) +
               (reason.empty() ? std::string() : ": " + reason);
    }
    return "the set-up stopped: " +
           (timeline.setup_error.empty() ? std::string("no world was built") : timeline.setup_error);
}

std::string BattleSim::damagedStoreOf() const {
    for (const auto& store : {Global::so, rt::SharedObject::getLocal("tollvane", "/")}) {
        // A loss an earlier run of the game found and has yet to tell is no damage of this save.
        if (store && store->recovery().kind == rt::SharedObject::Recovery::Kind::Lost &&
            !store->recovery().earlierRun)
            return (fs::path(options_.saveDir) / "stores" / fs::path(store->filePath()).filename()).string();
    }
    return {};
}

bool BattleSim::keepSave(const std::string& dir, std::string& error) const {
    if (!scratch_) {
        error = "no save to keep: the match had no data folder";
        return false;
    }
    const fs::path from = fs::path(scratch_->path()) / "stores";
    const fs::path to = fs::path(dir) / "stores";
    const fs::path fresh = fs::path(dir) / "stores.new";
    std::error_code ec;
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    if (!ec) fs::copy(from, fresh, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::remove_all(to, ec);
    if (!ec) fs::rename(fresh, to, ec);
    if (ec) {
        error = "cannot keep the save in " + to.string() + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

bool BattleSim::isOwned(const std::string& id) {
    const auto* rec = Global::pow.find(id);
    return rec && *rec && (*rec)->state == "a";
}

std::string BattleSim::ownedList() {
    std::string out;
    for (const auto& id : ownedByLevel()) out += (out.empty() ? "" : ", ") + id;
    return out.empty() ? "none" : out;
}

// The owned heroes, highest level code first (the roster's order between equals).
std::vector<std::string> BattleSim::ownedByLevel() {
    std::vector<std::pair<int, std::string>> owned;
    for (const auto& [id, rec] : Global::pow)
        if (rec && rec->state == "a") owned.emplace_back(rec->c, id);
    std::stable_sort(owned.begin(), owned.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (const auto& [c, id] : owned) ids.push_back(id);
    return ids;
}

// The hero slots the set-up screen shows for the match, every one of which it fills before the
// fight: the stage's rules as the screen decodes them, after the map has made the match the chosen
// one (story and training matches take their number of heroes from the owned roster).
int BattleSim::heroSlots() const {
    Global::playing_act = options_.act;
    Global::playing_mode = options_.mode;
    Global::playing_round = options_.stage;
    Global::ClearRuleParameters();
    Global::SetRuleParameters(options_.act, options_.mode, options_.stage);
    return Global::playing_hero_no;
}

// What the screens leave behind for the battle page: the match, the player's heroes (all of the
// roster owned) and the decoded rules.
void BattleSim::chooseMatch() {
    // A simulated match starts at once: the tutorial pages of early battles count as read.
    Global::tutorial_done = 10;
    std::vector<std::string> heroes = options_.heroes;
    if (heroes.empty() && !options_.saveDir.empty()) {
        // The save's heroes, the strongest first, in as many slots as the set-up screen offers.
        heroes = ownedByLevel();
        if (static_cast<int>(heroes.size()) > std::max(1, heroSlots()))
            heroes.resize(std::max(1, heroSlots()));
    } else if (heroes.empty()) {
        // The first heroes of the roster, as many as the set-up screen has slots for.
        const int n = std::max(1, heroSlots());
        for (int k = 1; static_cast<int>(heroes.size()) < n && k <= Data::GameContent::kHeroCount; ++k)
            heroes.push_back(Data::GameContent::heroId(k));
    }
    // The way the screens take: the map's fight, the heroes put in their slots, the set-up's fight;
    // then the one frame of the transition page.
    // The levels worked out on the way are not kept, so every simulated match of a stage starts
    // from the stage table's own level.
    // The fight step fixes the stage's level, against which the experience is earned.
    // A save's card is its own; without a save the card is handed to the player for the match.
    const int card = options_.cards.empty() ? -1 : options_.cards.front();
    if (options_.saveDir.empty() && card >= 0 && static_cast<std::size_t>(card) < Global::cards_num.size())
        Global::cards_num[card] += 1;
    const auto levels = Global::stage_lv;
    timeline_->ChooseMatch(options_.act, options_.mode, options_.stage, heroes, card);
    // A save keeps the stage levels the game worked out for it, as a player's game does.
    if (options_.saveDir.empty()) Global::stage_lv = levels;
    Global::ClearRuleParameters();
    Global::SetRuleParameters(timeline_->playing_act, timeline_->playing_mode, timeline_->playing_round);
    timeline_->AddRecentBg(Global::playing_bg);
    // The page stays unset: the frame-driven forms switch to the battle page themselves.
    timeline_->page = 0;
    timeline_->loading_state = 1;
}

// Without a script nobody holds a pad: the player's characters and slots go to computer control.
void BattleSim::giveEverySideToTheComputer() {
    for (const auto& slot : Global::manlist) {
        if (!slot || slot->con < 0) continue;
        if (slot->mlo) slot->mlo->con = -1;
        slot->con = -1;
    }
}

// In a story-type match the game raises its defeat check when the hero a player steers falls, no
// backup waits and no hero of another player slot of the side is left to take over; hired soldiers
// and recruits fight on under the computer but hold the match no longer. Computer control has no
// such moment, so once every hero of the player's slots has fallen for good (none standing, none
// still falling, no slot with reserves left), the simulator raises the same check.
void BattleSim::checkPlayerSideFallen() {
    Game::World* world = GamePlay::world.get();
    if (!world || !Global::storyMode || world->winWaitC != 0 || !world->mliOurBackup.empty()) return;
    for (const auto& slot : Global::manlist) {
        if (!slot || !slot->exist || slot->team != 0) continue;
        if (slot->reserved_remain > 0) return;
        const Game::ObjH* hero = slot->mlo;
        if (!hero || !hero->inObj) continue;
        if (hero->hp > 0 || hero->dieCounter <= kDefeatGate) return;
    }
    world->need_check_human = true;
}

// Computer control plays the player's army too, but the army's hiring lives in the battle page's
// hire bar, which a tick-by-tick run never shows: its automatic hiring runs here once a tick, as the
// bar runs it once an update.
void BattleSim::hireForThePlayer(Game::World& world) {
    if (!Global::battleMode || !Game::World::bt_autohire) return;
    Tollvane_fla::MainTimeline::AutoHireRunOutTroops(world);
}

// Nobody watches a scene of the story when computer control plays every side: the scene is skipped
// as the player's guard key skips it (the story phases take the skip while no effect of the thunder's
// range runs).
void BattleSim::skipTheSceneNobodyWatches() {
    Game::World* world = GamePlay::world.get();
    if (world && Global::storyMode && world->playingDrama && world->storyEffect >= 0 &&
        world->storyEffect <= 4999)
        world->drama_hit_g = true;
}

void BattleSim::afterComputerFrame() {
    checkPlayerSideFallen();
    skipTheSceneNobodyWatches();
}

void BattleSim::deliverScript(int tick) {
    Game::World* world = GamePlay::world.get();
    if (!world) return;
    if (script_.commands().empty()) skipTheSceneNobodyWatches();
    for (const auto& c : script_.forFrame(tick)) {
        if (c.kind != rt::InputCommand::Kind::Key) continue;
        if (c.keyDown)
            world->OnKeyDownWithCode(static_cast<unsigned>(c.keyCode), false);
        else
            world->OnKeyUpWithCode(static_cast<unsigned>(c.keyCode));
    }
}

void BattleSim::drawInto(rt::BitmapData& picture) {
    G::StartPictureFrame();
    GamePlay::Draw();
    G::ReportDroppedPictures();
    timeline_->stage->render(picture);
}

// The world renderer's picture of the battle at the display size, as the battle page shows it under
// its buttons.
bool BattleSim::writeShot(int tick, std::ostream& err) {
    rt::BitmapData picture(Game::World::stageW, Game::World::stageH, false, 0xFF000000);
    drawInto(picture);
    char name[32];
    std::snprintf(name, sizeof name, "shot_%06d.png", tick);
    const fs::path path = fs::path(options_.shotsDir) / name;
    if (rt::Png::writeFile(picture, path.string())) return true;
    err << "tollvane_battle: cannot write " << path.string() << "\n";
    return false;
}

int BattleSim::run(std::ostream& out, std::ostream& err) {
    Game::World* world = GamePlay::world.get();
    const auto start = std::chrono::steady_clock::now();
    int ticks = 0;
    bool decided = false;
    // A battle update that waits for keys moves no tick; the limit counts updates as well, so a run
    // always ends.
    for (int update = 0; ticks < options_.ticks && update < 4 * options_.ticks; ++update) {
        if (StopSignals::received()) break;
        deliverScript(ticks + 1);
        const int before = world->clock;
        GamePlay::Run();
        world = GamePlay::world.get();
        if (!world) break;
        if (world->clock == before) continue;
        ++ticks;
        if (script_.commands().empty()) {
            checkPlayerSideFallen();
            hireForThePlayer(*world);
        }
        if (options_.hashEvery > 0 && ticks % options_.hashEvery == 0)
            out << "tick=" << ticks << " hash=" << hex16(Game::WorldHash(*world)) << "\n";
        if (options_.shotEvery > 0 && ticks % options_.shotEvery == 0 && !writeShot(ticks, err))
            return kExitFailed;
        if (world->winWaitC >= 81) {
            decided = true;
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (StopSignals::received()) {
        err << "tollvane_battle: stopped by signal " << StopSignals::received() << " at tick " << ticks
            << "\n";
        return StopSignals::exitCode();
    }
    result_.winner = decided && world ? winnerOf(*world) : "none";
    result_.ticks = ticks;
    result_.hash = world ? Game::WorldHash(*world) : 0;
    const long perSecond = seconds > 0 ? std::lround(ticks / seconds) : 0;
    out << "winner=" << result_.winner << " ticks=" << ticks << " hash=" << hex16(result_.hash)
        << " ticks_per_s=" << perSecond << "\n";
    return kExitOk;
}

}  // namespace battlesim
