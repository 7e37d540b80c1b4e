#pragma once
// A family of actions of a sprite (normal, guard, catching, heavy object, riding, ...), with the
// item parameters an item object copies when it takes the group.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/Piece.h"
#include "rt/value/Value.h"

namespace Data {

class ActionGroup {
  public:
    static constexpr const char* kAlias = "Data.ActionGroup";

    std::string name = "NoName";
    std::int32_t type = 0;
    std::int32_t index = -1;
    // Per action type (basic, hurt, attack, custom) the group's actions in action-number order;
    // links into the sprite's action list. Files carry actionIndex instead.
    std::vector<std::vector<Action*>> action;
    std::vector<std::vector<std::int32_t>> actionIndex;
    std::vector<rt::Value> keyTrigger;
    std::shared_ptr<ActionGroup> keyTriggerRef;
    std::int32_t keyTriggerRefIndex = -1;
    double speedXRate = 1;
    double speedYRate = 1;
    double shield0 = 0;
    double shield1 = 0;
    std::int32_t mpBurn = 0;
    std::vector<std::shared_ptr<Piece>> piece;
    std::int32_t ite_dura = 0;
    std::int32_t ite_duraD = 0;
    std::int32_t ite_lifeTime = 0;
    std::int32_t ite_atk1 = -1;
    std::int32_t ite_atk2 = -1;
    std::string ite_atkName1;
    std::string ite_atkName2;
    std::int32_t ite_sfx1 = 0;
    std::int32_t ite_sfx2 = 0;
    double ite_weight = 1;
    bool ite_standable = false;
    bool ite_reboundable = false;
    bool ite_landBreak = true;
    bool ite_blastBreak = true;
    bool ite_hitable = true;
    bool ite_obstacle = false;
    bool ite_screen = false;
    double ite_gr = 1;
    double ite_vo = 0;
    double ite_lo = 0;

    template <class V>
    void visit(V& v) {
        v("name", name);
        v("type", type);
        v("index", index);
        // Stored as four lists of nulls of the same lengths; rebuilt from actionIndex on reading.
        v.accessor("action", [this] { return actionPlaceholders(); });
        v("actionIndex", actionIndex);
        v("keyTrigger", keyTrigger);
        v("keyTriggerRef", keyTriggerRef);
        v("keyTriggerRefIndex", keyTriggerRefIndex);
        v("speedXRate", speedXRate);
        v("speedYRate", speedYRate);
        v("shield0", shield0);
        v("shield1", shield1);
        v("mpBurn", mpBurn);
        v("piece", piece);
        v("ite_dura", ite_dura);
        v("ite_duraD", ite_duraD);
        v("ite_lifeTime", ite_lifeTime);
        v("ite_atk1", ite_atk1);
        v("ite_atk2", ite_atk2);
        v("ite_atkName1", ite_atkName1);
        v("ite_atkName2", ite_atkName2);
        v("ite_sfx1", ite_sfx1);
        v("ite_sfx2", ite_sfx2);
        v("ite_weight", ite_weight);
        v("ite_standable", ite_standable);
        v("ite_reboundable", ite_reboundable);
        v("ite_landBreak", ite_landBreak);
        v("ite_blastBreak", ite_blastBreak);
        v("ite_hitable", ite_hitable);
        v("ite_obstacle", ite_obstacle);
        v("ite_screen", ite_screen);
        v("ite_gr", ite_gr);
        v("ite_vo", ite_vo);
        v("ite_lo", ite_lo);
    }

    rt::Value actionPlaceholders() const;
};

}  // namespace Data
