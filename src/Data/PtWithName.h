#pragma once
// A named point of the global point table.
#include "Data/Pt.h"

namespace Data {

class PtWithName : public Pt {
  public:
    static constexpr const char* kAlias = "Data.PtWithName";
    using RecordBase = Pt;

    std::string name = "no name";
    std::int32_t i = -1;
    std::string str1;

    template <class V>
    void visit(V& v) {
        Pt::visit(v);
        v("name", name);
        v("i", i);
        v("str1", str1);
    }
};

}  // namespace Data
