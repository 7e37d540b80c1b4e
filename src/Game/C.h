#pragma once
// The numbers by which the battle code, the sprite data, the match set-up and the screens agree:
// card and game-mode ids, buttons and their key bits, action groups, action types and numbers,
// item kinds and states, potion and troop kinds, action and frame specials, the frame render
// surface, and the location list of the location choice.
//
// Several names share a value where the meaning depends on the reader (a riding handler reads
// basic action 7 as `_rid_turn`, a blast reads frame special 50 as `_fSpec_boomerang`).
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Game/objects/Location.h"

namespace Game {

class C {
  public:
    C() = default;

    // Builds the location list. Everything else is fixed at compile time.
    static void init();

    // Cards: a card's name and effect line are the word keys "card_" + id and "card_desc_" + id + "_s".
    static constexpr int card_0 = 0;
    static constexpr int card_1 = 1;
    static constexpr int card_2 = 2;
    static constexpr int card_3 = 3;
    static constexpr int card_4 = 4;
    static constexpr int card_5 = 5;
    static constexpr int card_6 = 6;
    static constexpr int card_7 = 7;
    static constexpr int card_8 = 8;
    static constexpr int card_9 = 9;
    static constexpr int card_10 = 10;
    static constexpr int card_11 = 11;
    static constexpr int card_12 = 12;
    static constexpr int card_13 = 13;
    static constexpr int card_14 = 14;
    static constexpr int card_15 = 15;
    static constexpr int card_16 = 16;
    static constexpr int card_17 = 17;
    static constexpr int card_18 = 18;
    static constexpr int card_19 = 19;

    // Game modes; equal to Global's s_tutorial .. s_training.
    static constexpr int mode_tutorial = 0;
    static constexpr int mode_duel = 1;
    static constexpr int mode_mission = 2;
    static constexpr int mode_story = 3;
    static constexpr int mode_battle = 4;
    static constexpr int mode_tournament = 5;
    static constexpr int mode_vs = 6;
    static constexpr int mode_training = 7;

    // The surface a sprite frame is composed on, and its centre, where the frame's origin goes.
    static constexpr int rfW = 1000;
    static constexpr int rfH = 800;
    static constexpr int rfW_2 = 500;
    static constexpr int rfH_2 = 400;

    // Degrees to radians: limb and picture rotations are kept in degrees.
    static constexpr double pi_180 = std::numbers::pi / 180.0;

    // Button indices (the columns of the key tables) and their key-state bits (1 << index).
    static constexpr int _keyU = 0;
    static constexpr int _keyD = 1;
    static constexpr int _keyL = 2;
    static constexpr int _keyR = 3;
    static constexpr int _keyA = 4;
    static constexpr int _keyJ = 5;
    static constexpr int _keyG = 6;
    static constexpr int _keyC = 7;
    static constexpr int _kU = 1;
    static constexpr int _kD = 2;
    static constexpr int _kL = 4;
    static constexpr int _kR = 8;
    static constexpr int _kA = 16;
    static constexpr int _kJ = 32;
    static constexpr int _kG = 64;
    static constexpr int _kC = 128;

    // Action groups (Obj::agi).
    static constexpr int _nor = 0;
    static constexpr int _gua = 1;
    static constexpr int _cat = 2;
    static constexpr int _hea = 3;
    static constexpr int _rid = 4;
    static constexpr int _rs1 = 5;
    static constexpr int _rs2 = 6;
    static constexpr int _exA = 7;
    static constexpr int _exB = 8;
    static constexpr int _exC = 9;

    // Action types (Obj::ati).
    static constexpr int _basic = 0;
    static constexpr int _hurt = 1;
    static constexpr int _attack = 2;
    static constexpr int _custom = 3;

    // Basic action numbers (2, 3, 5 and 6 have no name).
    static constexpr int _stand = 0;
    static constexpr int _walk = 1;
    static constexpr int _run = 4;
    static constexpr int _run_stop = 7;
    static constexpr int _rid_turn = 7;
    static constexpr int _jump_start = 8;
    static constexpr int _jump_forward_start = 9;
    static constexpr int _jump = 10;
    static constexpr int _jump_forward = 11;
    static constexpr int _jump_land = 12;
    static constexpr int _dash_start = 13;
    static constexpr int _dash_back_start = 14;
    static constexpr int _dash = 15;
    static constexpr int _dash_back = 16;
    static constexpr int _dash_air = 17;
    static constexpr int _dash_air_back = 18;
    static constexpr int _dash_land = 19;
    static constexpr int _roll = 20;
    static constexpr int _sky_roll = 21;
    static constexpr int _somersault = 22;
    static constexpr int _somersault2 = 23;
    static constexpr int _rotate_end = 24;
    static constexpr int _rid_get_on = 24;
    static constexpr int _final_land = 25;
    static constexpr int _basic_guard = 26;
    static constexpr int _basic_catch = 27;
    static constexpr int _pick_item = 28;
    static constexpr int _picked_item = 29;
    static constexpr int _kneel = 30;

    // Hurt action numbers.
    static constexpr int _hit1 = 0;
    static constexpr int _hit2 = 1;
    static constexpr int _hit3 = 2;
    static constexpr int _hit1_back = 3;
    static constexpr int _hit2_back = 4;
    static constexpr int _hit3_back = 5;
    static constexpr int _fall1 = 6;
    static constexpr int _fall2 = 7;
    static constexpr int _fall3 = 8;
    static constexpr int _fall4 = 9;
    static constexpr int _fall5 = 10;
    static constexpr int _fall6 = 11;
    static constexpr int _fall7 = 12;
    static constexpr int _fall8 = 13;
    static constexpr int _fall_back1 = 16;
    static constexpr int _fall_back2 = 17;
    static constexpr int _fall_spin1 = 26;
    static constexpr int _fall_spin2 = 27;
    static constexpr int _fall_spin3 = 28;
    static constexpr int _breakfall = 29;
    static constexpr int _lie = 33;
    static constexpr int _getup = 34;
    static constexpr int _lie_roll_up = 37;
    static constexpr int _lie_roll_down = 38;
    static constexpr int _lie_turn = 39;
    static constexpr int _lie_hit = 43;
    static constexpr int _breakguard = 45;
    static constexpr int _breakguard_sky = 46;
    static constexpr int _stepback = 47;
    static constexpr int _dizzy = 49;
    static constexpr int _caught = 50;
    static constexpr int _caught_struggle = 51;
    static constexpr int _caught_hit = 52;
    static constexpr int _fall_hit_wall = 53;
    static constexpr int _fall_ice = 55;
    static constexpr int _fall_fire = 56;
    static constexpr int _fall_thunder = 57;

    // Attack action numbers; 7 to 14 carry second names in the riding and catching handlers.
    static constexpr int _attack1 = 0;
    static constexpr int _attack2 = 1;
    static constexpr int _attack3 = 2;
    static constexpr int _attack4 = 3;
    static constexpr int _up_attack = 4;
    static constexpr int _down_attack = 5;
    static constexpr int _forward_attack = 6;
    static constexpr int _jump_attack = 7;
    static constexpr int _jump_up_attack = 8;
    static constexpr int _jump_down_attack = 9;
    static constexpr int _jump_forward_attack = 10;
    static constexpr int _dash_attack = 11;
    static constexpr int _dash_up_attack = 12;
    static constexpr int _dash_down_attack = 13;
    static constexpr int _dash_forward_attack = 14;
    static constexpr int _dash_back_attack = 15;
    static constexpr int _run_attack = 16;
    static constexpr int _rotate = 17;
    static constexpr int _back_attack = 18;
    static constexpr int _rid_catch_attack = 7;
    static constexpr int _rid_catch_up_attack = 8;
    static constexpr int _rid_catch_down_attack = 9;
    static constexpr int _rid_catch_forward_attack = 10;
    static constexpr int _rid_run_attack = 11;
    static constexpr int _rid_run_up_attack = 12;
    static constexpr int _rid_run_down_attack = 13;
    static constexpr int _rid_run_forward_attack = 14;

    // Item kinds (Obj::ite_type), in the number space of the sprite object kinds.
    static constexpr int _itemType_heavy = 202;
    static constexpr int _itemType_column = 203;
    static constexpr int _itemType_potion = 204;
    static constexpr int _itemType_weapon = 220;
    static constexpr int _itemType_blast = 250;
    static constexpr int _itemType_effect = 299;
    static constexpr int _itemType_flag = 380;
    static constexpr int _itemType_castle = 400;
    static constexpr int _itemType_mine = 401;
    static constexpr int _itemType_camp = 402;
    static constexpr int _itemType_gate = 403;
    static constexpr int _itemType_fence = 404;

    // Item states (an item's action number); blasts number theirs on their own.
    static constexpr int _ground = 0;
    static constexpr int _drop = 1;
    static constexpr int _sky = 2;
    static constexpr int _throw = 3;
    static constexpr int _held = 4;
    static constexpr int _45 = 5;
    static constexpr int _90 = 6;
    static constexpr int _bla_explodeGround = 0;
    static constexpr int _bla_explodeAttack = 1;
    static constexpr int _bla_sky = 2;
    static constexpr int _bla_breakGround = 3;
    static constexpr int _bla_breakAttack = 4;
    static constexpr int _bla_breakHit = 5;

    // Potion kinds.
    static constexpr int _potion_MP = 1;
    static constexpr int _potion_HP = 2;
    static constexpr int _potion_puppet = 3;
    static constexpr int _potion_puppet_hp = 4;

    // Troop kinds of army battles (Bt_troop::troop_type).
    static constexpr int _troopType_empty = -1;
    static constexpr int _troopType_soldier = 0;
    static constexpr int _troopType_hero = 1;

    // Action specials (Action::special).
    static constexpr int _spec_runVx = 10;
    static constexpr int _spec_jumpDxy = 20;
    static constexpr int _spec_reboundVx = 30;

    // Frame specials (Frame::fSpec); the meaning depends on the object showing the frame.
    static constexpr int _fSpec_selfKill = -1;
    static constexpr int _fSpec_notDz = 1;
    static constexpr int _fSpec_findTg = 2;
    static constexpr int _fSpec_upDownArrows = 10;
    static constexpr int _fSpec_halfBrk = 20;
    static constexpr int _fSpec_halfDx = 30;
    static constexpr int _fSpec_stopVxy = 40;
    static constexpr int _fSpec_noFriction = 50;
    static constexpr int _fSpec_boomerang = 50;
    static constexpr int _fSpec_castleZ = 60;
    static constexpr int _fSpec_chaseball = 60;
    static constexpr int _fSpec_chaseball2 = 61;
    static constexpr int _fSpec_chaseball3 = 62;
    static constexpr int _fSpec_Zminus80 = 70;
    static constexpr int _fSpec_chasebat = 70;
    static constexpr int _fSpec_no_aaa_breakhurt = 80;
    // The growing ball of Halvar (hero 8), in four stages.
    static constexpr int _fSpec_halvarball = 90;
    static constexpr int _fSpec_halvarball2 = 91;
    static constexpr int _fSpec_halvarball3 = 92;
    static constexpr int _fSpec_halvarball4 = 93;

    // The location choice: entry 0 is the empty choice, 1-13 a short list, 14 a separator, then
    // the countries alphabetically. Built by init(); nothing changes it.
    static std::vector<Location> locationOption;
    // Kept for the location choice; nothing fills it.
    static std::shared_ptr<std::vector<Location>> locationHash;

    // ---- display symbols joined into the battle HUD's status texts (app/MainTimeline_statusTexts.cpp,
    // app/MainTimeline_timers.cpp)
    static constexpr const char* C_ally = "\u2691";  // an alliance
    static constexpr const char* C_AD = "\u2694";    // attack and defence
    static constexpr const char* C_mult = "\u00D7";  // times
    static constexpr const char* C_rise = "+";       // a level rise
    static constexpr const char* C_to_zero =
        "\u279E"
        "0";                                         // a value run down to zero
    static constexpr const char* C_drop = "\u2B07";  // a value falling
    static constexpr const char* C_stop = "\u25FC";  // a value stopped
};

}  // namespace Game
