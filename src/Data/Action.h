#pragma once
// One move of an action group (stand, walk, attack 1 ...), starting at a frame of the sprite.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/A_KeyTgr.h"
#include "rt/value/Value.h"

namespace Data {

class Frame;

class Action {
  public:
    static constexpr const char* kAlias = "Data.Action";

    explicit Action(std::string name = "", bool selfLoop = true, bool allowTurnFace = true)
        : name(std::move(name)), selfLoop(selfLoop), allowTurnFace(allowTurnFace) {}

    std::string name;
    std::int32_t index = -1;
    std::int32_t type = -1;
    // First frame; a link into the sprite's frame list (files carry frameIndex instead).
    Frame* frame = nullptr;
    std::int32_t frameIndex = -1;
    bool selfLoop = true;
    bool allowTurnFace = true;
    std::optional<std::string> nextActionName;
    std::int32_t nextAi = -1;
    std::int32_t nextAti = -1;
    std::int32_t nextAgi = -1;
    std::optional<std::string> landActionName;
    std::int32_t landAi = -1;
    std::int32_t landAti = -1;
    std::int32_t landAgi = -1;
    std::int32_t special = -1;
    std::optional<std::vector<std::shared_ptr<A_KeyTgr>>> a_keyTgr;
    std::int32_t mpBurn = 0;
    std::int32_t aix1 = 0;
    std::int32_t aix2 = 0;
    std::int32_t aix1b = 0;
    std::int32_t aix2b = 0;
    std::int32_t aiz1 = 0;
    std::int32_t aiz2 = 0;

    template <class V>
    void visit(V& v) {
        v("name", name);
        v("index", index);
        v("type", type);
        v.accessor("frame", [] { return rt::Value::null(); });  // restored from frameIndex
        v("frameIndex", frameIndex);
        v("selfLoop", selfLoop);
        v("allowTurnFace", allowTurnFace);
        v("nextActionName", nextActionName);
        v("nextAi", nextAi);
        v("nextAti", nextAti);
        v("nextAgi", nextAgi);
        v("landActionName", landActionName);
        v("landAi", landAi);
        v("landAti", landAti);
        v("landAgi", landAgi);
        v("special", special);
        v("a_keyTgr", a_keyTgr);
        v("mpBurn", mpBurn);
        v("aix1", aix1);
        v("aix2", aix2);
        v("aix1b", aix1b);
        v("aix2b", aix2b);
        v("aiz1", aiz1);
        v("aiz2", aiz2);
    }

    // Native action names by [group kind 0..4][action type 0..2][action number]; entries starting
    // with "/" or "-" are placeholders.
    static const std::vector<std::vector<std::vector<std::string>>> ActionOriginName;
    static const std::vector<std::string> ActionOriginNameHeavyAndColumn;
    static const std::vector<std::string> ActionOriginNameBlast;
};

}  // namespace Data
