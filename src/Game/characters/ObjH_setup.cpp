// ObjH: binding a character to its sprite, appearance and level, clearing it for reuse, releasing it.
#include <algorithm>

#include "Data/ActionGroup.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/characters/ObjH_move.h"
#include "Game/world/World.h"

namespace Game {

// The ranged hero's sprite id is data of the game's content; it joins this list where that content
// is set up.
std::vector<std::string> ObjH::rangedSpriteIds = {"z_archer01", "z_woman01", "z_dagger01"};

int ObjH::diff = 0;
double ObjH::diff02 = 0;
double ObjH::diff01 = 0;
double ObjH::diff30_add1 = 0;
int ObjH::hp_recover = 0;
int ObjH::mp_recover = 0;
int ObjH::st_recover = 0;

namespace {

// The result is a plain pointer into a group the sprite owns, so it is good only while that sprite
// lives. A negative index or one past the list gives null, which move::HasAction accepts as a
// group without actions.
Data::ActionGroup* groupAt(const Data::Spt& s, int agi) {
    if (agi < 0 || agi >= static_cast<int>(s.actionGroup.size())) return nullptr;
    return s.actionGroup[static_cast<std::size_t>(agi)].get();
}

// The member pointer picks which of the sprite's tables to search, so the four accessors below
// differ only in that argument. Without a sprite, every caller gets the same static table, emptied
// on each such call: nothing written into it survives the next one.
ObjH::RenderedPics& cacheEntry(const std::shared_ptr<Data::Spt>& s,
                               Data::Spt::RenderedPicTable Data::Spt::*table, const std::string& app) {
    static ObjH::RenderedPics none;
    if (!s) {
        none.clear();
        return none;
    }
    return ((*s).*table)[app];
}

}  // namespace

// Binding also sets wasHorse, horseLife and have_fall_action, which Reset overwrites, so a reused
// character has to be reset before it is bound, not after.
void ObjH::SetSpt(std::shared_ptr<Data::Spt> sprite) {
    // Copied rather than moved: this reference keeps s and the group pointers valid after the
    // parameter is moved into the base call at the end.
    spt = sprite;
    if (!spt) {
        normalAg = guardAg = catchAg = heavyAg = rideAg = nullptr;
        Obj::SetSpt(std::move(sprite));
        return;
    }
    const Data::Spt& s = *spt;
    normalAg = groupAt(s, C::_nor);
    guardAg = groupAt(s, C::_gua);
    catchAg = groupAt(s, C::_cat);
    heavyAg = groupAt(s, C::_hea);
    // A heavy-item group without the picked-item action cannot be used.
    if (heavyAg && !move::HasAction(heavyAg, C::_basic, C::_picked_item)) heavyAg = nullptr;
    rideAg = groupAt(s, C::_rid);
    sfxHurt = s.sfxHurt;
    sfxGuard = s.guardSfx;
    shadowR = s.shadowR;
    // Applies the current appearance again, because the new sprite's picture tables may have no
    // entry for it yet. It needs spt to be set already.
    SetApp(app);

    // Decided once per binding: an id added to rangedSpriteIds later changes nothing for
    // characters already bound.
    rn = std::find(rangedSpriteIds.begin(), rangedSpriteIds.end(), s.id) != rangedSpriteIds.end();
    AiApproach = rn ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee;
    AiAttack = rn ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee;

    // A sprite without a normal group counts as one without a fall action.
    have_fall_action = move::HasAction(normalAg, C::_hurt, C::_fall1);
    if (s.type == Data::Spt::HORSE) {
        wasHorse = true;
        horseLife = Data::Global::battleMode ? 2 : 3;
    }
    Obj::SetSpt(std::move(sprite));
    GenNameBitmap();
}

void ObjH::SetApp(const std::string& appId) {
    if (spt) {
        // Made here so that every character of this sprite and appearance shares the entries.
        spt->renderedPic[appId];
        spt->renderedPic_2[appId];
        spt->renderedPicH[appId];
        spt->renderedPic_2H[appId];
    }
    Obj::SetApp(appId);
}

ObjH::RenderedPics& ObjH::rPA() {
    return cacheEntry(spt, &Data::Spt::renderedPic, app);
}
ObjH::RenderedPics& ObjH::rPA_2() {
    return cacheEntry(spt, &Data::Spt::renderedPic_2, app);
}
ObjH::RenderedPics& ObjH::rPAH() {
    return cacheEntry(spt, &Data::Spt::renderedPicH, app);
}
ObjH::RenderedPics& ObjH::rPA_2H() {
    return cacheEntry(spt, &Data::Spt::renderedPic_2H, app);
}

// A level of 0.5 becomes 1, while 2.5 passes through unrounded. HP or MP meant to differ from the
// level's values is set after this call, as CloneAtPoint does when it takes a twentieth of mHpRed.
void ObjH::SetLevel(double level, int hpPercent) {
    // Also catches a level that is not a number.
    if (!(level >= 1)) level = 1;
    Obj::SetLevel(level, hpPercent);
    Data::Global::CalcObjLevel(*this, level, hpPercent);
    GenNameBitmap();
}

void ObjH::Reset() {
    stucking = 0;
    dizzy = 0;
    st_s = 0;
    hp_add = 0;
    pollWait = 0;
    outerBound = false;
    quiet = false;
    disableDust = false;
    invC = 0;
    dieCounter = 0;
    die = false;
    vz = vy = vx = 0;
    mpu = 0;
    useAb = false;
    aOwner = this;
    keyP = 0;
    keyS = "----------";
    keyS1.clear();
    keyS2.clear();
    keyS3.clear();
    keyS4.clear();
    keyS5.clear();
    // Old enough to fail the key window even at the start of a battle: at clock 0,
    // FreshKeySequence asks whether -100 > -15.
    keyL.fill(-100);
    obsx = 0;
    horseLife = 0;
    classlevel = 0;
    cloneParent = flagObj = commanderObj = nullptr;
    commanding = 0;
    commandcounter = 0;
    goAI = cmd_KeepClose;
    listenAllHuman = false;
    psz = 0;
    LabelBig = 0;
    half_i = 2;
    bt_team = -1;
    bt_region = 0;
    gos = -1;
    horseOwner = ownHorse = rebornNearHero = rebornNearSoldier = nullptr;
    newObjI = nullptr;
    standedO = tg = tgh = tgi = nullptr;
    have_fall_action = true;
    wasHorse = false;
    lhw = false;
    // Zero is a real request here, not "none": the handlers and Physics test nextAi against -1 for
    // that, so a reset character starts with action 0 of type 0 pending.
    nextAgi = nextAti = nextAi = 0;
}

// Most of these pointers are only dropped, not deleted; the name bitmaps and picture holders are
// reset. The base class releases its own part last.
void ObjH::ReleaseAll() {
    normalAg = guardAg = catchAg = heavyAg = rideAg = nullptr;
    horseOwner = ownHorse = newHorse = nullptr;
    nameBm.reset();
    nameBm_H.reset();
    rp.reset();
    rp_2.reset();
    lp = nullptr;
    refF = nullptr;
    keyL.fill(-100);
    atiA = nullptr;
    aFunc = nullptr;
    cre = nullptr;
    atgr = nullptr;
    newObjI = nullptr;
    newAb = nullptr;
    newB = nullptr;
    rebornNearHero = rebornNearSoldier = nullptr;
    rebornCastle = nullptr;
    temptroop = nullptr;
    rod_f = nullptr;
    rod_f_rid = f_rid = f_cat = f_ite = nullptr;
    catAb = iteAb = nullptr;
    catB = iteB = cgB = nullptr;
    standedO = nullptr;
    funcs.clear();
    tg = tgh = tgi = nullptr;
    Obj::ReleaseAll();
}

void ObjH::Delete() {
    Obj::Delete();
    // Out of the world's lists, and no other object keeps a link to it.
    if (world) world->ClearLinksTo(*this);
    ReleaseAll();
}

// Run on the object that stays, with the one going away as argument. Only addresses are compared,
// so gone is never read through, and links to other objects are kept.
void ObjH::ForgetLinksTo(const Obj* gone) {
    // Taking the pointer by reference lets one lambda null members of different pointer types in
    // place.
    auto clear = [gone](auto*& link) {
        if (link == gone) link = nullptr;
    };
    clear(tg);
    clear(tgh);
    clear(tgi);
    clear(standedO);
    clear(horseOwner);
    clear(ownHorse);
    clear(newHorse);
    clear(rebornNearHero);
    clear(rebornNearSoldier);
    clear(rebornCastle);
}

}  // namespace Game
