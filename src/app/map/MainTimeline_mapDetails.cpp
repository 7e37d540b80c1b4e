// The details panel of the chosen stage: the stage's background with its enemies standing in a row
// in front of it (black shapes in the training mode), the stage level, a "cleared" tag on a cleared
// stage and the title of a tutorial stage. Composed once into one picture per choice.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/GlowFilter.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

constexpr int kMediumQuality = 2;

// Avatars whose figure stands off the centre of its picture: moved a little to the left.
bool shifted(const std::string& key) {
    using Data::GameContent;
    static const std::string keys[] = {GameContent::heroId(3), GameContent::heroId(8),
                                       GameContent::heroId(13), GameContent::heroId(19) + "__4",
                                       "z_archer01__1"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// The avatar key of an enemy id: a soldier ("z_...") shows its first variant.
std::string avatarKey(const std::string& id) {
    return id.size() > 2 && id[0] == 'z' && id[1] == '_' ? id + "__1" : id;
}

std::shared_ptr<rt::GlowFilter> outlineOf(double blur) {
    auto glow = std::make_shared<rt::GlowFilter>(0x221100, 0.75, blur, blur, 6, 1, false, false);
    glow->quality = kMediumQuality;
    return glow;
}

}  // namespace

// The stage snapshots and the avatars are pictures of the art library, as on the set-up screen.
std::shared_ptr<rt::BitmapData> MainTimeline::MapAssetPicture(const std::string& asset) {
    auto cls = rt::SymbolLibrary::find(asset);
    return cls ? cls->createBitmapData() : nullptr;
}

void MainTimeline::MapDetailsPanel() {
    const Data::StageEntry* e = MapLocks::Entry(gamemap_i, icon_chosen, icon_stage_chosen);
    const std::string* snapshot = G::bg_snapshot.find(Global::playing_bg);
    if (!e || !e->bg_ids || !snapshot) return;
    auto background = MapAssetPicture(*snapshot);
    if (!background || background->width() < 1) return;
    MapQuality(true);

    const double bw = background->width(), bh = background->height();
    int height = static_cast<int>(buttons_bm[50]->y() - map_icon_h * 0.1 * map_icon_scale - map_box_y);
    const double full = box_bm->width() * 0.8 / bw * bh;
    if (height > full) height = static_cast<int>(full);
    height = std::max(height, 1);
    box_content_bmp =
        std::make_shared<rt::BitmapData>(static_cast<int>(box_bm->width() * 0.8), height, true, 0x77FFFFFF);
    box_content_bm = std::make_shared<rt::Bitmap>(box_content_bmp, rt::PixelSnapping::Auto, false);
    const double W = box_content_bmp->width(), H = box_content_bmp->height();

    // The background fills the width; the battle mode shows its middle, the others its upper part.
    const double s = W / bw;
    matrix.identity();
    matrix.scale(s, s);
    matrix.translate(0, -(bh * s - H) / (icon_chosen == C::mode_battle ? 2 : 10));
    box_content_bmp->draw(*background, &matrix);

    // The enemies, the first in front.
    const auto& enemies = e->enemy_ids;
    const int count = static_cast<int>(enemies.size());
    for (int i = count - 1; i >= 0; --i) {
        const std::string key = avatarKey(enemies[static_cast<std::size_t>(i)]);
        const std::string* asset = G::char_avatar.find(key);
        auto avatar = asset ? MapAssetPicture(*asset) : nullptr;
        if (!avatar || avatar->width() < 1) continue;
        const double aw = avatar->width(), ah = avatar->height(), k = W / aw;
        matrix.identity();
        matrix.scale(k, k);
        double share = 0, x = 0;
        if (icon_chosen == C::mode_tournament && count > 8) {
            const int half = count / 2;
            const bool front = i < half;
            share = front ? 0.55 : 0.9;
            const int slots = front ? half : count - half, at = front ? i : i - half;
            x = W / (slots + 1) * (at + 1) - W / 2;
        } else {
            share = std::clamp(H / (ah * k) * 1.15, 0.51, 0.85);
            x = count == 2 ? W / 5 * (2 * i + 1.5) - W / 2 : W / (count + 1) * (i + 1) - W / 2;
        }
        matrix.translate(x, H - ah * k * share);
        if (shifted(key)) matrix.translate(-aw * k * 0.0125, 0);
        rt::Bitmap figure(avatar, rt::PixelSnapping::Auto, false);
        if (icon_chosen == C::mode_training) {
            if (!darkColorMatrix) SetUpTints();
            figure.setFilters({darkColorMatrix});
        }
        box_content_bmp->draw(figure, &matrix);
    }

    auto drawText = [&](const std::string& text, double heightShare, unsigned colour, bool bottomLeft) {
        auto field = GenTextA(static_cast<int>(W * 0.96), static_cast<int>(stageH * heightShare), text,
                              langtext["font"], colour, std::nullopt, true);
        field->setFilters({outlineOf(W / 80)});
        matrix.identity();
        if (bottomLeft)
            matrix.translate(H * 0.05, H * 0.97 - field->height());
        else
            matrix.translate(W - field->width() - H * 0.05, H * 0.03);
        box_content_bmp->draw(*field, &matrix);
    };
    if (icon_chosen != C::mode_tutorial && icon_chosen != C::mode_training)
        drawText(langtext["level"] + " " + Global::LevelString(gamemap_i, icon_chosen, icon_stage_chosen),
                 0.05, 0xFFFFFF, true);
    if (icon_chosen != C::mode_training &&
        icon_stage_chosen + 1 < MapLocks::Progress(gamemap_i, icon_chosen) && !G::recording &&
        icon_chosen != C::mode_tutorial)
        drawText(langtext["cleared"], 0.05, 0xFF6600, false);
    if (icon_chosen == C::mode_tutorial) {
        const auto title = MapTutorialTitle(icon_stage_chosen);
        if (title) drawText(*title, 0.06, 0xFFFFFF, true);
    }
    MapQuality(false);
}

std::optional<std::string> MainTimeline::MapTutorialTitle(int stage) const {
    // Stages count from 0, the lesson titles of the text table from 1 ("tutorial_1" is the first stage's).
    return langtext.text("tutorial_" + std::to_string(stage + 1));
}

void MainTimeline::MapPlaceDetailsPanel() {
    if (!box_content_bm || !box_bm) return;
    AddChildIfNotContains(box_content_bm);
    box_content_bm->setVisible(box_bm->visible());
    box_content_bm->setY(map_box_y);
    box_content_bm->setX(box_bm->x() + box_bm->width() / 2 - box_content_bm->width() / 2);
}

}  // namespace Tollvane_fla
