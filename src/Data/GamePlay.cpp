// GamePlay: building a match (heroes of both sides, slots, mode flags, music rank), stepping and
// drawing it, and starting its music.
#include "Data/GamePlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Data/Bg.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "NetworkData/ManList.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Data {

namespace {

using Game::C;

// The size test must come first: with a tail longer than s the unsigned subtraction would wrap
// round to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool takenByPlayer(const std::string& id) {
    return Global::gamesetup_hero_assigned_to.contains(id);
}

// Gives null both for an index outside the list and for an empty place in it, so callers test one
// result for both.
NetworkData::ManList* slotAt(int k) {
    if (k < 0 || k >= static_cast<int>(Global::manlist.size())) return nullptr;
    return Global::manlist[static_cast<std::size_t>(k)].get();
}

// Returns false in every case, so a failing step can record its message, log it and leave with a
// single return statement.
bool fail(const std::string& message) {
    GamePlay::init_error = message;
    G::logOrTrace(message);
    return false;
}

}  // namespace

std::string GamePlay::PairedHero() {
    return GameContent::heroId(1);
}
std::string GamePlay::PairedHeroAlt() {
    return std::string(GameContent::kHero1Alt);
}
std::string GamePlay::VariantHero() {
    return GameContent::heroId(19);
}

// Gives an enemy another look when the player side has taken the same hero. The suffix added here
// is read back by SplitAppearance: with "aldric" taken, the entry "aldric" becomes "aldric__3",
// which is look d.
std::string GamePlay::OwnHeroEntry(const std::string& entry) {
    if (takenByPlayer(entry)) return entry + "__3";
    const std::string paired = PairedHero(), pairedAlt = PairedHeroAlt();
    // Hero 1 and its alternate sprite count as one hero here: if the player has "aldric2", an
    // enemy "aldric" changes its look too.
    if ((entry == paired && takenByPlayer(pairedAlt)) || (entry == pairedAlt && takenByPlayer(paired)))
        return entry + "__3";
    const std::string variant = VariantHero();
    // The entry with "__0" does not equal the bare id, so the first test misses it. With "sigrun"
    // taken, "sigrun__0" turns from look a into "sigrun__4", look e.
    if (entry == variant + "__0" && takenByPlayer(variant)) return variant + "__4";
    return entry;
}

// Splits an entry into sprite id and look: "aldric__3" gives "aldric" and "d". An entry without a
// known suffix, or shorter than five characters, comes back whole with no look.
GamePlay::HeroEntry GamePlay::SplitAppearance(const std::string& entry) {
    if (entry.size() >= 5) {
        const std::string base = entry.substr(0, entry.size() - 3);
        if (endsWith(entry, "__3")) return {base, "d"};
        if (endsWith(entry, "__4")) return {base, "e"};
        if (endsWith(entry, "__0")) return {base, "a"};
    }
    return {entry, std::nullopt};
}

int GamePlay::NewHeroZ() {
    const Bg* b = world && world->bg ? world->bg.get() : nullptr;
    const double top = b ? b->topY2 : 0, bot = b ? b->botY2 : 1600;
    // Picks a random depth in the upper part of the walkable band. With the fallback limits 0 and
    // 1600 the spread is (1600 - 400) * 0.3 = 360, so heroes start between about 200 and 560.
    return rt::toInt32(top + rt::Random::random() * (bot - top - 400) * 0.3 + 200);
}

// Builds the match in a fixed order: new world, stage, mode flags, cleared slots, player heroes,
// then enemies. On false, init_error holds the reason, and the previous world has already been
// released.
bool GamePlay::Init(int w, int h, const std::shared_ptr<rt::Stage>& stage) {
    init_error.clear();
    // last_lv counts in thousandths of a level, so 12500 gives 12.5. This must precede the sum
    // below, which is the base level for both sides.
    if (Global::playing_mode == C::mode_training) Global::playing_lv = Global::last_lv / 1000.0;
    const double t = Global::playing_lv + Global::lv_adjust;
    ztage = stage;
    Game::World::ztage = stage;
    if (world) {
        world->ReleaseAll();
        world.reset();
    }
    for (auto& slot : Global::manlist)
        if (slot) slot->ResetKey();
    Game::World::player_time = 0;
    Game::World::player_c = 0;
    world = std::make_shared<Game::World>(w, h);
    world->FillKeys0();
    world->FillKeys();
    Global::ssf = -1;

    const StageEntry* entry =
        Global::FindStageEntry(Global::playing_act, Global::playing_mode, Global::playing_round);
    const std::string where = "act " + std::to_string(Global::playing_act) + ", mode " +
                              std::to_string(Global::playing_mode) + ", stage " +
                              std::to_string(Global::playing_round);
    if (!entry) return fail("GamePlay error, no stage entry for " + where);
    const std::optional<std::string> bgId = entry->firstBg();
    if (!bgId) return fail("GamePlay error, the stage entry of " + where + " names no stage");
    const auto* stageModel = Global::bg.find(*bgId);
    if (!stageModel || !*stageModel)
        return fail("GamePlay error, stage \"" + *bgId + "\" of " + where + " is not loaded");
    world->SetBg(*stageModel);

    int left = world->left, right = world->right;
    G::keyC_hide = true;
    G::keyC_whole = 1;
    // The world's bg is dereferenced here, so SetBg has to come before this.
    const int w2 = world->bg->w2;
    const int mode = Global::playing_mode;
    if (mode == C::mode_battle) {
        Global::gameMode = "battle";
        Global::storyMode = false;
        Global::battleMode = true;
        Global::vsMode = false;
        Global::smart_defense = true;
        G::keyC_hide = false;
    } else if (mode == C::mode_duel || mode == C::mode_tournament || mode == C::mode_tutorial ||
               mode == C::mode_vs) {
        Global::gameMode = "vs";
        Global::storyMode = false;
        Global::battleMode = false;
        Global::vsMode = true;
        const int span = mode == C::mode_vs ? 2880 : 1920;
        // A stage wider than the span is cut to its middle: in a duel a width of 2400 gives left =
        // (2400 - 1920) / 2 = 240 and right = 2160. A narrower stage keeps the world's own limits.
        if (w2 > span) {
            left = rt::toInt32((w2 - span) * 0.5);
            right = left + span;
        }
    } else if (mode == C::mode_mission || mode == C::mode_training || mode == C::mode_story) {
        Global::gameMode = "story";
        Global::storyMode = true;
        Global::battleMode = false;
        Global::vsMode = false;
        Global::storyLevel = t;
    }

    Game::ObjH::hp_recover = 0;
    Game::ObjH::mp_recover = 0;
    Game::ObjH::st_recover = 0;
    // Slots outlive a match, so tallies and hero pointers from the released world are wiped before
    // new heroes are bound. Slots left unfilled keep exist = false.
    for (std::size_t k = 0; k < Global::manlist.size(); ++k) {
        auto& s = Global::manlist[k];
        if (!s) continue;
        s->herokill = s->soldierkill = s->hpattack = s->exp = s->butpress = s->lost = 0;
        s->mlo = nullptr;
        s->charid.clear();
        s->mlos.clear();
        s->commander = -1;
        s->newly_take_over = false;
        s->exist = false;
        s->i = static_cast<int>(k);
        s->shownUp = false;
    }
    world->mliOurBackup.clear();
    // The next free slot, counted on by both placing methods. The player's heroes go first, so
    // slot 0 holds their leader and the enemies follow directly after them.
    manlist_i = 0;

    if (!PlacePlayerHeroes(t, left, right)) return false;
    int rank = 0;
    if (!Global::storyMode && mode != C::mode_tutorial) {
        if (!PlaceEnemyHeroes(t, left, right, rank)) return false;
    }
    if (Global::fastskip == 6) Global::fastskip = 7;
    bgm_rank_to_play = rank;
    if (Global::battleMode) Init_BattleMode();
    // Queued lines are added after battleMode is set, because AddGameLog keeps five lines in
    // battle mode and eight otherwise.
    G::GameLogLater_Go();
    return true;
}

bool GamePlay::PlacePlayerHeroes(double t, int& left, int& /*right*/) {
    const int n = static_cast<int>(Global::gamesetup_hero.size());
    for (int d = 0; d < n; ++d) {
        const std::string id = Global::gamesetup_hero[static_cast<std::size_t>(d)];
        // A lone hero stands at left + 600. In a group the first stands at left + 700 and the
        // others 200 behind, at left + 500.
        const int x = d == 0 ? (n == 1 ? left + 600 : left + 700) : left + 500;
        const int c = d == 0 ? 0 : -1;
        Game::ObjH* hero = world->CreateObjH(id, 0, c, c, x, NewHeroZ(), 0, std::string());
        if (!hero) return fail("GamePlay error, hero \"" + id + "\" could not be made (sprite not loaded)");
        hero->invC = -40;
        if (Global::battleMode) hero->bt_team = 0;
        const auto* rec = Global::pow.find(id);
        double lv = t;
        // A record in state "a" gives its own level, c = 7500 meaning 7.5; a record in another
        // state gives 1. A hero without a record keeps the match level t.
        if (rec && *rec) lv = (*rec)->state == "a" ? (*rec)->c / 1000.0 : 1;
        hero->lv = lv;

        NetworkData::ManList* s = slotAt(manlist_i);
        if (!s) return fail("GamePlay error, no player slot " + std::to_string(manlist_i));
        s->exist = true;
        s->mlo = hero;
        s->charid = hero->spt ? hero->spt->id : id;
        s->level = rt::toInt32(lv);
        s->team = hero->team;
        s->id_string = id;
        hero->ml = s;
        if (d > 0) {
            hero->listenAllHuman = true;
            const int mode = Global::playing_mode;
            if (mode == C::mode_mission || mode == C::mode_training || mode == C::mode_battle) {
                hero->goAI = Game::ObjH::cmd_KeepClose;
                // Slot 0 was filled in the first pass of this loop, so the companions can take its
                // hero as their commander.
                NetworkData::ManList* first = slotAt(0);
                hero->commanderObj = first ? first->mlo : nullptr;
            }
        } else {
            hero->LabelBig = 60;
        }
        s->cid = 0;
        s->con = hero->con;
        ++manlist_i;

        // Lifts a hero below the match level, less with each act reached. For t = 20 and lv = 10,
        // act 0 gives 16, act 1 gives 14, act 2 gives 12 and later acts leave 10. The slot's level
        // above keeps the unraised value.
        if (lv < t) {
            switch (Global::act_reached) {
                case 0:
                    lv = (6 * t + 4 * lv) / 10;
                    break;
                case 1:
                    lv = (4 * t + 6 * lv) / 10;
                    break;
                case 2:
                    lv = (2 * t + 8 * lv) / 10;
                    break;
                default:
                    break;
            }
            // Training pulls the hero closer still, to no more than four levels below t. With t =
            // 20, a lv of 16 becomes 56 / 3, about 18.7, while a lv of 2 would give 14 and is held
            // at 16.
            if (Global::playing_mode == C::mode_training) lv = std::max((2 * t + lv) / 3, t - 4);
        }
        hero->SetLevel(lv, 100);

        const int backup = Global::player_backup;
        // The last heroes of the list wait in reserve: with four heroes and a backup of 1, only d
        // = 3 does. They keep their slot and level but leave the world's object lists.
        if (backup >= 1 && d >= n - backup) {
            world->RemoveObjFromObjAndObjZ(*hero);
            hero->inObj = false;
            hero->inObjZ = false;
            hero->listenAllHuman = true;
            // manlist_i has already moved on, so the slot of this hero is one less.
            world->mliOurBackup.push_back(manlist_i - 1);
            s->shownUp = false;
        } else {
            s->shownUp = true;
            world->human_num = 1;
            if (d > 0) G::keyC_hide = false;
        }
    }
    return true;
}

bool GamePlay::PlaceEnemyHeroes(double t, int /*left*/, int right, int& rank) {
    // Not tested for null because Init has already found the entry for the same act, mode and
    // stage; call this only after that check.
    const StageEntry* e =
        Global::FindStageEntry(Global::playing_act, Global::playing_mode, Global::playing_round);
    const int n = static_cast<int>(e->enemy_ids.size());
    const int mode = Global::playing_mode;
    for (int i = 0; i < n; ++i) {
        const std::string entry = OwnHeroEntry(e->enemy_ids[static_cast<std::size_t>(i)]);
        const HeroEntry he = SplitAppearance(entry);
        Game::ObjH* hero = world->CreateObjH(he.id, 1, -1, -1, right - 600, NewHeroZ(), 1, std::string());
        if (!hero)
            return fail("GamePlay error, enemy \"" + he.id + "\" could not be made (sprite not loaded)");
        hero->invC = -40;
        if (Global::battleMode) {
            // Without an army list every enemy joins army 1. A list that is too short stops the
            // match instead of guessing an army.
            if (!e->enemy_teams) {
                hero->bt_team = 1;
            } else if (i < static_cast<int>(e->enemy_teams->size())) {
                hero->bt_team = (*e->enemy_teams)[static_cast<std::size_t>(i)];
            } else {
                G::logOrTrace("GamePlay error, [8][" + std::to_string(i) + "] not found");
                return fail("ml Something went wrong: the stage entry lists no army for enemy " +
                            std::to_string(i));
            }
        }
        double lv = t;
        // Spreads tournament levels by place in the list. With t = 10 and four enemies, act 2
        // gives 9.5001, 9.7501, 10.0001 and 10.2501; acts 3 to 5 start at 9.0001 in steps of 0.5,
        // later acts at 8.5001 in steps of 0.75. In other cases each enemy has level t.
        if (mode == C::mode_tournament && Global::playing_act > 1) {
            const int act = Global::playing_act;
            if (act == 2)
                lv = t - 0.4999 + static_cast<double>(i) / n;
            else if (act <= 5)
                lv = t - 0.9999 + 2.0 * i / n;
            else
                lv = t - 1.4999 + 3.0 * i / n;
        }
        hero->lv = lv;
        // The last enemy_backup enemies wait in reserve, and in a tournament all but the first do.
        // Reserves do not raise the music rank, which is the highest among the enemies on the
        // field.
        if (i >= n - Global::enemy_backup || (mode == C::mode_tournament && i > 0)) {
            world->RemoveObjFromObjAndObjZ(*hero);
            hero->inObj = false;
            hero->inObjZ = false;
            world->objComputerBackup.push_back(hero);
        } else {
            rank = std::max(rank, G::GetCharBGMRank(he.id, he.app.value_or(std::string())));
        }
        if (Global::battleMode) rank = 0;
        if (he.app) hero->SetApp(*he.app);

        NetworkData::ManList* s = slotAt(manlist_i);
        if (!s) return fail("GamePlay error, no player slot " + std::to_string(manlist_i));
        s->exist = true;
        s->mlo = hero;
        s->charid = hero->spt ? hero->spt->id : he.id;
        // t includes lv_adjust, so it is taken off again for the slot, while the hero itself
        // fights at the adjusted level.
        s->level = rt::toInt32(lv - Global::lv_adjust);
        s->team = Global::battleMode ? hero->bt_team : hero->team;
        s->id_string = entry;
        s->cid = 0;
        s->con = hero->con;
        s->shownUp = hero->inObjZ;
        hero->ml = s;
        ++manlist_i;
        hero->SetLevel(lv, 100);
        if (Global::battleMode) hero->commanderObj = hero;
    }
    return true;
}

void GamePlay::Run() {
    if (!world) return;
    if (!world->objBgGened) world->objBgGened = world->bg ? world->bg->GenObjBg(*world) : true;
    // Until the keys are in step the whole world stands still, so no step runs on incomplete
    // input.
    if (!world->KeySynched()) return;
    world->Run();
    // Fast forward during a drama takes two steps per call, or eight with run_on_Mac set: the
    // usual one, this one and six more.
    if (world->ff && world->playingDrama) {
        world->Run();
        if (G::run_on_Mac)
            for (int k = 0; k < 6; ++k) world->Run();
    }
}

void GamePlay::Draw() {
    if (world) world->DrawOnStage();
}

void GamePlay::StartBgm() {
    const int a = Global::playing_act, m = Global::playing_mode, r = bgm_rank_to_play;
    if (a != 0) {
        if (m == C::mode_mission || m == C::mode_training || m == C::mode_story) G::PlayBGM("off", 0);
        // A track of the same rank still in the first half of its first pass plays on, so quick
        // restarts do not cut it off.
        if (G::bgm_soundChannel && G::bgm_soundTransform && G::bgm_rank == r && G::bgm_sound &&
            G::bgm_soundChannel->position() < G::bgm_sound->length() / 2 && G::bgm_looped == 0)
            return;
        if (m == C::mode_duel || m == C::mode_battle || m == C::mode_tutorial || m == C::mode_tournament ||
            m == C::mode_vs) {
            // A rank without a list, or with an empty one, leaves the music as it is.
            if (r < 0 || r >= static_cast<int>(Global::bgms.size())) return;
            const auto& list = Global::bgms[static_cast<std::size_t>(r)];
            if (list.empty()) return;
            auto draw = [&list] {
                const auto k = static_cast<std::size_t>(std::floor(rt::Random::random() * list.size()));
                // The min keeps the index in the list even if the random number comes out as 1.
                return list[std::min(k, list.size() - 1)];
            };
            std::string track = draw();
            const auto last = static_cast<std::size_t>(r) < G::last_bgm.size()
                                  ? G::last_bgm[static_cast<std::size_t>(r)]
                                  : std::optional<std::string>();
            // A list of one track can only repeat it.
            while (r <= 1 && list.size() > 1 && last && track == *last) track = draw();
            G::PlayBGM(track, r);
        }
        return;
    }
    // Act 0 has fixed tracks chosen by stage number, so the rank plays no part; modes other than
    // duel and battle start nothing here.
    if (m == C::mode_duel)
        G::PlayBGM(Global::playing_round > 1 ? "01.mp3" : "06.mp3", 0);
    else if (m == C::mode_battle)
        G::PlayBGM(Global::playing_round != 0 ? "12.mp3" : "15.mp3", 0);
}

}  // namespace Data
