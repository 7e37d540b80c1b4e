// The mode box of the world map: the mode icon pictures (with their ticked variants), the next-mode
// badge and the mode labels, built once per map build; the title of the detail box; and the fight
// button that hands the chosen act, mode and stage to the set-up page (a tutorial stage goes straight
// into its battle).
#include <cmath>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/filters/GlowFilter.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

// The symbol of each icon index: the lock, the modes 0 to 7, a second tutorial picture, the waiting
// training; indexes 11 to 14 have none.
const char* const kIconSymbols[] = {"icon_lock",     "icon_tutorial", "icon_duel",       "icon_mission",
                                    "icon_story",    "icon_battle",   "icon_tournament", "icon_vs",
                                    "icon_training", "icon_tutorial", "icon_wait"};
constexpr int kMediumQuality = 2;

}  // namespace

// Returns null, after a log entry, both for an unknown symbol and for one that yields no clip, so
// callers have to test the result.
std::shared_ptr<rt::MovieClip> MainTimeline::MapSymbol(const std::string& name) {
    auto cls = rt::SymbolLibrary::find(name);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip) G::log("World map: art symbol " + name + " is missing");
    return clip;
}

// Calls come in pairs around drawing work: true before, false after. Without gm_q or a stage both
// do nothing, and on a Mac the quality stays high once raised.
void MainTimeline::MapQuality(bool high) {
    if (!gm_q || !stage) return;
    if (high)
        stage->quality = rt::StageQuality::HIGH;
    else if (!run_on_Mac)
        stage->quality = rt::StageQuality::LOW;
}

// Builds what is missing and returns at once on later calls; RemoveIcons resets these lists, which
// makes the next call build them again. Icon pictures are indexed by symbol, so mode m is at m +
// 1, whereas label pictures are indexed by the mode itself.
void MainTimeline::MapModePictures() {
    if (!icon_bmps) {
        icon_bmps.emplace();
        auto tick = MapSymbol("icon_tick");
        for (int i = 0; i < icon_no; ++i) {
            if (i >= static_cast<int>(std::size(kIconSymbols))) break;
            auto clip = MapSymbol(kIconSymbols[i]);
            if (!clip) continue;
            MapQuality(true);
            // The mean of a height-based and a width-based size, so that neither dominates on
            // unusual screens: 1024 by 768 gives 86.4 and about 64.8, hence about 75.6.
            const double target = (stageH * 0.1125 + stageW / 1.777 * 0.1125) / 2;
            const double scale = target / clip->width();
            const rt::Rectangle bounds = GetMCbounds(*clip, "bounds");
            matrix.identity();
            // The move is in the symbol's own units and must precede the scaling. With bounds.x at
            // -40 and a scale of 0.5, the left edge lands on 0 and the point at 60 lands on 50.
            matrix.translate(static_cast<int>(-bounds.x), static_cast<int>(-bounds.y));
            matrix.scale(scale, scale);
            // Growing on demand leaves an empty set for a symbol that was missing before this one,
            // so later sets keep their index; MapIconPicture checks the sizes for that reason.
            if (icon_bmps->size() <= static_cast<std::size_t>(i)) icon_bmps->resize(i + 1);
            (*icon_bmps)[i] =
                GetMCbmps(*clip, "bounds", matrix, static_cast<int>(std::ceil(bounds.width * scale)),
                          static_cast<int>(std::ceil(bounds.height * scale)), tick.get());
            MapQuality(false);
        }
        // Each act has its own bitmaps, while the pictures are shared. They start without a
        // picture; MapIconPicture assigns one when the icon is shown.
        icon_bms.emplace();
        for (int j = 0; j < gamemap_max_act_no; ++j)
            for (int i = 0; i < icon_no; ++i)
                icon_bms->push_back(std::make_shared<rt::Bitmap>(nullptr, rt::PixelSnapping::Auto, false));
        // The badge of the mode to play next, drawn in the space of the last icon.
        if (!ui_bmp.count(2999) || !ui_bmp[2999]) {
            const auto& lock = icon_bmps->empty() ? Pictures{} : (*icon_bmps)[0];
            if (lock.size() > 1) {
                // The badge takes the size of the lock's chosen picture and relies on the matrix
                // left by the loop above, so no other drawing may come in between.
                ui_bmp[2999] = std::make_shared<rt::BitmapData>(lock[1]->width(), lock[1]->height(), true, 0);
                if (auto badge = MapSymbol(current_lang == "en" ? "icon_new_en" : "icon_new_b5"))
                    ui_bmp[2999]->draw(*badge, &matrix);
                ui_bm[2999] = std::make_shared<rt::Bitmap>(ui_bmp[2999], rt::PixelSnapping::Auto, false);
                ui_bm[2999]->setVisible(false);
                AddChildIfNotContains(ui_bm[2999]);
            }
        }
    }
    if (!icon_text_bmps) {
        // One slot per mode from the start: a mode without a text keeps a null picture, and the
        // indexes of the others do not shift.
        icon_text_bmps.emplace(static_cast<std::size_t>(icon_no));
        MapQuality(true);
        for (int m = 0; m < icon_no; ++m) {
            const auto text = langtext.text("playingmode" + std::to_string(m));
            if (!text) continue;
            // The label area is six times as wide as high and grows with the stage's width
            // relative to its height: at 1280 by 720, r is 0.5625 and the arguments are about 30.1
            // and 5.0.
            const double r = static_cast<double>(stageH) / stageW;
            auto field =
                GenText(2.82 * 6 / r, 2.82 / r, *text, langtext["font"], 0x000000, std::nullopt, true);
            auto glow = std::make_shared<rt::GlowFilter>(0xFFEEDD, 0.75, stageH / 100.0, stageH / 100.0, 6, 1,
                                                         false, false);
            glow->quality = kMediumQuality;
            field->setFilters({glow});
            // The margin equals the blur of the glow, leaving it room around the text. At a stage
            // height of 720 it is 7.2, so a field 100 wide gets a picture 115 wide with the text
            // starting at 8.
            const double pad = stageH / 100.0;
            auto picture = std::make_shared<rt::BitmapData>(
                static_cast<int>(std::ceil(field->width() + pad * 2)),
                static_cast<int>(std::ceil(field->height() + pad * 2)), true, 0);
            matrix.identity();
            matrix.translate(std::ceil(pad), std::ceil(pad));
            picture->draw(*field, &matrix);
            (*icon_text_bmps)[static_cast<std::size_t>(m)] = picture;
        }
        MapQuality(false);
        if (!icon_text_bms) {
            icon_text_bms.emplace();
            for (int j = 0; j < gamemap_max_act_no; ++j)
                for (int m = 0; m < icon_no; ++m)
                    icon_text_bms->push_back(std::make_shared<rt::Bitmap>(
                        (*icon_text_bmps)[static_cast<std::size_t>(m)], rt::PixelSnapping::Auto, false));
        }
    }
}

// The choice must belong to the act in view: moving to another act hides the title and the button
// but keeps the choice.
bool MainTimeline::MapBoxShown() const {
    return icon_chosen != -1 && gamemap_i == icon_chosen_map && box_bm && box_bm->visible();
}

void MainTimeline::MapBoxTitle() {
    if (MapBoxShown()) {
        // The text is made again only when the choice differs from the remembered one or the field
        // was dropped; its position is refreshed on each call, so it follows the box.
        if (icon_chosen0 != icon_chosen || icon_chosen_map0 != icon_chosen_map || !box_text) {
            RemoveBoxText();
            box_text =
                GenTextA(static_cast<int>(box_bm->width() * 0.8), static_cast<int>(box_bm->height() * 0.09),
                         langtext["playingmode" + std::to_string(icon_chosen)], langtext["font"], 0x000000,
                         std::nullopt, true);
        }
        box_text->setX(box_bm->x() + box_bm->width() / 2 - box_text->width() / 2);
        box_text->setY(box_bm->y() + box_bm->height() * 0.095 - box_text->height() / 2);
        AddChildIfNotContains(box_text);
        box_text->setVisible(true);
    } else if (box_text) {
        box_text->setVisible(false);
    }
}

// Builds button 50 when needed, places it, then decides whether it shows and reacts. MapStageStep
// needs this button before it can build the box content, and the details panel takes its height
// from the button's y.
void MainTimeline::MapFightButton() {
    // A switch from or to the tutorial changes the label: the button is made again.
    if (icon_chosen0 != icon_chosen &&
        (icon_chosen0 == C::mode_tutorial || icon_chosen == C::mode_tutorial)) {
        // The label is painted into the button's pictures and cannot be changed afterwards. All
        // five entries go together, since the overlay shares the lit picture.
        buttons_bm[50] = RemoveAndNullBitmap(buttons_bm[50]);
        buttons_on_bmp[50] = nullptr;
        buttons_bmp[50] = nullptr;
        ui_bm[50] = RemoveAndNullBitmap(ui_bm[50]);
        ui_bmp[50] = nullptr;
    }
    auto hideButton = [this] {
        if (buttons_bm[50]) buttons_bm[50]->setVisible(false);
        if (ui_bm[50]) ui_bm[50]->setVisible(false);
    };
    if (!MapBoxShown()) {
        hideButton();
        return;
    }
    if (!buttons_bm[50]) {
        // Sizes are passed as percentages of the stage: a box 400 wide on a stage of 1280 gives
        // 31.25 * 0.8 = 25.
        AddButton(50, "box_fight_button", box_bm->width() * 100 / stageW * 0.8,
                  box_bm->height() * 100 / stageH * 0.12, 0.2);
        if (!buttons_bm[50]) return;
        const auto& normal = buttons_bmp[50];
        auto label =
            GenTextA(static_cast<int>(normal->width() * 0.8), static_cast<int>(normal->height() * 0.9),
                     langtext[icon_chosen == C::mode_tutorial ? "go" : "fight"], langtext["font"], 0xFFFFFF,
                     std::nullopt, false);
        matrix.identity();
        // Centred across, but slightly above the middle: a label 50 high on a button 100 high
        // starts at 23 instead of 25.
        matrix.translate(normal->width() / 2.0 - label->width() / 2,
                         normal->height() * 0.46 - label->height() * 0.46);
        normal->draw(*label, &matrix);
        buttons_on_bmp[50]->draw(*label, &matrix);
        // The overlay uses the lit picture, label included, and is what BlinkButton works on
        // below.
        ui_bmp[50] = buttons_on_bmp[50];
        ui_bm[50] = std::make_shared<rt::Bitmap>(ui_bmp[50], rt::PixelSnapping::Auto, false);
        ui_bm[50]->setVisible(false);
        buttons_bm[50]->setVisible(false);
    }
    // Placed before the check for an open fight, so that even a hidden button has its position for
    // the details panel.
    buttons_x[50] = box_bm->x() + box_bm->width() / 2;
    buttons_y[50] = box_bm->y() + box_bm->height() * 0.945 - buttons_bmp[50]->height() / 2.0;
    PosButton(50);
    if (!MapLocks::FightOpen(gamemap_i, icon_chosen, icon_stage_chosen, MapTrainingSecondsLeft())) {
        hideButton();
        return;
    }
    if (icon_stage_chosen != -1) {
        buttons_bm[50]->setVisible(true);
        ui_bm[50]->setVisible(true);
        // The box is raised every frame; the button stays on it rather than under it.
        if (intro < 1 || intro == 3) AddChildIfNotContains(buttons_bm[50]);
    }
    // While a card, hero or alert entry is pending, during most intro steps, or while
    // new_ver_showing is set, the button stays visible but takes no press.
    const bool free = getcard_card_id.empty() && gethero_hero_id.empty() && alertmsg.empty() &&
                      (intro < 1 || intro == 3) && !new_ver_showing;
    if (free) {
        bool pressed = CheckPressButton(50, false, 1.3, true, nullptr, true, G::_sfx_click, true);
        // A fastskip of 3 counts as a press without a touch. MapStartFight moves it on to 4, so it
        // triggers only one start.
        if (!pressed && Global::fastskip == 3) pressed = true;
        // The stage and both table indexes are checked here because MapStartFight uses them
        // unchecked.
        if (pressed && icon_stage_chosen >= 0 &&
            icon_stage_chosen < MapLocks::StageCount(gamemap_i, icon_chosen) &&
            gamemap_i < static_cast<int>(Global::stages.size()) &&
            icon_chosen < static_cast<int>(Global::stages[gamemap_i].size()))
            MapStartFight();
    }
    BlinkButton(ui_bm[50], buttons_bm[50], 0, 0.4, 100);
}

// Expects a choice already checked by MapFightButton. Modes other than the tutorial need nothing
// more here after NewSetupChoice.
void MainTimeline::MapStartFight() {
    if (Global::fastskip == 3) Global::fastskip = 4;
    NewSetupChoice(gamemap_i, icon_chosen, icon_stage_chosen);
    if (playing_mode == C::mode_tutorial) {
        // Straight into the battle: the music comes back to its own volume, as after the set-up.
        SetupMusicBack();
        if (Global::fastskip == 5) Global::fastskip = 6;
    }
}

}  // namespace Tollvane_fla
