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

    // The bands of depth: 128 deep, or deeper when the list spans a great depth, so that there are
    // never many of them. A box no deeper than four bands is kept in each band it covers, any other
    // (an empty or inverted one too) apart, tested with every object.
    constexpr int kMaxBands = 256;
    constexpr int kMaxSpan = 4;
    long long zLow = 0, zHigh = -1;
    for (const Box& o : boxes_) {
        if (o.bz2 <= o.bz1) continue;
        if (zHigh < zLow) {
            zLow = o.bz1;
            zHigh = o.bz2 - 1LL;
        }
        zLow = std::min<long long>(zLow, o.bz1);
        zHigh = std::max<long long>(zHigh, o.bz2 - 1LL);
    }
    shift_ = 7;
    while (shift_ < 31 && ((zHigh >> shift_) - (zLow >> shift_)) >= kMaxBands) ++shift_;
    base_ = zHigh < zLow ? 0 : static_cast<int>(zLow >> shift_);
    const int bandCount = zHigh < zLow ? 0 : static_cast<int>((zHigh >> shift_) - (zLow >> shift_)) + 1;
    if (bands_.size() < static_cast<std::size_t>(bandCount))
        bands_.resize(static_cast<std::size_t>(bandCount));
    for (auto& band : bands_) band.clear();
    wide_.clear();
    auto isWide = [this](const Box& o) {
        return o.bz2 <= o.bz1 || bandOf(o.bz2 - 1) - bandOf(o.bz1) >= kMaxSpan;
    };

    // An object whose right edge is at or before the sweep's position touches nothing swept later:
    // the last one in reach takes its place. The order in which the pairs are found does not matter,
    // since they are put in order below. A pair of two banded boxes is noted in the band of the
    // deeper of their near edges, which both cover: once, however many bands they share.
    pairs_ = 0;
    for (const int i : byLeft_) {
        const Box o = boxes_[static_cast<std::size_t>(i)];
        const bool wide = isWide(o);
        if (wide) {
            for (int c = 0; c < bandCount; ++c) meet(o, i, bands_[static_cast<std::size_t>(c)], c, true);
        } else {
            for (int c = bandOf(o.bz1), last = bandOf(o.bz2 - 1); c <= last; ++c)
                meet(o, i, bands_[static_cast<std::size_t>(c)], c, false);
        }
        meet(o, i, wide_, -1, true);
        if (wide) {
            wide_.push_back(Reaching{o, i});
        } else {
            for (int c = bandOf(o.bz1), last = bandOf(o.bz2 - 1); c <= last; ++c)
                bands_[static_cast<std::size_t>(c)].push_back(Reaching{o, i});
        }
    }

    // Grouped by the later index, then each group from the nearest earlier index down.
    first_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::size_t k = 0; k < pairs_; ++k) ++first_[static_cast<std::size_t>(later_[k]) + 1];
    for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
    earlier_.resize(pairs_);
    std::vector<int>& fill = fill_;
    fill.assign(first_.begin(), first_.end() - 1);
    for (std::size_t k = 0; k < pairs_; ++k)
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

void ContactSweep::meet(const Box& o, int i, std::vector<Reaching>& band, int bandNo, bool wide) {
    // Each box in reach is written down as a pair and counted only when it touches: in a crowd
    // about half of them do, and a branch on it would be mistaken as often as not.
    if (later_.size() < pairs_ + band.size()) {
        later_.resize(std::max(2 * later_.size(), pairs_ + band.size()));
        partner_.resize(later_.size());
    }
    for (std::size_t k = 0; k < band.size();) {
        const Reaching& r = band[k];
        if (r.box.bx2 <= o.b) {
            band[k] = band.back();
            band.pop_back();
            continue;
        }
        // A wide object meets a banded one in the band of its near edge; two banded ones meet in
        // the band of the deeper near edge; the wide ones are met once, in their own list.
        const int nearEdge = wide ? r.box.bz1 : std::max(o.bz1, r.box.bz1);
        const bool here = bandNo < 0 || bandOf(nearEdge) == bandNo;
        const bool touch = (r.box.b < o.bx2) & (o.b < r.box.bx2) & (o.bz1 < r.box.bz2) & (r.box.bz1 < o.bz2) &
                           (o.by1 < r.box.by2) & (r.box.by1 < o.by2);
        later_[pairs_] = std::max(i, r.index);
        partner_[pairs_] = std::min(i, r.index);
        pairs_ += static_cast<std::size_t>(here & touch);
        ++k;
    }
}

}  // namespace Game
