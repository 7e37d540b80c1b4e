// ObjH: a story character takes the state of its story record, when the world's story staging adds
// it and when the tick brings it back after its death.
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "Data/Bg.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

std::string ObjH::altLookSpriteId;
std::array<std::string, 2> ObjH::pairedSpriteIds;

namespace {

using Data::Global;

bool missionOrTraining() {
    return Global::playing_mode == C::mode_mission || Global::playing_mode == C::mode_training;
}

// One value of the shared random table; an empty table counts as 0 so that no place becomes NaN.
double draw() {
    const double r = Global::Randm();
    return std::isnan(r) ? 0 : r;
}

bool isAltLook(const ObjH& o) {
    return o.spt && !ObjH::altLookSpriteId.empty() && o.spt->id == ObjH::altLookSpriteId;
}

bool isPaired(const std::string& id) {
    return !id.empty() && (id == ObjH::pairedSpriteIds[0] || id == ObjH::pairedSpriteIds[1]);
}

// The same sprite, or the two forms of one character.
bool clash(const Data::Spt& a, const Data::Spt& b) {
    return a.id == b.id || (isPaired(a.id) && isPaired(b.id) && a.id != b.id);
}

// The look-alike rule against one other character: "e" for two alternate-look sprites, "d" for a
// clash; empty for no match.
std::string lookAlike(const ObjH& self, const ObjH& other) {
    if (isAltLook(other) && isAltLook(self) && self.app == "a") return "e";
    if (clash(*other.spt, *self.spt)) return "d";
    return "";
}

// The level step of an act: 3 or less, 4, 5, 6 or more.
double actStep(const std::array<double, 4>& steps) {
    const int act = Global::act_reached;
    if (act <= 3) return steps[0];
    if (act == 4) return steps[1];
    if (act == 5) return steps[2];
    return steps[3];
}

bool isOneOf(const std::optional<std::string>& h, std::initializer_list<const char*> codes) {
    if (!h) return false;
    for (const char* c : codes)
        if (*h == c) return true;
    return false;
}

}  // namespace

void ObjH::StoryObjReborn(bool staging) {
    if (!storyO || !spt || !world) {
        Data::G::logOrTrace("StoryObjReborn: " + id + " has no story record, sprite or world");
        return;
    }
    const Storys::StoryObj& rec = *storyO;
    const Data::Spt& s = *spt;
    World& w = *world;
    const bool mot = missionOrTraining();

    Reset();
    recy = false;
    deleted = false;

    // Side.
    if (rec.toHire) {
        team = 0;
        aTeam = 1;
        outerBound = false;
    } else {
        team = 1;
        aTeam = 1;
        outerBound = true;
        classlevel = !s.isSoldier ? 0 : diff == 2 ? -40 : diff == 3 ? -1000 : -5;
    }
    con = -1;
    cid = -1;

    // Place along x: a hire-able character stands where the record says; the others enter from
    // outside the view.
    if (rec.toHire) {
        facing = rec.facing;
        x = rec.x < 1 ? rec.x + w.right : rec.x + w.left;
        if (mot) x = w.sclX + rec.x;
    } else if (rec.facing != -99) {
        facing = rec.facing;
        const int b = staging && rec.x1 != 0 ? rec.x1 : rec.x;
        x = b < 1 ? b + w.right + 350 : b + w.left - 350;
    } else if (draw() < 0.5) {
        facing = 0;
        x = w.left - 350;
    } else {
        facing = 1;
        x = w.right + 350;
    }

    // Depth.
    const Data::Bg defaultBand;
    const Data::Bg& band = w.bg ? *w.bg : defaultBand;
    if (rec.z == 0 && rec.zr == 0) {
        z = draw() * (band.botY2 - band.topY2 - 400) + band.topY2 + 200;
    } else {
        z = rec.z + draw() * rec.zr;
        if (z < band.topY2) z = band.topY2;
        if (z > band.botY2) z = band.botY2;
    }
    iz = rt::toInt32(z);

    if (mot) {
        if (!staging && x > w.sclX2 + 4000)
            x = w.sclX2 + 4000;
        else if (x > w.sclX2 + 10000)
            x = w.sclX2 + 10000;
    }
    ix = rt::toInt32(x);

    y = rec.y;
    vx = vy = vz = 0;
    displayName.clear();
    w.objHash[id] = this;

    // Life.
    const bool boss = rec.grp >= 0 && rec.grp < static_cast<int>(w.grpForBoss.size()) &&
                      w.grpForBoss[static_cast<std::size_t>(rec.grp)];
    mHp = mHpRed = s.mHp;
    if (boss && diff <= 1) {
        mHp *= 1.33;
        mHpRed *= 1.33;
    }
    hp = mHp;
    mp = mMp;
    st = mSt;
    ml = nullptr;
    o = 0;
    LabelBig = 100;

    // Action and name label.
    std::string name;
    if (rec.toHire) {
        invC = -120;
        SetA(C::_nor, C::_basic, C::_kneel);
        LabelBig = 52800;
        horseLife = rec.times;
        const std::string count = std::to_string(horseLife);
        if (s.isSoldier)
            name = horseLife < 2 ? "" : "x " + count;
        else
            name = rec.n.value_or(s.name) + (horseLife > 2 ? " x " + count : "");
    } else {
        invC = 0;
        SetA(C::_nor, C::_basic, C::_stand);
        name = rec.n ? *rec.n : boss ? "BOSS" : s.isSoldier ? "" : s.name;
    }
    displayName = name;
    GenNameBitmap();
    if (!rec.toHire) horseLife = 0;

    die = false;
    dieCounter = 0;

    // Appearance, then the look-alike check: a story character never looks the same as a hero the
    // players see.
    SetApp(rec.a ? *rec.a : !s.isSoldier ? "0" : rec.toHire ? "a" : "b");
    if ((!rec.a || (isAltLook(*this) && *rec.a == "a")) && Global::pow.contains(s.id)) {
        std::string look;
        for (const auto& slot : Global::manlist) {
            if (!slot || !slot->exist || slot->team != 0) continue;
            const ObjH* hero = slot->mlo;
            if (!hero || hero->dieCounter != 0 || !hero->spt) continue;
            look = lookAlike(*this, *hero);
            if (!look.empty()) break;
        }
        if (look.empty()) {
            for (auto it = w.objZ.rbegin(); it != w.objZ.rend(); ++it) {
                const auto* other = dynamic_cast<const ObjH*>(*it);
                if (!other || other == this || other->team != 0 || !other->spt ||
                    other->spt->type != Data::Spt::HUMAN)
                    continue;
                look = lookAlike(*this, *other);
                if (!look.empty()) break;
            }
        }
        if (!look.empty()) SetApp(look);
    }

    // Level: bosses grow stronger with the act.
    const auto hpBoost = [&] {
        // A sprite without HP would make the factor infinite: it is left as it is.
        if (s.mHp > 0 && s.mHp < 400) {
            hp *= std::ceil(400.0 / s.mHp);
            mHpRed = mHp = hp;
        }
    };
    const double base = Global::storyLevel + Global::lv_adjust;
    if (boss && mot) {
        SetLevel(base + actStep({0.5, 0.75, 1, 1.5}), rec.hp);
        hpBoost();
        if (s.isSoldier || s.teamApp) SetApp("b");
    } else if (boss && Global::playing_mode == C::mode_story) {
        SetLevel(base + actStep({1, 1.3, 1.6, 2}), rec.hp);
        hpBoost();
    } else {
        SetLevel(base, rec.hp);
    }

    // MP.
    if (mMp < 500) mMp = mp = 500;
    if (rec.mmp > 0) {
        mMp = mp = rec.mmp;
        if (rec.mmp == 3000) mp_add = 99999999;
    }
    if (rec.mp > 0) mMp2 = rec.mp;
    allowsom = rec.allowsom;

    // Mount.
    if ((!s.hasHorse && !rec.h) || rec.toHire) return;
    std::string mountId = isOneOf(rec.h, {"o", "p"})     ? "horse"
                          : isOneOf(rec.h, {"ot", "pt"}) ? "horse_triceratops"
                                                         : "horse_monster";
    // A tick that brings characters back may not bring special mounts back faster than the
    // staging brought them in.
    if (!staging && mot && isOneOf(rec.h, {"ot", "pt", "om", "pm"}) &&
        w.clock - w.last_dragon_time < 660.0 / w.total_dragon)
        mountId = "horse";
    if (mountId != "horse") {
        w.last_dragon_time = w.clock;
        if (staging && (isOneOf(rec.h, {"ot", "om"}) || rec.hp < 110)) ++w.total_dragon;
    }

    ObjH* mount = nullptr;
    if (w.objRecy.empty()) {
        mount = w.CreateObjH(mountId, -1, -1, -1, rt::toInt32(x), rt::toInt32(z), facing, "");
    } else {
        const auto found = Global::sptHash.find(mountId);
        if (found == Global::sptHash.end() || !found->second)
            Data::G::logOrTrace("StoryObjReborn: no sprite " + mountId);
        else
            mount = w.TakeRecycled(found->second, true);
    }
    newHorse = mount;
    // Without its sprite the character stays on foot.
    if (!mount) return;

    if ((!staging && mot) || isOneOf(rec.h, {"o", "om", "ot"})) {
        mount->SetApp("a");
        ownHorse = mount;
        mount->horseOwner = this;
        mount->outerBound = true;
    } else {
        ++mount->horseLife;
        mount->outerBound = false;
    }

    rid = mount;
    mount->x = x;
    mount->z = z;
    mount->ix = ix;
    mount->iz = iz;
    mount->y = 0;
    mount->facing = facing;
    mount->rod = this;
    mount->str = str;
    mount->team = mount->aTeam = team;
    mount->invC = 0;
    mount->SetA(C::_nor, C::_basic, C::_stand);
    SetA(C::_rid, C::_basic, C::_stand);
    mount->SetLevel(base, 100);
}

}  // namespace Game
