// MainTimeline: the special-move buttons of the game pad. Each special move of the player's
// character gets one button that sends the move's whole key string with one touch, a charge overlay
// under it, and a place around the attack button.
#include <cmath>

#include "Data/Global.h"
#include "Data/KeyTgr.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

namespace {

// The four places around the attack button.
constexpr int kPlaces = 4;
// The overlay picture shown at rest.
constexpr std::size_t kOverlayAtRest = 10;

// The result is a plain pointer that owns nothing: it stays valid only while the first entry of
// manlist keeps its sprite. Null means there is no player character yet, and callers have to test
// for it.
const Data::Spt* playerSprite() {
    if (Global::manlist.empty() || !Global::manlist[0] || !Global::manlist[0]->mlo) return nullptr;
    return Global::manlist[0]->mlo->spt.get();
}

// Changes one occurrence per call and leaves the string alone when there is none, so a caller
// repeats it to change several.
void replaceFirst(std::string& s, char from, char to) {
    const auto at = s.find(from);
    if (at != std::string::npos) s[at] = to;
}

std::shared_ptr<rt::Bitmap> newWidget() {
    return std::make_shared<rt::Bitmap>(nullptr, rt::PixelSnapping::Auto, false);
}

}  // namespace

// Only a whole string matches, never a part of one: "gra" becomes "grA" and "grju" shrinks to
// "grJ", while keys not in the table pass through unchanged.
std::string MainTimeline::SuperKeysRight(const std::string& keys) {
    // The last attack or jump of these strings is sent as a special key code.
    static const std::pair<const char*, const char*> kRewrites[] = {
        {"grju", "grJ"},  {"guj", "guJ"}, {"gdj", "gdJ"},   {"glj", "glJ"}, {"grj", "grJ"},
        {"gua", "guA"},   {"gda", "gdA"}, {"gla", "glA"},   {"gra", "grA"}, {"rra", "rrA"},
        {"rrja", "rrJA"}, {"lla", "llA"}, {"llja", "llJA"},
    };
    for (const auto& [from, to] : kRewrites)
        if (keys == from) return to;
    return keys;
}

// The capital R is a temporary mark. It keeps the r's that are about to become l apart from the
// l's that have just become r; without it the last pass would turn both back. "grA" goes through
// "gRA" to "glA", and "llA" becomes "rrA". The input must therefore hold no R of its own.
std::string MainTimeline::SuperKeysLeft(const std::string& right) {
    // Up to two r and two l change places.
    std::string s = right;
    for (int n = 0; n < 2; ++n) replaceFirst(s, 'r', 'R');
    for (int n = 0; n < 2; ++n) replaceFirst(s, 'l', 'r');
    for (int n = 0; n < 2; ++n) replaceFirst(s, 'R', 'l');
    return s;
}

// Refreshes the count alone, without building keys or pictures. It gives 0 both for a missing
// player sprite and for a sprite without an entry in mosb.
void MainTimeline::CountSuperButtons() {
    const Data::Spt* spt = playerSprite();
    const auto entry = spt ? mosb.find(spt->id) : mosb.end();
    gamepad_super_n = entry == mosb.end() ? 0 : static_cast<int>(entry->second.size());
}

// Builds the lists once: a filled gamepad_super_bmps marks the work as done, so it has to be reset
// before another character's moves can be loaded. Until the player's sprite exists the call does
// nothing and can be repeated.
void MainTimeline::MakeSuperButtons() {
    const Data::Spt* spt = playerSprite();
    if (gamepad_super_bmps || !spt) return;
    const std::string& id = spt->id;
    const auto entry = mosb.find(id);
    if (entry == mosb.end()) {
        // No moves of its own: the defaults, checked again on the next update.
        gamepad_super_n = 0;
        // These lists hold four entries although the count is 0, so PlaceSuperButtons makes no
        // buttons from them. "gua" and "guj" contain neither r nor l and serve both directions.
        gamepad_super_keys_l = {"gla", "glj", "gua", "guj"};
        gamepad_super_keys_r = {"gra", "grj", "gua", "guj"};
        gamepad_super_mp = {100, 100, 100, 100};
        gamepad_super_hp = {0, 0, 0, 0};
        gamepad_super_a.assign(4, std::vector<int>(5, 1));
        return;
    }
    const std::vector<std::string>& moves = entry->second;
    const auto pictures = mosi.find(id);
    const auto flags = mosa.find(id);
    const std::size_t n = moves.size();
    gamepad_super_n = static_cast<int>(n);
    // All these lists run parallel to the move list, index for index. An entry left at nullopt
    // belongs to a move for which no trigger was found.
    gamepad_super_keys_l.assign(n, std::nullopt);
    gamepad_super_keys_r.assign(n, std::nullopt);
    gamepad_super_mp.assign(n, std::nullopt);
    gamepad_super_hp.assign(n, std::nullopt);
    gamepad_super_a.assign(n, std::nullopt);
    gamepad_super_bmps = std::vector<Pictures>(n);

    for (std::size_t i = 0; i < n; ++i) {
        const std::string& action = moves[i];
        const Data::KeyTgr* trigger = nullptr;
        // The first trigger that leads to the action wins; later ones for the same action are
        // ignored.
        for (const auto& t : spt->keyTgr) {
            if (t && t->toActionName == action) {
                trigger = t.get();
                break;
            }
        }
        if (trigger) {
            // The left string is derived from the rewritten right one, so the special key code
            // carries over: "gra" gives "grA" and then "glA".
            const std::string right = SuperKeysRight(trigger->keys);
            gamepad_super_keys_r[i] = right;
            gamepad_super_keys_l[i] = SuperKeysLeft(right);
            gamepad_super_mp[i] = trigger->mp;
            gamepad_super_hp[i] = trigger->hp;
            // The table's rows may be shorter than its move list: a missing row leaves the flags unset.
            if (flags != mosa.end() && i < flags->second.size()) gamepad_super_a[i] = flags->second[i];
            // Both markers replace the hp copied from the trigger, so they have to come after that
            // copy.
            if (action == "rotate_drop_start") gamepad_super_hp[i] = -10;  // needs a caught opponent
            if (action == "run_catch_start") gamepad_super_hp[i] = -20;    // needs free hands

            std::shared_ptr<rt::MovieClip> clip;
            if (pictures != mosi.end() && i < pictures->second.size()) {
                auto cls = rt::SymbolLibrary::find("button_move_" + std::to_string(pictures->second[i]));
                if (cls) clip = cls->createMovieClip();
            }
            if (clip) {
                // The shift puts the corner of the bounds at (1, 1) and the picture is two pixels
                // larger, which leaves a margin of one pixel all round. Bounds at x -20 with width
                // 40 give a shift of 21 and a picture 42 wide.
                const rt::Rectangle b = GetMCbounds(*clip, "bounds");
                rt::Matrix m;
                m.translate(rt::toInt32(1 - b.x), rt::toInt32(1 - b.y));
                (*gamepad_super_bmps)[i] = GetMCbmps(*clip, "bounds", m, rt::toInt32(std::ceil(b.width + 2)),
                                                     rt::toInt32(std::ceil(b.height + 2)));
            }
        }
        // A move without a trigger ends up here too, since its picture list was never filled. It
        // keeps its index, so the moves after it stay aligned.
        if ((*gamepad_super_bmps)[i].empty()) rt::trace("WARNING!!! move " + action + " not found!");
    }
}

// The list is stored even when it is empty, so missing art is tried and reported once, not on each
// call.
void MainTimeline::MakeSuperPercentPictures() {
    if (gamepad_super_percent_bmps) return;
    if (stage) stage->quality = rt::StageQuality::HIGH;
    Pictures list;
    auto cls = rt::SymbolLibrary::find("button_move_back_percent");
    if (auto clip = cls ? cls->createMovieClip() : nullptr) {
        const double w = clip->width(), h = clip->height();
        if (w > 0 && h > 0) {
            rt::Matrix m;
            // Each axis has its own scale, so the art fills the square whatever its shape: 128 by
            // 32 is scaled by 0.5 and 2.
            m.scale(64 / w, 64 / h);
            list = GetMCbmps(*clip, "bounds", m, 64, 64);
        }
    } else {
        rt::trace("Game pad: art symbol button_move_back_percent is missing");
    }
    gamepad_super_percent_bmps = std::move(list);
    if (stage && !run_on_Mac) stage->quality = rt::StageQuality::LOW;
}

// Must run after the attack button has been placed, because every position is measured from that
// bitmap. Buttons and rectangles are made anew on each call, while the overlays in
// gamepad_super_percent_bms are kept and reused.
void MainTimeline::PlaceSuperButtons() {
    gamepad_super_bms = std::vector<std::shared_ptr<rt::Bitmap>>();
    gamepad_super_x.clear();
    gamepad_super_x2.clear();
    gamepad_super_y.clear();
    gamepad_super_y2.clear();
    gamepad_super_py.clear();
    if (!gamepad_super_percent_bms) gamepad_super_percent_bms = std::vector<std::shared_ptr<rt::Bitmap>>();
    // The lists stay empty here even if gamepad_super_n is above zero, so their size and the count
    // can differ.
    if (!gamepad_a_bm) return;

    const double ax = gamepad_a_bm->x(), ay = gamepad_a_bm->y();
    const double aw = gamepad_a_bm->width(), ah = gamepad_a_bm->height();
    const double d = gamepad_dist;
    // This sideways step together with half a step in height keeps the distance even: for a button
    // of 100 by 100 and d 1.2 it is 103.9 across and 60 down, 120 in all, the same as the place
    // straight above.
    const double step = aw * d * std::sqrt(3.0) * 0.5;
    const std::shared_ptr<rt::BitmapData> overlay =
        gamepad_super_percent_bmps && kOverlayAtRest < gamepad_super_percent_bmps->size()
            ? (*gamepad_super_percent_bmps)[kOverlayAtRest]
            : nullptr;

    for (int i = 0; i < gamepad_super_n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Pictures* pictures =
            gamepad_super_bmps && k < gamepad_super_bmps->size() ? &(*gamepad_super_bmps)[k] : nullptr;
        // A move without its picture, or beyond the four places, gets no button; its rectangle is empty
        // so that no touch finds it.
        if (i >= kPlaces || !pictures || pictures->size() < 2 || !(*pictures)[1] ||
            (*pictures)[1]->width() < 1) {
            if (i >= kPlaces) rt::trace("Game pad: special move " + std::to_string(i) + " has no place");
            // A skipped move still gets an entry in every list, so index i means move i
            // throughout.
            gamepad_super_bms->push_back(nullptr);
            for (auto* list : {&gamepad_super_x, &gamepad_super_y, &gamepad_super_x2, &gamepad_super_y2,
                               &gamepad_super_py})
                list->push_back(0);
            continue;
        }

        // The list only grows and may hold null gaps for skipped moves. The reference below is
        // taken after the resize, which can move the elements.
        if (gamepad_super_percent_bms->size() <= k) gamepad_super_percent_bms->resize(k + 1);
        auto& back = (*gamepad_super_percent_bms)[k];
        if (!back) back = newWidget();
        AddChildIfNotContains(back);
        back->setBitmapData(overlay);
        back->setAlpha(gamepad_hi_alpha * 0.33 + gamepad_low_alpha * 0.66);

        auto button = newWidget();
        gamepad_super_bms->push_back(button);
        AddChildIfNotContains(button);
        const auto& picture = (*pictures)[1];
        button->setBitmapData(picture);
        // The width alone sets the scale and the height follows in proportion. The check above
        // guarantees a width of at least 1 for this division.
        double scale = aw / picture->width();
        button->setScaleX(scale);
        button->setScaleY(scale);
        button->setAlpha(gamepad_low_alpha);

        double x = ax, y = ay;
        // With the attack button at (600, 400), 100 by 100 and d 1.2, the places are (496, 340),
        // (600, 280), (496, 460) and (608, 520). The last button is 84 wide, so the shift of 8
        // centres it under the attack button.
        switch (i) {
            case 0:
                x = ax - step;
                y = ay - ah * d * 0.5;
                break;
            case 1:
                x = ax;
                y = ay - ah * d;
                // Records the top of the highest place. It is written only when the second move
                // has a button; otherwise the earlier value stays.
                Game::World::gamepad_y = rt::toInt32(y);
                break;
            case 2:
                x = ax - step;
                y = ay + ah * d * 0.5;
                break;
            default:
                x = ax + aw * 0.08;
                y = ay + ah * d;
                scale = aw * 0.84 / picture->width();
                button->setScaleX(scale);
                button->setScaleY(scale);
                break;
        }
        button->setX(x);
        button->setY(y);
        // Read after scaling, so the touch rectangle matches the size on the stage, including the
        // narrower fourth button.
        const double w = button->width(), h = button->height();
        gamepad_super_x.push_back(x);
        gamepad_super_y.push_back(y);
        gamepad_super_x2.push_back(x + w);
        gamepad_super_y2.push_back(y + h);

        const double s = w * 0.77 / gamepad_super_percent_hardcode_width;
        back->setScaleX(s);
        back->setScaleY(s);
        // The scale has to be set first, since width and height are read back here. The overlay is
        // centred across and sits slightly low: 23 spare pixels in height leave about 12 above and
        // 11 below.
        back->setX(x + (w - back->width()) * 0.5);
        back->setY(y + (h - back->height()) * 0.52);
        // Keeps the bottom edge of the overlay, not its top.
        gamepad_super_py.push_back(back->y() + back->height());
    }
}

}  // namespace Tollvane_fla
