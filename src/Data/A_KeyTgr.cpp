/*
 * Fills a key trigger in one call and derives its left-facing command from the right-facing one.
 */
#include "Data/A_KeyTgr.h"

namespace Data {

void A_KeyTgr::SetAttributes(const std::string& k_, std::int32_t kl_, std::int32_t ai_, std::int32_t ati_,
                             std::int32_t agi_, std::int32_t mp_, std::int32_t hp_, std::int32_t pollhp_,
                             bool rkt_, bool atf_) {
    k = k_;
    kl = kl_;
    ai = ai_;
    ati = ati_;
    agi = agi_;
    mp = mp_;
    hp = hp_;
    pollhp = pollhp_;
    rkt = rkt_;
    atf = atf_;
    kr = Mirror(k);
}

std::string A_KeyTgr::Mirror(const std::string& k) {
    std::string out = k;
    // One pass with else-if, so an "r" just turned into "l" is not turned back: "rrj" gives "llj".
    for (char& c : out) {
        if (c == 'r')
            c = 'l';
        else if (c == 'l')
            c = 'r';
    }
    return out;
}

}  // namespace Data
