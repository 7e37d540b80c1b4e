// ObjH: the fallen branch under the story rules: a mount waiting for its owner, a revival in place,
// a rider tied to its own mount, hired characters spending their lives, the defeat of a story
// character (boss line, grief, potion drop, the group's reserve), the parking of fallen computer
// characters, and the defeat of a character of the player's team with its backup or take-over.
#include <algorithm>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

using Data::G;
using Data::Global;

namespace {

void listOnce(std::vector<Obj*>& list, Obj& o) {
    if (std::find(list.begin(), list.end(), &o) == list.end()) list.push_back(&o);
}

// The entry of a story group's list; false or 0 for a group the list does not reach.
bool groupFlag(const std::vector<bool>& list, int grp) {
    return grp >= 0 && grp < static_cast<int>(list.size()) && list[static_cast<std::size_t>(grp)];
}
int groupValue(const std::vector<int>& list, int grp) {
    return grp >= 0 && grp < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(grp)] : 0;
}

void playSfx(int id) {
    if (id >= 0 && id < static_cast<int>(G::sfx.size()) && G::sfx[static_cast<std::size_t>(id)])
        G::sfx[static_cast<std::size_t>(id)]->Play(Global::soundVol, 0);
}

}  // namespace

void ObjH::RunStoryFallen() {
    if (!world) return;
    if (horseOwner) {
        ObjH& owner = *horseOwner;
        if (owner.hp <= 0) {
            // A hireable owner keeps its mount for its next life.
            if (!owner.storyO || !owner.storyO->toHire) {
                if (owner.ownHorse == this) owner.ownHorse = nullptr;
                horseOwner = nullptr;
            }
        } else if (MountOwnerReady()) {
            dieCounter += 1;
            if (dieCounter > 300) HorseRebornBeneathOwner();
        }
        StoryDefeatGate();
        return;
    }
    if (dieCounter == 9999) {
        if (hp <= 0) hp = 1;
        die = false;
        dieCounter = 0;
        if (y < 0)
            SetA(C::_nor, C::_basic, C::_jump);
        else
            SetA(C::_nor, C::_basic, C::_stand);
        listOnce(world->obj, *this);
        inObj = true;
        listOnce(world->objZ, *this);
        inObjZ = true;
        StoryDefeatGate();
        return;
    }
    const bool hireable = storyO && storyO->toHire;
    if (ownHorse && !hireable) {
        // Tied to its own mount: nothing more until the tie is cut.
        if (ownHorse->horseOwner == this) return;
        ownHorse = nullptr;
    }
    if (storyO) {
        if (storyO->toHire)
            HiredLives();
        else
            StoryCharacterDefeat();
    }
    ParkForReuse();
    StoryDefeatGate();
}

void ObjH::HiredLives() {
    if (horseLife <= 1 || !FindRebornHero()) {
        horseLife = 0;
        return;
    }
    PlaceBesideRebornHero();
    World& w = *world;
    if (Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training) {
        if (ix > w.sclX - 600) ix = rt::toInt32(w.sclX - 600);
        if (ix < w.left + 200) ix = w.left + 200;
        x = ix;
    }
    horseLife -= 1;
    hp = mHp;
    mp = mMp;
    st = mSt;
    invC = -5;
    const std::string lives = std::to_string(horseLife);
    if (spt && spt->isSoldier) {
        displayName = horseLife > 1 ? "x " + lives : "";
    } else {
        const std::string base = storyO->n ? *storyO->n : spt ? spt->name : std::string();
        displayName = horseLife > 1 ? base + " x " + lives : base;
    }
    GenNameBitmap();
    dieCounter = 0;
    die = false;
    iy = -500;
    y = -500;
    SetA(C::_nor, C::_basic, C::_jump);
    w.AddObjToObj(*this);
    if (ownHorse && ownHorse->dieCounter > 0) ownHorse->dieCounter = 300;
}

void ObjH::StoryCharacterDefeat() {
    World& w = *world;
    const Storys::StoryObj& rec = *storyO;
    const std::string sid = spt ? spt->id : std::string();
    const bool quietBoss = rec.hp < 100 && Global::playing_mode == C::mode_story &&
                           !quietBossSpriteId.empty() && sid == quietBossSpriteId && Global::playing_act == 3;
    if (groupFlag(w.grpForBoss, rec.grp) && !quietBoss) {
        temps =
            LogText("defeatboss") + TeamTag(team) + LogName(sid) + LogText("defeatboss2") + LogTag("fontc");
        G::AddGameLog(*temps, 1);
        temps.reset();
        // One hire sound a tick, however many bosses fall in it.
        if (w.clock != w.last_hire_t) {
            playSfx(G::sfxHireTroop);
            w.last_hire_t = w.clock;
        }
    }
    GriefOfTeamMates();
    StoryDropPotion();

    const int reserve = groupValue(w.grpReserved, rec.grp);
    if (reserve <= 0) {
        storyO = nullptr;
    } else {
        w.grpReserved[static_cast<std::size_t>(rec.grp)] = std::max(0, reserve - (spt ? spt->soldierQ : 0));
        StoryObjReborn(false);
        w.AddObjToObj(*this);
    }
    w.need_check_enemy = true;
}

void ObjH::StoryDropPotion() {
    World& w = *world;
    const Storys::StoryObj& rec = *storyO;
    std::string drop;
    if (groupValue(w.grpReserved, rec.grp) <= 0 && rec.po) {
        // The group's last member drops the group's own potion, the three potions after a cool-down.
        const std::string& po = *rec.po;
        const bool ready = po == "potion_red"         ? w.last_red_potion + 990 < w.clock
                           : po == "potion_blue"      ? w.last_blue_potion + 330 < w.clock
                           : po == "potion_puppet_hp" ? w.last_puppet_hp + 990 < w.clock
                                                      : true;
        if (ready) drop = po;
    } else if (Global::NextRandom() < 1.0 / ((5 - diff) * 4 + 2)) {
        rr = Global::NextRandom();
        if (rr < 0.75) {
            if (w.last_red_potion + 990 < w.clock) drop = "potion_red";
        } else if (w.last_blue_potion + 330 < w.clock) {
            drop = "potion_blue";
        }
    }
    if (drop.empty()) return;
    const auto group = Global::iteHash.find(drop);
    if (group == Global::iteHash.end()) {
        G::logOrTrace("Potion drop: no item " + drop + " for " + id);
        return;
    }
    w.AddObjI(group->second, C::_ground, rt::toInt32(x), rt::toInt32(z), rt::toInt32(y), 0, 1);
    if (drop == "potion_red") w.last_red_potion = w.clock;
    if (drop == "potion_blue") w.last_blue_potion = w.clock;
    if (drop == "potion_puppet_hp") w.last_puppet_hp = w.clock;
}

void ObjH::ParkForReuse() {
    if (con >= 0 || storyO || recy || !world) return;
    TracePhase("parking");
    recy = true;
    world->RemoveObjFromObjZ(*this, -1);
    if (!ml) world->AddObjToObjRecy(*this);
}

void ObjH::StoryDefeatGate() {
    if (team != 0 || (storyO && storyO->toHire) || wasHorse || dieCounter != 151 || !world) return;
    TracePhase("story defeat");
    temps = DefeatLine();
    if (TeamBackupTakesSlot()) {
        world->PlaySfx(G::sfxHeal, ix, iy, iz, true);
        if (Global::playing_mode == C::mode_story || Global::playing_mode == C::mode_mission)
            world->PlusLifesAfterDead(0);
    } else if (con >= 0 && !TakeOverAlly()) {
        // Nobody left to take over: the defeat check looks at the player's side again.
        world->need_check_human = true;
    }
    tempO = nullptr;
    Global::tempManList = nullptr;
    if (temps) {
        G::AddGameLog(*temps, 1);
        temps.reset();
    }
    dieCounter = 152;
    if (!RevengeCard()) GriefOfTeamMates();
}

}  // namespace Game
