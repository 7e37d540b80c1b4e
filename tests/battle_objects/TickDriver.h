#pragma once
// Plays a character tick by tick the way the battle will: the keys of the tick as the world feeds a
// player's, then the character tick's steps that the handlers rely on (key step, physics, handler,
// queued action or frame advance, displacement, base tick). The whole character tick (ObjH::Run) also
// regenerates HP, MP and stamina and runs control, combos and commands; the movement tests drive
// characters through this narrower tick so that the values they pin (stamina costs above all) are
// those of the moves alone.
#include <algorithm>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/Frame.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"

namespace battle_objects {

using Game::ObjH;
using Game::World;

inline std::string mirrored(std::string s) {
    for (char& c : s) c = c == 'l' ? 'r' : c == 'r' ? 'l' : c;
    return s;
}

// Plays a character's ticks: keys as the world feeds a player's, then the character tick's steps
// that the movement handlers rely on.
struct Driver {
    Driver(World& w, ObjH& character) : world(w), h(character) {}
    World& world;
    ObjH& h;
    int held = 0;                    // keys held from now on
    std::vector<std::string> trace;  // action after each tick

    // One tick; letters are the keys pressed in it, as seen facing right.
    void tick(const std::string& letters = "") {
        world.clock += 1;
        if (!letters.empty()) {
            const std::size_t n = letters.size();
            h.keyS_r = (h.keyS_r + letters).substr(n);
            h.keyS_l = (h.keyS_l + mirrored(letters)).substr(n);
            for (std::size_t k = 0; k < n; ++k) {
                std::rotate(h.keyL.begin(), h.keyL.begin() + 1, h.keyL.end());
                h.keyL[9] = world.clock;
            }
            h.keyS_changed = true;
        }
        if (held != h.keyP) {
            h.keyP = held;
            h.keyP_changed = true;
        }
        if (h.facing != h.facingb4) h.keyS_changed = true;
        h.facingb4 = h.facing;
        h.nextAgi = h.agi;
        h.nextAti = h.ati;
        h.nextAi = -1;
        h.TakeHandedKeys();
        h.Physics();
        h.CallHandler();
        if (h.nextAi != -1)
            h.SetA(h.nextAgi, h.nextAti, h.nextAi);
        else
            advance();
        h.x += h.ax;
        h.z += h.az;
        h.ax = h.az = 0;
        h.Obj::Run();
        trace.push_back(h.a ? h.a->name : "?");
    }

    void ticks(int n) {
        for (int k = 0; k < n; ++k) tick();
    }

    void advance() {
        h.dur += 1;
        if (!h.f || h.dur <= h.f->duration) return;
        h.dur = 0;
        if (!h.f->last) {
            h.fi += 1;
            h.f = h.spt->frame[static_cast<std::size_t>(h.fi)].get();
        } else if (h.a->nextAi != -1) {
            h.SetA(h.a->nextAgi, h.a->nextAti, h.a->nextAi);
        } else {
            h.f = h.a->frame;
            h.fi = h.a->frameIndex;
            h.CheckClearAedList();
        }
    }

    // The trace as runs: "stand run*5 run_stop*4".
    std::string runs() const {
        std::string out;
        for (std::size_t k = 0; k < trace.size();) {
            std::size_t e = k;
            while (e < trace.size() && trace[e] == trace[k]) ++e;
            if (!out.empty()) out += ' ';
            out += trace[k];
            if (e - k > 1) out += '*' + std::to_string(e - k);
            k = e;
        }
        return out;
    }
};

}  // namespace battle_objects
