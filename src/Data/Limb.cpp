/*
 * Turns limb slot numbers into labels, slot counts and an upper or lower body split. The static
 * functions work from their arguments alone, while the member accessor passes its stored limb type
 * to the label builder and yields null as long as Global::nowSaving is set. The name list, the
 * count of 45 and the 0..44 range tests all describe the same human slots, so adding a slot means
 * changing each of them.
 */
#include "Data/Limb.h"

#include <array>

#include "Data/Global.h"
#include "Data/Spt.h"

namespace Data {

namespace {

// Display names of the human limb slots, each with its leading blank.
constexpr std::array<const char*, 45> kHumanLimbNames = {" head",
                                                         " chest",
                                                         " belly(reserved)",
                                                         " hips",
                                                         " left shoulder",
                                                         " left upper arm",
                                                         " left lower arm",
                                                         " left fist",
                                                         " left fist cover",
                                                         " right shoulder",
                                                         " right upper arm",
                                                         " right lower arm",
                                                         " right fist",
                                                         " right fist cover",
                                                         " left upper leg",
                                                         " left lower leg",
                                                         " left foot",
                                                         " right upper leg",
                                                         " right lower leg",
                                                         " right foot",
                                                         " left weapon1",
                                                         " left weapon2",
                                                         " icefire1",
                                                         " collar",
                                                         " right weapon1",
                                                         " right weapon2",
                                                         " icefire2",
                                                         " cape2",
                                                         " cape",
                                                         " skirt",
                                                         " hair braid",
                                                         " hair front",
                                                         " helmet",
                                                         " chest guard",
                                                         " hip guard",
                                                         " left wrist guard",
                                                         " right wrist guard",
                                                         " left leg guard",
                                                         " right leg guard",
                                                         " left shoe",
                                                         " right shoe",
                                                         " left weapon1 cover",
                                                         " right weapon1 cover",
                                                         " weapon effect1",
                                                         " weapon effect2"};

}  // namespace

// The human count equals the length of kHumanLimbNames. Any type other than the two tested,
// including an unknown or negative one, gets a single slot.
std::int32_t Limb::NumType(std::int32_t type) {
    if (type == Spt::HUMAN) return 45;
    if (type == Spt::HORSE) return 29;
    return 1;
}

bool Limb::LimbIsUpperBody(std::int32_t type) {
    // The switch answers true by default, so without this test a number such as 45 or -1 would
    // count as upper body.
    if (type < 0 || type > 44) return false;
    switch (type) {
        case 3:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 29:
        case 34:
        case 37:
        case 38:
        case 39:
        case 40:
            return false;
        // Everything not listed counts as upper body, including the belly (2), the capes (27, 28),
        // weapons and weapon effects. A new lower-body slot therefore needs its own case.
        default:
            return true;
    }
}

std::string Limb::TypeIDToTypeName(std::int32_t id, std::int32_t type) {
    // Human slots are padded to two digits and the names bring their own blank: 3 gives "03 hips"
    // and 12 gives "12 right fist". Any other type or number keeps the bare digits, so 45 gives
    // "45 unknown".
    std::string text = std::to_string(id);
    if (type == Spt::HUMAN && id >= 0 && id <= 44) {
        if (text.size() < 2) text = "0" + text;
        return text + kHumanLimbNames[static_cast<std::size_t>(id)];
    }
    return text + " unknown";
}

rt::Value Limb::limbTypeName() const {
    if (Global::nowSaving) return rt::Value::null();
    // A limb stores no sprite type, so the label is built with type 1, the same value
    // TypeIDToTypeName takes by default.
    return rt::Value(TypeIDToTypeName(limbType, 1));
}

}  // namespace Data
