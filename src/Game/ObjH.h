#pragma once
// ObjH: a fighting figure of a battle (hero, soldier, boss, villager, mount). Beyond the scene object
// it holds the key state and key-sequence strings, the table of per-action handlers and the state
// the handlers share.
//
// Only what the key step and the handler table need is declared so far; the character's own
// set-up, tick and drawing extend this class.
//
// Sources: ObjH.cpp (construction), ObjH_funcs.cpp (handler table, handler call, custom actions),
// ObjH_keys.cpp (key state and key-sequence buffer); the handlers of the single moves and the
// operations of other subsystems they call are stand-ins in Battle_pending.cpp.
#include <array>
#include <string>
#include <vector>

#include "Game/Obj.h"

namespace Game {

class ObjH : public Obj {
  public:
    using Handler = void (ObjH::*)();

    ObjH(std::string id, World* world, std::string displayName = "com", int team = -1, int con = -1,
         int cid = -1);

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
    // Computer control holds key index k.
    void AiPressKey(int k);
    // Computer control types the letters of s (as seen facing right).
    void AiInsertKey(const std::string& s);
    // Consume a combo that was acted on, by appending "-" or "-a" to the histories.
    void InsertDummyKeyS();
    void InsertDummyKeyA();

  private:
    // Whose history a consumed combo goes into: the character's, or its rider's when it is a mount
    // with a rider on it; none when its rider link is stale.
    Obj* DummyKeyTarget();

    // --- movement: standing, walking, running, dashing, jumping, landing, rolls and somersaults
  public:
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
    // Operations of other moves that these handlers call.
    void Physics();
    void CheckHP0();
    bool CheckAttack();
    bool CheckRunAttack();
    bool CheckDashAttack();
    bool CheckDashBackAttack();
    bool CheckJumpAttack();

    Data::ActionGroup* normalAg = nullptr;  // the sprite's records, kept alive by spt
    Data::ActionGroup* guardAg = nullptr;
    bool have_fall_action = true;
    bool wasHorse = false;
    ObjH* horseOwner = nullptr;
    double st_s = 0;
    static constexpr int rotateC0 = 1;
    int rotateC = 1;
    static constexpr int ridTurnL = 4;
    int ridTurnC = 0;
    int runstopTime = 0;
    int invCwhenDoneRoll = 0, invC2whenDoneRoll = 0;
    static constexpr double defDashAttackVy = -2;
    static constexpr double diaDivDash = 0.9;
    static constexpr double zDivDash = 0.25;
    int lfooty = 0;
    bool faceFwdVx = false;
    static constexpr int stRollDeducted = 150, stDashDeducted = 150;
    static constexpr int stJumpDeducted = 100;

  private:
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
    // The sky roll out of a dash start or a dash landing: launch and move at once.
    void LaunchSkyRoll();
    // Speed of a backward flip, against the facing.
    double BackFlipVx() const;
    void PlaySfxHere(int id);
};

}  // namespace Game
