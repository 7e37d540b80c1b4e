/*
 * Turns a rule's numeric fromActionFlag into a readable label by position in a fixed list, so the
 * list order must match the flag numbers.
 */
#include "Data/KeyTgr.h"

#include "Data/Global.h"

namespace Data {

const std::array<const char*, 13> KeyTgr::fromActionFlagNames = {
    "land",
    "land - Run",
    "land - BasicGuard/Catch",
    "land - BasicGuard/Catch - Run",
    "land + Landing",
    "land + Landing - Run",
    "jump + dash_back + dash(+air)",
    "jump + dash_back",
    "dash(+air)",
    "land + Attack1,2,3,4",
    "land + Attack1,2,3,4 - Run",
    "lie",
    "Attack1,2,3,4",
};

rt::Value KeyTgr::fromActionFlagName() const {
    if (Global::nowSaving) return rt::Value::null();
    // Flag 11 gives "lie"; the default -1 and 13 both fall through.
    if (fromActionFlag >= 0 && static_cast<std::size_t>(fromActionFlag) < fromActionFlagNames.size())
        return rt::Value(fromActionFlagNames[static_cast<std::size_t>(fromActionFlag)]);
    return rt::Value("");
}

}  // namespace Data
