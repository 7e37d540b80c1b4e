// MainTimeline: the stage preview of the set-up screen's header: the stage's snapshot with the enemies
// of the stage standing in it, the stage level (or the tutorial title) and a cleared mark, all drawn
// into one picture. A stage without a snapshot is previewed on a plain backdrop, so the screen never
// waits for a picture that will not come.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

std::shared_ptr<rt::BitmapData> Picture(const std::string* symbol) {
    if (!symbol) return nullptr;
    auto cls = rt::SymbolLibrary::find(*symbol);
    return cls ? cls->createBitmapData() : nullptr;
}

}  // namespace

bool MainTimeline::AvatarShifted(const std::string& key) {
    const std::string h11 = Data::GameContent::heroId(11), h13 = Data::GameContent::heroId(13),
                      h17 = Data::GameContent::heroId(17);
    return key == h11 || key == h13 || key == h17 || key == h13 + "__3" || key == "z_wrestler__1";
}

std::string MainTimeline::PreviewAvatarKey(const std::string& e) const {
    if (e.size() >= 3 && e[0] == 'z' && e[1] == '_') return e + "__1";
    if (Global::playing_mode == C::mode_story) return e;
    const std::string h8 = Data::GameContent::heroId(8), h20 = Data::GameContent::heroId(20),
                      h19 = Data::GameContent::heroId(19);
    auto assigned = [&](const std::string& id) { return gamesetup_hero_assigned_to.find(id) != nullptr; };
    if (assigned(e)) return e + "__3";
    if ((e == h8 && assigned(h20)) || (e == h20 && assigned(h8))) return e + "__3";
    if (e == h19 + "__0" && assigned(h19)) return h19 + "__4";
    return e;
}

void MainTimeline::DrawGlowText(rt::BitmapData& into, const std::shared_ptr<rt::TextField>& text, double x,
                                double y, double blur) {
    outline = std::make_shared<rt::GlowFilter>(0x221100, 0.75, blur, blur, 6, 2, false, false);
    text->setFilters({outline});
    matrix = rt::Matrix();
    matrix.translate(x, y);
    into.draw(*text, &matrix);
}

void MainTimeline::BuildStagePreview() {
    const Data::StageEntry* entry = Global::FindStageEntry(playing_act, playing_mode, playing_round);
    auto snapshot = Picture(G::bg_snapshot.find(Global::playing_bg));
    const double headerH = ui_bm[110] ? ui_bm[110]->height() : std::ceil(0.364 * stageH);
    const int H = std::max(1, rt::toInt32(headerH - 0.08 * stageH));
    int W = rt::toInt32(std::floor(0.27 * stageW));
    if (snapshot && snapshot->height() > 0)
        W = std::max(W, rt::toInt32(std::floor(snapshot->width() * static_cast<double>(H) /
                                               snapshot->height() * 1.3)));
    auto preview = std::make_shared<rt::BitmapData>(W, H, true, 0x77FFFFFF);
    if (snapshot) {
        const double s = static_cast<double>(W) / snapshot->width();
        const double over = snapshot->height() * s - H;
        matrix = rt::Matrix();
        matrix.scale(s, s);
        matrix.translate(0, playing_act == 4 ? -over / 2 : -over / 10);
        preview->draw(*snapshot, &matrix);
    } else {
        // No snapshot of this stage: an evening-blue backdrop in its place.
        preview->fillRect(rt::Rectangle(0, 0, W, H), 0xFF3A4E66);
        preview->fillRect(rt::Rectangle(0, H * 0.7, W, H * 0.3), 0xFF4A5A3A);
    }
    // Enemies, the first of the list drawn last (on top).
    if (entry) {
        const int n = static_cast<int>(entry->enemy_ids.size());
        for (int j = n - 1; j >= 0; --j) {
            const std::string key = PreviewAvatarKey(entry->enemy_ids[static_cast<std::size_t>(j)]);
            auto avatar = Picture(G::char_avatar.find(key));
            if (!avatar || avatar->width() <= 0 || avatar->height() <= 0) continue;
            const double aw = avatar->width(), ah = avatar->height();
            const double f = W / aw;
            double v, c;
            if (playing_mode == C::mode_tournament && n > 8) {
                const int half = n / 2;
                const bool back = j >= half;
                v = back ? 0.9 : 0.55;
                const int m = back ? n - half : half;
                const int p = back ? j - half : j;
                c = static_cast<double>(W) / (m + 1) * (p + 1);
            } else {
                v = std::clamp(H / (ah * f) * 1.15, 0.56, 0.85);
                c = n == 2 ? W / 5.0 * (2 * j + 1.5) : static_cast<double>(W) / (n + 1) * (j + 1);
            }
            matrix = rt::Matrix();
            matrix.scale(f, f);
            matrix.translate(c - W / 2.0, H - ah * f * v);
            if (AvatarShifted(key)) matrix.translate(-0.0125 * aw * f, 0);
            if (playing_mode == C::mode_training) {
                // The training ground's sparring figures stand as black silhouettes, as on the map.
                if (!darkColorMatrix) SetUpTints();
                auto dark = std::make_shared<rt::BitmapData>(avatar->width(), avatar->height(), true, 0);
                dark->applyFilter(*avatar, rt::Rectangle(0, 0, aw, ah), rt::Point(0, 0), *darkColorMatrix);
                avatar = dark;
            }
            preview->draw(*avatar, &matrix);
        }
    }
    const double blur = W / 80.0;
    const std::string font = langtext["font"];
    if (playing_mode != C::mode_tutorial && icon_chosen != C::mode_training) {
        auto t =
            GenTextA(rt::toInt32(0.96 * W), rt::toInt32(0.05 * stageH),
                     langtext["level"] + " " + Global::LevelString(playing_act, playing_mode, playing_round),
                     font, 0xFFFFFF, std::nullopt, true);
        DrawGlowText(*preview, t, 0.05 * H, 0.97 * H - t->height(), blur);
    }
    if (playing_mode == C::mode_tutorial) {
        auto t = GenTextA(rt::toInt32(0.96 * W), rt::toInt32(0.06 * stageH),
                          langtext["tutorial_" + std::to_string(playing_round)], font, 0xFFFFFF, std::nullopt,
                          true);
        DrawGlowText(*preview, t, 0.05 * H, 0.03 * H, blur);
    }
    if (playing_round + 1 < StageProgress(playing_act, playing_mode) && playing_mode != C::mode_training) {
        auto t = GenTextA(rt::toInt32(0.96 * W), rt::toInt32(0.05 * stageH), langtext["cleared"], font,
                          0xFF6600, std::nullopt, true);
        DrawGlowText(*preview, t, W - t->width() - 0.05 * H, 0.97 * H - t->height(), blur);
    }
    ui_bmp[20000] = preview;
    ui_bm[20000] = std::make_shared<rt::Bitmap>(preview, rt::PixelSnapping::Auto, false);
    ui_bm[20000]->setX(0.05 * stageH);
    ui_bm[20000]->setY(0.04 * stageH);
}

}  // namespace Tollvane_fla
