// ObjH: the key-trigger combos of the current action. The first trigger whose key sequence was just
// entered, whose MP and HP costs can be paid and whose target can be taken queues its action (the
// frame advance starts it this same tick), consumes the keys and pays the costs. A trigger entered
// facing the other way may fire with a turn.
#include <cctype>
#include <string>

#include "Data/A_KeyTgr.h"
#include "Data/Action.h"
#include "Data/Frame.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"

namespace Game {

namespace {

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool ObjH::ComboKeysMatch(const std::string& k, bool forward) const {
    const Data::A_KeyTgr& t = *atgr;
    bool match = false;
    switch (t.kl) {
        case 1:
            // Only the history letter is folded; "R" fires while the forward key is held.
            match = (keyS1 != noKeys && k == lowerCase(keyS1)) ||
                    (forward && k == "R" && ((pR && facing == 0) || (pL && facing == 1)));
            break;
        case 2:
            match = k == keyS2;
            break;
        case 3:
            match = k == keyS3;
            break;
        case 4:
            match = k == keyS4;
            break;
        case 5:
            match = k == keyS5;
            break;
        default:
            break;
    }
    return match && (!t.rkt || (f && f->allowKeyTrigger));
}

void ObjH::KeyTriggerCombos() {
    const bool exemptLook =
        spt && !comboExemptSpriteId.empty() && spt->id == comboExemptSpriteId && (app == "a" || app == "e");
    for (atgr_i = 0; a && a->a_keyTgr && atgr_i < static_cast<int>(a->a_keyTgr->size()); ++atgr_i) {
        atgr = (*a->a_keyTgr)[static_cast<std::size_t>(atgr_i)].get();
        if (!atgr) continue;
        const Data::A_KeyTgr& t = *atgr;
        if (exemptLook && (t.k == "guJ" || t.k == "glJ" || t.k == "grJ")) continue;
        // The HP cost must leave at least 1 HP, whether or not this character will pay it.
        const double hpCost = t.hp / 1000.0 * mHpRed;
        if (t.mp > mp || hpCost > hp - 1 || t.mp > mMp2) continue;
        bool turning = false;
        if (!ComboKeysMatch(t.k, true)) {
            if (!t.atf || !ComboKeysMatch(t.kr, false)) continue;
            turning = true;
        }
        if (t.agi == C::_cat && !cat) continue;

        if (turning) {
            facing = 1 - facing;
            InsertDummyKeyS();
        } else {
            InsertDummyKeyS();
        }
        nextAgi = t.agi;
        nextAti = t.ati;
        nextAi = t.ai;
        if (!turning && agi == C::_nor) {
            if (pR)
                facing = 0;
            else if (pL)
                facing = 1;
        }
        mp -= t.mp;
        // Computer characters and the boss groups of a story pay no HP.
        const bool bossGroup = Data::Global::storyMode && storyO && storyO->grp >= 0 &&
                               storyO->grp < static_cast<int>(world->grpForBoss.size()) &&
                               world->grpForBoss[static_cast<std::size_t>(storyO->grp)];
        if (!bossGroup && con >= 0) hp -= hpCost;
        return;
    }
}

}  // namespace Game
