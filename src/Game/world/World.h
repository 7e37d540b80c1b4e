#pragma once
// World: the state of one battle.
//
// The world owns its scene objects in arenas, one per kind; its lists (obj, objZ, objT, objRecy)
// and the links between objects are non-owning pointers into them. An object taken out of play is
// first cleared of every link that points to it (ClearLinksTo); ReleaseAll frees everything at
// once. Only what the scene-object and character-control code needs so far is declared here; the
// battle world itself (stage, teams, tick) extends this class.
//
// Sources: World.cpp (arenas, lists, links) and the World_*.cpp files of the folders by concern.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Data/AttackingInfo.h"
#include "Data/SortBuffer.h"
#include "Game/combat/ContactSweep.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"

namespace Data {
class Bt_troop;
class Spt;
class Bg;
struct Bg_obs;
struct Bg_obsPt;
struct Bg_region;
struct Bg_keypoint;
struct Bg_team_ai;
class Attack;
class Frame;
struct Box;
struct Body;
class Bt_troop;
}  // namespace Data
namespace rt {
class Bitmap;
class Stage;
class BitmapData;
class Shape;
class TextField;
struct KeyboardEvent;
struct MouseEvent;
}  // namespace rt
namespace Storys {
class StoryObj;
class DramaObj;
class StoryBar;
class DramaAction;
class DramaTalk;
class StoryDrama;
class DramaA;
}  // namespace Storys
namespace NetworkData {
class ManList;
}

namespace Game {

class Obj;
class ObjH;
class ObjE;
class ObjI;
class ObjBg;

class World {
  public:
    // A bare world: the field defaults only, no class-wide set-up (the battle world is made with
    // the display size, below).
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The computer side's waiting backups; the first enters next.
    std::vector<ObjH*> objComputerBackup;
    // The player side's waiting backups, as indices into Global::manlist; the first enters next.
    std::vector<int> mliOurBackup;

    // ---- Objects --------------------------------------------------------------------------------
    // Makes a plain scene object of the sprite (kept in the base arena) and binds its sprite. It is
    // in no list yet and has no action.
    Obj& NewObj(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name = "com",
                int team = -1, int con = -1, int cid = -1);

    // Makes a character of the sprite (kept in the character arena), the same way.
    ObjH& NewObjH(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name = "com",
                  int team = -1, int con = -1, int cid = -1);

    std::vector<Obj*> obj;      // live objects
    std::vector<Obj*> objZ;     // depth list: drawn and run objects
    std::vector<Obj*> objT;     // short-lived effects
    std::vector<Obj*> objRecy;  // characters waiting for reuse

    // Takes the object out of the lists and clears every link of another object that points to it
    // (caught, catcher, rider, mount, items, owner, commander, hit lists, queued hits ...). An
    // object taken out of play or put up for reuse goes through this first.
    void ClearLinksTo(Obj& gone);
    // Removes an object from play: its Delete slot, then ClearLinksTo. It stays in its arena until
    // the world is released.
    void Delete(Obj& gone);
    // Releases every object (its ReleaseAll slot), empties the lists and frees the arenas.
    void ReleaseAll();
    // Every object made and not yet released, in creation order.
    const std::vector<Obj*>& registry() const { return registry_; }

    // ---- State read by the objects --------------------------------------------------------------
    int clock = 0;                   // battle ticks
    std::vector<double> bt_atk_def;  // attack and defence level by army team (battle mode)
    // Key letters by key index: [0] as seen facing right, [1] facing left.
    static const std::array<std::array<const char*, 8>, 2> keyI2C;

    // A sound asked for in this tick at a stage point, as asked (before the queue merges it).
    struct SfxRequest {
        int id = -1;
        int x = 0, y = 0, z = 0;
        bool loud = true;
    };
    std::vector<SfxRequest> sfxQueue;  // every request of this tick; emptied with the sound queue

    // ---- The world's own operations that objects call -------------------------------------------
    // Queues sound effect id happening at the stage point while sound effects are on: its volume
    // by the distance to the view's centre (softer when not near), its pan by the side; one entry
    // per id and tick (World_sfx.cpp).
    void PlaySfx(int id, int x, int y, int z, bool near = true);
    // A death: kill bonuses, messages, story groups, sounds.
    void Killed(Obj& killer, Obj& victim);

    // --- hit reactions, falls and elemental states
    static constexpr int fallhit3 = 180;        // fall value of a strong hit
    static constexpr int allowBreakFall = 170;  // a break-fall needs fall below this
    static constexpr int brkGuard = 180;
    static constexpr int sfxTypeIceGuard = 4;  // guard sound kind of ice armour
    static inline int icePieceF = 0;           // first of the three ice-piece frames of the effect sprite
    int left = 0, right = 0;                   // bounds of the playable area along x
    double sclX2 = 0;                          // right edge of the view
    std::vector<bool> grpForBoss;              // by story group: a boss group
    // A one-shot effect of the shared effect sprite at a stage point; null when none was made.
    ObjE* AddObjT(int fi, int x, int z, int y, int facing, double scale, const std::string* blend,
                  bool intoObjZ, bool noRepeat = false);

    // --- character physics and reuse: gravity, ground friction, the reuse list
    double gravity = 7;
    double friction = 1.6;
    double frictionZ = 1.05;
    // Puts a character up for reuse: out of play (ClearLinksTo), cleared by its Reset, then at the
    // end of objRecy.
    void AddObjToObjRecy(ObjH& o);
    // Takes the oldest character of the reuse list back into play with this sprite: it is listed in
    // obj and objZ (once each) and registered under its old id. `asNew` also resets it first and
    // gives it an empty display name (a mount given to a rider). Null when the list is empty or
    // its first entry cannot be used.
    ObjH* TakeRecycled(const std::shared_ptr<Data::Spt>& sprite, bool asNew);

    // --- dust and burn smoke: frames of the effect sprite (the world's set-up finds them by label)
    // and how the puffs are drawn
    static inline int dustF = 0;
    static inline int burnSmokeF = 0;
    static inline const std::string* dustBlend = nullptr;  // plain drawing
    static inline bool dustZ = true;                       // sorted in depth with the objects

    // --- death and mount re-spawn: the soldiers' re-spawn queue, the live-object list
    int winWaitC = 0;                      // ticks to wait after a win; 0 while no result is pending
    std::array<int, 4> rebornQueueTime{};  // by team: clock of the latest queued soldier re-spawn
    // Puts the object into the live-object list obj (once); it keeps its place in objZ.
    void AddObjToObj(Obj& o);
    // Takes the object out of obj only; it stays in objZ.
    void RemoveObjFromObj(Obj& o);

    // --- story character spawn: the view, the stage's walkable band, objects by id, special mounts
    double sclX = 0;                                // left edge of the view
    std::shared_ptr<Data::Bg> bg;                   // the stage; null: the default walkable band
    std::unordered_map<std::string, Obj*> objHash;  // objects in play by id
    int total_dragon = 0;                           // special mounts staged so far
    int last_dragon_time = 0;                       // clock of the last special mount
    // Makes a character of the sprite id at (x, z) with the facing and name, puts it in play (obj,
    // objZ, objHash) and returns it; null when the sprite is unknown.
    ObjH* CreateObjH(const std::string& sptId, int team = -1, int con = -1, int cid = -1, int x = 800,
                     int z = 600, int facing = 0, const std::string& name = "com");

    // --- commander orders and drama control: the standing orders of the player's army, the
    // go-point marker, the army map lookups and the drama state (ObjH_command.cpp, ObjH_drama.cpp)
    // Standing order for soldiers hired later: command code, go point x and z, its region; the first
    // record for half 2, the _half record for half 1.
    static inline int last_command_ai = 0, last_command_x = 0, last_command_y = 0, last_command_r = 0;
    static inline int last_command_ai_half = 0, last_command_x_half = 0, last_command_y_half = 0,
                      last_command_r_half = 0;
    // The go-point marker: its frame of the effect sprite, how it is drawn, whether it is sorted in
    // depth with the objects.
    static inline int gopointF = 0;
    static inline const std::string* gopointBlend = nullptr;  // plain drawing
    static inline bool gopointZ = false;
    // Results of GoPointObsCheck.
    int gopointx = 0, gopointy = 0, gopointz = 0;
    bool gopointObs = false;
    // Moves a go point out of the stage's obstacles and into its bounds (results in gopointx ...).
    void GoPointObsCheck(int x, int y, int z);
    // The first army region that holds the point; 0 when none does.
    int GetRegionFromPoint(int x, int z) const;
    bool inputIgnored = false;  // the players' input is not read (a drama or a cut scene plays)
    bool playingDrama = false;
    bool drama_hit_a = false;  // a player pressed attack during the drama: the walks are skipped

    // --- computer control: the order budgets, and the region every point of a stage without
    // regions lies in (World_regions.cpp)
    static inline std::vector<double> bt_cn;  // by battle team: order budget, lowered per finished order
    // The region list a stage without regions is given: one region over every point, neighbour of
    // itself only, with no way points.
    static std::vector<std::shared_ptr<Data::Bg_region>> CatchAllRegions();

    // --- defeat, backups and re-spawn: parking, story groups and potions, army troops, the
    // fallen-hero notice
    // Takes the object out of play in the depth list: marks it deleted, drops its id entry and
    // removes it from objZ at index (-1: the first match from the end). obj is left alone.
    void RemoveObjFromObjZ(Obj& o, int index = -1);
    int storyEffect = 0;            // the story effect in progress; 7034 the blinking notice
    bool need_check_enemy = false;  // asks the victory check to look at the enemy side again
    bool need_check_human = false;  // the same for the player's side
    std::vector<int> grpReserved;   // by story group: the reserve still to come
    int last_hire_t = -1;           // tick of the last hire sound
    int last_red_potion = 0, last_blue_potion = 0, last_puppet_hp = 0;  // tick of each last drop
    // Army battles, one entry per army team.
    static inline std::vector<bool> bt_lose;
    static inline std::vector<std::vector<std::shared_ptr<Data::Bt_troop>>> bt_troop;
    static inline std::vector<std::vector<std::string>> bt_hire_id;
    static inline std::vector<int> bt_hired_no;
    // The fallen-hero notice: cached text pictures (entry 7 is the notice's), its text and look.
    static inline std::vector<std::shared_ptr<rt::BitmapData>> bmp;
    static inline std::string blinktext;
    static inline std::uint32_t blinkcolor = 16777215;
    static inline bool blinkhtml = false;

  private:
    // One arena per kind; an object stays at its address until the world is released.
    std::vector<std::unique_ptr<Obj>> arenaObj_;
    std::vector<std::unique_ptr<ObjH>> arenaObjH_;
    std::vector<Obj*> registry_;

    // --- one-shot effects (ObjE.cpp, ObjE_draw.cpp, World_effects.cpp)
  public:
    // Makes a one-shot effect of the sprite (kept in the effect arena) with an empty id, binds its
    // sprite and makes the sprite's picture caches. It is in no list yet and has no frame. An
    // effect that ended and left every list is made anew in its place, so a long battle keeps as
    // many effects as it shows at once.
    ObjE& NewObjE(std::shared_ptr<Data::Spt> sprite, double scale = 1,
                  std::optional<std::string> blend = std::nullopt);
    // Called by an effect that ends: it may be made anew once it has left every list.
    void EffectEnded(ObjE& e);
    double sclY = 0;                // top edge of the view
    double sclY2 = 0;               // bottom edge of the view
    double scale = 1;               // zoom of the view
    static inline int skipEff = 0;  // while above 0, dust is not drawn

  private:
    std::vector<std::unique_ptr<ObjE>> arenaObjE_;
    std::vector<ObjE*> endedEffects_;  // oldest first
    // The frame and place of the last effect made with the no-repeat flag.
    int lotfi = 0, lotx = -1, loty = 0, lotz = 0;

  public:
    // --- combat: contact tests, repel, catch, ride and land, extra lives, hit application, victim
    // counters and knock-back, special attack effects (World_contact.cpp, World_repel.cpp,
    // World_land.cpp, World_lives.cpp, World_hit.cpp, World_victim.cpp, World_touch.cpp)
    // One touching pair of the tick (o1 later in obj): the push apart, then the attack tests.
    void Interact(Obj& o1, Obj& o2);
    // Tests o2's attacks against o1: with caa first its attack boxes (clash), then its body boxes.
    // False exactly when a clash was found.
    bool CheckAttackBody(Obj& o1, Obj& o2, bool caa = false);
    bool CheckAttackAttack2();
    bool CheckAttackAttack3();
    bool CheckAttackBody2();
    // Whether the attack (effect) may touch the target at all; catchOnlyHumans: the clash-pass rule
    // that catching attacks only meet characters.
    static bool PassesTargetFilter(const Data::Attack& atk, const Obj& target, bool catchOnlyHumans);

    // Two bodies in contact: landing, catching, mounting, and the push apart by weight.
    void CheckRepel(Obj& o1, Obj& o2);
    // o1 lands on o2 (o2's first body box starts at y1 above it); true when the contact is taken.
    bool CheckLand(Obj& o1, Obj& o2, int y1, int y2);
    // o1 seizes o2, or o1 mounts the horse o2: true when the catch or ride was queued.
    bool CheckCatch(ObjH& o1, ObjH& o2);
    bool CheckRide(ObjH& o1, ObjH& o2);

    // More lives for the side's story characters flagged to be hired, and health for its computer
    // characters (a null potion counts as one life).
    void PlusLifesAfterDead(int team);
    void GetPotionPuppet(const ObjI* potion, int team);
    void GetPotionPuppetHp(const ObjI& potion, int team);

    // Applies the attacker's queued hits, nearest first.
    void ImplementAttack(Obj& attacker);
    // Turns a blast back for the side of `by`.
    void ReboundBlast(ObjI& blast, Obj& by);
    void SetVictimCounters();
    void SetVictimVs();
    // The victim reactions (human, horse, item and building).
    void AttackHumanVictim();
    void AttackHorseVictim();
    void AttackItemVictim();
    // Items made by the world: the item sprite's group agi, action ai at (x, z, y).
    ObjI* AddObjI(int agi, int ai, int x, int z, int y, int facing, int team);
    // Makes an item of the sprite (kept in the item arena), the way NewObj makes a plain object.
    ObjI& NewObjI(const std::string& id, std::shared_ptr<Data::Spt> sprite, const std::string& name = "com",
                  int team = -1, int con = -1, int cid = -1);

    static constexpr int mirThes = 20, brkNotGuardable = 500, fallStrong = 300, fallSuperAtk = 500;
    static constexpr int brkStart = 120, brkStart2 = 180, brkStart3 = 150, fallUpLim = 240;
    static constexpr int fallhit1 = 60, fallhit2 = 120, noFallBeforeHit2 = 120;
    static constexpr int sfxTypeSword = 0, sfxTypeFist = 1, sfxTypeCatch = 2, sfxTypeBat = 3;
    static constexpr int sfxTypeIce = 100, sfxTypeFire = 101, sfxTypeThunder = 102;
    static constexpr int sfxTypeFireInfect = 111, sfxTypeThunderInfect = 112;
    // Damage scale by who hits whom (set for each battle by the world's set-up).
    static inline double hac = 1, tac = 5.0 / 13, cat = 5.0 / 13, cah = 5.0 / 6;
    static inline std::vector<bool> teamHasHuman;  // by team: a player's slot is on it
    // Effect frames of the shared effect sprite and how the magic sparkle is drawn.
    static inline int magicF = 0, plusoneF = 0, plusthreeF = 0, plusfiveF = 0;
    static inline std::string magicBlend = "screen";
    static inline bool magicZ = false;
    // The healers of the roster: the first heals MP of all, the second refills the three sprites of
    // the family it supports. Set with the roster; empty ids match no sprite.
    static inline std::string healerSpriteId1, healerSpriteId2;
    static inline std::array<std::string, 3> healedFamilySpriteIds;
    Obj* tobje = nullptr;  // the last effect made by combat

    // Contact context: the pair under test and the boxes placed in the world.
    Obj* co1 = nullptr;
    Obj* co2 = nullptr;  // the attacker of the current pass
    Data::Frame* f1 = nullptr;
    Data::Frame* f2 = nullptr;
    int co1facing = 0, co2facing = 0, co1team = -1, co2team = -1, co1ateam = -1, co2ateam = -1;
    bool caa = false;
    Data::Box* atkBx1 = nullptr;
    Data::Attack* atk1 = nullptr;
    Data::Box* atkBx2 = nullptr;
    Data::Attack* atk2 = nullptr;
    Data::Body* bdy = nullptr;
    int b1x1 = 0, b1x2 = 0, b1y1 = 0, b1y2 = 0, b1z1 = 0, b1z2 = 0;
    int b2x1 = 0, b2x2 = 0, b2y1 = 0, b2y2 = 0, b2z1 = 0, b2z2 = 0;

    // Repel and landing working values.
    Data::Frame* of1 = nullptr;
    Data::Frame* of2 = nullptr;
    Data::Body* ob1 = nullptr;
    Data::Body* ob2 = nullptr;
    int tw = 0, tt = 0, th = 0;
    double diffX = 0, diffY = 0, diffZ = 0, diffS = 0, w1 = 0, w2 = 0;
    int _o1FootY = 0, preLandY = 0;

    // Hit context: the hit being applied and what the counters made of it.
    Obj* attacker = nullptr;
    ObjH* attackerH = nullptr;
    std::vector<Data::AttackingInfo>* aList = nullptr;  // the attacker's list
    int aForLen = 0;
    int iai = 0;
    Data::AttackingInfo ainfo;
    Data::Attack* a1 = nullptr;
    Data::Attack* a2 = nullptr;  // null: no clash
    Obj* victim = nullptr;
    ObjH* victimH = nullptr;
    ObjI* victimI = nullptr;
    ObjI* ao = nullptr;
    ObjI* vo = nullptr;
    Obj* vhdr = nullptr;
    Obj* vrid = nullptr;
    Obj* vcau = nullptr;
    Obj* ahdr = nullptr;
    int sfxType = 0;
    double evx = 0, evy = 0, evz = 0;
    int aFacing = 0;
    int backAdd = 0;
    double victimG = 0;
    bool victimInFallAct = false, victimInLieAct = false;
    bool hero_victim_protect = false;
    int hpDeducted = 0, brk_to_add = 0, stun_to_set = 0;
    double effStr = 0;

  private:
    std::vector<std::unique_ptr<ObjI>> arenaObjI_;
    // The strength factor of the current hit (owner against victim).
    double StrengthFactor(const Obj& owner) const;
    void ApplyComboLimit();
    void KillRule(Obj& owner, bool guarded);
    // Damage scale of an unguarded hit by who hits whom and how hurt the victim already is.
    double DamageScale(const Obj& owner) const;
    // The per-hit stage rules and cards; floating: as the floating circle applies them (no bat
    // rule, a larger card gain).
    void HitRules(Obj& owner, int A, bool floating);
    void SpecialEffect();
    void EffectCanBePicked();
    void EffectCatch();
    void EffectRide();
    void EffectPick();
    void EffectHeal();
    void EffectBeHired();
    void EffectFloat();
    // Places the sparkle or a badge at the character, as the lives and heals do.
    void PlaceAt(const ObjH& c, int frame, bool magic);

  public:
    // --- character tick: the scripted walk and the kill count (ObjH_tick*.cpp, ObjH_spawn.cpp);
    // the magic effect of clones is the combat block's magicF, magicBlend, magicZ
    int storyWalk = 0;         // direction code of a scripted walk; 0 none
    int enemyKilledCount = 0;  // defeats of characters of the teams other than 0

    // --- victim reactions, kills and rewards, castle fall and capture (World_react.cpp,
    // World_item.cpp, World_kill.cpp, World_castle.cpp)
    static constexpr int defVy = -38, defVy2 = -25, spin1Thes = 80, spin3Thes = -89;
    static inline double sfx_rand = 0;  // the random number of the current handler call
    // Hit and guard sparks of the effect sprite (the world's set-up finds the frames).
    static inline int hitF = 0, guardF = 0;
    static inline std::string hitBlend = "screen", guardBlend = "screen";
    static inline bool hitZ = false, guardZ = false;
    // Army sides 0 to 3 (set by the army set-up): money, taking part, lost, alliance, hire lists,
    // troop entries, ambush state and kill counts.
    static inline std::vector<double> bt_money;
    static inline std::vector<bool> bt_exist, bt_ambush;
    static inline std::vector<int> bt_team, bt_kill;
    static inline std::vector<std::vector<std::string>> bt_hire_h;
    static inline std::vector<std::vector<int>> bt_hire_price;
    static constexpr int showAD0 = 165;
    static inline int showAD = 0;  // ticks the army level stays shown
    int last_ambush = -99999;      // clock of the last ambush
    double boty2 = 0;              // depth of the play area
    std::string temps;             // the last battle message
    // A notice: code, text, colour, HTML text, shown at once rather than queued.
    // Code 7000 + n shows the notice for n ticks (World_notices.cpp).
    void AlertPush(int code, const std::string& text, std::uint32_t colour, bool html, bool now = false);
    // The balance of damage shifts: an enemy hero or building falls to the player's side; a
    // player's hero dies; a building of the player's side is captured (camp: a camp in the left half).
    static void EaseBalance();
    static void HeroDeathBalance(const Obj& victim);
    static void BuildingLostBalance(bool leftCamp);
    // A building at zero durability falls to the attacker owner's side.
    void CastleFall(ObjI& castle, Obj& owner);
    void CaptureBuilding(ObjI& building, Obj& owner);
    // The coloured name of a side in battle messages.
    static std::string SideName(int side);
    // A side's colour: in battle-log markup, and as 0xRRGGBB in notices.
    static const char* SideLogColour(int side);
    static std::uint32_t SideNoticeColour(int side);

  private:
    void PlayHitSfx(bool heavy, bool lastRowFist2);
    void PlayGuardSfx(bool ownerOnlyLoudness);
    void ElementOrHit(ObjH& v, int hitAction, bool heavy);
    void FallRule(ObjH& v);
    void HandStun(ObjH& v);

  public:
    // --- world state: the battle world's construction, class-wide set-up and release
    // (World_setup.cpp, World.cpp)
    // Makes the world of a new battle for a display of width x height and sets up the class-wide
    // values of the battle.
    World(int width, int height);
    // Makes the spare drawing world (DummyWorld): it keeps the display size and every class-wide
    // value of the battle that may be running, whatever its own size.
    struct Spare {};
    World(int width, int height, Spare);

  private:
    World(int width, int height, bool spare);

  public:
    // New empty picture and text caches (also when the display size changes).
    static void ClearBmAndText();
    // Finds the effect frames in the shared effect sprite "global"; nothing while it is not loaded.
    static void InitEffectFrame();
    static inline bool effectFrameIsInit = false;
    // The spare world, made by the first user that needs it and then kept.
    static std::unique_ptr<World> dummyWorld;
    static World& DummyWorld();

    std::vector<Obj*> objZ_backup, obj_backup;  // objZ and obj saved while a sub-stage runs
    std::vector<Obj*> obj_drama;                // objects placed for a drama
    bool obj_are_backuped = false;
    Obj* newObj = nullptr;                      // made by the last AddObj
    std::string tempID;                         // id given by the last AddObjI
    static inline std::uint32_t nextObjID = 1;  // ids keep growing for as long as the program runs
    std::vector<int> teamNum, teamReserved;
    std::array<bool, 4> teamHasHero{};
    double human_num = -1;  // living player-controlled humans as last counted

    bool ff = false;  // fast-forward while a drama plays
    static inline int dig24 = 0, dig12 = 0, dig6 = 0, dig = 0, drawdig2 = 0, drawdig4 = 0;
    static inline int skipEff0 = 150;
    int checkRuleC = 0;

    static constexpr int NotDefined = -99999;
    static constexpr int effectdur = 15, effectdurfast = 5;
    double sclCX = 0, sclCY = 0;
    double targetSclCX = std::numeric_limits<double>::quiet_NaN();
    double targetSclCY = std::numeric_limits<double>::quiet_NaN();
    double targetScale = std::numeric_limits<double>::quiet_NaN();
    double fixScale = -1;
    int bgcx = 0, bgcy = 0;
    unsigned sw = 960, sh = 640;                   // the battle view in screen pixels
    static inline int stageW = 960, stageH = 640;  // the display size in pixels
    int leftFrom = 0, leftTarget = 0, leftTarget2 = 0;
    int rightFrom = 999999, rightTarget = 999999, rightTarget2 = 999999;
    int topy2 = 0, bgh2 = 0, boty_topy_2 = 0;
    bool objBgGened = false;

    int winTeam = -2;  // -2 while undecided
    std::string winMan, endMessage;
    int boss_num = 0;

    Storys::StoryBar* curBar = nullptr;
    Storys::StoryBar* prevBar = nullptr;
    int bar_i = 0, actionI = 0, drama_dai = 0, goGoGo = 0;
    static constexpr int goGoGoStart = 159;
    bool actionPerforming = false, assignDramaA = false, drama_allDone = false, drama_hit_g = false;
    bool quickSkip = false, yellowEffect = false, dark = false, sentLevelUpMsg = false;
    bool goGoGoLeft = false, goGoGoRight = false;
    std::vector<bool> grpAlive = std::vector<bool>(6, false);
    int grpReserved_total = 0, grpReserved_total_begin = 0;
    int total_num_bar_with_enemy = 0, passed_num_bar_with_enemy = 0;
    bool enemy_exist = false;

    int stunDx = 6;  // shake of a stunned object

    // Mini-map: the phase handed out next, the phase drawn in this tick, the picture and the dots.
    int mapC = 1;
    int drawMapC = 1;
    std::shared_ptr<rt::BitmapData> mapBm;
    rt::Rectangle mapRect, mapRect2, mapRect2f, mapRect2v, mapRect2h, mapRect3, mapRect3f, mapRect4,
        mapRect4f;
    double mapsyr = 1;
    static inline int mapC_ = 12;
    static inline int mapX = 0, mapBottom = 0;
    static inline double mapScale = 1;

    // Army of the battle mode, by side 0 to 3.
    static inline int bt_max_troop_no = 12, bt_soldier_num = 12, bt_soldier_onfield_num = 4;
    static inline bool bt_autohire = true, bt_home_danger = false, bt_out_of_path = false;
    static inline int bt_com_no = 0, bt_ally_green = 0, bt_ally_money = 0, bt_ally_time = 0;
    static inline int bt_mine_earn = 3, bt_castle_earn = 3;
    static constexpr int bt_earn_time = 330, kill_earn = 0, kill_earn2 = 0;
    static inline double bt_battle_scale = 1;
    static inline double bt_soldier_lev = std::numeric_limits<double>::quiet_NaN();
    static inline std::vector<bool> bt_with_human = std::vector<bool>(4, false);

    static constexpr double hac0 = 1, cac0 = 5.0 / 13, cah0 = 5.0 / 6;

    // Drawing caches kept for the renderer: pictures (slot 7: the notice shown now) and texts.
    static inline std::vector<std::shared_ptr<rt::TextField>> text;
    static inline int talktextsize = -1, gamepad_y = -1;
    static inline std::shared_ptr<rt::BitmapData> bm2;
    static inline rt::Matrix matrix;
    static inline std::optional<rt::Matrix> matrix2;
    static inline std::array<std::uint32_t, 5> teamColor{0xFFFFFFFF, 0xFF4F9BFF, 0xFFFF7777, 0xFF00DD00,
                                                         0xFFFFD34C};

    // Waiting notices, oldest first: code, text, colour 0xRRGGBB, markup (empty while none waits).
    std::vector<int> alertT;
    std::vector<std::string> alertB;
    std::vector<std::uint32_t> alertC;
    std::vector<bool> alertH;
    // This tick's sounds: id, volume, pan, and the entry of each id.
    std::vector<int> sfxToPlayI;
    std::vector<double> sfxToPlayV, sfxToPlayP;
    std::unordered_map<int, std::size_t> sfxToPlayHash;
    int last_play_sfx_77 = 0;  // tick at which one of the sounds 77 to 79 was last taken

    int latency = 0;          // key delay in ticks; only grows during a battle
    bool notSynched = false;  // a player's keys for the tick are still missing

    // --- notices and the sound queue (World_notices.cpp, World_sfx.cpp)
    // Makes the oldest waiting notice the one shown.
    void AlertShift();
    // Plays this tick's queued sounds at the master volume and empties the queue.
    void PlayQueuedSfx();

    // --- per-tick key records and lock-step (World_keys.cpp; the drama's own controls in
    // World_drama.cpp)
    // Record 0 of every player slot.
    void FillKeys0();
    // Records up to tick clock + latency for every slot in use that a player controls or that is on
    // team 0.
    void FillKeys();
    // Hands the records of tick clock to the players' characters; false while a live player's
    // record is missing (connected play), and then no tick runs.
    bool KeySynched();
    // Pad input of this device's players, written into record clock + latency.
    void OnKeyDownWithCode(unsigned code, bool flag = false);
    void OnKeyUpWithCode(unsigned code);
    // Special-move letters for the first slot; a record holds at most 8 letters.
    void OnKeyDownWithSpecialCode(const std::string& letters);
    // Keyboard input: the slot is the first one the player controls; a guard comes first in the
    // tick's letters, an attack or jump after a direction.
    void OnKeyDown(const rt::KeyboardEvent& event);
    void OnKeyUp(const rt::KeyboardEvent& event);
    // Releases every held key of this device's players.
    void ClearKey();
    static std::string FlipKey(const std::string& letters);
    void OnMouseDown(const rt::MouseEvent& event);
    void OnMouseMove(const rt::MouseEvent& event);
    void DramaHitA();
    void DramaHitG();
    void DramaControl(const rt::KeyboardEvent& event);

  private:
    // The record being written of the slot (clock + latency); false when it cannot be written.
    bool RecordOf(NetworkData::ManList* s, std::size_t& t) const;
    bool PressKey(NetworkData::ManList* s, int b);
    void ReleaseKey(NetworkData::ManList* s, int b);
    static bool KeyBinding(int code, int& p, int& b);
    void UnboundKey(int code);
    void HandOver(NetworkData::ManList& s, ObjH& m) const;

  public:
    // --- object registry (World_registry.cpp; World_lists.cpp, World_recycle.cpp)
    enum class ObjClass { H, I };  // the kind AddObj makes: character or item
    // Makes an object of the sprite under a new id, in play (objHash, obj, objZ) at (x, z); the
    // empty id when the sprite is unknown (then nothing is made).
    std::string AddObj(ObjClass objectClass, const std::string& spriteId, const std::string& appearance,
                       int x, int z, int facing, int team, int con, int cid,
                       const std::string& displayName = "com");
    // An item of the item sprite's group for itemName, in the air; null without the item sprite.
    ObjI* CreateObjI(const std::string& itemName, int team = -1, int con = -1, int x = 800, int y = 0,
                     int z = 600, int facing = 0, const std::string& name = "com");
    // As AddObjI, kept out of obj (held and attached items).
    ObjI* AddObjI_not_inobj(int agi, int ai, int x, int z, int y, int facing, int team);
    // Out of objZ (as RemoveObjFromObjZ), out of obj and out of the saved lists.
    void RemoveObjFromObjAndObjZ(Obj& o, int index = -1);
    bool ObjExists(const std::string& id) const;
    // Counts the living player-controlled humans of objZ into human_num.
    void CountHumanNum();

  private:
    std::string NextId();
    // Gives the object the next mini-map phase (1 to mapC_ - 1 in turn) when shown, else -1.
    void GiveMapPhase(Obj& o, bool shown);
    ObjI* MakeObjI(int agi, int ai, int x, int z, int y, int facing, int team, bool inObj_);

  public:
    // --- stage model: background pieces (World_bg.cpp)
    // Makes a background piece showing the picture (kept in its own arena, with a null id). It is in
    // no list yet.
    ObjBg& NewObjBg(std::shared_ptr<rt::BitmapData> bm);

  private:
    std::vector<std::unique_ptr<ObjBg>> arenaObjBg_;

  public:
    // --- story staging, bar-start commands and drama controls (World_story.cpp, World_barStart.cpp,
    // World_drama.cpp)
    // Places a story object: the first of its sprite ids not already fighting (the last in any
    // case), on a reused character when one waits, else a new one; nothing while its boss group is
    // gone or a sprite id is unknown.
    void AddStoryObj(Storys::StoryObj& so);
    // Places a drama actor: a character (on its mount, when named) or an item (attached, when named).
    void AddDramaObj(const Storys::DramaObj& d);
    // Recounts the living groups, the enemies and the reserve.
    void CheckEnemyAlive();
    // Takes the reserve from groups whose boss group is gone; in the story mode their members fall.
    void CheckBossEffect();
    // The enemies of the previous bar no longer count for their groups.
    void ClearStoryO();

    // Takes the whole cast but the scenery off the stage for a drama.
    void BackupObj();
    // Removes the drama's actors and brings the cast back behind what the lists hold now.
    void RestoreBackupObj();
    void StartFullHp();             // the player's humans at full HP
    void StartAddHalfHp();          // ... raised to half HP when below
    void Min_2_Lives();             // hired story characters of the player get at least 2 lives
    void KillSoldiersObj();         // the player's hired soldiers leave
    void KillAllComTeammatesObj();  // every computer teammate of the player leaves
    // The puppet potions lying on the field go to the player's side.
    void AutoGetPuppetPotion();
    // Marks deleted the left-overs of the previous stage in the list: loose items, riderless
    // mounts and kneeling computer allies.
    void RemoveSubStageObjFrom(std::vector<Obj*>& list);
    void RemoveSubStageObj();
    void CheckCleanSptCache(int barIndex);
    // What a new bar starts with: its walk, its effect (StartStoryEffect) and its drama
    // (StartDrama). Its stage, party and objects follow in StartBar.
    void BarStartCommands(const Storys::StoryBar& bar, int barIndex);

    // Drama authoring keys and the players' presses during a drama (DramaControl, DramaHitA,
    // DramaHitG are declared with the key input).
    static constexpr int storyGroups = 6;    // story groups 0 to 5
    int kc = 0;                              // key code being handled
    Obj* drch = nullptr;                     // the chosen drama actor (a link: cleared with it)
    std::optional<std::string> drch_id;      // its drama id
    static constexpr int keyLettersMax = 8;  // letters one key record of a tick holds at most

  private:
    void DramaHit(int keyIndex);
    void EnsureStoryGroups();

  public:
    // --- world renderer, drama talk box and story screen effects (World_draw.cpp, World_talk.cpp,
    // World_screenEffects.cpp)
    // Composes one picture of the battle from the display pools of G: the stage layers, the scene
    // objects in depth order (a stack of standing objects right after its carrier), the effects,
    // then the overlays (go arrow, talk box, full-screen effects).
    void DrawOnStage();
    // Draws the objects of the list and, depth first, those standing on them.
    void DrawCombinedOnStageStandedBy(const std::vector<Obj*>& list);
    // How the scene objects are drawn, from the application's switches: every object as one
    // combined picture; characters by their body parts; or characters marked for it by their body
    // parts on alternating depths unless every frame is drawn.
    enum class DrawPath { Combined, CharacterParts, Marked };
    static DrawPath ChooseDrawPath();

    // The go arrow: shown while goGoGo is above 0, blinking every 20 pictures.
    static inline std::shared_ptr<rt::BitmapData> goGoGo_LeftBm, goGoGo_RightBm;

    // The drama talk box, shown while a drama action is performed.
    std::shared_ptr<Storys::DramaAction> dramaAction;  // the action performed; its t is the line
    static inline std::shared_ptr<rt::BitmapData> talkBm;
    // The spare world in which the speaker's portrait is drawn, and the portrait character.
    static std::unique_ptr<ObjH> dummyObj;
    static inline std::shared_ptr<Storys::DramaTalk> tempTalk;
    static inline std::shared_ptr<Data::Spt> tempSpt;
    static inline std::string talkString;               // the line in the current language
    static inline std::optional<std::string> talktext;  // the line the cached line picture shows
    static inline std::optional<std::string> talkName;  // the name the cached name picture shows
    static inline std::string talkLang;
    static inline std::shared_ptr<Data::Spt> talkSpt;
    static inline std::optional<std::string> talkApp;
    static inline int talkTeam = -1;
    static inline bool talkHalfRes = false;

    // Full-screen story effects: black, a yellow tint, and the effect code with its count.
    static inline std::shared_ptr<rt::BitmapData> clear1Bm, clear2Bm, clear3Bm, clear4Bm, clear5Bm;

  private:
    // Takes the next picture of the main or the overlay pool and shows pic in it, unscaled at the
    // origin with full alpha; null (nothing taken) when the pool is used up or pic is null.
    static rt::Bitmap* TakePicture(bool overlay, const std::shared_ptr<rt::BitmapData>& pic);
    // An overlay across the whole display (one percent more), or a band of it at height y.
    static void FullScreen(const std::shared_ptr<rt::BitmapData>& pic, double alpha);
    static void Band(const std::shared_ptr<rt::BitmapData>& pic, double y, double height, double alpha);
    // The text field drawn into a new transparent picture with a dark outline of k pixels around
    // its letters.
    static std::shared_ptr<rt::BitmapData> Outlined(rt::TextField& field, double k);
    // Slot i of bmp, the list grown to hold it.
    static std::shared_ptr<rt::BitmapData>& BmpSlot(int i);
    void DrawScene(DrawPath path);
    void DrawGoArrow();
    void DrawTalkBox();
    void RenderTalkLine(bool withSprite);
    void RenderTalkName();
    void DrawStoryEffects();
    void DrawTitleCard(int e);
    void DrawClearMark(int e);
    void DrawFlash(int e);
    void DrawBlinkText(int e);
    // --- stage binding and region lookup, standing-on stacks, the army's hiring, ambushes and
    // strike-backs, the green ally (World_setBg.cpp, World_regions.cpp, World_standing.cpp,
    // World_army.cpp, World_goPoint.cpp, World_green.cpp)
  public:
    // Binds a stage: the old stage's background pieces and flags leave play, the limits and the
    // walkable band become the new stage's, its regions are completed and published with its key
    // points and team plans, and it makes its item objects. Its background pieces are made on a
    // later update (objBgGened is cleared).
    void SetBg(std::shared_ptr<Data::Bg> stage);
    // Moves one horizontal limit at once (the limit and the three values it is moved towards).
    void SetLeft(int v);
    void SetRight(int v);
    // The bound stage's army map (also published to Obj): its regions, or the catch-all region when
    // it has none; its key points and team plans by side.
    static inline std::vector<std::shared_ptr<Data::Bg_region>> region;
    static inline std::vector<std::shared_ptr<Data::Bg_keypoint>> keypoint;
    static inline std::vector<std::shared_ptr<Data::Bg_team_ai>> team_ai;

    // Carries the objects of list, and those standing on them, by o's displacement (ax, az).
    void StandedAxy(Obj& o, const std::vector<Obj*>& list);
    // Sorts list back to front, and every standedBy list above it.
    void SortStandedBy(std::vector<Obj*>& list);
    void DrawStandedBy(const std::vector<Obj*>& list, rt::BitmapData& canvas);
    void DrawStandedByH(const std::vector<Obj*>& list, rt::BitmapData& canvas);

    // A side's ambush list: a trigger code opens a wave, the troop entries after it up to the next
    // code are that wave.
    using AmbushEntry = std::variant<int, std::shared_ptr<Data::Bt_troop>>;
    static inline std::vector<std::vector<AmbushEntry>> bt_ambush_troop;
    ObjH* oh1 = nullptr;  // the first player's hero: the target of ambush soldiers (a link)
    // Hires the side's empty troop entry index when the side can pay; auto: the player's
    // automatic hiring (quiet, marked in the log).
    void TryHireTroop(int side, int index, bool auto_ = false);
    // The next wave of the side's ambush list: with x = -1 as reinforcements at the side's start
    // point (reinforce) or as an ambush at the view's edges, else around (x, z).
    void AmbushOut(int side, bool reinforce = false, int x = -1, int z = -1);
    // A side whose castle is badly damaged refills its troops, heals its heroes and gets money.
    void StrikeBack(int side);

    // The green-alliance state, the price of an alliance, the tick of the last one bought, are
    // bt_ally_green, bt_ally_money and bt_ally_time.
    // The player buys Green's alliance.
    void AllyGreen();
    // Green leaves its present partner for Red (or Orange).
    void GreenTurn();

  private:
    enum class Raise { Hire, Reinforce, Ambush, Around };
    // Raises one field group of entry for side; hireIndex picks the mount code of a hire.
    void RaiseSoldiers(int side, Data::Bt_troop& entry, Raise how, int hireIndex, int x, int z);
    void ArmyNotice(int side, const std::string& key);
    void PlayHireSound();
    void RefillTroops(int side, int k);
    void RallyHeroes(int side);
    void MoveGreenSide(int team);

  public:
    // --- drawing of characters and items (ObjH_draw*.cpp, ObjI_draw.cpp, ObjH_hpBar.cpp); the shake
    // is stunDx, the object whose boxes are shown drch, the phases dig6, drawdig2 and drawdig4
    static inline int di = 0;  // index of the object being drawn in the depth-order loop
    static inline rt::Bitmap* playerLabel = nullptr;  // pool bitmap of the label of a player's character

  public:
    // --- world tick: tick order, drama keys, clocks, object loops, mini-map, obstacles and bounds,
    // contacts and carried objects, camera, rule counter and time limit, army census (World_tick.cpp,
    // World_obstacles.cpp, World_camera.cpp, World_minimap.cpp, World_census.cpp)
    // One battle tick: every phase in its fixed order.
    void Run();
    // The phases that ran in the last tick, in their order (their capacity is kept).
    std::vector<const char*> tickPhases;
    // The contact phase's pair search, kept from tick to tick for its tables' capacity.
    ContactSweep contactSweep;
    // The working space of the object list's sort by left edge and the drawing order's sort by
    // depth, kept from tick to tick for its capacity.
    Data::SortBuffer<Obj*> objSortBuffer;
    // The phases of the tick, in their order.
    void DramaKeys();
    void RunClocks();
    void RunObjects();
    void ObstaclesAndBounds();
    void ContactsAndHits();
    void Camera();
    void MiniMapFrame();
    void RuleCounterAndTimeLimit();
    void ArmyCensus();
    // One object's tests against the stage's obstacles, then its hold inside the stage's bounds.
    void ObsCheck(Obj& o);
    void BoundCheck(Obj& o);
    // The mini-map dot of one object in the picture under construction.
    void DrawMapDot(const Obj& o);
    // Knocks down the living characters of team 0 (the stage's time has run out).
    void KnockDownTeam0(const std::vector<Obj*>& list);
    // The census value of a character of the sprite's strength rating.
    static double CensusValue(int soldierQ);

    // The drawing order, then the clocks and the next notice, as one phase.
    void DrawingOrderClockAndNotices();

    ObjH* soH = nullptr;  // the character of the drama key phase, whose loop index is di (a link)
    int fightclock = 0;   // the clock without the ticks of dramas
    // Loop indices and objects of the phases; object code run from a loop may read them (an effect
    // in objZ that ends removes itself at r0).
    int r0 = 0, r1 = 0, r2 = 0;
    Obj* ro = nullptr;
    Obj* ro1 = nullptr;
    Obj* ro2 = nullptr;
    // Working values of the obstacle and camera-area tests.
    const Data::Bg_obs* obs = nullptr;
    const Data::Bg_obsPt* pt0 = nullptr;
    const Data::Bg_obsPt* minPt = nullptr;
    int pi = 0;
    double plen = 0, mLen = -9999;
    bool pIn = false;

    // Camera working frame (sclx1 -999: nothing framed yet in this tick) and its carried state.
    int sclx1 = -999, scly1 = 0, sclx2 = 0, scly2 = 0;
    int sclW_2 = 0, sclH_2 = 0, sclcx = 0, sclcy = 0;
    int tdistx = -999, tdisty = 0;
    double tempVx6 = 0, tempVy6 = 0;
    int tempi = 0;
    int facing_camera_dx = 0;
    bool ViewLeft = false, ViewRight = false;
    double scaleX = 0, scaleY = 0;

    // Army census: by team 0 to 3.
    static inline std::vector<double> bt_q = std::vector<double>(4, 0);
    static inline std::vector<std::vector<double>> bt_reg_q =
        std::vector<std::vector<double>>(4, std::vector<double>(12, 0));
    static inline std::vector<std::vector<double>> bt_reg_qa =
        std::vector<std::vector<double>>(4, std::vector<double>(12, 0));
    static inline std::vector<int> bt_tg = std::vector<int>(4, -1), bt_tg0 = std::vector<int>(4, -1);
    static inline std::vector<int> bt_af = std::vector<int>(4, -1);
    static inline std::vector<int> bt_tr = std::vector<int>(4, -1), bt_tr0 = std::vector<int>(4, -1);
    static inline std::vector<int> bt_wp = std::vector<int>(4, -1), bt_wp0 = std::vector<int>(4, -1);
    static inline std::vector<double> bt_rand_q = std::vector<double>(4, 0);
    static constexpr int censusRegions = 12;  // region entries the census keeps per team
    // The castle of each team (links: cleared when the castle leaves play).
    static inline std::vector<ObjI*> bt_castle_obj = std::vector<ObjI*>(4, nullptr);
    std::shared_ptr<rt::Shape> mapShape;  // the view's rectangle on the mini-map
    // --- result, story effects, dramas, story bars, drawing order and clock, green army, duel aid,
    // minute events (World_victory.cpp, World_storyEffects.cpp, World_dramaTick.cpp,
    // World_barChange.cpp, World_storyObjs.cpp, World_clock.cpp, World_greenTurn.cpp,
    // World_duelAid.cpp, World_minute.cpp)
    // The tick's result phase of versus matches and army battles: the notice countdown, the team
    // census, the victory wait or the victory and defeat check.
    void CheckResult();
    // The tick's story phases of story matches: recruit count, bounds easing, the victory wait or
    // the defeat check, the effect countdown, enemies and walk, skip, drama steps, the bar change
    // and the start of the new bar.
    void RunStory();
    // Drawing order of objZ and of the stacks standing on others.
    void SortDrawOrder();
    // fightclock (not during a drama) and clock advance; the next queued notice starts when the
    // screen is free.
    void AdvanceClock();
    // Army battles: the green army turns or asks to be bought again.
    void GreenArmyTurn();
    // Duels of the first five acts: the damage factors shift towards a losing player.
    void DuelAid();
    // Army battles, on whole minutes: cards, enemy growth, hurry notices, the enemy alliance.
    void MinuteEvents();

    // Parts of the story phases, each callable on its own.
    void CountRecruits();
    void EaseBarBounds();
    // The victory wait: 1 to 80, then 81 (the battle loop ends the battle); fast: jump to 80.
    void RunWinWait(bool fast);
    // The story defeat check, when need_check_human is set.
    void CheckStoryDefeat();
    // The stage is won at once (the "storyend" bar effect).
    void StoryEnd();
    // Starts a bar's effect by name; an unknown name does nothing.
    void StartStoryEffect(const std::string& name);
    // One tick of the story effect countdown (story matches), and of the notice range (others).
    void StoryEffectCountdown();
    void NoticeCountdown();
    // A drama's start or end with its bar: the state's commands, its objects, its first step.
    void StartDrama(Storys::StoryDrama& drama);
    // The guard skip; true when it acted (the story phases of the tick end).
    bool StorySkip();
    // One tick of the drama's steps; true when it acted.
    bool DramaStep();
    // Enemies present or a walk running: the arrow and the walk count down; true when it acted.
    bool EnemyAndWalk();
    // The next bar is prepared and started when nothing holds it back.
    void ChangeBar();
    // The start of curBar: music, background, party placement, camera, left-overs (then
    // StartBarObjects).
    void StartBar();
    // The bar's story objects, group reserves, go-on arrow and bounds; curBar becomes prevBar.
    void StartBarObjects();
    // The music is turned down to a fifth of the sound volume.
    static void TurnMusicDown();
    // Plays entry id of G::sfx at the sound volume, centred; an id outside the list plays nothing.
    static void PlaySfxEntry(int id);
    // The word of the key in the current language; "null" when the table has none.
    static std::string Word(const std::string& key);

    int checkrule_i = 0;
    int tempj = 0;
    int bar_tl = 0, bar_tr = 0;
    Storys::DramaA* drama_dramaA = nullptr;  // the move being handed out (owned by the drama)
    // The last thunder item made by the curse of thunder (a link).
    static inline ObjI* tempObj = nullptr;
    // --- army computer control: the pass over the computer-led sides, ambush and strike-back
    // triggers and hiring, target side choice, path walk and region orders, the order hand-out
    // (World_armyControl.cpp, World_reinforce.cpp, World_targetTeam.cpp, World_pathWalk.cpp)
  public:
    // By army side: strength this pass (census, random addend included) and strength counted for
    // each region 0 to 11 (a soldier counts for the region its order leads into).
    // (bt_q, bt_rand_q, bt_reg_q and bt_reg_qa are the census's, above.)
    // Decisions by side: target side (and the previous pass's), strongest candidate seen, main
    // region and its place on the invasion path, the region the current order leads into (and the
    // previous pass's), the waypoint of the order (key point, or 100 + region for a region centre).
    static inline std::vector<int> bt_at, bt_at_order;  // (bt_tg .. bt_wp0 are the census's)
    static inline std::vector<bool> bt_at_path_end;
    static inline std::vector<bool> bt_half;       // half 1 of the side's soldiers moves freely
    static inline std::vector<bool> bt_finalblow;  // a strike-back is pending
    // The order being given to the side in work: command code, target point and its region, the
    // region fought over. Kept between sides; handed out only with a new bt_tr.
    int command_i = 0, tempX = 0, tempZ = 0, tempR = 0, gos_i = -1;

    // One pass of the computer control: every side that exists and no human leads, in side order.
    void ArmyControl();
    // A pending ambush springs by the first hero's position or the side's damaged castle; a
    // pending strike-back is released when the castle is below two thirds.
    void ArmyTriggers(int side);
    // Whether a ground point lies in the trigger zone of an ambush position code.
    bool AmbushZoneHolds(int code, double x, double z) const;
    // Hires one entry of the side's hire list drawn from the shared random table.
    void ComputerHire(int side);
    // The side to invade: the least defended path, then the corrections for a dominant human-led
    // side and a much weaker previous target.
    void ChooseTargetTeam(int side);
    // The region where the side counts most; the order counter restarts when it moves.
    void FindMainRegion(int side);
    // The side's place on its invasion path and the region order the walk along it decides.
    void PathWalk(int side);
    // Enemy strength for the side counted for a region, less its allies' (without its own);
    // withHuman: a human-led enemy counts there.
    int RegionEnemyStrength(int side, int region, bool& withHuman) const;
    // Copies the side's new order into its soldiers.
    void HandOutOrder(int side);
    // The invasion path of the side toward the target: region indices, at most 12, up to the first
    // -1; empty when the stage's plan has none.
    static std::vector<int> InvadePath(int side, int target);
    // The sides of the battle (at most the four the per-side arrays hold).
    static int ArmySides();
    // The strength of a side counted for a region; a region outside the census counts nothing.
    static double RegionQ(int side, int region);

    // Sizes the per-side arrays for the sides of the battle (a damaged set-up gets the defaults).
    static void EnsureArmyArrays();
    // Orders of the side: to the centre of region g and fight freely there; to wait at key point k
    // before region g, about region s. False (nothing written) when the stage lacks the place.
    bool RegionOrder(int side, int g);
    bool WaitingOrder(int side, int k, int g, int s, int target);
    void WaitingSplit(int side, int target);
    // --- match set-up and stepping (Data/GamePlay.cpp; Run in Data/GamePlay.cpp)
    static inline std::shared_ptr<rt::Stage> ztage;  // the runtime stage the match shows on
    static inline int player_time = 0, player_c = 0;
    // --- army-battle set-up (GamePlay_battleMode.cpp)
    // The troop is one of the army lists' troops or ambush troops.
    static bool HoldsTroop(const Data::Bt_troop* troop);
};

}  // namespace Game
