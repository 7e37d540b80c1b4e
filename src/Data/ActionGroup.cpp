/*
 * Builds nested arrays of nulls shaped like the action lists: lists of 2 and 0 entries give
 * [[null, null], []].
 */
#include "Data/ActionGroup.h"

namespace Data {

rt::Value ActionGroup::actionPlaceholders() const {
    rt::Value lists = rt::Value::newArray();
    for (const auto& list : action) {
        rt::Value nulls = rt::Value::newArray();
        nulls.array()->dense.assign(list.size(), rt::Value::null());
        lists.array()->dense.push_back(nulls);
    }
    return lists;
}

}  // namespace Data
