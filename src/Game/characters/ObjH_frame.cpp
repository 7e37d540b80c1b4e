// ObjH: the frame advance. A queued action starts at once; otherwise the frame's tick count grows,
// and when the frame has been shown long enough the next frame of the sprite becomes current. After
// the last frame of an action it loops, chains to its next action, or falls back to the stand, jump
// or catching stance of a group that has it.
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"

namespace Game {

bool ObjH::GroupHasBasic(int group, int number) const {
    if (!spt || group < 0 || group >= static_cast<int>(spt->actionGroup.size())) return false;
    return move::HasAction(spt->actionGroup[static_cast<std::size_t>(group)].get(), C::_basic, number);
}

void ObjH::FrameAdvance() {
    if (nextAi != -1) {
        SetA(nextAgi, nextAti, nextAi);
        return;
    }
    if (a && a->allowTurnFace) TurnRule();
    dur += 1;
    if (!f || dur <= f->duration) return;
    dur = 0;
    if (!f->last)
        NextFrame();
    else
        ChainAction();
}

void ObjH::NextFrame() {
    const int next = fi + 1;
    Data::Frame* nf = spt && next >= 0 && next < static_cast<int>(spt->frame.size())
                          ? spt->frame[static_cast<std::size_t>(next)].get()
                          : nullptr;
    if (!nf) {
        // The sprite lacks the frame: the current one stays, so the character always has a frame.
        Data::G::logOrTrace("Frame not defined [" + std::to_string(next) + "] in spt " +
                            (spt ? spt->name : std::string()));
        return;
    }
    fi = next;
    f = nf;
    if (f->sfx >= 0) world->PlaySfx(f->sfx, ix, iy, iz, !quiet);
    CheckClearAedList();
}

void ObjH::ChainAction() {
    if (!a) return;
    const Data::Action& act = *a;
    const bool onGround = y >= landY;
    if (act.selfLoop) {
        // An action that lost its first frame keeps showing its last one.
        if (!act.frame) return;
        fi = act.frameIndex;
        f = act.frame;
        CheckClearAedList();
        return;
    }
    auto standOf = [this](int group) { return GroupHasBasic(group, C::_stand) ? group : C::_nor; };
    if (ati == C::_custom) {
        if (act.nextAi != -1) {
            if (act.nextAgi == C::_cat && !cat && act.nextAti == C::_basic)
                SetA(C::_nor, C::_basic, act.nextAi);
            else
                SetA(act.nextAgi, act.nextAti, act.nextAi);
        } else if (cat && agi != C::_rid) {
            CatchFallback(onGround);
        } else if (onGround || agi == C::_rid) {
            SetA(standOf(agi), C::_basic, C::_stand);
        } else if (GroupHasBasic(agi, C::_jump)) {
            SetA(agi, C::_basic, C::_jump);
        } else {
            SetA(standOf(agi), C::_basic, C::_stand);
        }
        return;
    }
    if (cat && agi != C::_rid) {
        CatchFallback(onGround);
    } else if (cat && GroupHasBasic(agi, C::_basic_catch)) {
        SetA(agi, C::_basic, C::_basic_catch);
    } else if (act.nextAi != -1) {
        SetA(act.nextAgi, act.nextAti, act.nextAi);
    } else {
        if ((agi == C::_cat && !cat) || (agi == C::_hea && !ite)) agi = C::_nor;
        o = 0;
        SetA(agi, C::_basic, onGround || agi == C::_rid ? C::_stand : C::_jump);
    }
}

void ObjH::CatchFallback(bool onGround) {
    if (GroupHasBasic(agi, C::_basic_catch)) {
        SetA(agi, C::_basic, C::_basic_catch);
    } else if (catchAg) {
        if (!onGround && move::HasAction(catchAg, C::_basic, C::_jump))
            SetA(C::_cat, C::_basic, C::_jump);
        else
            SetA(move::HasAction(catchAg, C::_basic, C::_stand) ? C::_cat : C::_nor, C::_basic, C::_stand);
    }
    // Neither: the last frame stays (dur 0) and the chaining is tried again after its duration.
}

}  // namespace Game
