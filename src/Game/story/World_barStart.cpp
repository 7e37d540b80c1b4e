// What a story bar starts with (its walk, effect and drama), and the commands a drama and an effect
// use: putting the cast away for a drama and bringing it back, the adjustments of the player's side
// before a drama, the puppet potions picked up when the screen closes, and the clean-up of a
// previous stage's left-overs.
#include <string>

#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// Background pieces are the scenery sorted with the objects; they never leave the depth list.
bool IsBgPiece(const Obj& o) {
    return o.type == Data::Spt::OBJBG;
}

bool PlayerSideHuman(const Obj& o) {
    return !IsBgPiece(o) && o.type == Data::Spt::HUMAN && o.team == 0;
}

bool HiredStoryCharacter(const Obj& o) {
    return o.storyO && o.storyO->toHire;
}

// A computer teammate of the player that is no player's hero.
bool ComTeammate(const Obj& o) {
    return !IsBgPiece(o) && o.con == -1 && o.type == Data::Spt::HUMAN && o.team == 0 && !o.ml;
}

}  // namespace

void World::BackupObj() {
    if (obj_are_backuped) rt::trace("error! obj are already backuped!!");
    obj_are_backuped = true;
    for (std::size_t i = objZ.size(); i-- > 0;) {
        Obj* o = objZ[i];
        if (IsBgPiece(*o)) continue;
        o->inObjZ = false;
        objZ_backup.push_back(o);
        objZ.erase(objZ.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = obj.size(); i-- > 0;) {
        Obj* o = obj[i];
        o->inObj = false;
        obj_backup.push_back(o);
        obj.erase(obj.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void World::RestoreBackupObj() {
    Data::G::keyC_hide = true;
    Data::G::keyC_counter = 0;
    if (!obj_are_backuped) rt::trace("error! trying to restore obj while no objs already backuped!!");

    // The drama's own characters and items leave.
    for (std::vector<Obj*>* list : {&objZ, &obj}) {
        for (std::size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;  // the discard of an earlier one shortened the list
            Obj* o = (*list)[i];
            if (IsBgPiece(*o) || (o->con != -2 && o->con != -3)) continue;
            o->Delete();
            o->ReleaseAll();
            RemoveObjFromObjAndObjZ(*o, -1);
        }
    }
    for (std::size_t i = objZ_backup.size(); i-- > 0;) {
        Obj* o = objZ_backup[i];
        if (IsBgPiece(*o)) continue;
        o->inObjZ = true;
        objZ.push_back(o);
        objZ_backup.erase(objZ_backup.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::size_t i = obj_backup.size(); i-- > 0;) {
        Obj* o = obj_backup[i];
        if (auto* h = dynamic_cast<ObjH*>(o); h && h->type == Data::Spt::HORSE) {
            h->invC = 0;
            h->hp = h->mHp;
            if (h->horseLife < 1) h->horseLife = 1;
        }
        o->inObj = true;
        obj.push_back(o);
        obj_backup.erase(obj_backup.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The command button shows only while the player's side has a computer-controlled teammate.
    for (Obj* o : objZ) {
        const auto* h = dynamic_cast<const ObjH*>(o);
        if (h && h->team == 0 && h->con < 0 && h->spt && h->spt->type == Data::Spt::HUMAN) {
            Data::G::keyC_hide = false;
            break;
        }
    }
    obj_are_backuped = false;
}

void World::StartFullHp() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        Obj& o = *objZ[i];
        if (PlayerSideHuman(o) && !o.cloneParent) o.hp = o.mHp;
    }
}

void World::StartAddHalfHp() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        Obj& o = *objZ[i];
        if (PlayerSideHuman(o) && !o.cloneParent && o.hp < o.mHp * 0.5) o.hp = o.mHp * 0.5;
    }
}

void World::Min_2_Lives() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        auto* h = dynamic_cast<ObjH*>(objZ[i]);
        if (h && PlayerSideHuman(*h) && !h->cloneParent && HiredStoryCharacter(*h) && h->horseLife < 2)
            h->horseLife = 2;
    }
}

void World::KillSoldiersObj() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        if (i >= objZ.size()) continue;
        Obj* o = objZ[i];
        if (!ComTeammate(*o) || !HiredStoryCharacter(*o) || !o->spt || !o->spt->isSoldier) continue;
        o->Delete();
        o->ReleaseAll();
        RemoveObjFromObjAndObjZ(*o, -1);
    }
}

void World::KillAllComTeammatesObj() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        if (i >= objZ.size()) continue;
        Obj* o = objZ[i];
        if (!ComTeammate(*o) || !(HiredStoryCharacter(*o) || o->cloneParent)) continue;
        o->Delete();
        o->ReleaseAll();
        RemoveObjFromObjAndObjZ(*o, -1);
    }
}

void World::AutoGetPuppetPotion() {
    for (std::size_t i = objZ.size(); i-- > 0;) {
        if (i >= objZ.size()) continue;
        auto* p = dynamic_cast<ObjI*>(objZ[i]);
        if (!p || p->ite_type != C::_itemType_potion) continue;
        if (p->sfxGuard != C::_potion_puppet && p->sfxGuard != C::_potion_puppet_hp) continue;
        if (p->sfxBreak != -1)
            PlaySfx(p->sfxBreak, rt::toInt32(p->x), rt::toInt32(p->y), rt::toInt32(p->z), true);
        if (p->sfxGuard == C::_potion_puppet)
            GetPotionPuppet(p, 0);
        else
            GetPotionPuppetHp(*p, 0);
        p->dura = 0;
    }
}

void World::RemoveSubStageObjFrom(std::vector<Obj*>& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        Obj* o = list[i];
        if (IsBgPiece(*o)) continue;
        if (auto* item = dynamic_cast<ObjI*>(o)) {
            if (!item->hdr) item->Delete();
        } else if (auto* h = dynamic_cast<ObjH*>(o)) {
            const bool riderlessMount = h->type == Data::Spt::HORSE && !h->rod;
            const bool kneelingAlly =
                PlayerSideHuman(*h) && h->con < 0 && h->ati == C::_basic && h->ai == C::_kneel;
            if (riderlessMount || kneelingAlly) h->Delete();
        }
    }
}

void World::RemoveSubStageObj() {
    RemoveSubStageObjFrom(objZ);
    RemoveSubStageObjFrom(obj);
    RemoveSubStageObjFrom(objZ_backup);
}

void World::CheckCleanSptCache(int /*barIndex*/) {}

void World::BarStartCommands(const Storys::StoryBar& bar, int /*barIndex*/) {
    // The walk onto the bar: the player's side walks by itself and the keys are ignored meanwhile.
    const std::string walk = bar.walk.value_or("");
    if (walk == "right") {
        storyWalk = 45;
        goGoGo = 45;
        goGoGoLeft = false;
        goGoGoRight = true;
    } else if (walk == "left") {
        storyWalk = -45;
        goGoGo = 45;
        goGoGoLeft = true;
        goGoGoRight = false;
    } else if (walk == "down") {
        storyWalk = 1045;
    } else if (walk == "up") {
        storyWalk = -1045;
    }
    if (storyWalk != 0) inputIgnored = true;
    if (bar.effect) StartStoryEffect(*bar.effect);
    if (bar.drama) StartDrama(*bar.drama);
}

}  // namespace Game
