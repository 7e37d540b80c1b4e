/*
 * Derives the type name from limbType at each call; null during saving.
 */
#include "Data/SpriteLimb.h"

#include "Data/Global.h"

namespace Data {

rt::Value SpriteLimb::limbTypeName() const {
    if (Global::nowSaving) return rt::Value::null();
    return rt::Value(Limb::TypeIDToTypeName(limbType, 1));
}

}  // namespace Data
