// MainTimeline: the special-move buttons' look in each battle update: whether the hero can start the
// move now (bright picture) or not (dim picture), the MP meter over a move still charging, and the
// alpha that marks a button out of reach, at rest or held. Only display properties change here.
#include <cmath>
#include <cstddef>
#include <memory>

#include "Data/G.h"
#include "Game/characters/ObjH.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"

namespace Tollvane_fla {

using Data::G;

namespace {

constexpr int kNeedsVictim = -10;
constexpr int kNeedsFreeHands = -20;
constexpr int kMeterSteps = 32;  // meter pictures 0 to 31
constexpr std::size_t kCanStart = 0, kCannotStart = 1;

template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

MainTimeline::SuperMeter MainTimeline::SuperMeterOf(double mp, double cost) {
    if (cost == 0) return {kMeterSteps - 1, 1};
    const double s = kMeterSteps * mp / cost;
    // A meter never goes below its first picture, also for a hero whose MP fell under 0.
    const double floored = std::floor(s);
    const int step = !(floored > 0)              ? 0
                     : floored > kMeterSteps - 1 ? kMeterSteps - 1
                                                 : static_cast<int>(floored);
    // Under a thirty-second of the cost the meter shows its first picture at its own height: the
    // stretch between two steps would divide by the step, 0.
    if (mp >= cost || step == 0) return {step, 1};
    return {step, (s - step) / step + 1};
}

void MainTimeline::GamePlaySuperButtons() {
    Game::ObjH* hero = tempObjH;
    if (!hero || drama_count != 0) return;
    const double low = gamepad_low_alpha, hi = gamepad_hi_alpha;
    auto dim = [low](rt::Bitmap& b) {
        if (b.alpha() > low) b.setAlpha(low * 0.66);
    };

    for (int i = 0; i < gamepad_super_n; ++i) {
        // A move without its button (no picture, or no place on the pad) has nothing to show.
        const auto* button = gamepad_super_bms ? at(*gamepad_super_bms, i) : nullptr;
        if (!button || !*button) continue;
        rt::Bitmap& bm = **button;
        const auto* meterSlot = gamepad_super_percent_bms ? at(*gamepad_super_percent_bms, i) : nullptr;
        rt::Bitmap* meter = meterSlot && *meterSlot ? meterSlot->get() : nullptr;
        const Pictures* pictures = gamepad_super_bmps ? at(*gamepad_super_bmps, i) : nullptr;
        auto show = [&](std::size_t k) {
            if (pictures && k < pictures->size() && (*pictures)[k]) bm.setBitmapData((*pictures)[k]);
        };
        auto hideMeter = [meter] {
            if (meter) meter->setVisible(false);
        };

        const auto* mpEntry = at(gamepad_super_mp, i);
        const auto* hpEntry = at(gamepad_super_hp, i);
        // A move whose figures are missing cannot be fed, so it shows as out of reach.
        if (!mpEntry || !*mpEntry || !hpEntry || !*hpEntry || hero->hp == 0 ||
            hero->hp < **hpEntry / 1000.0 * hero->mHp) {
            show(kCannotStart);
            hideMeter();
            dim(bm);
            continue;
        }
        const int cost = **mpEntry, hpNeed = **hpEntry;
        const auto* groups = at(gamepad_super_a, i);
        const int* fromGroup = groups && *groups ? at(**groups, hero->agi) : nullptr;
        const bool blocked = hero->mp < cost || (hpNeed == kNeedsVictim && !hero->cat) ||
                             (hpNeed == kNeedsFreeHands && hero->cat) || !fromGroup || *fromGroup != 1;

        if (!blocked) {
            show(kCanStart);
            hideMeter();
            const bool held =
                i < static_cast<int>(G::keySuper.size()) && G::keySuper[static_cast<std::size_t>(i)];
            if (held && bm.alpha() < hi)
                bm.setAlpha(hi * 0.5 + 0.5);
            else if (!held && (bm.alpha() < low || bm.alpha() > hi))
                bm.setAlpha(low * 0.7 + hi * 0.3);
            continue;
        }

        show(kCannotStart);
        if (meter) {
            meter->setVisible(true);
            const SuperMeter m = SuperMeterOf(hero->mp, cost);
            if (gamepad_super_percent_bmps &&
                static_cast<std::size_t>(m.step) < gamepad_super_percent_bmps->size())
                meter->setBitmapData((*gamepad_super_percent_bmps)[static_cast<std::size_t>(m.step)]);
            if (gamepad_super_percent_hardcode_width > 0)
                meter->setScaleY(bm.width() * 0.76 / gamepad_super_percent_hardcode_width * m.factor);
            if (const double* py = at(gamepad_super_py, i)) meter->setY(*py - meter->height());
        }
        dim(bm);
    }
}

}  // namespace Tollvane_fla
