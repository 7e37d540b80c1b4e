#pragma once
// ObjH: a fighting figure of a battle (hero, soldier, boss, villager, mount). Beyond the scene object
// it holds the key state and key-sequence strings, the table of per-action handlers and the state
// the handlers share.
//
// The character's tick and drawing extend this class with later work.
//
// Sources: ObjH.cpp (construction), ObjH_setup.cpp (set-up, reuse, release), ObjH_physics.cpp
// (physics, guard values), ObjH_funcs.cpp (handler table, handler call, custom actions),
// ObjH_keys.cpp (key state and key-sequence buffer), ObjH_move.cpp, ObjH_dash.cpp, ObjH_jump.cpp,
// ObjH_roll.cpp (movement), ObjH_dust.cpp (dust and smoke), ObjH_catch.cpp (catching and
// carrying), ObjH_hurt.cpp, ObjH_fall.cpp, ObjH_element.cpp (reactions).
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Bg_keypoint.h"
#include "Game/objects/Obj.h"

namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt
namespace Data {
struct LP;
class A_KeyTgr;
class Pt;
struct Body;
struct RenderedPic;
}  // namespace Data

namespace Game {

class ObjE;
class ObjI;

class ObjH : public Obj {
  public:
    using Handler = void (ObjH::*)();

    ObjH(std::string id, World* world, std::string displayName = "com", int team = -1, int con = -1,
         int cid = -1);

    ObjH* AsObjH() override { return this; }
    using Obj::AsObjH;

    // ---- Handler table ----------------------------------------------------------------------------
    // Handlers by action type (basic, hurt, attack) and action number; a null entry has none. The
    // custom type has no list: every custom action runs A_Custom.
    std::vector<std::vector<Handler>> funcs;
    const std::vector<Handler>* atiA = nullptr;
    Handler aFunc = nullptr;
    void AssignFunc();
    // The handler step of the tick: runs the handler of the current action once, or logs that it
    // has none and goes on.
    void CallHandler();
    // The handler of every custom action, driven by the data of the action and its frame.
    void A_Custom();

    // The handlers of the single moves.
    void A_stand();
    void A_walk();
    void A_run();
    void A_run_stop();
    void A_jump_start();
    void A_jump_forward_start();
    void A_jump();
    void A_jump_forward();
    void A_jump_land();
    void A_dash_start();
    void A_dash_back_start();
    void A_dash();
    void A_dash_back();
    void A_dash_air();
    void A_dash_air_back();
    void A_dash_land();
    // The dash handlers in flight: landing or a dash attack (forward or backward) takes the tick
    // over (true); pushed backward, the character turns into the other dash.
    bool DashLandedOrAttacked(bool backward);
    void DashTurnWhenPushedBack(int otherDash);
    void A_roll();
    void A_sky_roll();
    void A_somersault();
    void A_somersault2();
    void A_rotate_end();
    void A_final_land();
    void A_basic_guard();
    void A_basic_catch();
    void A_pick_item();
    void A_picked_item();
    void A_kneel();
    void A_attack1();
    void A_attack2();
    void A_attack3();
    void A_attack4();
    void A_up_attack();
    void A_down_attack();
    void A_forward_attack();
    void A_jump_attack();
    void A_jump_up_attack();
    void A_jump_down_attack();
    void A_jump_forward_attack();
    void A_dash_attack();
    void A_dash_up_attack();
    void A_dash_down_attack();
    void A_dash_forward_attack();
    void A_dash_back_attack();
    void A_run_attack();
    void A_rotate();
    void A_back_attack();
    void A_hit1();
    void A_hit2();
    void A_hit3();
    void A_hit1_back();
    void A_hit2_back();
    void A_hit3_back();
    void A_fall1_4();
    void A_fall5();
    void A_fall6();
    void A_fall7();
    void A_fall8();
    void A_fall_back1_2();
    void A_fall_spin1();
    void A_fall_spin2();
    void A_fall_spin3();
    void A_breakfall();
    void A_lie();
    void A_getup();
    void A_lie_roll();
    void A_lie_turn();
    void A_lie_hit();
    void A_breakguard();
    void A_breakguard_sky();
    void A_stepback();
    void A_dizzy();
    void A_caught();
    void A_caught_struggle();
    void A_caught_hit();
    void A_fall_hit_wall();
    void A_fall_ice();
    void A_fall_fire();
    void A_fall_thunder();

    // ---- Queued action and the handlers' scratch --------------------------------------------------
    int nextAgi = -1, nextAti = -1, nextAi = -1;
    double xx = 0, zz = 0, yy = 0;
    Obj* tg = nullptr;  // current target; a link of the world, cleared with the target
    int tgdx = 0, tgdz = 0;
    static constexpr double diaDiv = 0.7;  // factor for diagonal movement
    static constexpr double zDiv = 0.5;    // factor for movement in depth

    // Operations of the movement, landing and target-search work that the handlers call.
    void MakeDust();
    void MakeDustNow();
    void FindTg();
    // Switches to (landAti, landAi) when the character has landed; true when it did.
    bool IfLandSetATo(int landAti, int landAi);

    // ---- Key state --------------------------------------------------------------------------------
    int keyP = 0;
    bool pU = false, pD = false, pL = false, pR = false;
    std::string keyS = "----------";
    std::string keyS1, keyS2, keyS3, keyS4, keyS5;
    std::array<int, 10> keyL{-100, -100, -100, -100, -100, -100, -100, -100, -100, -100};
    int facingb4 = 0;
    int aiki = 0, aikl = 0;
    std::string aikc;

    // Works out pU, pD, pL, pR from keyP; opposite directions cancel.
    void SetKeyP();
    // Works out keyS and the key-sequence strings keyS1 .. keyS5 from the history of the facing.
    void SetKeyS();
    // Clears keyS1 and keyS2 once their keys are no longer recent.
    void CheckKeySTimeout();
    // A player's character takes the keys handed over since its last tick: the held keys and the
    // key strings worked out anew where they changed, else the strings timed out. True when the
    // key strings changed.
    bool TakeHandedKeys();
    // Computer control holds key index k.
    void AiPressKey(int k);
    // Computer control types the letters of s (as seen facing right).
    void AiInsertKey(const std::string& s);
    // Lets go of every key: no sequence, nothing held (input switched off, a drama step).
    void ReleaseAllKeys();
    // Consume a combo that was acted on, by appending "-" or "-a" to the histories.
    void InsertDummyKeyS();
    void InsertDummyKeyA();

  private:
    // Whose history a consumed combo goes into: the character's, or its rider's when it is a mount
    // with a rider on it; none when its rider link is stale.
    Obj* DummyKeyTarget();

  public:
    // --- hit reactions, falls and break-falls, elemental states (ObjH_hurt.cpp, ObjH_fall.cpp,
    // ObjH_element.cpp)
    static double dir;    // drift side of the next ice piece; flips after each, kept across battles
    static ObjE* newObj;  // the effect just made

    void ToActionHit(int n) override;
    void ToActionGuard(int n) override;
    void ToActionFall(int n) override;
    void ToActionIce() override;
    void ToActionFire(int level) override;
    void ToActionThunder(int level) override;
    // Shatters the ice of a frozen character (and chips an ice-armoured one) before a reaction.
    void CheckIceBreak();
    // Queues action (t, n) of the current group, else of the normal group; false when neither has it.
    bool TryGotoAction(int t, int n);
    // Landing of a falling character: a bounce when hard, else lying down.
    void CheckFall5();
    // Recovery in the air on the recovery keys.
    void CheckBreakFall();
    void CreateIcePieces();
    void CreateIcePieces2();
    // Smoke puffs of a burning character: in the air, once at catching fire, once at landing.
    void MakeBurnSmoke();
    void MakeBurnSmoke3();
    void MakeBurnSmoke3Land();

    // --- set-up and lifecycle: sprite bindings, per-life state, reuse and release
    // Binds the sprite: the special action groups, the computer-control steps, the mount state and
    // the rendered-picture caches of the appearance, then the base binding.
    void SetSpt(std::shared_ptr<Data::Spt> sprite) override;
    // Selects an appearance, making its (shared) empty cache entries in the sprite when missing.
    void SetApp(const std::string& appId) override;
    // A level below 1 counts as 1; the stats for the level follow and the name label is renewed.
    void SetLevel(double level, int hpPercent = 100) override;
    // Clears the per-life state of a character put up for reuse (or brought back by a story).
    void Reset();
    void ReleaseAll() override;
    void Delete() override;
    // Clears this character's own links that point to gone (the world calls it for every character
    // when an object leaves play).
    void ForgetLinksTo(const Obj* gone);
    // Makes the name label (drawing).
    void GenNameBitmap();

    // Sprite ids of the characters that fight at range; every other sprite fights in melee.
    static std::vector<std::string> rangedSpriteIds;

    // The sprite's special groups (records of spt); heavyAg is null when it has no usable one.
    Data::ActionGroup* normalAg = nullptr;
    Data::ActionGroup* guardAg = nullptr;
    Data::ActionGroup* catchAg = nullptr;
    Data::ActionGroup* heavyAg = nullptr;
    Data::ActionGroup* rideAg = nullptr;
    // Computer-control approach and attack steps chosen for the sprite. An approach step tells
    // whether the attack step may run this tick.
    bool (ObjH::*AiApproach)() = nullptr;
    Handler AiAttack = nullptr;
    virtual bool AiApproachMelee();
    virtual bool AiApproachRange();
    virtual void AiAttackMelee();
    virtual void AiAttackRange();
    bool rn = false;  // fights at range
    bool have_fall_action = true;
    bool wasHorse = false;
    int horseLife = 0;
    int idk_con = 0;

    // Name label and rendered pictures (drawing).
    std::shared_ptr<rt::BitmapData> nameBm, nameBm_H;
    int nameBmW2 = 0, nameBmW = 0, nameBmH = 0, nameBmW2_H = 0, nameBmW_H = 0, nameBmH_H = 0;
    std::shared_ptr<Data::RenderedPic> rp, rp_2;
    int LabelBig = 0;
    // The sprite's rendered-picture caches for the current appearance, looked up on each use so
    // that a cache the sprite empties is never held on to; empty while there is no sprite.
    using RenderedPics = std::vector<std::shared_ptr<Data::RenderedPic>>;
    RenderedPics& rPA();
    RenderedPics& rPA_2();
    RenderedPics& rPAH();
    RenderedPics& rPA_2H();

    // Movement constants and state.
    double st_s = 0;
    bool allowsom = true;
    int dust = 0;
    static constexpr int rotateC0 = 1;
    int rotateC = 1;
    int rotateCmin = -1;
    static constexpr int ridTurnL = 4;
    int ridTurnC = 0;
    int runstopTime = 0;
    int invCwhenDoneRoll = 0, invC2whenDoneRoll = 0;
    static constexpr double defDashAttackVy = -2;
    static constexpr double zDiaDiv = 0.35;
    static constexpr double diaDivDash = 0.9;
    static constexpr double zDivDash = 0.25;
    static constexpr double zDiaDivDash = 0.225;
    int lastSmokeTime = 0, lastDustTime = 0;
    int lfooty = 0;
    bool faceFwdVx = false;
    int half_i = 1;
    Obj* standedO = nullptr;

    // Hit reactions and falls.
    int noBreakFallC = 0;
    int pollWait = 0;
    int rebornTime = 0;
    static constexpr int fall1y = -15, fall2y = 10, fall3y = 35;
    static constexpr int bfVx = 15, bfVy = -27;
    static constexpr int rebThes = 40, rebVy = -30, rebStun = 3;
    static constexpr int fall6y = -20;
    static constexpr double spin2y = 20;
    int fAgi = 0;
    int di = 0;
    bool inFallAct = false;
    int brkI = 0;
    ObjH* newHorse = nullptr;

    // Riding, catching and carrying: owners and the records used to place partners.
    ObjH* horseOwner = nullptr;
    ObjH* ownHorse = nullptr;
    bool lhw = false;
    Data::Frame* rod_f = nullptr;
    Data::Pt* rod_f_rid = nullptr;
    Data::Pt* f_rid = nullptr;
    Data::Pt* f_cat = nullptr;
    Data::Box* catAb = nullptr;
    Data::Body* catB = nullptr;
    Data::Pt* f_ite = nullptr;
    Data::Box* iteAb = nullptr;
    Data::Body* iteB = nullptr;
    Data::Body* cgB = nullptr;

    // Computer control and commands.
    bool approachGoPoint = false;
    int commanding = 0, commandhowmany = 0, commandcounter = 0;
    int gox = 0, goz = 0;
    int gor = 0;
    int gos = -1;
    int goAI = 0;
    bool listenAllHuman = false;
    Obj* tgh = nullptr;
    Obj* tgi = nullptr;
    int tgdxzA = 0, tgdxA = 0, tgdzA = 0;
    int godx = 0, godxA = 0, godz = 0, godzA = 0;
    int cmdx = 0, cmdxA = 0, cmdz = 0, cmdzA = 0;
    bool sameLine = false, escTg = false, withFriend = false, aiAtk = false;
    int tgRQ = 0, myRQ = 0;
    bool hasCommander = false;

    // Tick state.
    int creI = 0;
    Data::Pt* cre = nullptr;
    int atgr_i = 0;
    Data::A_KeyTgr* atgr = nullptr;
    ObjI* newObjI = nullptr;
    Data::Box* newAb = nullptr;
    Data::Body* newB = nullptr;
    int rebornDist = 0, rebornShortestDist = 0, rebornShortestDist2 = 0, rebornDist2 = 0;
    ObjH* rebornNearHero = nullptr;
    ObjH* rebornNearSoldier = nullptr;
    Obj* rebornCastle = nullptr;
    Data::Bt_troop* temptroop = nullptr;
    double hpRate = std::numeric_limits<double>::quiet_NaN();

    // Class-wide values: difficulty, regeneration steps, stamina costs, effect limits, commands.
    static int diff;
    static double diff02, diff01, diff30_add1;
    static int hp_recover, mp_recover, st_recover;
    static constexpr int stRollDeducted = 150, stDashDeducted = 150;
    static constexpr int stJumpDeducted = 100;
    static constexpr int smokeLimit = 2;
    static constexpr int dustLimit = 8;
    static constexpr int cmd_KeepClose = 0, cmd_Come = 1, cmd_Stay = 2, cmd_GoThere = 3, cmd_FreeMove = 4,
                         cmd_GoThereThenFree = 5;

    // --- physics and guard values
    // Moves the character for this tick: the frame's impulse on its first tick, gravity, ground
    // friction and landing.
    void Physics();
    // Works out the guard values g0 (hit from the front) and g1 (from behind) of the current frame.
    void CalcGuard();

    // --- movement: standing, walking, running, dashing, jumping, landing, rolls and somersaults
    void A_run_drama_loop();
    // Running velocity of the tick in the facing direction (shared by running, jump starts and a
    // mount's landing).
    void Run_Displace();
    bool CheckRun();
    bool CheckGuard();
    bool CheckReleaseGuard();
    bool CheckRotate();
    bool CheckDash();
    bool CheckDashAfterLand();
    bool CheckDashAir();
    void DashStarted();
    void DashBackStarted();
    bool CheckJump();
    bool CheckRoll();
    bool CheckRollAfterLand();
    bool CheckSomerSault();
    // The zero-HP test (death and mount re-spawn, ObjH_death.cpp).
    void CheckHP0();

  private:
    // The group in which hurt action n plays: the current one, else the normal one; -1 for none.
    int HurtGroup(int n) const;
    void PlayHurtSfx(double chance);
    void PlayAt(int sfx);
    bool LastTickOfLastFrame() const;
    void TurnAgainstMotion();
    void DropHeldAndMount();
    bool LieInvincible() const;
    void BoundShift();
    bool IceArmouredDeath();
    void ElementalInvincibility();
    void ElementalCommon(int action, bool sets_fall);
    void MakeIcePiece(int fi, bool high);
    // Pays a stamina cost: st_s restarts and st never stays below 0.
    void PaySt(double cost);
    // The sprite's stamina cost factor (0 without a sprite).
    double StRate() const;
    // The last three keys were typed within the key window by a player (or, for a mount, by its
    // player rider).
    bool FreshKeySequence() const;
    // The tick on which the action would end: the last frame's last tick.
    bool LastTickOfAction() const;
    // Shows the last frame again instead of ending the action.
    void HoldLastFrame();
    // The end of a run: run-stop (or the mount's own ending), the sound and dust.
    void StopRun(bool mountRule);
    void LaunchDash(bool back);
    // The sky roll out of a dash start or a dash landing: launch and move at once. Out of a dash start
    // up and down held together are two adjustments, one after the other (bothHeldAdjustTwice); out
    // of a landing up wins.
    void LaunchSkyRoll(bool bothHeldAdjustTwice);
    // Speed of a backward flip, against the facing.
    double BackFlipVx() const;
    void PlaySfxHere(int id);

  public:
    // --- dust and burn smoke (ObjH_dust.cpp)
    // Three dust puffs on the ground, at the character and 80 to each side; once per tick.
    void MakeDinoDust();

    // --- catching, picking up and carrying: the caught victim, rider and carried item kept at the
    // holder's frame point (ObjH_catch.cpp)
    void PosRider() override;
    void PosCatchee() override;
    void PosItem() override;

  public:
    // --- attacks: ground attacks and combos, guard, spin, attacks out of a dash, jump or run
    // Tests that start an attack from a stance or a move; true when they queued one and consumed
    // the keys.
    bool CheckAttack();
    bool CheckDashAttack();
    bool CheckDashBackAttack();
    bool CheckJumpAttack();
    bool CheckRunAttack();
    // The attack key was just pressed (alone, or followed by a direction).
    bool AttackPressed() const;
    // Faces the held side (a mount never turns this way).
    void TurnToHeldSide();
    bool ForwardHeld() const;
    bool BackwardHeld() const;

  private:
    // Attack slots n and b of the current group hold the same action, or neither holds one.
    bool FoldsOnto(int n, int b) const;
    void FoldOnto(int b);
    void QueueAttack(int n);
    void ChainAttack(int next);
    // Along or against the motion: turns to the held side and queues that form; false for neither.
    bool TurnAlongOrAgainstMotion(int along, int against);
    void LandAirAttack(int landAction, bool ownLanding);

  public:
    // --- lying, rolling, getting up, death and mount re-spawn (ObjH_lie.cpp, ObjH_death.cpp)
    // Invincibility on getting up, by controller, kind of match and difficulty.
    void GetUpInvc();
    // Brings an owned mount back to life under its owner and puts the owner on it.
    void HorseRebornBeneathOwner();

  private:
    void PayLieRoll();
    // What lying means for a character with no HP left: going down, dying, the clones going too.
    void DeathSequence();
    void QueueSoldierReborn();

  public:
    // --- story character spawn: a character takes the state of its story record (ObjH_story.cpp)
    // Side, place, life, level, name, appearance and mount from storyO. staging: the world's story
    // staging adds the character (else the tick brings it back after its death).
    void StoryObjReborn(bool staging);
    // Roster roles of the appearance rule: the sprite with an alternate look, and the two sprites
    // that are two forms of one character. Set with the roster; empty ids match no sprite.
    static std::string altLookSpriteId;
    static std::array<std::string, 2> pairedSpriteIds;

  public:
    // --- commander orders, region routing and drama control (ObjH_command.cpp, ObjH_drama.cpp)
    // The orders of a commanding hero to the soldiers of its side: come to (x, z) (the hero's own
    // place), move freely, go to (x, z). Each writes the standing command of the soldiers it reaches
    // and the side's standing order for later hires; coming and going there also mark the spot.
    void CommandCome(int x, int z);
    void CommandMove();
    void CommandGo(int x, int z);
    // Computer control's routing toward army region r: steers at the next way-point of the route by
    // setting the direction keys (on about one tick in three), and leaves the way-point's offsets in
    // tgdx, tgdz, tgdxA, tgdzA. Always false, so a step that passes its result on passes false.
    virtual bool AiApproachRegion(int r);
    // Plays this tick of the drama move dramaA: walks by pressing keys, acts at once, or waits for a
    // state; clears dramaA once the move is complete.
    void DramaAI();
    // The world's depth list, published by the world tick each tick; null while none is.
    static const std::vector<Obj*>* wobjZ;
    // The way-point the routing aimed at last.
    static Data::Bg_keypoint kp1;

  private:
    // Whether an order of this hero reaches soldier s (see the .cpp for the tests); a soldier of
    // half 1 that a half-2 order passes over is told by halfOne.
    bool OrderReaches(const ObjH& s, bool& halfOne) const;
    // Ends the go-point markers of this hero's side.
    void RemoveGoPointMarkers();
    void DramaWalk(const Storys::DramaA& m);
    void DramaWait(const Storys::DramaA& m);
    void DramaAct(const Storys::DramaA& m);
    void DramaActionByName(const Storys::DramaA& m, const std::string& name);

  public:
    // --- computer control: the decision, the target search, the go point, following and defence
    // (ObjH_ai.cpp, ObjH_target.cpp, ObjH_goPoint.cpp)
    // One decision of computer control. It types keys into the key state as a player's pad would:
    // it keeps the go point, may look for a new target, and runs one approach, attack and defence
    // step against the target, or the go-point or follow step without one.
    virtual void AI();
    // The approach steps against things that are not characters, and the approach of a character
    // that holds an item (true: the attack step may run); the key-trigger move of the attack work
    // (true when it typed an attack or a move that heals a friend).
    virtual bool AiApproachWithItem();
    virtual void AiApproachItem();
    virtual void AiApproachCamp();
    virtual void AiApproachCastle();
    virtual void AiApproachHorse();
    virtual bool AiAttackMove();
    // Guards against an attacking or rushing target, or types the recovery keys while down.
    virtual void AiDefend();
    // Without a target: stays near the go point and turns like the commander.
    virtual void AiFollowCommanderWhenNoTarget();
    // Walks back to the go point; arriving there advances the standing order.
    virtual void ApproachGoPoint();

    // The world's object list, published by the world tick before the objects run; scans over it
    // go from its last entry to its first. Null: nothing to scan.
    static std::vector<Obj*>* wobj;
    static bool tgDash;  // the human target rushes at the character
    static bool faceTg;  // the character faces its human target

  private:
    // The search of the decision: an enemy to fight and, on foot, a mount or an item to take.
    void AiSearchTarget();
    // Lowers the order budget of the character's battle team by the cost of one finished order.
    void PayOrderCost();

  public:
    // --- computer control: approach and attack steps (ObjH_aiApproach.cpp, ObjH_aiObjects.cpp,
    // ObjH_aiAttack.cpp), declared with the decision above. They only hold and release direction
    // keys and type keys, as a pad would; these are their scratch and shared key patterns.
    static Data::Action* aa;  // scratch of AiAttackMove: the action the chosen trigger leads to

  private:
    void AiHoldRight();
    void AiHoldLeft();
    void AiReleaseLR();
    void AiHoldUp();
    void AiHoldDown();
    void AiReleaseUD();
    // Holds the key of the facing direction; AiHoldBack the other one, which stops a run.
    void AiHoldFacing();
    void AiHoldBack();
    void AiDoubleTap(bool right);
    // Down or up, away from the target's line and from the near edge of the walkable band.
    void AiMoveOffLine();
    // Down or up towards the target's depth while it is more than margin away, else neither.
    void AiAlignDepth(int margin);
    // In its run action (for a rider: the mount in its run action).
    bool AiRunning() const;
    // The target reaches farther than the character and is at least 900 away across.
    bool AiOutRanged() const;
    // The target lies in another army region and is far: the region step steers instead.
    bool AiTargetFar() const;
    // The target can be hit: it is not lying and neither side is invincible beyond the margin.
    bool AiTargetHittable(int margin) const;
    // Which way to flee or back off: left, unless that runs into the left bound.
    bool AiFleeLeft() const;
    // A character carrying an item keeps it rather than using it on a target not right in front.
    bool AiKeepsItem() const;
    // The run check of the object approach steps: a double tap towards the target's side.
    void AiRunCheck(bool right, bool mount);
    bool AiApproachMeleeRiding();
    bool AiApproachRangeRiding();
    // A rider whose mount was stopped by an obstacle edge presses through it.
    bool AiMountObstacle();

  public:
    // --- character tick: entry and phase order, defeat-moment bookkeeping, control and
    // regeneration, low-HP cards, keys and links, creation points and clones, combos, army commands,
    // frame advance (ObjH_tick.cpp, ObjH_tick_defeat.cpp, ObjH_tick_regen.cpp, ObjH_tick_keys.cpp,
    // ObjH_spawn.cpp, ObjH_combo.cpp, ObjH_tick_command.cpp, ObjH_frame.cpp)
    // One battle tick of the character: the living branch while dieCounter is at most 150, else
    // the fallen branch under the rules of the match.
    void Run() override;

    // Diagnostics: while set, each phase of the tick appends its name here as it runs.
    static std::vector<std::string>* phaseTrace;
    // Value of a key string that holds no keys at all (a mount whose rider is hurt or gone): it
    // equals no key text and differs from the empty string.
    static const std::string noKeys;
    // Roster roles: the hero whose linking creation points refresh its linked items once it has
    // three, and the hero whose appearances "a" and "e" lack three combos. Empty ids match no sprite.
    static std::string linkedItemSpriteId;
    static std::string comboExemptSpriteId;

  private:
    // Called a dozen times in every character's tick: the check for a trace is inlined, and only
    // the recording is a call.
    void TracePhase(const char* name) {
        if (phaseTrace) [[unlikely]]
            RecordPhase(name);
    }
    static void RecordPhase(const char* name);
    void RunLiving();
    // Defeat tick: kill count, potion drops, the playable area of missions.
    void DefeatBookkeeping();
    void DropPotion(const std::string& itemName);
    // Living branch.
    void ControlHandOff();
    void Regenerate();
    void RegenerateHp();
    double MpRegenAmount() const;
    void LowHpCard();
    void ResetQueuedAction();
    void KeyIntake();
    void LinkUpkeep();
    void RiderLinkUpkeep();
    void CarryLinkUpkeep();
    void HeldLinkUpkeep();
    void CatcherLinkUpkeep();
    void MountLinkUpkeep();
    void SpawnFromCreationPoints();
    void HandleCreationPoint(const Data::Pt& p);
    void SpawnItem(const Data::Pt& p);
    void CloneAtPoint(const Data::Pt& p);
    void MagicEffectAt(const Obj& o);
    void KeyTriggerCombos();
    bool ComboKeysMatch(const std::string& k, bool forward) const;
    void ArmyCommands();
    void DizzyCounter();
    void TurnRule();
    void FrameAdvance();
    void NextFrame();
    void ChainAction();
    void CatchFallback(bool onGround);
    bool GroupHasBasic(int group, int number) const;

  public:
    // --- end-of-tick upkeep, leaving the world, defeat, backups, take-over and re-spawn
    // (ObjH_upkeep.cpp, ObjH_leave.cpp, ObjH_defeat.cpp, ObjH_takeover.cpp, ObjH_storyDefeat.cpp,
    // ObjH_army.cpp)
    // Scratch shared by the phases of the character tick; only one character runs at a time, and a
    // step sets its references back to null when it is done.
    static int ii, tempi, tempj, tempi2;
    static Obj* oo;
    static ObjH* ooh;
    static ObjH* tempO;
    // A battle-log line carried from one phase of a defeat to the next, and the grief line.
    static std::optional<std::string> temps, temps2;
    static double rr;
    // Roster roles: the hero whose boss line is not written in act 3 of the story while its story HP
    // is below 100, and the three heroes that come back riding a mount of their own in an army battle
    // (the third on "horse_triceratops"). Set with the roster; empty ids match no sprite.
    static std::string quietBossSpriteId;
    static std::array<std::string, 3> mountedHeroSpriteIds;

    // The last steps of a living tick: the guard breaker's release (skipped by a stunned or caught
    // character), then the upkeep, which ends with Obj::Run.
    void ReleaseBreakOwner();
    void EndOfTickUpkeep();

    // The fallen branch (dieCounter 151 and up): out of obj, then the rules of the match.
    void RunFallen();
    void LeaveObjList();
    // Versus rules: re-spawn or queued re-spawn, a mount waiting for its rider, the defeat report.
    void RunVsFallen();
    bool VsReborn();
    bool MountWaitsForRider();
    void VsDefeat();
    // Parts of the defeat report that the story rules share.
    std::string DefeatLine() const;
    void ComputerBackupEnters();
    bool TeamBackupTakesSlot();
    bool TakeOverAlly();
    // The card "Revenge" (true when it applied) and the grief of related team-mates.
    bool RevengeCard();
    void GriefOfTeamMates();
    // Story rules: mounts, revival, hired lives, a story character's defeat, parking, defeat gate.
    void RunStoryFallen();
    void StoryCharacterDefeat();
    void ParkForReuse();
    void StoryDefeatGate();
    // Army-battle rules: troop losses, then the troop's re-spawn.
    void RunArmyFallen();
    void ArmyReborn();

    // Battle-log pieces: a markup word as it is, a text word or a character's short name escaped.
    static std::string LogTag(const std::string& key);
    static std::string LogText(const std::string& key);
    static std::string LogName(const std::string& spriteId);
    static std::string TeamTag(int team);

  private:
    // Comes back beside the hero found by the re-spawn search (commander first, else the nearest);
    // false when no hero of the team is in the list.
    bool FindRebornHero();
    void PlaceBesideRebornHero();
    // The slot's index in Global::manlist (its own i when that holds it, else a search); -1: none.
    static int SlotIndexOf(const NetworkData::ManList* slot);
    // The incoming slot takes the fallen slot's index and controller; the fallen slot goes to the
    // incoming one's old index under computer control.
    void ExchangeSlots(int incoming, int fallen, int controller);
    void HiredLives();
    void HandSoldiersTo(ObjH* hero);
    bool MountOwnerReady() const;
    void StoryDropPotion();
    void SetBlinkNotice(const std::string& text);

    // --- drawing: pictures, shadow, HP bar and labels, boxes (ObjH_draw.cpp, ObjH_drawStage.cpp,
    // ObjH_hpBar.cpp, Obj_boxes.cpp)
  public:
    // Into a full-size, respectively half-size, scene bitmap.
    void Draw(rt::BitmapData& bm) override;
    void DrawH(rt::BitmapData& bm) override;
    // On the stage through the display pool of G: limb by limb, or from the rendered frame pictures.
    void DrawCombinedOnStage() override;
    virtual void DrawOnStage();
    // Render the upper (or whole), respectively lower, picture of a frame on demand.
    virtual void TryLoadUpperBody(int frameIndex);
    virtual void TryLoadLowerBody(int frameIndex);
    // Side label, command label, HP, MP and stamina bars and the count label, through the pool.
    virtual void DrawHpBar();
    // The body, attack and bounding boxes of the current frame over a scene bitmap.
    virtual void DrawBoxes(rt::BitmapData& bm);

    // Drawing scratch shared by all characters, valid during one draw call.
    static int drawX, drawZ;  // ground point relative to the view's top-left corner, before zoom
    static bool skipDrawF;    // the body lies outside the view
    static bool skipDrawBar;  // the bar lies too far outside the view
    static rt::Matrix matrix, matrix_2, matrixH;
    static Data::Frame* refF;  // frame a picture is borrowed from, and its index
    static int refI;
    static Data::LP* lp;  // limb-pose adjustment of the borrowed picture being placed
    static bool CB, CB2;  // upper / lower picture copied without a transform, to (CBx, CBy) / (CBx2, CBy2)
    static double CBx, CBy, CBx2, CBy2;
    static rt::Bitmap* bm_upper;  // pool elements being set up; null between placements
    static rt::Bitmap* bm_lower;
    static rt::Bitmap* bm_shadow;
    static rt::Bitmap* bm_hpbars;
    static int bmX, bmY;  // top-left of the marker being placed, stage pixels
    static double tempf;

  private:
    enum class DrawSlot { OwnUpper, OwnLower, BorrowedUpper, BorrowedLower };
    // Scene bitmaps at full or half size; stage pictures (rendered, shown at G::ren_r) or limbs.
    enum class DrawForm { Full, Half, Stage, Combined };
    // The view steps shared by every form: position, horizontal culling, shake.
    void BeginDraw();
    bool ShadowAllowed() const;
    // Foot lift of a slot (for a borrowed slot before the borrowed frame's resolution).
    double FootLift(DrawSlot slot) const;
    // The slot's picture from the full-size tables (rendered on demand), or its half-size copy.
    std::shared_ptr<Data::RenderedPic> SlotPicture(DrawSlot slot, int index, DrawForm form);
    // Matrix (or copy point) of a slot's picture p; false when it is copied (bitmap forms only).
    bool PlaceSlot(DrawSlot slot, const Data::RenderedPic& p, DrawForm form, rt::Matrix& m, double& cx,
                   double& cy);
    void DrawBitmapForm(rt::BitmapData& bm, DrawForm form);
    void PlaceStageShadow();
    bool StageBegin();
    void PlaceHpPicture(const std::shared_ptr<rt::BitmapData>& pic, const rt::Matrix* m, double px = 0,
                        double py = 0);
};

}  // namespace Game
