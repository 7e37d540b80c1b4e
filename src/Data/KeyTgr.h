#pragma once
// A key-trigger rule as authored: from which actions, to which action, with which keys, at what cost.
#include <array>
#include <cstdint>
#include <string>

#include "rt/value/Value.h"

namespace Data {

class KeyTgr {
  public:
    static constexpr const char* kAlias = "Data.KeyTgr";

    static const std::array<const char*, 13> fromActionFlagNames;

    std::string fromGroupFlag;
    std::int32_t fromActionFlag = -1;
    std::string fromActionName;
    std::string toGroupFlag;
    std::string toActionName;
    std::string keys;
    bool reqKeyTgr = false;
    bool autoTurnFace = false;
    std::int32_t mp = 0;
    std::int32_t hp = 0;
    std::int32_t pollhp = 0;

    // The name of the action set fromActionFlag selects ("" when out of range); null while saving.
    rt::Value fromActionFlagName() const;

    template <class V>
    void visit(V& v) {
        v("fromGroupFlag", fromGroupFlag);
        v("fromActionFlag", fromActionFlag);
        v("fromActionName", fromActionName);
        v("toGroupFlag", toGroupFlag);
        v("toActionName", toActionName);
        v("keys", keys);
        v("reqKeyTgr", reqKeyTgr);
        v("autoTurnFace", autoTurnFace);
        v("mp", mp);
        v("hp", hp);
        v("pollhp", pollhp);
        v.accessor("fromActionFlagName", [this] { return fromActionFlagName(); });
    }
};

}  // namespace Data
