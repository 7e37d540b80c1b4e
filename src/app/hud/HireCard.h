#pragma once
// HireCard: the two pictures of one troop kind on an army battle's hire bar, composed from the frames
// of the hire symbol: the kind with troops on hand (its count goes over the lower strip) and the kind
// run out, which carries the symbol's hire word and the price line. The battle's hire bar and the
// tutorial's picture of hiring both draw their cards here, so the lesson shows the card the bar shows.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"

namespace Tollvane_fla {

struct HireCard {
    using Pictures = std::vector<std::shared_ptr<rt::BitmapData>>;

    // The hire symbol's frames from its run "bounds": the frame over a kind with troops, the back,
    // the frame over a kind that has run out, the auto-hire toggle off and on, and the alliance back.
    static constexpr std::size_t kFront = 0, kBack = 1, kFrontOut = 2, kAutoOff = 3, kAutoOn = 4,
                                 kAllyBack = 5;

    // The frames of a hire symbol's clip, drawn at that scale.
    static Pictures Frames(rt::MovieClip& clip, double scale);

    std::shared_ptr<rt::BitmapData> onHand;
    std::shared_ptr<rt::BitmapData> runOut;

    // The cards of a kind at the size of the frames: the troop's avatar over its mount's (either may
    // be null: the card goes without it); priceHtml is the price line of the run-out card, empty for
    // none; font is the screen language's font.
    static HireCard Compose(const Pictures& frames, const rt::BitmapData* troop, const rt::BitmapData* mount,
                            const std::string& priceHtml, const std::string& font);
    // The alliance card at that price line.
    static std::shared_ptr<rt::BitmapData> Ally(const Pictures& frames, const std::string& priceHtml,
                                                const std::string& font);
    // The price line of an amount: in the player's army's colour.
    static std::string PriceHtml(const std::string& amount);
    // The avatar key of a mount ("h", "m", any other), none for "".
    static std::string MountAvatarKey(const std::string& mount);
    // The avatar key of a troop kind's sprite id.
    static std::string TroopAvatarKey(const std::string& sptId) { return sptId + "__0"; }
};

}  // namespace Tollvane_fla
