#pragma once
// The army plan of one team: its starting key point, waiting points and order of attack.
#include <cstdint>
#include <vector>

#include "rt/value/Value.h"

namespace Data {

struct Bg_team_ai {
    static constexpr const char* kAlias = "Data.Bg_team_ai";

    std::int32_t i = 0;
    std::int32_t start_pt = 0;
    std::vector<rt::Value> wait_pt;
    std::vector<rt::Value> invade_order;

    template <class V>
    void visit(V& v) {
        v("i", i);
        v("start_pt", start_pt);
        v("wait_pt", wait_pt);
        v("invade_order", invade_order);
    }
};

}  // namespace Data
