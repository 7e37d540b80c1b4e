// The end of a battle: who is left standing, the end text and sound, the music turned down, and the
// short wait after which the battle loop closes the battle. Versus matches and army battles decide
// on surviving teams; a story match is lost when the player's side has nobody left to fight and won
// only by the story's own end.
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/StoryObj.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

// Detects the end of a battle and steps winWaitC through it: 0 while play goes on, 1 once a result
// stands, then upwards until RunWinWait raises the closing flags. CheckResult looks for a result
// when checkRuleC is 0, one tick in 30, and drives the wait itself in versus and army battles.
// CheckStoryDefeat and StoryEnd set the same counter for a story match. winTeam holds the winner
// or one of two negative markers, and a value of 0 means the player's side has won.
constexpr int kTeams = 4;
// Both lie below -1 because -1 occurs as a real team value, on ownerless buildings for instance.
// Being negative, they also let RunClocks go on counting, as it tests winTeam < 0.
constexpr int kNobodyLeft = -2, kUndecided = -3;
// The two differ so that the closing work runs once: RunWinWait acts on reaching the first and
// ignores the second.
constexpr int kWaitEnd = 80, kWaitDone = 81;

// Sets the length as well as the values, so after it any team that passes inTeamRange is a valid
// index, even if the vector was empty.
template <class T>
void resetTo(std::vector<T>& v, T value) {
    v.assign(kTeams, value);
}

bool inTeamRange(int team) {
    return team >= 0 && team < kTeams;
}

// One survivor seen by the scan: the first sets the winner, a different team (or any while the
// winner is team -1) makes the result undecided. False when the scan must end.
bool takeSurvivor(int& winTeam, bool& first, int team) {
    if (first) {
        first = false;
        winTeam = team;
        return true;
    }
    // Teams 2, 2, 0 give 2, then agreement, then kUndecided. A lone survivor of team -1 leaves -1
    // as the result, but a second one makes it undecided.
    if (team != winTeam || winTeam == -1) {
        winTeam = kUndecided;
        return false;
    }
    return true;
}

}  // namespace

void World::PlaySfxEntry(int id) {
    // An id outside the table or an empty slot plays nothing, and the caller carries on.
    if (id < 0 || static_cast<std::size_t>(id) >= G::sfx.size() || !G::sfx[static_cast<std::size_t>(id)])
        return;
    G::sfx[static_cast<std::size_t>(id)]->Play(Global::soundVol, 0);
}

std::string World::Word(const std::string& key) {
    // A missing word becomes the text \"null\", so messages can be joined without a check.
    return Global::GetWord(key).value_or("null");
}

void World::TurnMusicDown() {
    if (!G::bgm_soundChannel || !G::bgm_soundTransform) return;
    const double quiet = Global::soundVol / 5;
    // The music is only ever lowered: with soundVol at 10 the target is 2, so a musicVol of 5
    // drops to 2 while a musicVol of 1 stays.
    if (!(quiet < Global::musicVol)) return;
    G::bgm_soundTransform->volume = quiet;
    G::bgm_soundChannel->setTransform(*G::bgm_soundTransform);
}

// From 1 it takes 79 calls to reach kWaitEnd, and that same call closes the battle; with fast set,
// the first call does so. A counter of 0 means there is no result to wait for.
void World::RunWinWait(bool fast) {
    if (winWaitC == 0 || winWaitC >= kWaitDone) return;
    if (winWaitC < kWaitEnd) ++winWaitC;
    if (fast) winWaitC = kWaitEnd;
    if (winWaitC == kWaitEnd) {
        winWaitC = kWaitDone;
        ClearKey();
        Global::ac_waiting_uplev = true;
        sentLevelUpMsg = true;
    }
}

void World::CheckResult() {
    if (!Global::vsMode && !Global::battleMode) return;
    NoticeCountdown();

    // Standing ahead of the wait test, these tallies are still refreshed after the result is
    // known.
    if (Global::vsMode && checkRuleC == 0) {
        resetTo(teamNum, 0);
        resetTo(teamReserved, 0);
        resetTo(teamHasHuman, false);
        teamHasHero.fill(false);
        for (checkrule_i = static_cast<int>(obj.size()) - 1; checkrule_i >= 0; --checkrule_i) {
            const Obj& o = *obj[static_cast<std::size_t>(checkrule_i)];
            // Characters with a cloneParent are left out of the tally, though the survivor scan
            // further down does count them.
            if (o.type != Data::Spt::HUMAN || !inTeamRange(o.team) || !(o.hp > 0) || o.cloneParent) continue;
            ++teamNum[static_cast<std::size_t>(o.team)];
            if (!o.isSoldier) teamHasHero[static_cast<std::size_t>(o.team)] = true;
        }
        for (const auto& slot : Global::manlist) {
            if (!slot || !slot->exist || !inTeamRange(slot->team)) continue;
            if (slot->reserved_remain > 0)
                teamReserved[static_cast<std::size_t>(slot->team)] += slot->reserved_remain;
            if (slot->con >= 0) teamHasHuman[static_cast<std::size_t>(slot->team)] = true;
        }
    }

    // Leaving here keeps the result fixed, so the end message and sound are not started again
    // during the wait.
    if (winWaitC != 0) {
        RunWinWait(Global::test_fast_finish_stage);
        return;
    }
    if (checkRuleC != 0) return;

    // If the scan meets no survivor this value remains, and it ends the battle as a loss.
    winTeam = kNobodyLeft;
    winMan.clear();
    bool first = true;
    if (Global::vsMode) {
        for (std::size_t i = obj.size(); i-- > 0;) {
            const Obj& o = *obj[i];
            if (o.type != Data::Spt::HUMAN || !(o.hp > 0)) continue;
            if (!takeSurvivor(winTeam, first, o.team)) break;
        }
        // Characters still held in a backup list can overturn a result: objComputerBackup holds
        // off a win by team 0 and mliOurBackup a win by another team, and either holds off an
        // empty field. Once the first test gives kUndecided, the second no longer matches.
        if (!objComputerBackup.empty() && (winTeam == 0 || winTeam == kNobodyLeft)) winTeam = kUndecided;
        if (!mliOurBackup.empty() && (winTeam > 0 || winTeam == kNobodyLeft)) winTeam = kUndecided;
    } else if (Global::battleMode) {
        // The time limit sets this flag in an earlier phase of the tick. It decides the battle
        // against team 0 without looking at the castles.
        if (!bt_lose.empty() && bt_lose[0]) {
            winTeam = 1;
        } else {
            for (int t = 0; t < Global::battleTeamNo; ++t) {
                const ObjI* castle = static_cast<std::size_t>(t) < bt_castle_obj.size()
                                         ? bt_castle_obj[static_cast<std::size_t>(t)]
                                         : nullptr;
                if (!castle || castle->dura0 <= 0) continue;
                // The castle's present team counts, not its place t: if the castles at 0 and 1
                // both belong to team 0, team 0 is the sole survivor.
                if (!takeSurvivor(winTeam, first, castle->team)) break;
            }
        }
    }

    if (winTeam == kUndecided) return;
    winWaitC = 1;
    endMessage = Word(winTeam == 0 ? "WinStage" : "GameOver");
    if (winTeam != 0) {
        PlaySfxEntry(G::sfxGameEnd);
    } else if (Global::playing_mode == C::mode_tournament || Global::playing_mode == C::mode_mission) {
        PlaySfxEntry(G::sfxGameWinBoss);
        G::PlayBGM("off", 0);
    } else {
        PlaySfxEntry(G::sfxGameWin);
    }
    TurnMusicDown();
}

void World::CountRecruits() {
    if (checkRuleC != 0) return;
    // The versus tally that sizes this vector may not have run, and the next line writes to its
    // first element.
    if (teamNum.empty()) resetTo(teamNum, 0);
    teamNum[0] = 0;
    for (std::size_t i = objZ.size(); i-- > 0;) {
        const auto* h = dynamic_cast<const ObjH*>(objZ[i]);
        if (!h || h->type != Data::Spt::HUMAN || h->team != 0 || !h->storyO || !h->storyO->toHire) continue;
        if (h->ati == C::_basic && h->ai == C::_kneel) continue;  // still waiting to be hired
        // From 1 up, horseLife is added as it stands, whatever hp is; below that a living
        // character counts as one. A living recruit with 0 and another with 3 make 4.
        if (h->horseLife < 1)
            teamNum[0] += h->hp > 0 ? 1 : 0;
        else
            teamNum[0] += h->horseLife;
    }
}

void World::CheckStoryDefeat() {
    if (!need_check_human) return;
    // Defeat is assumed first and withdrawn if mliOurBackup has entries or a living team 0 human
    // with con of 0 or more is found.
    winWaitC = 1;
    if (!mliOurBackup.empty()) {
        winWaitC = 0;
    } else {
        for (std::size_t i = obj.size(); i-- > 0;) {
            const Obj& o = *obj[i];
            if (o.type == Data::Spt::HUMAN && o.hp > 0 && o.team == 0 && o.con >= 0) {
                winWaitC = 0;
                break;
            }
        }
    }
    if (winWaitC == 1) {
        for (std::size_t i = obj.size(); i-- > 0;) {
            Obj& o = *obj[i];
            // What remains of team 0 here has a negative con; these fighters cannot carry on the
            // match alone and fall with it.
            if (o.type != Data::Spt::HUMAN || !(o.hp > 0) || o.team != 0 || o.con >= 0) continue;
            o.hp = 0;
            // One already lying down gets no second fall. For the rest vy is brought to -30 or
            // below: 5 becomes -30, while -50 stays.
            if (!(o.ati == C::_hurt && o.ai == C::_lie)) {
                const auto* h = dynamic_cast<const ObjH*>(&o);
                if (h && h->have_fall_action) o.SetA(C::_nor, C::_hurt, C::_fall1);
                if (o.vy > -30) o.vy = -30;
            }
        }
        std::string level;
        // A smaller diff is harder, and any value other than 1 to 3, 0 included, gets the crazy
        // text.
        switch (Global::diff) {
            case 3:
                level = Word("easy_text");
                break;
            case 2:
                level = Word("normal_text");
                break;
            case 1:
                level = Word("hard_text");
                break;
            default:
                level = Word("crazy_text");
                break;
        }
        // storyChosen_i counts from 0, so index 0 is announced as stage 1.
        endMessage = Word("GameOverStage") + std::to_string(Global::storyChosen_i + 1) +
                     Word("GameOverStage2") + "(" + level + ") " + Word("GameOver");
        PlaySfxEntry(G::sfxGameEnd);
        TurnMusicDown();
    }
    // Cleared whether or not the match was lost, so each request leads to one check.
    need_check_human = false;
}

// Skips the wait by going straight to kWaitDone. RunWinWait does nothing at that value, so the two
// level-up flags it would have raised are set here.
void World::StoryEnd() {
    drama_hit_g = false;
    ff = false;
    PlaySfxEntry(G::sfxGameWinBoss);
    TurnMusicDown();
    Global::ac_waiting_uplev = true;
    sentLevelUpMsg = true;
    winWaitC = kWaitDone;
    winTeam = 0;
}

}  // namespace Game
