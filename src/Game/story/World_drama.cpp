// Drama keys: the authoring keys that choose, move, turn and pose drama actors and print the scene
// as drama elements of a story body, and the players' attack and guard presses during a drama,
// which travel as recorded keys so that every machine sees them on the same tick.
#include <string>

#include "Data/Action.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/system/Log.h"

namespace Game {

namespace {

// Key codes matched against kc in DramaControl. They are case labels of one switch, so each has to
// stay distinct.
constexpr int kKneel = 221, kStand = 220, kLie = 189, kTurn = 109, kDump = 187;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kNone = 8, kNext = 106, kPrev = 111;

// Works on its own copy and changes only the letters a to z, so the dump recognises the stand
// action in whatever case its name is written.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void Separator() {
    rt::trace(std::string(30, '-'));
}

}  // namespace

// The key is taken from kc; the event is read only for shift. The keys act on drch, the chosen
// actor: with none chosen, posing and turning do nothing, while the arrows move every actor. The
// changes go straight to the objects and are not recorded as keys the way DramaHit does it.
void World::DramaControl(const rt::KeyboardEvent& e) {
    if (!playingDrama) return;
    // Sorting before each key makes the dump and the next and previous steps follow the drama ids.
    // The check keeps an empty list from passing -1 as its last index.
    if (!objZ.empty()) Data::Global::SortOnDramaIdDesc(objZ, 0, static_cast<int>(objZ.size()) - 1);

    switch (kc) {
        case kKneel:
            if (drch) drch->SetA(C::_nor, C::_basic, C::_kneel);
            return;
        case kStand:
            if (drch) drch->SetA(C::_nor, C::_basic, C::_stand);
            return;
        case kLie:
            if (drch) drch->SetA(C::_nor, C::_hurt, C::_lie);
            return;
        case kTurn:
            // Facing is 0 or 1, so subtracting from 1 swaps the two.
            if (drch) drch->facing = 1 - drch->facing;
            return;
        case kNone:
            drch = nullptr;
            drch_id.reset();
            rt::trace("choosing none");
            return;
        case kDump: {
            for (int k = 0; k < 3; ++k) Separator();
            // The first block describes the cast, one element per actor with its placing. Objects
            // without a drama id, such as scenery, are passed over.
            for (std::size_t i = objZ.size(); i-- > 0;) {
                const Obj& o = *objZ[i];
                if (!o.dramaId) continue;
                std::string line = "<o><s>" + (o.spt ? o.spt->id : std::string()) + "</s><id>" + *o.dramaId +
                                   "</id><f>" + std::to_string(o.facing) + "</f><x>" + std::to_string(o.ix) +
                                   "</x><z>" + std::to_string(o.iz) + "</z><c>" + std::to_string(o.con) +
                                   "</c>";
                // The appearance is left out only when it is "0" and the object's spt has no
                // teamApp. Team 0 is left out in the same way below.
                if (o.app != "0" || (o.spt && o.spt->teamApp)) line += "<a>" + o.app + "</a>";
                if (o.team != 0) line += "<t>" + std::to_string(o.team) + "</t>";
                rt::trace(line + "</o>");
            }
            Separator();
            rt::trace("<a>");
            // The second block lists the same actors in the same order as moves, wrapped in one
            // outer element as a single step.
            for (std::size_t i = objZ.size(); i-- > 0;) {
                const Obj& o = *objZ[i];
                if (!o.dramaId) continue;
                std::string line = "<a><id>" + *o.dramaId + "</id><f>" + std::to_string(o.facing) + "</f>";
                const std::string action = o.a ? o.a->name : std::string();
                if (Upper(action) != "STAND") line += "<ac>" + action + "</ac>";
                line += "<x>" + std::to_string(o.ix) + "</x><z>" + std::to_string(o.iz) + "</z><c>" +
                        std::to_string(o.con) + "</c></a>";
                rt::trace(line);
            }
            rt::trace("</a>");
            Separator();
            return;
        }
        case kLeft:
        case kRight:
        case kUp:
        case kDown: {
            // One press moves by 2, or by 2 * 20 = 40 with shift held.
            const int mult = e.shiftKey ? 20 : 1;
            const int dx = kc == kLeft ? -2 : kc == kRight ? 2 : 0;
            const int dz = kc == kUp ? -2 : kc == kDown ? 2 : 0;
            for (std::size_t i = objZ.size(); i-- > 0;) {
                Obj& o = *objZ[i];
                // A chosen actor moves alone; with none chosen the whole cast shifts together and
                // keeps its formation.
                if (!o.dramaId || (drch && drch != &o)) continue;
                o.x += dx * mult;
                o.z += dz * mult;
            }
            return;
        }
        case kNext:
        case kPrev: {
            if (!drch) {
                // With nobody chosen yet, both keys pick the same actor, the last one in the list
                // that has a drama id.
                for (std::size_t i = objZ.size(); i-- > 0;) {
                    if (!objZ[i]->dramaId) continue;
                    drch = objZ[i];
                    drch_id = objZ[i]->dramaId;
                    break;
                }
            } else {
                drch_id.reset();
                std::size_t at = objZ.size();
                for (std::size_t i = 0; i < objZ.size(); ++i)
                    if (objZ[i] == drch) at = i;
                // The chosen object has left the list. Only its address was compared, so the
                // pointer is dropped without being read.
                if (at == objZ.size()) {
                    drch = nullptr;
                    return;
                }
                const std::size_t n = objZ.size();
                std::size_t j = at;
                for (std::size_t step = 0; step < n; ++step) {
                    // Wraps round at both ends. Adding n before taking 1 away keeps the unsigned
                    // index from going below zero: with n = 5 and j = 0, previous gives 9 % 5 = 4.
                    // The nth step lands on the start again, so a lone actor is simply chosen once
                    // more.
                    j = kc == kNext ? (j + 1) % n : (j + n - 1) % n;
                    if (!objZ[j]->dramaId) continue;
                    drch = objZ[j];
                    drch_id = objZ[j]->dramaId;
                    break;
                }
            }
            if (drch && drch_id) rt::trace("choosing " + *drch_id);
            return;
        }
        default:
            return;
    }
}

// Writes the press into the key records of the three slots beginning at cid * 3 (cid 1 covers
// slots 3, 4 and 5), under the tick that lies latency ahead of the clock. Slots that are absent or
// not in use are skipped.
void World::DramaHit(int keyIndex) {
    const long long tick = static_cast<long long>(clock) + latency;
    if (tick < 0 || tick > (1 << 24)) return;  // no key record so far ahead or behind
    const std::string letter = keyI2C[0][static_cast<std::size_t>(keyIndex)];
    for (int p = 0; p < 3; ++p) {
        const long long idx = static_cast<long long>(Data::Global::cid) * 3 + p;
        if (idx < 0 || idx >= static_cast<long long>(Data::Global::manlist.size())) continue;
        NetworkData::ManList* slot = Data::Global::manlist[static_cast<std::size_t>(idx)].get();
        if (!slot || !slot->exist) continue;
        // A tick's record holds at most keyLettersMax letters; a press beyond them is dropped.
        const auto t = static_cast<std::size_t>(tick);
        // A tick older than the first one held is written only when the record is empty.
        if (t >= slot->keys.first() || slot->keys.empty()) slot->keys.at(t).add(letter);
    }
}

void World::DramaHitA() {
    DramaHit(4);
}

void World::DramaHitG() {
    DramaHit(6);
}

}  // namespace Game
