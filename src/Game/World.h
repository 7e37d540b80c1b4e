#pragma once
// World: the state of one battle.
//
// The world owns its scene objects in arenas, one per kind; its lists (obj, objZ, objT, objRecy)
// and the links between objects are non-owning pointers into them. An object taken out of play is
// first cleared of every link that points to it (ClearLinksTo); ReleaseAll frees everything at
// once. Only what the scene-object and character-control code needs so far is declared here; the
// battle world itself (stage, teams, tick) extends this class.
//
// Sources: World.cpp (arenas, lists, links), Battle_pending.cpp (stand-ins for the world's own
// operations that the battle-world work provides).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/AttackingInfo.h"

namespace Data {
class Bt_troop;
class Spt;
class Bg;
struct Bg_region;
class Attack;
class Frame;
struct Box;
struct Body;
class Bt_troop;
}  // namespace Data
namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt

namespace Game {

class Obj;
class ObjH;
class ObjE;
class ObjI;

class World {
  public:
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

    // A sound queued for this tick at a stage point.
    struct SfxRequest {
        int id = -1;
        int x = 0, y = 0, z = 0;
        bool loud = true;
    };
    std::vector<SfxRequest> sfxQueue;

    // ---- The world's own operations that objects call -------------------------------------------
    // Queues sound effect id at the stage point while sound effects are on (softer when not loud).
    void PlaySfx(int id, int x, int y, int z, bool loud = true);
    // A death: kill bonuses, messages, story groups, sounds.
    void Killed(Obj& killer, Obj& victim);

    // --- hit reactions, falls and elemental states
    static constexpr int fallhit3 = 180;        // fall value of a strong hit
    static constexpr int allowBreakFall = 170;  // a break-fall needs fall below this
    static constexpr int brkGuard = 180;
    static constexpr int sfxTypeIceGuard = 4;  // guard sound kind of ice armour
    static int icePieceF;                      // first of the three ice-piece frames of the effect sprite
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
    ObjH* CreateObjH(const std::string& sptId, int team, int con, int cid, int x, int z, int facing,
                     const std::string& name);

    // --- commander orders and drama control: the standing orders of the player's army, the
    // go-point marker, the army map lookups and the drama state (ObjH_command.cpp, ObjH_drama.cpp,
    // Command_pending.cpp)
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
    // fallen-hero notice (Defeat_pending.cpp)
    // Takes the object out of play in the depth list: marks it deleted, drops its id entry and
    // removes it from objZ at index (-1: the first match from the end). obj is left alone.
    void RemoveObjFromObjZ(Obj& o, int index);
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
    int noRepeatFi_ = -1, noRepeatX_ = 0, noRepeatZ_ = 0, noRepeatY_ = 0;

  public:
    // --- combat: contact tests, repel, catch, ride and land, extra lives, hit application, victim
    // counters and knock-back, special attack effects (World_contact.cpp, World_repel.cpp,
    // World_land.cpp, World_lives.cpp, World_hit.cpp, World_victim.cpp, World_touch.cpp; the
    // victim reactions not built yet are stand-ins in Combat_pending.cpp)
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
    // World_item.cpp, World_kill.cpp, World_castle.cpp; stand-ins in Combat_pending.cpp)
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
    static inline std::vector<std::vector<int>> bt_ambush_troop;
    static inline std::vector<std::vector<std::string>> bt_hire_h;
    static inline std::vector<std::vector<int>> bt_hire_price;
    static constexpr int showAD0 = 165;
    static inline int showAD = 0;  // ticks the army level stays shown
    int last_ambush = -99999;      // clock of the last ambush
    double boty2 = 0;              // depth of the play area
    std::string temps;             // the last battle message
    // A notice: code, text, colour, HTML text, shown at once rather than queued.
    void AlertPush(int code, const std::string& text, int colour, bool html, bool now);
    // An army side's ambush wave out at (x, z).
    void AmbushOut(int side, bool flag, int x, int z);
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

  private:
    void PlayHitSfx(bool heavy, bool lastRowFist2);
    void PlayGuardSfx(bool ownerOnlyLoudness);
    void ElementOrHit(ObjH& v, int hitAction, bool heavy);
    void FallRule(ObjH& v);
    void HandStun(ObjH& v);

  public:
    // --- drawing of characters and items (ObjH_draw*.cpp, ObjI_draw.cpp, ObjH_hpBar.cpp)
    int stunDx = 0;                  // shake offset of stunned objects; its sign flips every drawn frame
    Obj* drch = nullptr;             // the object whose boxes the bitmap drawing shows (a link)
    unsigned sw = 960, sh = 640;     // stage size in pixels
    static inline int di = 0;        // index of the object being drawn in the depth-order loop
    static inline int dig6 = 0;      // tick phase 0 to 5
    static inline int drawdig2 = 0;  // 0 or 1, advanced every drawn frame
    static inline int drawdig4 = 0;  // 0 to 3, advanced every drawn frame
    static inline rt::Bitmap* playerLabel = nullptr;  // pool bitmap of the label of a player's character
    static inline int bt_earn_time = 330;             // ticks of one earning period
    static inline int bt_mine_earn = 3, bt_castle_earn = 3;
    static inline double bt_battle_scale = 1;
};

}  // namespace Game
