#pragma once
// A limb slot of a sprite: the name of the limb it expects, the bound limb, alternative limbs per
// appearance key and the slot's scale.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Data/Limb.h"
#include "rt/value/Value.h"

namespace Data {

class SpriteLimb {
  public:
    static constexpr const char* kAlias = "Data.SpriteLimb";

    std::optional<std::string> limbName;
    std::shared_ptr<Limb> limb;  // bound by Spt::MatchSpriteLimb
    double xScale = 1;
    double yScale = 1;
    // Names of alternative limbs, an array keyed by the appearance keys "a" to "f".
    rt::Value limbNames = rt::Value::newArray();
    // The bound alternative limbs under the same keys; rebuilt after reading, never stored.
    std::map<std::string, std::shared_ptr<Limb>> limbs;
    std::int32_t limbType = 0;

    rt::Value limbTypeName() const;

    template <class V>
    void visit(V& v) {
        v("limbName", limbName);
        v("limb", limb);
        v("xScale", xScale);
        v("yScale", yScale);
        v("limbNames", limbNames);
        v.accessor("limbs", [] { return rt::Value::newArray(); });
        v("limbType", limbType);
        v.accessor("limbTypeName", [this] { return limbTypeName(); });
    }
};

}  // namespace Data
