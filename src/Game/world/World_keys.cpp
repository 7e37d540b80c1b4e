// World: the per-tick key records of the player slots and their lock-step hand-over.
//
// Input is written into the record of tick clock + latency of the player's slot, so every machine
// of a match sees the same keys in the same tick; a tick runs only once the records of every live
// player for it are known.
#include <algorithm>

#include "Data/Global.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"
#include "rt/input/KeyboardEvent.h"
#include "rt/input/MouseEvent.h"

namespace Game {

namespace {

using Data::Global;
using NetworkData::ManList;

constexpr std::size_t kKeyHistory = 10;
// Records of ticks before the clock that are kept.
constexpr int kKeptTicks = 32;

ManList* slotAt(int i) {
    if (i < 0 || i >= static_cast<int>(Global::manlist.size())) return nullptr;
    return Global::manlist[static_cast<std::size_t>(i)].get();
}

// The first slot played by player p (keyboard input).
ManList* slotOfPlayer(int p) {
    for (const auto& s : Global::manlist)
        if (s && s->con == p) return s.get();
    return nullptr;
}

bool isJumpOrAttack(char c) {
    return c == 'j' || c == 'a';
}

// A guard pressed in the same tick as another key comes first; an attack or jump comes after a
// direction.
void orderLetters(std::string& s) {
    if (s.size() == 2) {
        if (s[1] == 'g' && !isJumpOrAttack(s[0])) std::swap(s[0], s[1]);
        if (isJumpOrAttack(s[0]) && !isJumpOrAttack(s[1])) std::swap(s[0], s[1]);
    } else if (s.size() == 3) {
        if (s[1] == 'g')
            s = std::string{s[1], s[0], s[2]};
        else if (s[2] == 'g')
            s = std::string{s[2], s[0], s[1]};
        if (isJumpOrAttack(s[0]))
            s = std::string{s[1], s[2], s[0]};
        else if (isJumpOrAttack(s[1]))
            s = std::string{s[0], s[2], s[1]};
    }
}

// The last n characters of s (all of it when shorter).
std::string tail(const std::string& s, std::size_t n) {
    return s.size() <= n ? s : s.substr(s.size() - n);
}

}  // namespace

bool World::RecordOf(ManList* s, std::size_t& t) const {
    if (!s || !s->exist || clock + latency < 0) return false;
    t = static_cast<std::size_t>(clock + latency);
    // Records are made ahead by FillKeys; input for a record that was never made is dropped.
    return s->keys.has(t);
}

bool World::PressKey(ManList* s, int b) {
    std::size_t t = 0;
    if (!RecordOf(s, t) || b < 0 || b > 7) return false;
    NetworkData::KeyRecords::Record& r = *s->keys.find(t);
    if ((r.kp & (1 << b)) != 0 || r.n >= NetworkData::KeyRecords::kMaxLetters) return false;
    if (b < 4) r.kp &= ~(1 << (b ^ 1));  // up and down, left and right exclude each other
    r.kp |= 1 << b;
    r.add(keyI2C[0][static_cast<std::size_t>(b)]);
    return true;
}

void World::ReleaseKey(ManList* s, int b) {
    std::size_t t = 0;
    if (!RecordOf(s, t) || b < 0 || b > 7) return;
    s->keys.find(t)->kp &= ~(1 << b);
}

bool World::KeyBinding(int code, int& p, int& b) {
    if (!Global::keysP || !Global::keysB) return false;
    const auto fp = Global::keysP->find(code);
    const auto fb = Global::keysB->find(code);
    if (fp == Global::keysP->end() || fb == Global::keysB->end()) return false;
    p = fp->second;
    b = fb->second;
    return true;
}

void World::UnboundKey(int code) {
    if (!playingDrama) return;
    if (code == 13) DramaHitA();
    if (code == 27) DramaHitG();
}

void World::FillKeys0() {
    for (const auto& s : Global::manlist) {
        if (!s) continue;
        s->keys.clear();
        s->keys.write(0, 0);
        s->klen = 1;
        s->read = 0;
        s->rpCheck.clear();
    }
}

void World::FillKeys() {
    latency = std::max(latency, Global::latency);
    for (const auto& s : Global::manlist) {
        if (!s) continue;
        if (s->exist && (s->con >= 0 || s->team == 0)) {
            while (s->klen <= clock + latency) {
                const std::size_t k = static_cast<std::size_t>(std::max(s->klen, 0));
                // Held keys stay held into the next tick.
                const int mask = k > 0 ? s->keys.kp(k - 1) : 0;
                s->keys.write(k, mask);
                s->klen = static_cast<int>(k) + 1;
            }
        }
        // The next tick hands over record `clock` and input goes to clock + latency: the battle never
        // reads an older record again. The last few stay, so that what a tick was handed can still be
        // looked at after it.
        if (clock > kKeptTicks) s->keys.dropBefore(static_cast<std::size_t>(clock - kKeptTicks));
    }
}

void World::OnKeyDownWithCode(unsigned code, bool /*flag*/) {
    int p = 0, b = 0;
    if (!KeyBinding(static_cast<int>(code), p, b)) {
        UnboundKey(static_cast<int>(code));
        return;
    }
    PressKey(slotAt(p + 3 * Global::cid), b);
}

void World::OnKeyUpWithCode(unsigned code) {
    int p = 0, b = 0;
    if (KeyBinding(static_cast<int>(code), p, b)) ReleaseKey(slotAt(p + 3 * Global::cid), b);
}

void World::OnKeyDownWithSpecialCode(const std::string& letters) {
    ManList* s = slotAt(0);
    std::size_t t = 0;
    // A record holds at most 8 letters: what does not fit is dropped.
    if (RecordOf(s, t)) s->keys.find(t)->add(letters);
}

void World::OnKeyDown(const rt::KeyboardEvent& event) {
    DramaControl(event);
    int p = 0, b = 0;
    if (!KeyBinding(event.keyCode, p, b)) {
        UnboundKey(event.keyCode);
        return;
    }
    ManList* s = slotOfPlayer(p);
    if (!PressKey(s, b)) return;
    NetworkData::KeyRecords::Record& r = *s->keys.find(static_cast<std::size_t>(clock + latency));
    std::string letters(r.ks());
    orderLetters(letters);
    r.setLetters(letters);
}

void World::OnKeyUp(const rt::KeyboardEvent& event) {
    int p = 0, b = 0;
    if (KeyBinding(event.keyCode, p, b)) ReleaseKey(slotOfPlayer(p), b);
}

void World::ClearKey() {
    for (const auto& s : Global::manlist) {
        if (!s || s->con < 0 || s->cid != Global::cid) continue;
        std::size_t t = 0;
        if (RecordOf(s.get(), t)) s->keys.find(t)->kp = 0;
    }
}

std::string World::FlipKey(const std::string& letters) {
    std::string out = letters;
    for (char& c : out) {
        if (c == 'l')
            c = 'r';
        else if (c == 'r')
            c = 'l';
    }
    return out;
}

void World::HandOver(ManList& s, ObjH& m) const {
    const NetworkData::KeyRecords::Record* r =
        clock >= 0 ? s.keys.find(static_cast<std::size_t>(clock)) : nullptr;
    if (!r) return;
    const std::string ks(r->ks());
    const std::size_t n = std::min(ks.size(), kKeyHistory);
    if (n > 0) {
        m.keyS_r = tail(tail(m.keyS_r, kKeyHistory - n) + ks, kKeyHistory);
        m.keyS_l = tail(tail(m.keyS_l, kKeyHistory - n) + FlipKey(ks), kKeyHistory);
        m.keyS_changed = true;
    }
    if (m.keyP != r->kp) {
        m.keyP = r->kp;
        m.keyP_changed = true;
    }
    // The tick of each letter, position by position with keyS_r.
    std::rotate(m.keyL.begin(), m.keyL.begin() + static_cast<std::ptrdiff_t>(n), m.keyL.end());
    std::fill(m.keyL.end() - static_cast<std::ptrdiff_t>(n), m.keyL.end(), clock);
}

bool World::KeySynched() {
    if (!Global::connecting) {
        for (const auto& s : Global::manlist)
            if (s && s->exist && s->mlo && s->cid == Global::cid && s->con >= 0) HandOver(*s, *s->mlo);
        return true;
    }
    notSynched = false;
    for (const auto& s : Global::manlist) {
        if (!s || !s->exist || !s->mlo || s->con < 0) continue;
        if (clock < s->read) continue;
        if (clock < s->klen) {
            ++s->read;
            HandOver(*s, *s->mlo);
            continue;
        }
        const NetworkData::Client* client = s->cid >= 0 && s->cid < static_cast<int>(Global::client.size())
                                                ? Global::client[static_cast<std::size_t>(s->cid)].get()
                                                : nullptr;
        // A slot without a client record can never be fed: it counts as gone.
        const bool gone =
            !client || (!client->online && client->leave_f < clock) || client->page == "WAITROOM";
        if (!gone) {
            notSynched = true;
            continue;
        }
        s->exist = false;
        s->mlo->con = -1;  // the computer takes the character over
        if (Global::battleMode) {
            bt_with_human.assign(4, false);
            for (const auto& o : Global::manlist) {
                if (!o || !o->exist || o->commander != -1 || o->con < 0) continue;
                if (o->team >= 0 && o->team < 4) bt_with_human[static_cast<std::size_t>(o->team)] = true;
            }
        }
    }
    return !notSynched;
}

void World::OnMouseDown(const rt::MouseEvent& event) {
    if (playingDrama && event.localY > 420) DramaHitA();
}

void World::OnMouseMove(const rt::MouseEvent& /*event*/) {}

}  // namespace Game
