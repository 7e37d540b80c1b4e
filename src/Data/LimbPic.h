#pragma once
// One picture of a limb-picture file: its file name and bytes, its crop offset, its joints and its
// scale. The links to other pictures travel as indices and are rebuilt by the limb-picture reader.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/JointPt.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Value.h"

namespace rt {
class BitmapData;
}

namespace Data {

class LimbPic {
  public:
    static constexpr const char* kAlias = "Data.LimbPic";

    explicit LimbPic(std::string filename = "untitled") : filename(std::move(filename)) {}

    std::int32_t index = -1;
    std::string filename;
    std::shared_ptr<rt::BitmapData> bitmap;  // decoded when first needed; never stored in files
    std::weak_ptr<LimbPic> ref;              // picture whose joints this one copies
    std::int32_t refIndex = -1;
    std::weak_ptr<LimbPic> bmRef;  // picture whose bitmap this one shares
    std::int32_t bmRefIndex = -1;
    bool disabled = false;
    bool embeded = false;
    std::shared_ptr<rt::ByteArray> ba;  // encoded picture (PNG)
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::vector<JointPt> j{JointPt{}};
    double r0 = 1;
    double r = 1;

    std::uint32_t Jlen() const { return static_cast<std::uint32_t>(j.size()); }

    template <class V>
    void visit(V& v) {
        v("index", index);
        v("filename", filename);
        // Bitmaps and picture links are run-time state: written as null, rebuilt after reading.
        v.accessor("bitmap", [] { return rt::Value::null(); });
        v.accessor("ref", [] { return rt::Value::null(); });
        v("refIndex", refIndex);
        v.accessor("bmRef", [] { return rt::Value::null(); });
        v("bmRefIndex", bmRefIndex);
        v("disabled", disabled);
        v("embeded", embeded);
        v("ba", ba);
        v("cx", cx);
        v("cy", cy);
        v("j", j);
        v("r0", r0);
        v("r", r);
        v.accessor("Jlen", [this] { return rt::Value(Jlen()); });
    }
};

}  // namespace Data
