#include "Campaign.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "BattleSimOptions.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"

namespace testplay {

namespace fs = std::filesystem;
using Data::Global;
using Game::C;
using Tollvane_fla::MapLocks;

std::string stageName(const StageToPlay& stage) {
    return stage.mode + " " + std::to_string(stage.act + 1) + "-" + std::to_string(stage.stage + 1);
}

namespace {

StageToPlay toPlay(int act, int mode, int stage) {
    StageToPlay s;
    s.mode = battlesim::BattleSimOptions::modeName(mode);
    s.act = act;
    s.stage = stage;
    if (const auto* e = MapLocks::Entry(act, mode, stage)) s.heroes = std::max(1, e->hero_no);
    return s;
}

// A stage the map lets the player fight for progress: open, not yet cleared, its gate passed. The
// tutorial is behind the player; training is a daily exercise that opens nothing.
bool playable(int act, int mode, int stage) {
    return mode != C::mode_tutorial && mode != C::mode_training && MapLocks::Entry(act, mode, stage) &&
           !MapLocks::IconLocked(act, mode) && MapLocks::StageOpen(act, mode, stage) &&
           !MapLocks::StageCleared(act, mode, stage) && MapLocks::FightOpen(act, mode, stage, 0);
}

// The open stages of the act that wait for another mode, as "duel 2-2 waits for 1 stage of versus".
std::string waitingStages(int act) {
    std::string out;
    for (int m = 0; m < MapLocks::kSlots; ++m) {
        if (m == C::mode_tutorial || m == C::mode_training) continue;
        for (int s = 0; s < MapLocks::StageCount(act, m); ++s) {
            const Data::StageEntry* e = MapLocks::Entry(act, m, s);
            if (!e || !MapLocks::StageOpen(act, m, s) || MapLocks::StageCleared(act, m, s) ||
                MapLocks::StageGate(act, m, s))
                continue;
            if (!out.empty()) out += ", ";
            out += stageName(toPlay(act, m, s)) + " waits for " + std::to_string(e->unlock_stage) + " stage" +
                   (e->unlock_stage == 1 ? "" : "s") + " of " +
                   battlesim::BattleSimOptions::modeName(e->unlock_mode) + " (" +
                   std::to_string(std::max(0, MapLocks::Progress(act, e->unlock_mode) - 1)) + " cleared)";
        }
    }
    // The locked modes that wait for another mode: a circle of them is a campaign that cannot go on.
    for (int m = 0; m < MapLocks::kSlots; ++m) {
        if (m == C::mode_tutorial || m == C::mode_training || MapLocks::Progress(act, m) > 0) continue;
        const Data::StageEntry* e0 = MapLocks::Entry(act, m, 0);
        if (!e0 || e0->unlock_mode < 0 || e0->unlock_mode >= MapLocks::kSlots) continue;
        if (!out.empty()) out += "; ";
        out += battlesim::BattleSimOptions::modeName(m) + " " + std::to_string(act + 1) +
               " is locked until " + std::to_string(e0->unlock_stage) + " stage" +
               (e0->unlock_stage == 1 ? "" : "s") + " of " +
               battlesim::BattleSimOptions::modeName(e0->unlock_mode) +
               (e0->unlock_stage == 1 ? " is cleared" : " are cleared");
    }
    return out.empty() ? "no stage of the act is open" : out;
}

bool copyStores(const fs::path& fromDir, const fs::path& toDir, std::string& error) {
    std::error_code ec;
    fs::remove_all(toDir / "stores", ec);
    fs::create_directories(toDir / "stores", ec);
    if (!ec)
        fs::copy(fromDir / "stores", toDir / "stores",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec)
        error = "cannot copy the save " + (fromDir / "stores").string() + " to " + toDir.string() + " (" +
                ec.message() + ")";
    return !ec;
}

bool sameStage(const StageToPlay& a, const StageToPlay& b) {
    return a.mode == b.mode && a.act == b.act && a.stage == b.stage;
}

}  // namespace

// The order: those played again least often so far first of all, so that a second round goes
// elsewhere; then, stuck on a stage that fields several heroes, those that field as many (a duel's
// experience goes to its one hero, and the others stay where they were); then those of the act
// reached (their level is nearer the heroes'); then the ones this campaign won with the fewest
// attempts, duels and tournaments first among them (their battles give half as much again of
// experience for the time), and the later stages of a mode first.
std::vector<StageToPlay> stagesToReplay(const std::vector<StageToPlay>& cleared,
                                        const std::vector<CampaignBattle>& battles, const StageToPlay& stuck,
                                        int count) {
    struct Choice {
        StageToPlay stage;
        int replayed = 0, attempts = 0;
        bool duel = false;
        bool fieldsAll = false;  // fields as many heroes as the stage that holds the campaign up
    };
    std::vector<Choice> choices;
    for (const StageToPlay& s : cleared) {
        if (sameStage(s, stuck)) continue;
        Choice c{s};
        c.duel = s.mode == "duel" || s.mode == "tournament";
        c.fieldsAll = s.heroes >= stuck.heroes;
        c.attempts = 99;  // cleared before this campaign began: not known how easily
        for (const CampaignBattle& b : battles) {
            if (!sameStage(b.stage, s)) continue;
            if (b.replay)
                ++c.replayed;
            else if (b.played.won())
                c.attempts = b.attempt;
        }
        choices.push_back(c);
    }
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        if (a.replayed != b.replayed) return a.replayed < b.replayed;
        if (a.fieldsAll != b.fieldsAll) return a.fieldsAll;
        if (a.stage.act != b.stage.act) return a.stage.act > b.stage.act;
        if (a.attempts != b.attempts) return a.attempts < b.attempts;
        if (a.duel != b.duel) return a.duel;
        return a.stage.stage > b.stage.stage;
    });
    std::vector<StageToPlay> out;
    for (const Choice& c : choices)
        if (static_cast<int>(out.size()) < count) out.push_back(c.stage);
    return out;
}

int cardToBring(const std::string& mode, const std::vector<int>& held) {
    // A player's own ranking, read from the cards' lines: more lives, then what strengthens the heroes
    // the whole battle (attack and defence, HP), then the short spells and the MP.
    static constexpr int kBest[] = {13, 5, 14, 1, 3, 10, 4, 16, 6, 8, 0, 2, 9, 12, 7, 11, 15, 17, 18, 19};
    const int m = battlesim::BattleSimOptions::modeId(mode);
    for (const int c : kBest) {
        const auto k = static_cast<std::size_t>(c);
        if (k >= held.size() || held[k] <= 0 || k >= Global::card_allow_at_mode.size()) continue;
        const auto& allowed = Global::card_allow_at_mode[k];
        if (m >= 0 && static_cast<std::size_t>(m) < allowed.size() && allowed[static_cast<std::size_t>(m)])
            return c;
    }
    return -1;
}

MapOffer openTheMap(const std::string& saveDir, const std::string& contentDir) {
    MapOffer offer;
    rt::Paths::setDataDir(saveDir);
    rt::Paths::setContentDir(contentDir);
    rt::SharedObject::resetCache();
    Data::G_Assets::init();
    Global::init();
    const auto store = rt::SharedObject::getLocal("tollvane");
    Global::LoadGameSaveData(store);
    MapLocks::MendStoredProgress();
    // The map's first look at each act reached.
    Global::stage_start_check.clear();
    for (int a = 0; a <= Global::act_reached && a < MapLocks::kActs; ++a)
        MapLocks::OpenStartingStages(a, MapLocks::kSlots, store);
    offer.actReached = Global::act_reached;
    offer.cards = Global::cards_num;
    const int act = Global::act_reached;
    // The act's own first; early in an act, the last act's too.
    for (int a = std::min(act, Global::act_max); a >= 0 && a >= act - 1 && offer.cleared.size() < 6; --a)
        for (int m = 0; m < MapLocks::kSlots; ++m) {
            if (m == C::mode_tutorial || m == C::mode_training || MapLocks::IconLocked(a, m)) continue;
            for (int s = 0; s < MapLocks::StageCount(a, m); ++s)
                if (MapLocks::Entry(a, m, s) && MapLocks::StageCleared(a, m, s) &&
                    MapLocks::FightOpen(a, m, s, 0))
                    offer.cleared.push_back(toPlay(a, m, s));
        }
    if (act > Global::act_max) {
        offer.campaignWon = true;
    } else if (const auto c = MapLocks::SuggestedStage(); c && playable(c->act, c->mode, c->stage)) {
        offer.stage = toPlay(c->act, c->mode, c->stage);
    } else {
        for (int m = 0; m < MapLocks::kSlots && !offer.stage; ++m)
            for (int s = 0; s < MapLocks::StageCount(act, m) && !offer.stage; ++s)
                if (playable(act, m, s)) offer.stage = toPlay(act, m, s);
        if (!offer.stage) offer.waiting = waitingStages(act);
    }
    Global::so.reset();
    rt::SharedObject::resetCache();
    rt::Paths::setDataDir("");
    return offer;
}

CampaignResult playCampaign(const std::string& startSave, const CampaignOptions& options,
                            const std::function<void(const CampaignBattle&)>& onBattle) {
    CampaignResult result;
    const fs::path out(options.outDir);
    const fs::path save = out / "save";
    std::string error;
    if (!copyStores(startSave, save, error)) {
        result.stop = error;
        return result;
    }
    std::optional<StageToPlay> again;  // a lost stage, played again
    int lostInARow = 0;
    bool goBack = false;                 // the stage lost too often: cleared stages first
    std::vector<StageToPlay> replaying;  // the cleared stages still to play again, in order
    int actReached = -1;
    for (int k = 0;; ++k) {
        const MapOffer offer = openTheMap(save.string(), options.contentDir);
        result.actReached = offer.actReached;
        result.stopAct = offer.actReached;
        // An act's story has opened the next one: the save of the act's end is kept.
        if (actReached >= 0 && offer.actReached > actReached &&
            !copyStores(save, out / ("after-act-" + std::to_string(actReached + 1)), error)) {
            result.stop = error;
            return result;
        }
        actReached = offer.actReached;
        if (offer.campaignWon) {
            result.won = true;
            result.stopAct = std::min(offer.actReached, Global::act_max);
            result.stop = "the campaign is won";
            return result;
        }
        if (goBack && again) {
            replaying = stagesToReplay(offer.cleared, result.battles, *again, options.replays);
            goBack = false;
        }
        const bool replay = !replaying.empty();
        const std::optional<StageToPlay> next = replay ? replaying.front() : again ? again : offer.stage;
        if (replay) replaying.erase(replaying.begin());
        if (!next) {
            result.stop = "nothing open: " + offer.waiting;
            return result;
        }
        if (k >= options.maxBattles) {
            result.stop = "the limit of " + std::to_string(options.maxBattles) + " battles";
            return result;
        }
        CampaignBattle battle;
        battle.stage = *next;
        battle.stage.card = options.card;
        if (!replay && again && options.cardAfter > 0 && lostInARow >= options.cardAfter)
            if (const int c = cardToBring(battle.stage.mode, offer.cards); c >= 0) battle.stage.card = c;
        battle.replay = replay;
        battle.attempt = 1;
        for (auto it = result.battles.rbegin(); it != result.battles.rend() && !replay; ++it)
            if (!it->replay && sameStage(it->stage, battle.stage)) {
                battle.attempt = it->attempt + 1;
                break;
            }
        PlayOptions play;
        play.maxTicks = options.maxTicks;
        play.keepSaveIn = save.string();
        play.person = options.person;
        play.personKind = options.personKind;
        battle.seed = options.seed + 1000u * static_cast<unsigned>(k);
        const fs::path before = out / "before-battle";
        if (!copyStores(save, before, error)) {
            result.stop = error;
            return result;
        }
        battle.played = playStage(battle.stage, save.string(), battle.seed, options.contentDir, play);
        // A folder for the save the battle started from: prefix-<mode>-<act>-<stage>.
        const auto keptSave = [&out, &battle](const std::string& prefix) {
            return out / (prefix + battle.stage.mode + "-" + std::to_string(battle.stage.act) + "-" +
                          std::to_string(battle.stage.stage));
        };
        if (battle.played.stalls > 0 || battle.played.objectiveStalls > 0 || battle.played.standOffs > 0) {
            const fs::path kept = keptSave("stalled-" + std::to_string(k + 1) + "-");
            if (copyStores(before, kept, error)) battle.stalledSave = kept.string();
        }
        // A stage lost at its first try keeps the save it was first played from: the difficulty a
        // player meets on arrival, before the losses lower it, which the save after them no longer has.
        if (!replay && battle.attempt == 1 && battle.played.setUp && !battle.played.won())
            copyStores(before, keptSave("first-try-"), error);
        result.stopAct = battle.stage.act;
        result.battles.push_back(battle);
        if (onBattle) onBattle(battle);
        if (!battle.played.setUp) {
            result.stop = stageName(battle.stage) + " was not set up: " + battle.played.error;
            return result;
        }
        // A replay, won or lost, leaves the stage that held the campaign up where it was.
        if (replay) continue;
        if (battle.played.won()) {
            again.reset();
            lostInARow = 0;
        } else {
            again = battle.stage;
            if (++lostInARow >= options.lossesInARow) {
                result.stop =
                    stageName(battle.stage) + " lost " + std::to_string(lostInARow) + " times in a row";
                return result;
            }
            goBack = options.replayAfter > 0 && lostInARow % options.replayAfter == 0;
        }
    }
}

}  // namespace testplay
