// ObjH: key state and the key-sequence buffer. The two histories always hold ten letters, oldest
// first; the one for facing left has "l" and "r" swapped, so in the history of the current facing
// "r" is forward and "l" backward.
#include <string>

#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"

namespace Game {

namespace {

constexpr std::size_t kHistory = 10;
// A player's key counts as recent while it is at most this many ticks old (minus one).
constexpr int kRecentTicks = 15;

// The last n letters of s (all of s when it is shorter).
std::string lastLetters(const std::string& s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

std::string mirrored(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        if (c == 'l')
            c = 'r';
        else if (c == 'r')
            c = 'l';
    }
    return out;
}

// Appends letters to a history, dropping as many from its front, so it keeps ten.
void append(std::string& history, const std::string& letters) {
    history = lastLetters(history + letters, kHistory);
}

}  // namespace

void ObjH::SetKeyP() {
    const bool up = (keyP & C::_kU) != 0, down = (keyP & C::_kD) != 0;
    const bool left = (keyP & C::_kL) != 0, right = (keyP & C::_kR) != 0;
    pU = up && !down;
    pD = down && !up;
    pL = left && !right;
    pR = right && !left;
}

void ObjH::SetKeyS() {
    const int clock = world ? world->clock : 0;
    keyS = facing == 1 ? keyS_l : keyS_r;
    if (keyL[9] > clock - kRecentTicks) {
        keyS1 = move::KeyPart(keyS, 9, 1);
        keyS2 = keyL[8] > clock - kRecentTicks ? move::KeyPart(keyS, 8, 2) : std::string();
    } else {
        keyS1.clear();
        keyS2.clear();
    }
    // Trailing direction keys are left out, so a combo followed by a held or repeated direction is
    // still recognised.
    if (move::KeysAre(keyS1, "u") || move::KeysAre(keyS1, "d")) {
        keyS3 = move::KeyPart(keyS, 6, 3);
        keyS4 = move::KeyPart(keyS, 5, 4);
    } else if ((move::KeysAre(keyS1, "l") || move::KeysAre(keyS1, "r")) &&
               (move::KeysAre(keyS2, "ur") || move::KeysAre(keyS2, "dr") || move::KeysAre(keyS2, "ul") ||
                move::KeysAre(keyS2, "dl"))) {
        keyS3 = move::KeyPart(keyS, 5, 3);
        keyS4 = move::KeyPart(keyS, 4, 4);
    } else if (move::KeysAre(keyS1, "l") || move::KeysAre(keyS1, "r")) {
        keyS3 = move::KeyPart(keyS, 6, 3);
        keyS4 = move::KeyPart(keyS, 5, 4);
    } else {
        keyS3 = move::KeyPart(keyS, 7, 3);
        keyS4 = move::KeyPart(keyS, 6, 4);
    }
    keyS5 = move::KeyPart(keyS, 5, 5);
}

void ObjH::CheckKeySTimeout() {
    const int clock = world ? world->clock : 0;
    if (keyL[9] > clock - kRecentTicks) {
        if (!(keyL[8] > clock - kRecentTicks)) keyS2.clear();
    } else {
        keyS1.clear();
        keyS2.clear();
    }
}

void ObjH::AiPressKey(int k) {
    if (k >= 0 && k < 8) keyP |= 1 << k;
    keyS_changed = true;
    if (world) aiKL = world->clock;
}

void ObjH::AiInsertKey(const std::string& s) {
    aikl = static_cast<int>(s.size());
    // More than ten letters would overfill the history: only the last ten can stay in it.
    append(keyS_r, s);
    for (aiki = 0; aiki < aikl; ++aiki) {
        aikc = s.substr(static_cast<std::size_t>(aiki), 1);
        append(keyS_l, mirrored(aikc));
    }
    keyP &= ~C::_kG;  // typing a combo releases a held guard
    keyS_changed = true;
    if (world) aiKL = world->clock;
}

Obj* ObjH::DummyKeyTarget() {
    // A mount's combos are consumed in its rider's history, from which it takes its key strings.
    if (!rod) return this;
    return !rod->deleted && rod->rid == this ? rod : nullptr;
}

void ObjH::InsertDummyKeyS() {
    if (Obj* t = DummyKeyTarget()) {
        append(t->keyS_r, "-");
        append(t->keyS_l, "-");
        t->keyS_changed = true;
    }
}

void ObjH::InsertDummyKeyA() {
    if (Obj* t = DummyKeyTarget()) {
        append(t->keyS_r, "-a");
        append(t->keyS_l, "-a");
        t->keyS_changed = true;
    }
}

void ObjH::ReleaseAllKeys() {
    keyS1.clear();
    keyS2.clear();
    keyS3.clear();
    keyS4.clear();
    keyS5.clear();
    keyP = 0;
    pU = pD = pL = pR = false;
}

}  // namespace Game
