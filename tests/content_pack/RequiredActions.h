#pragma once
// The actions the battle selects from each kind of sprite, as the game's own constants number them:
// the character handlers' groups, types and action numbers for human sprites, the mount actions, the
// item states by item kind and the effect actions the battle plays by name.
#include <string>
#include <vector>

#include "Game/C.h"
#include "Game/objects/CreationPoint.h"

namespace requiredactions {

using Game::C;

struct HandlerActions {
    int group;
    int type;
    std::vector<int> numbers;
};

inline std::vector<int> plus(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<int> kGroundMoves = {C::_stand,
                                              C::_walk,
                                              C::_run,
                                              C::_run_stop,
                                              C::_jump_start,
                                              C::_jump_forward_start,
                                              C::_jump,
                                              C::_jump_forward,
                                              C::_jump_land,
                                              C::_dash_start,
                                              C::_dash_back_start,
                                              C::_dash,
                                              C::_dash_back,
                                              C::_dash_land};
inline const std::vector<int> kHits = {C::_hit1,      C::_hit2,      C::_hit3,
                                       C::_hit1_back, C::_hit2_back, C::_hit3_back};
inline const std::vector<int> kMotionAttacks = {
    C::_up_attack,      C::_down_attack,      C::_forward_attack,      C::_jump_attack,
    C::_jump_up_attack, C::_jump_down_attack, C::_jump_forward_attack, C::_dash_attack,
    C::_dash_up_attack, C::_dash_down_attack, C::_dash_forward_attack, C::_dash_back_attack,
    C::_run_attack};

// The hurt reactions of the normal group that the hit rules give a fighter with falls.
inline const std::vector<int> kFighterHurts =
    plus(kHits, {C::_fall1,           C::_fall2,          C::_fall3,         C::_fall4,      C::_fall5,
                 C::_fall6,           C::_fall7,          C::_fall8,         C::_fall_back1, C::_fall_back2,
                 C::_fall_spin1,      C::_fall_spin2,     C::_fall_spin3,    C::_breakfall,  C::_lie,
                 C::_getup,           C::_lie_roll_up,    C::_lie_roll_down, C::_lie_turn,   C::_lie_hit,
                 C::_breakguard,      C::_breakguard_sky, C::_stepback,      C::_dizzy,      C::_caught,
                 C::_caught_struggle, C::_caught_hit,     C::_fall_hit_wall, C::_fall_ice,   C::_fall_fire,
                 C::_fall_thunder});

// Human sprites (heroes and soldiers): groups 0 to 4.
inline const std::vector<HandlerActions> kHuman = {
    {C::_nor, C::_basic,
     plus(kGroundMoves, {C::_dash_air, C::_dash_air_back, C::_roll, C::_sky_roll, C::_somersault,
                         C::_somersault2, C::_rotate_end, C::_final_land, C::_basic_guard, C::_basic_catch,
                         C::_pick_item, C::_picked_item, C::_kneel})},
    {C::_nor, C::_hurt, kFighterHurts},
    {C::_nor, C::_attack, plus({C::_attack1, C::_attack2, C::_attack3, C::_attack4}, kMotionAttacks)},
    {C::_gua, C::_basic, kGroundMoves},
    {C::_cat, C::_basic,
     plus(kGroundMoves, {C::_rotate_end, C::_final_land, C::_pick_item, C::_picked_item})},
    {C::_cat, C::_hurt, kHits},
    {C::_cat, C::_attack, plus(plus({C::_attack1}, kMotionAttacks), {C::_rotate})},
    {C::_hea, C::_basic,
     plus(kGroundMoves, {C::_rotate_end, C::_final_land, C::_pick_item, C::_picked_item})},
    {C::_hea, C::_hurt, plus(kHits, {C::_breakguard, C::_breakguard_sky})},
    {C::_hea, C::_attack,
     plus(plus({C::_attack1, C::_attack2, C::_attack3, C::_attack4}, kMotionAttacks), {C::_rotate})},
    {C::_rid, C::_basic, {C::_stand, C::_walk, C::_rid_get_on, C::_basic_guard, C::_basic_catch}},
    {C::_rid, C::_hurt, plus(kHits, {C::_breakguard, C::_breakguard_sky, C::_dizzy})},
    {C::_rid,
     C::_attack,
     {C::_attack1, C::_attack2, C::_attack3, C::_attack4, C::_up_attack, C::_down_attack, C::_forward_attack,
      C::_rid_catch_attack, C::_rid_catch_up_attack, C::_rid_catch_down_attack, C::_rid_catch_forward_attack,
      C::_rid_run_attack, C::_rid_run_up_attack, C::_rid_run_down_attack, C::_rid_run_forward_attack,
      C::_back_attack}},
};

// Special moves from the saddle: the riding group's actions a rider stands in while its keys are read;
// the key triggers there start custom actions of the same group, so the rider stays seated.
inline const HandlerActions kRidingSpecialStarts = {C::_rid, C::_basic, {C::_stand, C::_walk}};
inline constexpr int kRidingSpecialType = C::_custom;

// Mounts: the normal group's moves, attacks, getting up and the hurt actions a mount victim is given.
// A story beast whose rider is thrown fights on as a fighter with falls, so every mount (they share
// one set of actions) takes all of a fighter's hurt reactions of the normal group.
inline const std::vector<HandlerActions> kMount = {
    {C::_nor,
     C::_basic,
     {C::_stand, C::_walk, C::_run, C::_run_stop, C::_jump_forward_start, C::_jump, C::_jump_forward,
      C::_jump_land, C::_roll, C::_rotate_end, C::_kneel, C::_final_land}},
    {C::_nor, C::_attack, {C::_attack1, C::_up_attack, C::_run_attack}},
    {C::_nor, C::_hurt, kFighterHurts},
};

// Item kinds: the states each kind moves between (basic actions of its group).
inline std::vector<int> itemStates(int kind) {
    if (kind == C::_itemType_blast)
        return {C::_bla_explodeGround, C::_bla_explodeAttack, C::_bla_sky,
                C::_bla_breakGround,   C::_bla_breakAttack,   C::_bla_breakHit};
    if (kind == C::_itemType_potion) return {C::_ground, C::_drop, C::_sky};
    if (kind < C::_itemType_potion || kind == C::_itemType_weapon)
        return {C::_ground, C::_drop, C::_sky, C::_throw, C::_held, C::_45, C::_90};
    return {C::_sky};  // effect items, flags and buildings
}

// The item kinds the battle asks for by name, and what kind each is.
struct ItemKind {
    std::string name;
    int kind;
};
inline const std::vector<ItemKind> kNamedItems = {
    {"fire_explode", C::_itemType_blast},
    {"AUTO_THUNDER", C::_itemType_effect},
    {"potion_red", C::_itemType_potion},
    {"potion_blue", C::_itemType_potion},
    {"potion_puppet_hp", C::_itemType_potion},
    {"flaga", C::_itemType_flag},
    {"flagb", C::_itemType_flag},
    {"flagc", C::_itemType_flag},
    {"flagd", C::_itemType_flag},
    {"flag0", C::_itemType_flag},
    {"castle", C::_itemType_castle},
    {"goldmine", C::_itemType_mine},
    {"camp", C::_itemType_camp},
    {"gate", C::_itemType_gate},
    {"fence", C::_itemType_fence},
};

// The growing ball of hero 8: a blast whose flight frames carry these specials, two frames a size,
// smallest first, so that a jump of two frames is the next size and the last two alternate.
inline constexpr int kGrowingBallHero = 8;
inline const std::vector<int> kGrowingBallSpecials = {C::_fSpec_halvarball, C::_fSpec_halvarball2,
                                                      C::_fSpec_halvarball3, C::_fSpec_halvarball4};

// The summoning hero's special move carries a clone point, which names the hero it calls by number.
inline constexpr int kSummonerHero = 5;
inline constexpr int kClonePoint = Game::CreationPoint::kClone;

// The effect sprite's actions the battle plays by name.
inline const std::vector<std::string> kEffects = {"HIT",       "GUARD",      "DUST",    "MAGICS",
                                                  "GOPOINT",   "ICE_PIECE1", "PLUSONE", "PLUSFIVE",
                                                  "PLUSTHREE", "BURNSMOKE"};

}  // namespace requiredactions
