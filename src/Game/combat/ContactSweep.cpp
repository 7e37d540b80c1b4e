#include "Game/combat/ContactSweep.h"

#include <algorithm>

#include "Game/objects/Obj.h"

namespace Game {

void ContactSweep::find(const std::vector<Obj*>& list) {
    const int n = static_cast<int>(list.size());
    // The boxes side by side, read once: the sweep compares each object with many others, and going
    // through the list to the objects for every comparison was most of its cost.
    boxes_.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Obj& o = *list[i];
        boxes_[i] = Box{o.b, o.bx2, o.by1, o.by2, o.bz1, o.bz2};
    }
    // The phase before sorts the list by left edge, largest first: read backwards, it is mostly in
    // order already and the insertion sort below has little to do.
    byLeft_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) byLeft_[static_cast<std::size_t>(i)] = n - 1 - i;
    auto left = [this](int i) { return boxes_[static_cast<std::size_t>(i)].b; };
    for (std::size_t i = 1; i < byLeft_.size(); ++i) {
        const int v = byLeft_[i];
        const int key = left(v);
        std::size_t j = i;
        for (; j > 0 && left(byLeft_[j - 1]) > key; --j) byLeft_[j] = byLeft_[j - 1];
        byLeft_[j] = v;
    }

    // An object whose right edge is at or before the sweep's position touches nothing swept later:
    // the last one in reach takes its place. The order in which the pairs are found does not matter,
    // since they are put in order below.
    later_.clear();
    partner_.clear();
    reaching_.clear();
    for (const int i : byLeft_) {
        const Box o = boxes_[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < reaching_.size();) {
            const Reaching& r = reaching_[k];
            if (r.box.bx2 <= o.b) {
                reaching_[k] = reaching_.back();
                reaching_.pop_back();
                continue;
            }
            if (Touch(o, r.box)) {
                later_.push_back(std::max(i, r.index));
                partner_.push_back(std::min(i, r.index));
            }
            ++k;
        }
        reaching_.push_back(Reaching{o, i});
    }

    // Grouped by the later index, then each group from the nearest earlier index down.
    first_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (const int l : later_) ++first_[static_cast<std::size_t>(l) + 1];
    for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
    earlier_.resize(partner_.size());
    std::vector<int>& fill = fill_;
    fill.assign(first_.begin(), first_.end() - 1);
    for (std::size_t k = 0; k < later_.size(); ++k)
        earlier_[static_cast<std::size_t>(fill[static_cast<std::size_t>(later_[k])]++)] = partner_[k];
    // No pairs: nothing to order (and an empty vector's storage may be no address at all).
    if (earlier_.empty()) return;
    for (int l = 0; l < n; ++l) {
        auto* begin = earlier_.data() + first_[static_cast<std::size_t>(l)];
        auto* end = earlier_.data() + first_[static_cast<std::size_t>(l) + 1];
        for (auto* p = begin + 1; p < end; ++p) {
            const int v = *p;
            auto* q = p;
            for (; q > begin && *(q - 1) < v; --q) *q = *(q - 1);
            *q = v;
        }
    }
}

}  // namespace Game
