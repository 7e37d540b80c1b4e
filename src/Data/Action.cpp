/*
 * Builds the tables of action names during static initialization. The lists for kinds 1 to 4 are
 * mostly derived slot by slot from the three kind-0 lists, so inserting or moving a kind-0 entry
 * shifts the slot numbers written in buildOriginNames. The kind-0 lists must stay above the
 * ActionOriginName definition, because these objects are initialized from top to bottom and the
 * builder reads them.
 */
#include "Data/Action.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Data {

namespace {

using NameList = std::vector<std::string>;

// Slots 0 (STAND) to 30 (KNEEL). The "//" entries hold their slot, so deleting one would renumber
// what follows.
const NameList kBasic0 = {"STAND",      "WALK",         "//WALK_UP",   "//WALK_DOWN",   "RUN",
                          "//RUN_UP",   "//RUN_DOWN",   "RUN_STOP",    "JUMP_START",    "JUMP_FORWARD_START",
                          "JUMP",       "JUMP_FORWARD", "JUMP_LAND",   "DASH_START",    "DASH_BACK_START",
                          "DASH",       "DASH_BACK",    "DASH_AIR",    "DASH_AIR_BACK", "DASH_LAND",
                          "ROLL",       "SKY_ROLL",     "SOMERSAULT",  "SOMERSAULT2",   "ROTATE_END",
                          "FINAL_LAND", "BASIC_GUARD",  "BASIC_CATCH", "PICK_ITEM",     "PICKED_ITEM",
                          "KNEEL"};

// Slots 0 to 57. buildOriginNames picks out 0 to 5 (HIT1 to HIT3_BACK), 45 and 46 (BREAKGUARD and
// BREAKGUARD_SKY) and 49 (DIZZY) by number.
const NameList kHurt0 = {"HIT1",
                         "HIT2",
                         "HIT3",
                         "HIT1_BACK",
                         "HIT2_BACK",
                         "HIT3_BACK",
                         "FALL1",
                         "FALL2",
                         "FALL3",
                         "FALL4",
                         "FALL5",
                         "FALL6",
                         "FALL7",
                         "FALL8",
                         "//FALL9",
                         "//FALL10",
                         "FALL_BACK1",
                         "FALL_BACK2",
                         "//FALL_BACK3",
                         "//FALL_BACK4",
                         "//FALL_BACK5",
                         "//FALL_BACK6",
                         "//FALL_BACK7",
                         "//FALL_BACK8",
                         "//FALL_BACK9",
                         "//FALL_BACK10",
                         "FALL_SPIN1",
                         "FALL_SPIN2",
                         "FALL_SPIN3",
                         "BREAKFALL",
                         "//BREAKFALL_LAND",
                         "//BREAKFALL_BACK",
                         "//BREAKFALL_BACK_LAND",
                         "LIE",
                         "GETUP",
                         "//LIE_BACK",
                         "//GETUP_BACK",
                         "LIE_ROLL_UP",
                         "LIE_ROLL_DOWN",
                         "LIE_TURN",
                         "//LIE_BACK_ROLL_UP",
                         "//LIE_BACK_ROLL_DOWN",
                         "//LIE_BACK_TURN",
                         "LIE_HIT",
                         "//LIE_BACK_HIT",
                         "BREAKGUARD",
                         "BREAKGUARD_SKY",
                         "STEPBACK",
                         "//STEPFRONT",
                         "DIZZY",
                         "CAUGHT",
                         "CAUGHT_STRUGGLE",
                         "CAUGHT_HIT",
                         "FALL_HIT_WALL",
                         "//FALL_BACK_HIT_WALL",
                         "FALL_ICE",
                         "FALL_FIRE",
                         "FALL_THUNDER"};

// Slots 0 to 18. The last two are dashed here yet named elsewhere: kinds 2 and 3 turn slot 17 into
// _CAT_ROTATE and _HEA_ROTATE, and kind 4 turns slot 18 into _RID_BACK_ATTACK.
const NameList kAttack0 = {"ATTACK1",
                           "ATTACK2",
                           "ATTACK3",
                           "ATTACK4",
                           "UP_ATTACK",
                           "DOWN_ATTACK",
                           "FORWARD_ATTACK",
                           "JUMP_ATTACK",
                           "JUMP_UP_ATTACK",
                           "JUMP_DOWN_ATTACK",
                           "JUMP_FORWARD_ATTACK",
                           "DASH_ATTACK",
                           "DASH_UP_ATTACK",
                           "DASH_DOWN_ATTACK",
                           "DASH_FORWARD_ATTACK",
                           "DASH_BACK_ATTACK",
                           "RUN_ATTACK",
                           "------ROTATE",
                           "------BACK_ATTACK"};

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// Strips the placeholder marker so that a derived name does not carry two: "------ROTATE" gives
// "ROTATE" and "//WALK_UP" gives "WALK_UP".
std::string baseName(const std::string& entry) {
    if (startsWith(entry, "------")) return entry.substr(6);
    if (startsWith(entry, "//")) return entry.substr(2);
    return entry;
}

// Both ends are included: range(7, 16) gives ten slots. A from above to gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// A kind's list from the kind-0 list: every slot starts dashed, then the slots named take the
// prefixed, kept or commented form.
NameList derive(const NameList& kind0, const std::string& prefix, const std::vector<int>& prefixed,
                const std::vector<int>& kept, const std::vector<int>& commented) {
    NameList out(kind0.size());
    // The loops run in rising priority, since a later one overwrites an earlier one. With prefix
    // _GUA_, slot 0 goes from "------STAND" to "_GUA_STAND", slot 2 from "------WALK_UP" back to
    // "//WALK_UP", and slot 17 ends as "//DASH_AIR".
    for (std::size_t i = 0; i < kind0.size(); ++i) out[i] = "------" + baseName(kind0[i]);
    // Slot numbers are not range-checked here, so they must lie from 0 to kind0.size() - 1.
    for (int i : prefixed)
        out[static_cast<std::size_t>(i)] = prefix + baseName(kind0[static_cast<std::size_t>(i)]);
    for (int i : kept) out[static_cast<std::size_t>(i)] = kind0[static_cast<std::size_t>(i)];
    for (int i : commented)
        out[static_cast<std::size_t>(i)] = "//" + baseName(kind0[static_cast<std::size_t>(i)]);
    return out;
}

// In the calls, a braced {19} is a list holding the number 19, not nineteen zeros.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Slots of the kind-0 hurt list that are comments (kept as they are by the catching kinds).
std::vector<int> commentedHurtSlots() {
    std::vector<int> out;
    // Read from the list itself, so these slots follow edits to kHurt0, unlike the numbers written
    // in buildOriginNames.
    for (std::size_t i = 0; i < kHurt0.size(); ++i)
        if (startsWith(kHurt0[i], "//")) out.push_back(static_cast<int>(i));
    return out;
}

std::vector<std::vector<NameList>> buildOriginNames() {
    // Indexed by kind, then type (0 basic, 1 hurt, 2 attack), then action number. Kind 1 has
    // one-entry notices as its hurt and attack lists, so an action number valid for kind 0 can lie
    // past their end.
    std::vector<std::vector<NameList>> t(5);
    t[0] = {kBasic0, kHurt0, kAttack0};

    // Guard.
    t[1] = {derive(kBasic0, "_GUA_", join({{0, 1, 4}, range(7, 16), {19}}), {2, 3, 5, 6}, {17, 18}),
            {"No hurt actions in this action group."},
            {"No attack actions in this action group."}};

    // Catching and heavy object share the basic list; heavy object adds two hurt slots.
    const std::vector<int> catchBasic = join({{0, 1, 4}, range(7, 16), {19, 24, 25, 28, 29}});
    const std::vector<int> commentedHurt = commentedHurtSlots();
    t[2] = {derive(kBasic0, "_CAT_", catchBasic, {2, 3, 5, 6}, {}),
            derive(kHurt0, "_CAT_", range(0, 5), commentedHurt, {}),
            derive(kAttack0, "_CAT_", join({{0}, range(4, 17)}), {}, {})};
    t[3] = {derive(kBasic0, "_HEA_", catchBasic, {2, 3, 5, 6}, {}),
            derive(kHurt0, "_HEA_", join({range(0, 5), {45, 46}}), commentedHurt, {}),
            derive(kAttack0, "_HEA_", range(0, 17), {}, {})};

    // Riding.
    NameList ridBasic = derive(kBasic0, "_RID_", {0, 1}, {}, {});
    // These go in after derive, which would overwrite them. The slots change meaning: 24 is
    // ROTATE_END in kind 0 and _RID_GET_ON here, while 7 stays a placeholder through its "//".
    ridBasic[7] = "//_RID_ROLL";
    ridBasic[24] = "_RID_GET_ON";
    ridBasic[26] = "_RID_GUARD";
    ridBasic[27] = "_RID_CATCH";
    NameList ridAttack = derive(kAttack0, "_RID_", join({range(0, 6), {18}}), {}, {});
    const char* ridRun[] = {"_RID_CATCH_ATTACK",         "_RID_CATCH_UP_ATTACK",   "_RID_CATCH_DOWN_ATTACK",
                            "_RID_CATCH_FORWARD_ATTACK", "_RID_RUN_ATTACK",        "_RID_RUN_UP_ATTACK",
                            "_RID_RUN_DOWN_ATTACK",      "_RID_RUN_FORWARD_ATTACK"};
    // Fills slots 7 to 14, JUMP_ATTACK to DASH_FORWARD_ATTACK in kind 0: i = 4 puts
    // _RID_RUN_ATTACK in slot 11. Slots 15 to 17 stay dashed.
    for (int i = 0; i < 8; ++i) ridAttack[static_cast<std::size_t>(7 + i)] = ridRun[i];
    t[4] = {ridBasic, derive(kHurt0, "_RID_", join({range(0, 5), {45, 46, 49}}), commentedHurt, {}),
            ridAttack};
    return t;
}

}  // namespace

const std::vector<std::vector<std::vector<std::string>>> Action::ActionOriginName = buildOriginNames();
const std::vector<std::string> Action::ActionOriginNameHeavyAndColumn = {"GROUND", "DROP", "SKY", "THROW",
                                                                         "HELD",   "45",   "90"};
const std::vector<std::string> Action::ActionOriginNameBlast = {
    "EXPLODE_GROUND", "EXPLODE_ATTACK", "SKY", "BREAK_GROUND", "BREAK_ATTACK", "BREAK_HIT"};

}  // namespace Data
