// Obj: construction, sprite binding, the base tick and release.
#include "Game/objects/Obj.h"

#include <algorithm>

#include "Data/ActionGroup.h"
#include "Data/Bg_keypoint.h"
#include "Data/Bg_region.h"
#include "Data/Bg_team_ai.h"
#include "Data/Bt_troop.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/KeyTgr.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "rt/value/Number.h"

namespace Game {

// Gives an object its life outside action selection. The constructor stores identity, Bind then
// copies the sprite's figures into the object through the virtual SetSpt, and Run refreshes
// region, box and integer position. ReleaseAll drops the sprite and the links, after which the
// object needs a new Bind. Loop counters and cursors such as i, ri, keyT and re are class-wide
// scratch, so code called from inside those loops must not use them.
int Obj::i = 0;
int Obj::ri = 0;
std::optional<std::vector<std::shared_ptr<Data::Bg_keypoint>>> Obj::keypoint;
std::optional<std::vector<std::shared_ptr<Data::Bg_region>>> Obj::region;
std::optional<std::vector<std::shared_ptr<Data::Bg_team_ai>>> Obj::team_ai;
rt::Matrix Obj::matrix;
Data::KeyTgr* Obj::keyT = nullptr;
Data::Bg_region* Obj::re = nullptr;
double Obj::effStr = 1;

const std::vector<std::string> Obj::specialKeySequences = {"llA", "rrA", "llJA", "rrJA",
                                                           "guA", "gdA", "glA",  "grA"};

namespace {

// The one-character appearance id of a team: character code 97 + team (team 0 is "a").
std::string teamAppId(int team) {
    // The code is written out as UTF-8: team 2 gives 99, "c", while team 31 gives 128, the two
    // bytes C2 80. A team of -97 or lower has no character and falls back to "0".
    const long code = 97L + team;
    if (code <= 0) return "0";
    std::string s;
    auto c = static_cast<unsigned long>(code);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return "0";  // beyond one UTF-16 unit: no such appearance
    }
    return s;
}

}  // namespace

// A cid of -1 means the current global cid. The attack team starts equal to the team, and the
// object owns its own attacks.
Obj::Obj(std::string id_, World* world_, std::string displayName_, int team_, int con_, int cid_)
    : team(team_),
      con(con_),
      cid(cid_ == -1 ? Data::Global::cid : cid_),
      aOwner(this),
      aTeam(team_),
      id(std::move(id_)),
      displayName(std::move(displayName_)),
      world(world_) {}

// aOwner is set again after SetSpt, so the object ends up owning its attacks whatever an override
// did, also after ReleaseAll had nulled the link.
void Obj::Bind(std::shared_ptr<Data::Spt> sprite) {
    SetSpt(std::move(sprite));
    aOwner = this;
}

// With a null sprite only ren changes and the earlier figures stay. With a sprite, hp, mp and st
// are refilled to their maxima, so calling this in mid-battle also heals.
void Obj::SetSpt(std::shared_ptr<Data::Spt> sprite) {
    spt = std::move(sprite);
    if (!spt) {
        ren = false;
        return;
    }
    const Data::Spt& s = *spt;
    // A con of 0 or more makes the object HUMAN whatever the sprite says; the ren test at the end
    // still goes by the sprite's own type.
    type = con >= 0 ? Data::Spt::HUMAN : s.type;
    weight = s.weight;
    mHp = hp = mHpRed = s.mHp;
    mMp = mp = s.mMp;
    mSt = s.mSt;
    st = s.mSt;
    RQ = s.RQ;
    HQ = s.HQ;
    HGQ = s.HGQ;
    STQ = s.STQ;
    hasPollHp = s.hasPollHp;
    brk0 = brk = s.brk0;
    meleeDx = s.meleeDx;
    // Depth reach has a floor of 100: 80 becomes 100, 120 stays 120.
    meleeDz = s.meleeDz <= 99 ? 100 : s.meleeDz;
    isSoldier = s.isSoldier;
    if ((Data::Global::vsMode || Data::Global::battleMode) && isSoldier) {
        quiet = true;
        disableDust = true;
        classlevel = -1000;
    }
    walkGrab = s.walkGrab;
    SetApp(s.teamApp && team != -1 ? teamAppId(team) : std::string("0"));

    uks.clear();
    // uks gets each special sequence once, in rule order: rules with llA, llA, an unlisted
    // sequence and grA leave llA and grA. Null rules are skipped.
    for (i = 0; i < static_cast<int>(s.keyTgr.size()); ++i) {
        keyT = s.keyTgr[static_cast<std::size_t>(i)].get();
        if (!keyT) continue;
        const std::string& keys = keyT->keys;
        if (HasUks(keys)) continue;
        if (std::find(specialKeySequences.begin(), specialKeySequences.end(), keys) !=
            specialKeySequences.end())
            uks.push_back(keys);
    }
    keyT = nullptr;

    ren = Data::G::draw_ren && (s.type == Data::Spt::HUMAN || s.type == Data::Spt::HORSE) &&
          Data::Global::draw_cache.contains(s.id) && Data::Global::playing_mode != C::mode_duel;
}

bool Obj::HasUks(const std::string& keys) const {
    return std::find(uks.begin(), uks.end(), keys) != uks.end();
}

void Obj::SetLevel(double level, int /*hpPercent*/) {
    lv = level;
    lvCheck = level;
}

void Obj::SetApp(const std::string& appId) {
    app = appId;
}

// Only raises the flag; the sprite and links stay in place until ReleaseAll.
void Obj::Delete() {
    deleted = true;
}

void Obj::ReleaseAll() {
    // This may be the last reference to the sprite, and ag, a, f, tempA and lastF point into its
    // records, so they are nulled in the same call.
    spt.reset();
    world = nullptr;
    ml = nullptr;
    storyO = nullptr;
    dramaA = nullptr;
    ag = nullptr;
    f = nullptr;
    a = nullptr;
    tempA = nullptr;
    lastF = nullptr;
    aList.clear();
    iList.clear();
    aedList.clear();
    aedListT.clear();
    aOwner = nullptr;
    ab.reset();
    cat = cau = rid = rod = nullptr;
    ite_t = ite = hdr = nullptr;
    brkOwn = standOn = standOn0 = nullptr;
    standedBy.clear();
    commanderObj = cloneParent = flagObj = nullptr;
    // One member leaving play leaves its troop; the troop itself, with the others' links and its
    // sprite, stays with the army lists (which a new set-up may already have replaced).
    if (bt_troop) {
        if (World::HoldsTroop(bt_troop)) std::erase(bt_troop->obj_list, this);
        bt_troop = nullptr;
    }
}

// Region and box are worked out from the integer position stored by the previous call; ix, iy and
// iz are refreshed only at the end, so moving that step up would shift both by a tick.
void Obj::Run() {
    // Region: look again only once the object has left the one it was in; at a shared edge the
    // current region wins, and outside every region the last one is kept.
    if (region) {
        const auto& regions = *region;
        // An index that is out of range or names a null region counts as unknown, which forces a
        // search.
        const bool known = bt_region >= 0 && bt_region < static_cast<int>(regions.size()) &&
                           regions[static_cast<std::size_t>(bt_region)];
        bool outside = true;
        if (known) {
            const Data::Bg_region& cur = *regions[static_cast<std::size_t>(bt_region)];
            outside = ix < cur.x || ix > cur.x2 || iz < cur.z || iz > cur.z2;
        }
        if (outside) {
            // The lowest matching index wins. With region 0 spanning x 0 to 100 and region 1
            // spanning 100 to 200, an object of region 1 stays there at 100 and moves to 0 at 99.
            for (ri = 0; ri < static_cast<int>(regions.size()); ++ri) {
                re = regions[static_cast<std::size_t>(ri)].get();
                if (re && re->x <= ix && ix <= re->x2 && re->z <= iz && iz <= re->z2) {
                    bt_region = ri;
                    break;
                }
            }
            re = nullptr;
        }
    }

    if (f) {
        foot = f->onGround ? 0 : f->footY;
        // The box follows the integer position of the previous tick.
        if (facing == 1) {
            // Facing 1 mirrors the box and swaps its ends, which keeps b the left edge. With ix
            // 300, bx1 -20 and bx2 50 it spans 250 to 320, otherwise 280 to 350.
            b = ix - f->bx2;
            bx2 = ix - f->bx1;
        } else {
            b = ix + f->bx1;
            bx2 = ix + f->bx2;
        }
        by1 = iy + f->by1;
        by2 = iy + f->by2;
        bz1 = iz + f->bz1;
        bz2 = iz + f->bz2;
    } else {
        foot = 0;
    }

    ix = rt::toInt32(x);
    iy = rt::toInt32(y);
    iz = rt::toInt32(z);
    facing0 = facing;
    brkin0 = brkin;
}

// SetA ends with this call. Frames that continue an attack keep the list; a new attack, or a frame
// with no attack boxes while useAb is off, empties it together with its parallel aedListT and
// resets aEnd.
void Obj::CheckClearAedList() {
    if (!f) return;
    if (f->newAttack || (f->attack.empty() && !useAb)) {
        if (!aedList.empty()) {
            aedList.clear();
            aedListT.clear();
        }
        aEnd = false;
    }
}

}  // namespace Game
