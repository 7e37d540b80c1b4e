// ObjH: the defeat report of the versus rules and what the other rules share of it: the defeat line
// of the battle log, the computer side's backup, the player team's backup taking over the fallen
// player's slot, and the reactions of the fallen character's team-mates (the card "Revenge" and the
// grief of related heroes), closed once per defeat.
#include <algorithm>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/text/HtmlText.h"

namespace Game {

using Data::G;
using Data::Global;

namespace {

bool isOwnHero(const Obj& o) {
    if (!o.spt) return false;
    const auto* entry = Global::pow.find(o.spt->id);
    return entry && *entry;
}

std::string spriteId(const Obj& o) {
    return o.spt ? o.spt->id : std::string();
}

void writeLog(const std::string& line) {
    G::AddGameLog(line, 1);
}

// Writes the pending line, if any, and clears it.
void flushPending() {
    if (!ObjH::temps) return;
    writeLog(*ObjH::temps);
    ObjH::temps.reset();
}

// Appends o to list once: a backup already listed is not listed twice.
void listOnce(std::vector<Obj*>& list, Obj& o) {
    if (std::find(list.begin(), list.end(), &o) == list.end()) list.push_back(&o);
}

}  // namespace

std::string ObjH::LogTag(const std::string& key) {
    return Global::GetWord(key).value_or("");
}

std::string ObjH::LogText(const std::string& key) {
    return rt::HtmlText::escape(Global::GetWord(key).value_or(""));
}

std::string ObjH::LogName(const std::string& spriteId) {
    return rt::HtmlText::escape(Global::GetWordSN(spriteId).value_or(""));
}

std::string ObjH::TeamTag(int t) {
    return LogTag("font" + std::to_string(t));
}

std::string ObjH::DefeatLine() const {
    return TeamTag(team) + LogName(spriteId(*this)) + LogTag("fontc") + LogText("isbeaten");
}

void ObjH::VsDefeat() {
    if (dieCounter != 151 || type != Data::Spt::HUMAN || cloneParent || wasHorse) {
        dieCounter += 1;
        return;
    }
    TracePhase("defeat line");
    temps = DefeatLine();
    if (team >= 1 && world && !world->objComputerBackup.empty()) {
        TracePhase("computer backup");
        ComputerBackupEnters();
    }
    if (team == 0) {
        if (TeamBackupTakesSlot()) {
            TracePhase("team backup");
        } else if (con >= 0) {
            TracePhase("take-over");
            TakeOverAlly();
        }
    }
    TracePhase("team-mates");
    if (!RevengeCard()) GriefOfTeamMates();
    flushPending();
    dieCounter += 1;
}

void ObjH::ComputerBackupEnters() {
    World& w = *world;
    tempO = w.objComputerBackup.front();
    w.objComputerBackup.erase(w.objComputerBackup.begin());
    if (!tempO) {
        G::logOrTrace("Computer backup: an empty entry in the backup list of " + id);
        return;
    }
    ObjH& b = *tempO;
    listOnce(w.obj, b);
    listOnce(w.objZ, b);
    b.inObj = true;
    b.inObjZ = true;
    // Back on the stage, no longer gone: the bench's mark would end every catch it makes at once.
    b.deleted = false;

    // From off the screen, on the fallen character's side of the first player's hero.
    const ObjH* first = !Global::manlist.empty() && Global::manlist[0] ? Global::manlist[0]->mlo : nullptr;
    b.ix = first && ix < first->x ? ix - 2700 : ix + 2700;
    b.x = b.ix;
    b.iz = iz;
    b.z = iz;
    b.iy = -500;
    b.y = -500.0;
    b.SetA(C::_nor, C::_basic, C::_jump);
    if (b.ml) b.ml->shownUp = true;
    G::SeeIfChangeBGM(spriteId(b), b.app);

    temps = temps.value_or("") + TeamTag(team) + LogName(spriteId(b)) + LogTag("fontc") + LogText("comesin");
    flushPending();
    if (w.objComputerBackup.empty()) writeLog(TeamTag(team) + LogText("enemybackup0") + LogTag("fontc"));
    tempO = nullptr;
}

int ObjH::SlotIndexOf(const NetworkData::ManList* slot) {
    if (!slot) return -1;
    const auto& slots = Global::manlist;
    const int n = static_cast<int>(slots.size());
    if (slot->i >= 0 && slot->i < n && slots[static_cast<std::size_t>(slot->i)].get() == slot) return slot->i;
    for (int k = 0; k < n; ++k)
        if (slots[static_cast<std::size_t>(k)].get() == slot) return k;
    return -1;
}

void ObjH::ExchangeSlots(int incoming, int fallen, int controller) {
    auto& slots = Global::manlist;
    slots[static_cast<std::size_t>(incoming)]->con = controller;
    slots[static_cast<std::size_t>(incoming)]->i = fallen;
    slots[static_cast<std::size_t>(fallen)]->con = -1;
    slots[static_cast<std::size_t>(fallen)]->i = incoming;
    Global::tempManList = slots[static_cast<std::size_t>(incoming)];
    slots[static_cast<std::size_t>(incoming)] = slots[static_cast<std::size_t>(fallen)];
    slots[static_cast<std::size_t>(fallen)] = Global::tempManList;
}

void ObjH::HandSoldiersTo(ObjH* hero) {
    if (!wobj) return;
    for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
        ooh = dynamic_cast<ObjH*>((*wobj)[static_cast<std::size_t>(ii)]);
        if (ooh && ooh->team == team && ooh != this && ooh->type == Data::Spt::HUMAN &&
            ooh->commanderObj == this)
            ooh->commanderObj = hero;
    }
    ooh = nullptr;
}

bool ObjH::TeamBackupTakesSlot() {
    if (!ml || !world || world->mliOurBackup.empty()) return false;
    World& w = *world;
    auto& slots = Global::manlist;
    const int n = static_cast<int>(slots.size());
    const int next = w.mliOurBackup.front();
    const int own = SlotIndexOf(ml);
    const bool nextUsable = next >= 0 && next < n && next != own && slots[static_cast<std::size_t>(next)] &&
                            slots[static_cast<std::size_t>(next)]->mlo;
    if (own < 0 || !nextUsable) {
        // Damaged slot data: the backup cannot take this slot; an unusable one leaves the list.
        G::logOrTrace("Team backup: slot " + std::to_string(next) + " cannot take over the slot of " + id);
        if (!nextUsable) w.mliOurBackup.erase(w.mliOurBackup.begin());
        return false;
    }

    tempj = own;
    tempi2 = con;
    tempi = next;
    w.mliOurBackup.erase(w.mliOurBackup.begin());
    ExchangeSlots(tempi, tempj, tempi2);
    NetworkData::ManList& slot = *slots[static_cast<std::size_t>(tempj)];
    slot.newly_take_over = true;
    slot.shownUp = true;

    tempO = slot.mlo;
    ObjH& b = *tempO;
    listOnce(w.obj, b);
    listOnce(w.objZ, b);
    b.inObj = true;
    b.inObjZ = true;
    // Back on the stage, no longer gone: the bench's mark would end every catch it makes at once.
    b.deleted = false;
    // Right above the fallen character, under its controller.
    b.ix = ix;
    b.facing = facing;
    b.invC = -100;
    b.con = tempi2;
    b.keyP_changed = true;
    b.LabelBig = 100;
    b.x = b.ix;
    b.iz = iz;
    b.z = iz;
    b.iy = -500;
    b.y = -500.0;
    b.SetA(C::_nor, C::_basic, C::_jump);
    HandSoldiersTo(tempO);

    temps = temps.value_or("") + TeamTag(team) + LogName(spriteId(b)) + LogTag("fontc") + LogText("comesin");
    flushPending();
    if (w.mliOurBackup.empty()) writeLog(TeamTag(0) + LogText("webackup0") + LogTag("fontc"));

    con = -1;
    Data::Global::SetStrDef(*this);
    Data::Global::SetStrDef(b);
    tempO = nullptr;
    Global::tempManList = nullptr;
    return true;
}

bool ObjH::RevengeCard() {
    if (Global::gamesetup_card != C::card_4 || team != 0 || !isOwnHero(*this)) return false;
    oo = nullptr;
    if (wobj) {
        for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
            Obj* o = (*wobj)[static_cast<std::size_t>(ii)];
            if (!o || o->team != team || o == this || o->type != Data::Spt::HUMAN) continue;
            oo = o;
            if (!isOwnHero(*o)) continue;
            o->mpu = std::max(o->mpu, 660);
            o->hp_add = std::max(o->hp_add, 125);
        }
    }
    if (oo) {
        flushPending();
        writeLog(LogTag("fontcard") + LogText("card_4") + "]</font> " + LogText("card_desc_4_s"));
    }
    oo = nullptr;
    return true;
}

void ObjH::GriefOfTeamMates() {
    const auto row = Global::cr.find(spriteId(*this));
    if (row == Global::cr.end()) return;
    oo = nullptr;
    temps2.reset();
    if (wobj) {
        for (ii = static_cast<int>(wobj->size()) - 1; ii >= 0; --ii) {
            Obj* o = (*wobj)[static_cast<std::size_t>(ii)];
            if (!o || o->team != team || o->type != Data::Spt::HUMAN) continue;
            const auto related = row->second.find(spriteId(*o));
            if (related == row->second.end() || !related->second) continue;
            oo = o;
            if (!isOwnHero(*o) || !(o->hp > 0) || o->cloneParent || o->mpu >= 594 || !(o->mp_add < 200))
                continue;
            o->mpu = 660;
            // The defeat line comes before the grief line.
            flushPending();
            if (!temps2)
                temps2 = TeamTag(team) + LogText("sorrow") + LogName(spriteId(*o));
            else
                *temps2 += ", " + LogName(spriteId(*o));
        }
    }
    if (temps2) {
        writeLog(*temps2 + LogText("sorrow2") + LogTag("fontc"));
        temps2.reset();
    }
    oo = nullptr;
}

}  // namespace Game
