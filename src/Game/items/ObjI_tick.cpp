// ObjI: one tick of an item (holder, hit pause, motion, pick-up box, creation points, state
// handler, frame advance, hit-list expiry), its physics and landing, and the break rules of each
// kind at zero durability.
#include <cmath>
#include <string>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Pt.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/effects/ObjE.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::Global;

// Moves v toward 0 by step; to 0 when it is closer than that.
double towardZero(double v, double step) {
    // Stops a speed from swinging back and forth around zero: with step 1, 0.4 becomes 0 and -3
    // becomes -2.
    if (std::abs(v) < step) return 0;
    return v > 0 ? v - step : v + step;
}

}  // namespace

// The hit list and its times are parallel and must be cleared together. Emptying them lets the
// item hit earlier victims again, and making it its own owner cuts the tie to the holder.
void ObjI::FreeFromHolder() {
    hdr = nullptr;
    useAb = false;
    if (!aedList.empty()) {
        aedList.clear();
        aedListT.clear();
    }
    aEnd = false;
    team = -1;
    aTeam = -1;
    aOwner = this;
}

// Changes fi and f together or not at all. It leaves dur alone, so a caller that wants the frame
// from its start resets dur itself.
bool ObjI::GoToFrame(int index) {
    if (!spt || index < 0 || index >= static_cast<int>(spt->frame.size()) ||
        !spt->frame[static_cast<std::size_t>(index)]) {
        Data::G::logOrTrace(
            "Frame not defined [" + std::to_string(index) + "] in spt " + (spt ? spt->name : std::string()) +
            ".  It is possible that you forgot to set last=true at the last frame of the action.");
        return false;  // the item keeps the frame it has
    }
    fi = index;
    f = spt->frame[static_cast<std::size_t>(index)].get();
    return true;
}

// Run moves dur on after the state handler, so a frame of duration 3 is seen with dur 0, 1, 2 and
// 3, and this is true on that last tick. A last frame that is not left starts over at 0 and ends
// again.
bool ObjI::ActionEnded() const {
    return f && dur == f->duration && f->last;
}

bool ObjI::HasBasic(int n) const {
    if (!ag || ag->action.empty()) return false;
    const auto& basic = ag->action[0];
    return n >= 0 && n < static_cast<int>(basic.size()) && basic[static_cast<std::size_t>(n)] != nullptr;
}

// A nextAi of -1 means "stay in this action"; Physics or the state handler may replace it, and the
// switch is made only at the end of the step. Several steps can delete the item, hence the
// repeated tests of deleted.
void ObjI::Run() {
    nextAgi = agi;
    nextAti = ati;
    nextAi = -1;

    // The link must hold both ways: once the holder carries something else or is deleted, the item
    // lets go by itself.
    if (hdr && (hdr->ite != this || hdr->deleted)) FreeFromHolder();
    brkin = hdr ? hdr->brkin : 0;

    // A blast whose attack connected explodes without waiting for the hit pause.
    if ((stun > 0 || selfStun > 0) && (dura == 0 || aEnd) && HasBasic(1)) {
        stun = 0;
        selfStun = 0;
    }

    // A hit pause freezes motion, state handler and frame. The hit-list expiry, support reset,
    // pause countdown and break rules below still run.
    if (stun == 0 && selfStun == 0) {
        if (ite_type == C::_itemType_blast) {
            if (ai == C::_bla_sky) {
                CheckBlastBreakAndExplode();
                if (deleted) return;
            }
            if (!hdr) Physics();
            if (ai == C::_bla_sky && y + foot >= landY) {
                if (landBreak) {
                    Bla_HitLand();
                    if (deleted) return;
                } else {
                    // Physics returns before its own ground clamp when landBreak is off, so the
                    // height is held here.
                    y = landY - foot;  // flies on at ground height
                }
            }
        } else if (ite_type == C::_itemType_effect) {
            x += vx;
            z += vz;
            y += vy;
        } else {
            if (!hdr) Physics();
            // A loose item belongs to no team. Dropping items are left out because A_drop clears
            // theirs on landing, and flags and buildings because they keep their team.
            if (ai != C::_throw && ai != C::_drop && !hdr && ite_type < C::_itemType_flag) {
                team = -1;
                aTeam = -1;
            }
            // An item lying on the ground carries the box by which characters pick it up.
            if ((ai == C::_ground || ai == C::_drop) && !obstacle && f && !f->body.empty() && f->body[0]) {
                body = f->body[0].get();
                // The box is copied only when it is not already the pick-up box of this body; x1
                // stands for the whole body in that test.
                if (ab && !(useAb && ab->ref == Global::atk_canBePicked && ab->x1 == body->x1)) {
                    useAb = true;
                    ab->ref = Global::atk_canBePicked;
                    ab->x1 = body->x1;
                    ab->x2 = body->x2;
                    ab->y1 = body->y1;
                    ab->y2 = body->y2;
                    ab->z1 = body->z1;
                    ab->z2 = body->z2;
                }
            }
        }

        // Runs on the first tick of a frame and after the motion, so new objects start from the
        // item's new position. A last frame that starts over creates them again.
        if (dur == 0 && f && f->cre) MakeFromCreationPoints();

        if (deleted) return;
        aFunc =
            ai >= 0 && ai < static_cast<int>(funcs.size()) ? funcs[static_cast<std::size_t>(ai)] : nullptr;
        if (aFunc)
            (this->*aFunc)();
        else
            Data::G::logOrTrace("19541- Function " + std::to_string(ai) + " of " + std::to_string(ati) +
                                " undefined!");
        if (deleted) return;

        if (nextAi == -1) {
            dur += 1;
            if (f && dur > f->duration) {
                dur = 0;
                if (!f->last && GoToFrame(fi + 1)) {
                    // f is already the new frame here, so the sound is that of the frame being
                    // entered.
                    if (f->sfx >= 0 && world) world->PlaySfx(f->sfx, ix, iy, iz, !aOwner || !aOwner->quiet);
                    CheckClearAedList();
                }
            }
        } else {
            SetA(nextAgi, nextAti, nextAi);
        }
    }

    // One entry at most expires a tick: a victim can be hit again 31 ticks after its hit.
    if (!aedList.empty() && !aedListT.empty() && world && world->clock - aedListT.front() > 30) {
        aedList.erase(aedList.begin());
        aedListT.erase(aedListT.begin());
        aEnd = false;
    }

    Obj::Run();

    // The contact phases of the world tick find the support again.
    if (inObj) {
        // Support is dropped in two stages: one tick clears standOn and keeps landY, and only a
        // further tick with no support found puts landY back to 0.
        if (standOn)
            standOn = nullptr;
        else
            landY = 0;
        standedBy.clear();
    }

    ResetRepelW();

    // Counted down at the end of the tick, so a stun of 3 pauses three whole ticks.
    if (stun > 0) stun -= 1;
    if (selfStun > 0) selfStun -= 1;

    if (ite_type == C::_itemType_blast || ite_type == C::_itemType_effect) return;

    repelable =
        !(ai == C::_45 || ai == C::_90 || ite_type == C::_itemType_castle || ite_type == C::_itemType_potion);

    if (dura > 0) return;
    BreakRules();
}

void ObjI::MakeFromCreationPoints() {
    const auto& points = *f->cre;
    for (creI = 0; creI < static_cast<int>(points.size()); ++creI) {
        cre = points[static_cast<std::size_t>(creI)].get();
        if (!cre || !world) continue;
        const Data::Pt& p = *cre;
        // Offsets and facing are given for an unmirrored item: with x 400 and p.x 50 the object
        // appears at 450, or at 350 when mirrored.
        const int nx = facing == 1 ? rt::toInt32(x - p.x) : rt::toInt32(x + p.x);
        const int nFacing = facing == 1 ? 1 - p.facing : p.facing;
        newObjI = world->AddObjI(p.int1, p.ai, nx, rt::toInt32(z + p.z), rt::toInt32(y + p.y), nFacing, team);
        if (!newObjI) continue;
        ObjI& n = *newObjI;

        if (p.vx != 0) {
            const Obj& carrier = rid ? *rid : *this;
            // Equal facings mean that the new object faces 0 and moves toward larger x. The
            // carrier's speed is added only when it goes the same way: 20 with a carrier at 4
            // gives 24, with one at -4 it stays 20.
            if (p.facing == facing) {
                n.vx = p.vx;
                if (carrier.vx > 0) n.vx += carrier.vx;
            } else {
                n.vx = -p.vx;
                if (carrier.vx < 0) n.vx += carrier.vx;
            }
            // A projectile thrown diagonally spawns its children diagonally too.
            if (vz0 < -1) {
                // The depth speed is taken from the full vx, so it must be set before vx is
                // reduced on the next line.
                n.vz = p.vz - std::abs(n.vx) * zDiaDivCre;
                n.vx *= diaDivCre;
            } else if (vz0 > 1) {
                n.vz = p.vz + std::abs(n.vx) * zDiaDivCre;
                n.vx *= diaDivCre;
            } else {
                n.vz = p.vz;
            }
            // Passes the diagonal on: objects this one creates in turn read its vz0.
            n.vz0 = n.vz;
        }
        n.vy = p.vy;
        n.o = rt::toInt32(p.o);
        // A frame meant for the ground is lifted to landY if its point lies below it.
        if (n.f && n.f->onGround && n.y > landY) n.y = landY;

        if (p.int2 == 1) {
            // An independent hazard that hits everyone.
            n.aTeam = -1;
            n.aOwner = &n;
        } else {
            n.aTeam = team;
            n.aOwner = aOwner ? aOwner : this;
        }

        // The attack box is copied from the first body box, so the object hits with the area it
        // occupies. Without a group its attack is -1.
        if (n.f && !n.f->body.empty() && n.f->body[0] && !n.obstacle && n.ab) {
            n.useAb = true;
            newAb = n.ab.get();
            newAb->ref = n.ag ? n.ag->ite_atk1 : -1;
            newB = n.f->body[0].get();
            newAb->x1 = newB->x1;
            newAb->x2 = newB->x2;
            newAb->y1 = newB->y1;
            newAb->y2 = newB->y2;
            newAb->z1 = newB->z1;
            newAb->z2 = newB->z2;
        }
    }
}

// Height grows downward: a negative vy rises, and y + foot reaches landY at the support. The
// frame's own vx replaces the current one on the frame's first tick only.
void ObjI::Physics() {
    if (f && f->vx != 0 && dur == 0) vx = facing == 1 ? -f->vx : f->vx;

    x += vx;
    z += vz;
    y += vy;

    // Whatever stands on the item is carried along, and lifted but never pulled down.
    for (Obj* o : standedBy) {
        if (!o) continue;
        standedO = o;
        o->x += vx;
        o->z += vz;
        if (vy < 0) o->y += vy;
    }
    standedO = nullptr;

    const double gravity = world ? world->gravity : 7;
    // Added after the move, so gravity first shows in the next tick's position, and only while the
    // item is above its support.
    if (y + foot < landY && ite_gr > 0) vy += ite_gr * gravity;

    if (!landBreak) return;
    // The clamp below brings a landed item to this height, so friction starts on the tick after
    // landing.
    if (y + foot == landY && world) {
        vx = towardZero(vx, world->friction);
        vz = towardZero(vz, world->frictionZ);
    }
    if (y + foot < landY) return;
    y = landY - foot;
    if (ite_type == C::_itemType_blast || ite_type == C::_itemType_effect) return;
    // A frame not meant for the ground keeps its vy and records the landing speed in landVx before
    // vx is cut; a vx of 9 becomes 6.
    if (vy > 0) {
        if (f && f->onGround)
            vy = 0;
        else
            landVx = vx;
        vx /= 1.5;
        vz /= 1.5;
    }
    o = 0;
    // Entered only from other states, so sound, damage and dust come once per landing. The 30
    // points may bring dura to zero, and the break rules then apply at the end of this same tick.
    if (ai != C::_ground && ai != C::_drop) {
        if (ite_type != C::_itemType_potion) {
            if (sfxHurt != -1 && world)
                world->PlaySfx(sfxHurt, rt::toInt32(x), rt::toInt32(y), rt::toInt32(z),
                               !aOwner || !aOwner->quiet);
            if (!obstacle) dura -= 30;
        }
        nextAi = C::_drop;
        MakeDustNow();
    }
}

void ObjI::MakeDustNow() {
    if (!world) return;
    world->AddObjT(World::dustF, rt::toInt32(x), rt::toInt32(z + 2), landY, 0, 1, World::dustBlend,
                   World::dustZ, false);
}

void ObjI::ResetRepelW() {
    if (!f || f->body.empty() || !f->body[0]) return;
    body = f->body[0].get();
    // The shadow is drawn at twice its picture size, so its half width comes to 0.96 of the body's
    // x2: 48 for an x2 of 50.
    shadowR = body->x2 * 0.48 / halfShadowWidth;
}

// Offsets are pairs of x and z, and sign mirrors x alone. The caller must have checked world.
void ObjI::ExplodeAround(const int (*offsets)[2], int count, double sign) {
    const auto found = Global::iteHash.find("fire_explode");
    if (found == Global::iteHash.end()) {
        Data::G::logOrTrace("Item fire_explode undefined.");
        return;
    }
    for (int k = 0; k < count; ++k)
        world->AddObjI_not_inobj(found->second, C::_sky, rt::toInt32(x + sign * offsets[k][0]),
                                 rt::toInt32(z + offsets[k][1]), rt::toInt32(y), facing, team);
}

// Run calls this on each tick that ends with no durability left. Each kind therefore either sets
// dura again or deletes the item, so that one break is not played over and over.
void ObjI::BreakRules() {
    if (!world) return;
    const int ix_ = rt::toInt32(x), iy_ = rt::toInt32(y), iz_ = rt::toInt32(z);
    if (ite_type == C::_itemType_gate || ite_type == C::_itemType_fence) {
        // The ruin of its army team stays drawn but no longer blocks or gets hit.
        invC = 0;
        dura = dura0;
        // Each team has two frames, ruin then intact: with attachf 10 and team 1 the ruin is 14,
        // and BuildingSky rebuilds to 15.
        GoToFrame(rt::toInt32(attachf + 2 + 2.0 * bt_team));
        dur = 0;
        world->PlaySfx(Data::G::sfxWoodBreak, ix_, iy_, iz_, true);
        CreatePieces();
        if (inObj) world->RemoveObjFromObj(*this);
    } else if (ite_type < C::_itemType_castle) {
        // A paused item breaks once its pause is over.
        if (stun != 0 || selfStun != 0) return;
        dura = 1;
        CreatePieces();
        // Both ends of the link are cut before the deletion, so the holder is not left pointing at
        // a deleted item.
        if (hdr && hdr->ite == this && !hdr->deleted) {
            hdr->ite = nullptr;
            hdr = nullptr;
        }
        Delete();
    } else if (ite_type == C::_itemType_castle) {
        invC = 0;
        dura = 100;
        if (dura0 == 0) return;  // fallen before: it can fall no further
        // A dura0 of 0 is the mark of a fallen castle: it stops repair, bar and label, and makes
        // the test above return on later breaks.
        dura0 = 0;
        GoToFrame(fi + 1);  // the ruin
        world->PlaySfx(Data::G::sfxRockBreak, ix_, iy_, iz_, true);
        static constexpr int kCastle[5][2] = {{0, 2}, {165, 212}, {330, 422}, {495, 632}, {660, 842}};
        ExplodeAround(kCastle, 5, facing == 1 ? 1 : -1);
        // The flag is not deleted here; with no durability it meets the break rules in its own
        // tick.
        if (auto* flag = dynamic_cast<ObjI*>(flagObj)) flag->dura = 0;
    } else if (ite_type == C::_itemType_mine || ite_type == C::_itemType_camp) {
        invC = 0;
        // Mines and camps are never destroyed: with dura0 500 they carry on at 250 after the
        // explosions.
        dura = rt::toInt32(dura0 * 0.5);
        world->PlaySfx(Data::G::sfxRockBreak, ix_, iy_, iz_, true);
        static constexpr int kMine[3][2] = {{0, 52}, {200, 2}, {-200, 2}};
        ExplodeAround(kMine, 3, 1);
        if (flagObj) {
            static constexpr const char* kFlags[] = {"flaga", "flagb", "flagc", "flagd"};
            // The flag is turned into the item of the current team's flag; a team outside 0 to 3
            // gets flag0.
            const char* name = bt_team >= 0 && bt_team <= 3 ? kFlags[bt_team] : "flag0";
            const auto found = Global::iteHash.find(name);
            if (found != Global::iteHash.end())
                flagObj->SetA(found->second, C::_basic, C::_sky);
            else
                Data::G::logOrTrace(std::string("Item ") + name + " undefined.");
        }
    }
}

}  // namespace Game
