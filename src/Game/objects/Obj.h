#pragma once
// Obj: the base of every object that lives in a battle world (characters, mounts, items, effects,
// background pieces). It holds the state they all share and the operations the world calls on every
// object each tick.
//
// Objects belong to their World (its arenas); every pointer an object holds to another object is a
// non-owning link that the world clears when the other object is recycled or released
// (World::ClearLinksTo), so a link is either null or points to a live object.
//
// Sources: Obj.cpp (construction, sprite binding, base tick, release), Obj_action.cpp (action
// selection).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/AttackingInfo.h"
#include "Data/Box.h"
#include "rt/geom/Matrix.h"

namespace rt {
class BitmapData;
}
namespace Data {
class Spt;
class ActionGroup;
class Action;
class Frame;
class KeyTgr;
class Bt_troop;
struct Bg_region;
struct Bg_keypoint;
struct Bg_team_ai;
}  // namespace Data
namespace NetworkData {
class ManList;
}
namespace Storys {
class StoryObj;
class DramaA;
}  // namespace Storys

namespace Game {

class World;
class ObjH;
class ObjI;

// Objects start on a cache line, so that the fields read most (first in the object) take as few
// lines as they can.
class alignas(64) Obj {
  public:
    // The object has no sprite yet: the world binds it with Bind right after construction, so that
    // a kind's own SetSpt runs (a constructor cannot reach an override).
    Obj(std::string id, World* world, std::string displayName = "com", int team = -1, int con = -1,
        int cid = -1);
    virtual ~Obj() = default;
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    // Second half of construction: binds the sprite through the SetSpt slot.
    void Bind(std::shared_ptr<Data::Spt> sprite);

    // ---- Slots, in the order every kind keeps ---------------------------------------------------
    virtual void SetSpt(std::shared_ptr<Data::Spt> sprite);
    virtual void SetLevel(double level, int hpPercent = 100);
    virtual void SetApp(const std::string& appId);
    virtual void DrawCombinedOnStage() {}
    virtual void DrawH(rt::BitmapData& /*target*/) {}
    virtual void Draw(rt::BitmapData& /*target*/) {}
    virtual void Delete();
    virtual void ReleaseAll();
    virtual void Run();
    virtual void SetA(int agi, int ati, int ai);
    virtual void ToActionHit(int /*fallKind*/) {}
    virtual void ToActionFall(int /*fallKind*/) {}
    virtual void ToActionGuard(int /*value*/) {}
    virtual void ToActionIce() {}
    virtual void ToActionFire(int /*level*/) {}
    virtual void ToActionThunder(int /*level*/) {}
    virtual void CheckClearAedList();
    virtual void PosRider() {}
    virtual void PosCatchee() {}
    virtual void PosItem() {}

    // Whether uks holds the special key sequence keys.
    bool HasUks(const std::string& keys) const;

    // The object as a character (or mount), or as an item, else null: what a dynamic_cast gives,
    // for the passes over every object and every touching pair that ask it each tick.
    virtual ObjH* AsObjH() { return nullptr; }
    virtual ObjI* AsObjI() { return nullptr; }
    const ObjH* AsObjH() const { return const_cast<Obj*>(this)->AsObjH(); }
    const ObjI* AsObjI() const { return const_cast<Obj*>(this)->AsObjI(); }

    // ---- Instance state -------------------------------------------------------------------------
    // The fields that other objects' updates and the world's passes over every object read (target
    // searches, the contact sweep, the push apart, the list sorts, the camera) come first and side by
    // side: those passes visit each object for a few fields, and a few cache lines per object is what
    // they cost. The first line holds what a computer character's target search reads of every
    // other object (it runs for each of them, every tick); the next the boxes and depth that the
    // contact sweep and the sorts read.
    double x = 400, z = 300;
    int bt_region = 0;
    int team = -1;
    int type = 0;
    int ite_type = 0;
    int ati = -1;
    int ai = -1;
    int invading = -1;
    int invadingClock = 0;
    int RQ = 500;
    double y = 0;
    int b = 10000, bx2 = 10000;
    int by1 = 10000, by2 = 10000;
    int bz1 = 10000, bz2 = 10000;
    int ix = 0, iy = 0, iz = 0;
    int psz = 0;
    double hp = 0;
    double vx = 0, vy = 0, vz = 0;
    // Links to other objects of the same world (characters, items); see World::ClearLinksTo.
    Obj* cat = nullptr;  // caught victim
    Obj* cau = nullptr;  // catcher
    Obj* rid = nullptr;  // mount ridden
    Obj* rod = nullptr;  // rider
    Obj* ite = nullptr;  // item held
    Obj* hdr = nullptr;  // holder of this item
    int con = -1;
    int cid = -1;
    double ax = 0, az = 0;
    Obj* aOwner = nullptr;  // the object itself unless another object owns its attacks
    Data::Frame* f = nullptr;
    Data::Action* a = nullptr;
    Obj* standOn = nullptr;
    double weight = 1;
    int agi = -1;
    int facing = 0;
    int aTeam = -1;
    int bt_team = -1;
    bool repelable = false;
    bool obstacle = false;
    bool isSoldier = false;
    bool hitable = true;
    bool standable = false;
    bool useAb = false;
    bool aEnd = false;
    bool deleted = false;
    bool die = false;
    bool ren = false;
    int stucking = 0;
    bool hasPollHp = false;
    bool wontSkip = false;
    bool inObjZ = false;
    bool inObj = false;
    std::string app = "0";
    int dieCounter = 0;
    std::string id;
    std::string displayName;
    std::shared_ptr<Data::Spt> spt;
    std::optional<std::string> appearance;
    bool mouseOver = false;
    World* world = nullptr;
    int stunAgi = 0;
    int stunAti = 0;
    int stunAi = -1;
    double vo = 0;
    int o = 0;
    double landVx = 0;
    int mid = -1;
    NetworkData::ManList* ml = nullptr;  // player slot; owned by the match set-up
    Storys::StoryObj* storyO = nullptr;  // owned by the story
    Storys::DramaA* dramaA = nullptr;    // owned by the drama
    bool outerBound = false;
    Data::ActionGroup* ag = nullptr;  // records of spt, which the object keeps alive
    int fi = -1;
    int dur = 0;
    int facing0 = 0;
    int lastGuard = 0;
    int lastRide = 0;
    bool reboundable = false;
    bool landBreak = true;
    bool blastBreak = true;
    std::vector<Data::AttackingInfo> aList;
    std::vector<Obj*> iList;
    std::vector<Obj*> aedList;
    std::vector<int> aedListT;
    int stun = 0;
    int selfStun = 0;
    int effect = 0, effectC = 0;
    int fall = 0;
    int brkin = 0;
    int brkin0 = 0;
    int brk = 0;
    int dizzy = 0;
    double g0 = 0, g1 = 0;
    std::shared_ptr<Data::Box> ab = std::make_shared<Data::Box>();
    // More links (see above).
    Obj* ite_t = nullptr;
    int ite_td = 999;
    Obj* brkOwn = nullptr;
    Obj* standOn0 = nullptr;
    std::vector<Obj*> standedBy;  // rebuilt every tick; empty stands for none
    double ite_dura = 0;
    int ite_atk1 = -1, ite_atk2 = -1;
    double ite_gr = 0, ite_vo = 0, ite_lo = 0;
    double wScale = std::numeric_limits<double>::quiet_NaN();
    static constexpr int shadowWidth = 62;
    static constexpr int halfShadowWidth = 30;
    static constexpr int halfShadowHeight = 11;
    double shadowR = std::numeric_limits<double>::quiet_NaN();
    int sfxHurt = -1, sfxBreak = -1, sfxGuard = -1;
    int landY = 0;
    int invC = 0;
    int invC2 = 0;
    double mp = 0, st = 0;
    double mHp = 0;
    double mHpRed = 0;
    double mMp = 0;
    double mMp2 = 99999;
    int mSt = 0;
    int mpu = 0;
    double mp_add = 0;
    int hp_add = 0;
    double HQ = 0.4, HGQ = 0.4;
    double STQ = 0.5;
    int meleeDx = 230, meleeDz = 80;
    int brk0 = 0;
    std::string keyS_r = "----------";
    std::string keyS_l = "----------";
    bool keyS_changed = false;
    bool keyP_changed = false;
    int aiKL = 0;
    static constexpr double diaDivCre = 0.85;
    static constexpr double zDiaDivCre = 0.12;
    int mapC = -1;
    int classlevel = 0;
    double lv = 1;
    double lvCheck = 1;  // copy of lv kept by SetLevel to notice edits of lv from outside
    double str = 1;
    double x_str = 1, x_def = 1;
    bool enemyHpApplied = false;  // the stage's enemy HP factor is in mHp since the last level set-up
    bool walkGrab = false;
    Obj* commanderObj = nullptr;
    Obj* cloneParent = nullptr;
    Obj* flagObj = nullptr;
    Data::Bt_troop* bt_troop = nullptr;  // owned by the army set-up
    bool quiet = false;
    bool disableDust = false;
    bool recy = false;
    double obsx = 0;
    std::optional<std::string> dramaId;
    int ice = 0, fire = 0, thunder = 0;
    int float_ = 0;  // `float` is a C++ keyword
    int hsd = 0;
    std::vector<std::string> uks;  // special key sequences the sprite's rules use, in rule order
    int foot = 0;
    const std::vector<Data::Action*>* tempA = nullptr;
    Data::Frame* lastF = nullptr;

    // ---- Shared statics (scratch of the operations, and the current stage's army map) -----------
    static int i;
    static int ri;
    static std::optional<std::vector<std::shared_ptr<Data::Bg_keypoint>>> keypoint;
    static std::optional<std::vector<std::shared_ptr<Data::Bg_region>>> region;
    static std::optional<std::vector<std::shared_ptr<Data::Bg_team_ai>>> team_ai;
    static rt::Matrix matrix;
    static Data::KeyTgr* keyT;
    static Data::Bg_region* re;
    static double effStr;

    // The key sequences whose use by a sprite's rules the handlers look up in uks.
    static const std::vector<std::string> specialKeySequences;

  protected:
    // Selects action 0 of type 0 of group 0 (every usable sprite has it).
    void TakeFallbackAction();
    // The thrown-victim rule of SetA: landing damage and taking back its own attacks.
    void ThrownVictimRule(int reqAti, int reqAi);
};

}  // namespace Game
