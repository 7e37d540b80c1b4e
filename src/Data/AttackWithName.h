#pragma once
// The file form of an attack in the global data file; no fields of its own.
#include "Data/Attack.h"

namespace Data {

class AttackWithName : public Attack {
  public:
    static constexpr const char* kAlias = "Data.AttackWithName";
    using RecordBase = Attack;
};

}  // namespace Data
