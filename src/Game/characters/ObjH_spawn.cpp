// ObjH: the creation points of a frame. On the first tick of a frame each point spawns an item of the
// shared item sprite in front of the character (projectiles, blasts, linked items ...), or, for a
// clone point, summons a weak clone of a hero that follows the character, or heals the clones it
// already has.
#include <cmath>
#include <string>

#include "Data/ActionGroup.h"
#include "Data/Body.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Pt.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/items/ObjI.h"
#include "Game/objects/CreationPoint.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

// Kinds of creation point (Pt::int2).
using CreationPoint::kBehind;
using CreationPoint::kClone;
using CreationPoint::kDeeperWhenAimed;
using CreationPoint::kLinked;
using CreationPoint::kOwnAttacks;
using CreationPoint::kTiltWhenAimed;
// The linked-item hero refreshes its linked items instead of making a new one once it has this many.
constexpr int kLinkedItemLimit = 3;
// An older linked item on the new one's side moves this much further out.
constexpr int kLinkSpacing = 90;
// A creator with this many living clones heals them instead of summoning another.
constexpr int kCloneLimit = 2;

const std::vector<Obj*>& scanList() {
    static const std::vector<Obj*> none;
    return ObjH::wobj ? *ObjH::wobj : none;
}

}  // namespace

void ObjH::SpawnFromCreationPoints() {
    creI = 0;
    // The list is read again before every point.
    while (f && f->cre && creI < static_cast<int>(f->cre->size())) {
        cre = (*f->cre)[static_cast<std::size_t>(creI)].get();
        if (cre) HandleCreationPoint(*cre);
        creI += 1;
    }
}

void ObjH::MagicEffectAt(const Obj& o) {
    world->AddObjT(World::magicF, o.ix, o.iz, o.f && o.f->onGround ? -150 : o.iy, 0, 1.0, &World::magicBlend,
                   World::magicZ, false);
}

void ObjH::HandleCreationPoint(const Data::Pt& p) {
    if (p.int2 == kClone) {
        CloneAtPoint(p);
        return;
    }
    const bool linking = p.int2 == kLinked || p.int3 == kLinked;
    if (linking && spt && !linkedItemSpriteId.empty() && spt->id == linkedItemSpriteId) {
        const auto& list = scanList();
        auto linkedToMe = [this](Obj* o) {
            auto* item = dynamic_cast<ObjI*>(o);
            return item && item->attachO2 == this ? item : nullptr;
        };
        tempi = 0;
        for (ii = static_cast<int>(list.size()) - 1; ii >= 0; --ii)
            if (linkedToMe(list[static_cast<std::size_t>(ii)])) tempi += 1;
        if (tempi >= kLinkedItemLimit) {
            world->PlaySfx(Data::G::sfxHeal, ix, iy, iz, true);
            for (ii = static_cast<int>(list.size()) - 1; ii >= 0; --ii) {
                if (ObjI* item = linkedToMe(list[static_cast<std::size_t>(ii)])) {
                    item->lifeTime = item->MLifeTime;
                    MagicEffectAt(*item);
                }
            }
            return;
        }
    }
    SpawnItem(p);
}

void ObjH::SpawnItem(const Data::Pt& p) {
    const double px = facing == 0 ? x + p.x : x - p.x;
    const int pFacing = facing == 0 ? p.facing : 1 - p.facing;
    newObjI = world->AddObjI(p.int1, p.ai, rt::toInt32(px), rt::toInt32(z + p.z), rt::toInt32(y + p.y),
                             pFacing, team);
    if (!newObjI) return;
    ObjI& it = *newObjI;
    it.o = rt::toInt32(p.o);

    if (p.vx == -1) {
        it.vx = 0;
        it.vz = 0;
    } else if (p.vx != 0) {
        // The creator's (or its mount's) own forward speed carries over.
        const double carrierVx = rid ? rid->vx : vx;
        if (pFacing == 0) {
            it.vx = p.vx;
            if (carrierVx > 0) it.vx += carrierVx;
        } else {
            it.vx = -p.vx;
            if (carrierVx < 0) it.vx += carrierVx;
        }
        const bool mayAim = !(f && f->fSpec == C::_fSpec_notDz);
        if (mayAim && (pU || move::KeysAre(keyS1, "u"))) {
            it.vz = -std::abs(it.vx) * zDiaDivCre + p.vz;
            it.vx *= diaDivCre;
            if (p.int2 == kTiltWhenAimed) it.o = rt::toInt32(it.o - 8.5);
            if (p.int2 == kDeeperWhenAimed) it.vz -= 3;
        } else if (mayAim && (pD || move::KeysAre(keyS1, "d"))) {
            it.vz = std::abs(it.vx) * zDiaDivCre + p.vz;
            it.vx *= diaDivCre;
            if (p.int2 == kTiltWhenAimed) it.o = rt::toInt32(it.o + 8.5);
            if (p.int2 == kDeeperWhenAimed) it.vz += 3;
        } else {
            it.vz = p.vz;
        }
    }
    it.vy = p.vy;
    it.vz0 = it.vz;
    if (p.int2 == kBehind) it.psz = -148;

    if (p.int2 == kOwnAttacks) {
        it.aTeam = -1;
        it.aOwner = &it;
        it.brkOwn = this;
    } else {
        it.aTeam = team;
        it.aOwner = this;
    }
    it.str = str;

    // The item's attack box is the first body box of its frame.
    if (it.f && !it.f->body.empty() && it.f->body.front() && !it.obstacle && it.ab) {
        const Data::Body& b = *it.f->body.front();
        it.useAb = true;
        it.ab->ref = it.ag ? it.ag->ite_atk1 : -1;
        it.ab->x1 = b.x1;
        it.ab->x2 = b.x2;
        it.ab->y1 = b.y1;
        it.ab->y2 = b.y2;
        it.ab->z1 = b.z1;
        it.ab->z2 = b.z2;
    }

    if (p.int2 == kLinked || p.int3 == kLinked) {
        it.attachO2 = this;
        it.attachy = rt::toInt32(f && f->onGround ? it.y - (y - f->footY) : it.y - y);
        it.attachx = rt::toInt32(it.x - x);
        // Older linked items on the same side make room, so a row forms on each side.
        const auto& list = scanList();
        for (ii = static_cast<int>(list.size()) - 1; ii >= 0; --ii) {
            auto* older = dynamic_cast<ObjI*>(list[static_cast<std::size_t>(ii)]);
            if (!older || older == &it || older->attachO2 != this) continue;
            if (it.attachx > 0 && older->attachx > 0)
                older->attachx += kLinkSpacing;
            else if (it.attachx < 0 && older->attachx < 0)
                older->attachx -= kLinkSpacing;
        }
        it.attachz = rt::toInt32(it.z - z);
    }

    // An item standing on the ground is not put below the creator's ground.
    if (it.f && it.f->onGround && it.y > landY) it.y = landY;
}

void ObjH::CloneAtPoint(const Data::Pt& p) {
    const auto& list = scanList();
    tempi = 0;
    for (ii = static_cast<int>(list.size()) - 1; ii >= 0; --ii) {
        oo = list[static_cast<std::size_t>(ii)];
        if (oo && oo->cloneParent == this && oo->hp > 0) tempi += 1;
    }
    oo = nullptr;
    // A player who summons is shown the command button, to give the clones orders.
    if (con >= 0 && Data::G::keyC_hide) {
        Data::G::keyC_hide = false;
        Data::G::keyC_counter = 60;
    }

    if (tempi >= kCloneLimit) {
        world->PlaySfx(Data::G::sfxHeal, ix, iy, iz, true);
        for (ii = static_cast<int>(list.size()) - 1; ii >= 0; --ii) {
            oo = list[static_cast<std::size_t>(ii)];
            if (!oo || oo->cloneParent != this || oo->dieCounter != 0) continue;
            oo->hp = oo->mHp;
            if (oo->mp_add < 100) oo->mp_add = 100;
            MagicEffectAt(*oo);
        }
        oo = nullptr;
        return;
    }

    // The clone table names the hero; an index outside it summons nothing (with a debug line).
    const std::optional<std::string> sptId = Data::Global::CloneRefId(p.int3);
    if (!sptId) return;
    const int cx = rt::toInt32(facing == 0 ? x + p.x : x - p.x);
    const int cz = rt::toInt32(z + p.z);
    const int cFacing = facing == 0 ? p.facing : 1 - p.facing;
    const bool drama = world->playingDrama;
    const std::string name = !drama && Data::Global::storyMode && team == 0 ? "com" : displayName;
    ooh = world->CreateObjH(*sptId, team, drama ? -3 : -1, -1, cx, cz, cFacing, name);
    if (!ooh) return;
    ObjH& c = *ooh;
    c.y = landY;
    c.iy = landY;
    c.invC = -20;
    c.SetLevel(lv < 3 ? 1 : lv - 2, 100);
    c.mMp = 100;
    c.mp = 100;
    // A twentieth of the HP of its level.
    c.mHp = c.mHpRed * 0.05;
    c.hp = c.mHp;
    c.mHpRed = c.mHp;
    c.commanderObj = this;
    c.cloneParent = this;
    c.LabelBig = -1;
    c.SetApp(app);
    c.bt_team = bt_team;
    MagicEffectAt(c);
    ooh = nullptr;
}

}  // namespace Game
