// Dramas in the tick: a bar's drama starts or ends the scene (the cast put away and brought back,
// the player's side adjusted), places its actors and plays its steps one after the other: each
// step hands its moves to the actors and ends when they are done, or when the player presses
// attack on a line of talk. Guard skips the rest of the story up to the next stopping bar.
#include <string>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Storys/DramaA.h"
#include "Storys/DramaAction.h"
#include "Storys/DramaObj.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryDrama.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
using Data::Global;

// Each start variant that StartDrama tests must be listed here too: its special treatment sits
// inside the branch this opens, so a name missing here would neither open the scene nor adjust
// anyone.
bool isStartState(const std::string& s) {
    return s == "start" || s == "start_and_kill_soldiers" ||
           s == "start_and_kill_soldiers_full_hp_hero_min_2_lives" ||
           s == "start_and_kill_soldiers_full_hp_hero" || s == "start_and_kill_all_com_teammates" ||
           s == "start_full_hp" || s == "start_add_half_hp";
}

// A bar at which the skip stops: the scene's end, the story's end, or a closing screen.
bool stopsSkip(const Storys::StoryBar* bar) {
    // No bar means the index lies outside the story, which also guarantees that the loop in
    // StorySkip ends.
    if (!bar) return true;
    if (bar->drama && bar->drama->state == "end") return true;
    const std::string effect = bar->effect.value_or("");
    return effect == "storyend" || effect == "shutterClose" || effect == "fadeToBlack";
}

}  // namespace

// Called by BarStartCommands when a bar has a drama. A state that is neither a start nor "end"
// leaves the scene as it is but still adds its actors and begins its steps, so one scene can run
// over several bars.
void World::StartDrama(Storys::StoryDrama& drama) {
    const std::string& s = drama.state;
    if (isStartState(s)) {
        ff = false;
        quickSkip = false;
        goGoGo = 0;
        // With its position undefined the camera jumps to the new scene instead of travelling
        // there.
        sclX = NotDefined;
        playingDrama = true;
        inputIgnored = true;
        const bool killSoldiers = s == "start_and_kill_soldiers" ||
                                  s == "start_and_kill_soldiers_full_hp_hero_min_2_lives" ||
                                  s == "start_and_kill_soldiers_full_hp_hero";
        // The adjustments of the player's side must come before BackupObj. They walk objZ, and
        // BackupObj leaves only background pieces in it, so afterwards they would find nobody.
        if (killSoldiers) KillSoldiersObj();
        if (s == "start_and_kill_soldiers_full_hp_hero_min_2_lives") Min_2_Lives();
        if (s == "start_and_kill_all_com_teammates") KillAllComTeammatesObj();
        if (s == "start_full_hp" || s == "start_and_kill_soldiers_full_hp_hero_min_2_lives" ||
            s == "start_and_kill_soldiers_full_hp_hero")
            StartFullHp();
        if (s == "start_add_half_hp") StartAddHalfHp();
        BackupObj();
        // The setting from before the first of several drama bars is the one kept.
        if (!Global::smoo_backuped) {
            Global::smoo_backuped = true;
            Global::smoo_backup = Global::smoo;
        }
    } else if (s == "end") {
        drama_hit_g = false;
        sclX = NotDefined;
        playingDrama = false;
        inputIgnored = false;
        quickSkip = false;
        yellowEffect = false;
        // Has to run before the actors below are added, because it deletes every object whose con
        // is -2 or -3 and would take new ones of that kind away too.
        RestoreBackupObj();
        if (Global::smoo_backuped) {
            Global::smoo = Global::smoo_backup;
            // Clearing the flag lets the next scene save the setting afresh.
            Global::smoo_backuped = false;
        }
    }

    // Added after BackupObj, or the new actors would be put away with the regular cast.
    if (drama.o) {
        for (const auto& o : *drama.o)
            if (o) AddDramaObj(*o);
    }
    // An empty list still counts as performing; DramaStep finds no step at index 0 and ends it.
    if (drama.a) {
        actionPerforming = true;
        actionI = 0;
        dramaAction = drama.a->empty() ? nullptr : drama.a->front();
        assignDramaA = false;
    }
}

// Returns true on the tick a skip is carried out, which ends the story phase for that tick.
// RunStory gets here only when no enemy and no walk holds the story back. Bars are passed until
// one stops the skip: from bar_i 4, with 4 and 5 plain and 6 fading to black, bar_i ends at 6 and
// that bar is still to be started.
bool World::StorySkip() {
    if (!drama_hit_g) return false;
    for (;;) {
        const Storys::Story* story = Global::storyChosen.get();
        const Storys::StoryBar* bar = nullptr;
        if (story && bar_i >= 0 && static_cast<std::size_t>(bar_i) < story->bar.size())
            bar = story->bar[static_cast<std::size_t>(bar_i)].get();
        if (stopsSkip(bar)) {
            drama_hit_g = false;
            // Drops the remaining steps of the current drama, so DramaStep no longer keeps
            // ChangeBar from running.
            actionPerforming = false;
            quickSkip = true;
            ff = true;
            return true;
        }
        // Passed over without being started.
        ++bar_i;
        total_dragon = 0;
        // Makes ChangeBar fetch the bar at the new bar_i instead of going on with the one it had.
        curBar = nullptr;
    }
}

// Returns true while a drama holds the tick, which keeps ChangeBar from starting the next bar. The
// tick that finds the steps used up returns true as well, so bars can change from the following
// tick on.
bool World::DramaStep() {
    if (!actionPerforming) return false;
    // The steps are looked up through prevBar on each tick, so prevBar must stay the bar whose
    // drama is playing until its last step is over.
    const auto* steps = prevBar && prevBar->drama && prevBar->drama->a ? &*prevBar->drama->a : nullptr;
    if (!steps || actionI < 0 || static_cast<std::size_t>(actionI) >= steps->size()) {
        actionPerforming = false;
        return true;
    }
    dramaAction = (*steps)[static_cast<std::size_t>(actionI)];

    if (dramaAction && dramaAction->a) {
        const auto& moves = *dramaAction->a;
        // Moves are handed out once per step. The flag is cleared whenever actionI advances;
        // handing them out every tick would restart the actors and repeat the sounds.
        if (!assignDramaA) {
            assignDramaA = true;
            for (drama_dai = 0; static_cast<std::size_t>(drama_dai) < moves.size(); ++drama_dai) {
                Storys::DramaA* m = moves[static_cast<std::size_t>(drama_dai)].get();
                drama_dramaA = m;
                if (!m) continue;
                if (m->id == "sfx") {
                    // A number that is not a sound of the list plays nothing.
                    const int id = rt::toInt32(rt::stringToNumber(m->ac.value_or("")));
                    if (id < 0 || static_cast<std::size_t>(id) >= G::sfx.size() ||
                        !G::sfx[static_cast<std::size_t>(id)])
                        G::logOrTrace("Drama sound " + std::to_string(id) + " undefined.");
                    else
                        PlaySfxEntry(id);
                    continue;
                }
                // No break after a match: every object sharing the id receives the move.
                for (std::size_t i = objZ.size(); i-- > 0;) {
                    Obj* o = objZ[i];
                    if (!o->dramaId || *o->dramaId != m->id) continue;
                    if (auto* h = dynamic_cast<ObjH*>(o)) {
                        // A character carries its move out over time, and the step waits until
                        // dramaA is null again. An item is changed here at once and is never
                        // waited for.
                        h->dramaA = m;
                    } else if (auto* item = dynamic_cast<ObjI*>(o)) {
                        // -1 in x leaves the whole position alone, and -1 in f leaves the facing.
                        // Placing an item also detaches it from its carrier.
                        if (m->x != -1) {
                            item->x = m->x;
                            item->z = m->z;
                            item->y = m->y;
                            item->attachO2 = nullptr;
                        }
                        if (m->f != -1) item->facing = m->f;
                        if (!m->wac) continue;
                        if (*m->wac == "selfkill") {
                            item->dura = 0;
                            continue;
                        }
                        item->attachO2 = nullptr;
                        for (Obj* to : objZ) {
                            if (!to->dramaId || *to->dramaId != *m->wac) continue;
                            // For a carrier whose frame is on the ground, height is measured from
                            // y less the frame's footY. With to->y 0, footY 80 and the item at y
                            // -30, base is -80 and attachy is 50; off the ground it would be -30.
                            const double base = to->f && to->f->onGround ? to->y - to->f->footY : to->y;
                            item->attachO2 = to;
                            item->attachx = rt::toInt32(item->x - to->x);
                            item->attachz = rt::toInt32(item->z - to->z);
                            item->attachy = rt::toInt32(item->y - base);
                            break;
                        }
                    }
                }
            }
            drama_dramaA = nullptr;
        }
        // A step holding only sounds and item moves ends in the same tick it began, unless a
        // character still has an earlier move. A step without moves never gets here and waits for
        // the attack key.
        drama_allDone = true;
        for (std::size_t i = obj.size(); i-- > 0;) {
            if (obj[i]->dramaA) {
                drama_allDone = false;
                break;
            }
        }
        if (drama_allDone) {
            ++actionI;
            assignDramaA = false;
        }
    }

    if (drama_hit_a) {
        if (dramaAction && dramaAction->t) {
            G::PlaySfx(G::_sfx_bubble, 0.6);
            ++actionI;
            assignDramaA = false;
        } else {
            ff = true;  // attack speeds a scene without talk up
        }
    }
    return true;
}

}  // namespace Game
