#pragma once
// A limb of a limb-picture file: a named group of pictures that a sprite's limb slot binds to.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/LimbPic.h"
#include "rt/value/Value.h"

namespace Data {

class Limb {
  public:
    static constexpr const char* kAlias = "Data.Limb";

    std::int32_t index = -1;
    std::string name = "untitled";
    std::int32_t limbType = -1;
    std::vector<std::shared_ptr<LimbPic>> limbPic;  // rebuilt from limbPicIndex when a file is read
    std::vector<rt::Value> limbPicIndex;            // picture numbers in the file (null: none)

    // Display name of the limb type; null while a writer runs.
    rt::Value limbTypeName() const;

    template <class V>
    void visit(V& v) {
        v("index", index);
        v("name", name);
        v("limbType", limbType);
        v("limbPic", limbPic);
        v("limbPicIndex", limbPicIndex);
        v.accessor("limbTypeName", [this] { return limbTypeName(); });
    }

    // Number of limb slots of a sprite type: 45 for humans, 29 for horses, 1 for the rest.
    static std::int32_t NumType(std::int32_t type = 1);
    // False for the lower-body slots (hips, legs, feet, skirt, hip and leg guards, shoes) and for any
    // number outside 0..44.
    static bool LimbIsUpperBody(std::int32_t type);
    static std::string TypeIDToTypeName(std::int32_t id, std::int32_t type = 1);
};

}  // namespace Data
