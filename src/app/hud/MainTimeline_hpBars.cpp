// MainTimeline: the pictures the battle blits for its markers, rasterised once instead of drawn from
// art or text every frame: the HP-bar strip and its backs, the side labels over the characters, the
// labels of army commands, the counts x1 to x30 and the armies' coloured earnings +$2 to +$9. Their
// sizes follow the stage and the labels the screen language, so a resize or a language switch drops
// them and the next battle update makes them again.
#include <cmath>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;

namespace {

constexpr int kCounts = 30;        // x1 to x30
constexpr int kArmies = 4;         // earnings colours, one per army
constexpr int kEarnSlots = 40;     // amount + 10 x army, amounts 2 to 9
constexpr int kMediumQuality = 2;  // the glow's medium blur quality

std::shared_ptr<rt::MovieClip> newSymbol(const std::string& name) {
    auto cls = rt::SymbolLibrary::find(name);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip) rt::trace("HUD pictures: art symbol " + name + " is missing");
    return clip;
}

int ceilInt(double v) {
    return rt::toInt32(std::ceil(v));
}

std::shared_ptr<rt::GlowFilter> textOutline(double blur) {
    auto glow = std::make_shared<rt::GlowFilter>(0x000000, 0.75, blur, blur, 6, 1, false, false);
    glow->quality = kMediumQuality;
    return glow;
}

std::string word(const std::string& key) {
    return Data::Global::GetWord(key).value_or("");
}

}  // namespace

void MainTimeline::RemoveHpBarsBmps() {
    G::x_num_bmps.reset();
    G::earn_bmps.reset();
    G::command_label_bmps.reset();
    G::player_label_bmps.reset();
    G::hp_bars_bmps.reset();
    G::hp_bars_back_bmps.reset();
}

void MainTimeline::DrawHpBarsBmps() {
    const double W = stageW, H = stageH;
    if (stage) stage->quality = rt::StageQuality::HIGH;
    // Every cache becomes a list, empty when its art is missing, so that a missing symbol costs one
    // try per battle and not one per update.
    G::hp_bars_bmps.emplace();
    G::hp_bars_back_bmps.emplace();
    G::player_label_bmps.emplace();
    G::command_label_bmps.emplace();
    G::x_num_bmps.emplace();
    G::earn_bmps.emplace();

    // The symbol's "bounds" frame moved to the picture's top left corner, then scaled.
    rt::Rectangle bounds;
    auto fit = [this, &bounds](rt::MovieClip& clip, double scale) {
        bounds = GetMCbounds(clip, "bounds");
        matrix.identity();
        matrix.translate(rt::toInt32(-bounds.x), rt::toInt32(-bounds.y));
        matrix.scale(scale, scale);
    };

    // The bar strip: one picture per layer, all of one size, a thirtieth of the stage high.
    if (auto bars = newSymbol("hp_bars"); bars && bars->height() > 0) {
        const double scale = H * 0.033 / bars->height();
        bars->setScaleX(scale);
        bars->setScaleY(scale);
        G::hp_bars_w = ceilInt(bars->width());
        G::hp_bars_h = ceilInt(bars->height());
        fit(*bars, scale);
        *G::hp_bars_bmps = GetMCbmps(*bars, "bounds", matrix, G::hp_bars_w, G::hp_bars_h);

        // The backs share the strip's scale and placing.
        if (auto back = newSymbol("hp_bars_back")) {
            back->setScaleX(scale);
            back->setScaleY(scale);
            *G::hp_bars_back_bmps = GetMCbmps(*back, "bounds", matrix, G::hp_bars_w, ceilInt(back->height()));
        }
    }

    // Side labels: the English and the Chinese pictures alternate from "bmps" on.
    if (auto label = newSymbol("player_label"); label && label->height() > 0 && label->width() > 0) {
        double scale = H * 0.159 * 0.8 / label->height();
        if (label->width() * scale > W * 0.09 * 0.8) scale = W * 0.09 * 0.8 / label->width();
        fit(*label, scale);
        store_mod_2 = current_lang == "b5" ? 1 : 0;
        *G::player_label_bmps =
            GetMCbmps(*label, "bmps", matrix, ceilInt(bounds.width * scale), ceilInt(bounds.height * scale));
        store_mod_2 = -1;
        if (!G::player_label_bmps->empty() && G::player_label_bmps->front()) {
            G::player_label_w = G::player_label_bmps->front()->width();
            G::player_label_h = G::player_label_bmps->front()->height();
        }
    }

    // Counts x1 to x30: one text field for all, with a dark outline.
    {
        const double shade = H / 300;
        auto text = G::GenTextA(rt::toInt32(W * 0.1), rt::toInt32(H * 0.05 / ((H / W / 0.4 + 1) * 0.5)),
                                "×88", "Arial", 0xFFFFFF, std::nullopt, true, false);
        auto outline = textOutline(shade);
        if (!transColorMatrix) SetUpTints();
        for (int i = 0; i < kCounts; ++i) {
            text->setText("×" + std::to_string(i + 1));
            auto pic = std::make_shared<rt::BitmapData>(rt::toInt32(text->width() + shade * 3),
                                                        rt::toInt32(text->height() + shade * 3), true, 0);
            // See-through, so that the counts do not hide the fight behind them.
            text->setFilters({outline, transColorMatrix});
            matrix.identity();
            matrix.translate(shade * 1.5, shade * 1.5);
            pic->draw(*text, &matrix, nullptr, rt::BlendMode::Normal, nullptr, true);
            G::x_num_bmps->push_back(pic);
        }
    }

    // Earnings +$2 to +$9 in each army's colour, at amount + 10 x army.
    {
        const double shade = H / 300;
        auto text = G::GenTextA(rt::toInt32(W * 0.2), rt::toInt32(H * 0.1 / ((H / W / 0.4 + 1) * 0.5)), "+$8",
                                "Arial", 0xFFFFFF, std::nullopt, true, false);
        auto outline = textOutline(shade);
        G::earn_bmps->resize(kEarnSlots);
        for (int army = 0; army < kArmies; ++army) {
            for (int i = 2; i <= 9; ++i) {
                text->setHtmlText(word("font" + std::to_string(army)) + "+$" + std::to_string(i) +
                                  word("fontc"));
                auto pic = std::make_shared<rt::BitmapData>(rt::toInt32(text->width() + shade * 3),
                                                            rt::toInt32(text->height() + shade * 3), true, 0);
                text->setFilters({outline});
                matrix.identity();
                matrix.translate(shade * 1.5, shade * 1.5);
                pic->draw(*text, &matrix, nullptr, rt::BlendMode::Normal, nullptr, true);
                (*G::earn_bmps)[static_cast<std::size_t>(i + 10 * army)] = pic;
            }
        }
    }

    // Command labels: two per order (English, then the other language) from "bmps" on.
    if (auto label = newSymbol("command_label"); label && label->height() > 0 && label->width() > 0) {
        double scale = H * 0.159 * 1.3 / label->height();
        if (label->width() * scale > W * 0.09 * 1.3) scale = W * 0.09 * 1.3 / label->width();
        fit(*label, scale);
        store_mod_2 = -1;
        *G::command_label_bmps =
            GetMCbmps(*label, "bmps", matrix, ceilInt(bounds.width * scale), ceilInt(bounds.height * scale));
        if (!G::command_label_bmps->empty() && G::command_label_bmps->front()) {
            G::command_label_w = G::command_label_bmps->front()->width();
            G::command_label_h = G::command_label_bmps->front()->height();
        }
    }

    if (stage && !run_on_Mac) stage->quality = rt::StageQuality::LOW;
}

}  // namespace Tollvane_fla
