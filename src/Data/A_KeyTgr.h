#pragma once
// One key trigger attached to an action: the command for both facings and the target action.
#include <cstdint>
#include <string>

namespace Data {

class A_KeyTgr {
  public:
    static constexpr const char* kAlias = "Data.A_KeyTgr";

    std::string k;   // command facing right
    std::string kr;  // the same with "r" and "l" exchanged, for facing left
    std::int32_t kl = 0;
    std::int32_t ai = 0;
    std::int32_t ati = 0;
    std::int32_t agi = 0;
    std::int32_t mp = 0;
    std::int32_t hp = 0;
    std::int32_t pollhp = 0;
    bool rkt = false;
    bool atf = false;

    template <class V>
    void visit(V& v) {
        v("k", k);
        v("kr", kr);
        v("kl", kl);
        v("ai", ai);
        v("ati", ati);
        v("agi", agi);
        v("mp", mp);
        v("hp", hp);
        v("pollhp", pollhp);
        v("rkt", rkt);
        v("atf", atf);
    }

    void SetAttributes(const std::string& k, std::int32_t kl, std::int32_t ai, std::int32_t ati,
                       std::int32_t agi, std::int32_t mp, std::int32_t hp, std::int32_t pollhp, bool rkt,
                       bool atf);
    // k with every "r" written "l" and every "l" written "r".
    static std::string Mirror(const std::string& k);
};

}  // namespace Data
