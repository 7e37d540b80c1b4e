// MainTimeline: the hero panel of the roster. The highlighted hero large, a cover box beside it with
// the level, the experience and the special-move header, and the name with its blinking stars.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

namespace {

// The part of a picture its drawing covers (alpha above a quarter); the whole picture when nothing
// does.
rt::Rectangle InkBounds(const rt::BitmapData& bd) {
    int x0 = bd.width(), y0 = bd.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < bd.height(); ++y)
        for (int x = 0; x < bd.width(); ++x)
            if ((bd.getPixel32(x, y) >> 24) > 0x40) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return bd.rect();
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

constexpr int kPicture = 400, kCover = 401, kStar = 600, kStarGlow = 606;
constexpr int kName = 400, kLevel = 401, kExp = 402, kMovesHeader = 403;
}  // namespace

void MainTimeline::HeroPanelRun() {
    if (!tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    const std::string id = hero_chosen.value_or("");
    const bool owned = hero_chosen && HeroOwned(id);

    // 1: the panel picture: the avatar's figure, in the column left of the cover and under the name
    // and its stars, standing on the column's foot.
    if (hero_chosen && !SlotOf(ui_bm, kPicture) && !drawing) {
        if (auto avatar = HeroAvatarPicture(id); avatar && avatar->width() > 0 && avatar->height() > 0) {
            drawing = true;
            const rt::Rectangle ink = InkBounds(*avatar);
            const double left = Xp + 0.03 * Wp, right = Xp + 0.44 * Wp, top = Yp + 0.125 * Hp,
                         foot = Yp + 0.59 * Hp;
            const double s = std::min((foot - top) / ink.height, (right - left) / ink.width);
            auto picture = std::make_shared<rt::BitmapData>(
                std::max(1, rt::toInt32(std::ceil(ink.width * s))),
                std::max(1, rt::toInt32(std::ceil(ink.height * s))), true, 0);
            auto face = std::make_shared<rt::Bitmap>(avatar, rt::PixelSnapping::Auto, true);
            if (!owned) face->setFilters({HeroTint(1)});
            rt::Matrix m;
            m.translate(-ink.x, -ink.y);
            m.scale(s, s);
            picture->draw(*face, &m);
            if (!owned)
                if (auto lock = NewSymbol("char_lock"); lock && lock->height() > 0) {
                    // A fifth of the figure's height, on its middle.
                    const double ls = 0.24 * 0.85 * picture->height() / lock->height();
                    rt::Matrix lm;
                    lm.scale(ls, ls);
                    lm.translate(0.5 * picture->width() - lock->width() * ls / 2, 0.36 * picture->height());
                    picture->draw(*lock, &lm);
                }
            ui_bmp[kPicture] = picture;
            auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
            bm->setX(rt::toInt32((left + right) / 2 - picture->width() / 2.0));
            bm->setY(rt::toInt32(foot - picture->height()));
            ui_bm[kPicture] = bm;
        }
    }
    auto picture = SlotOf(ui_bm, kPicture);
    if (hero_chosen && picture) {
        AddChildIfNotContains(picture);
        picture->setVisible(!move_details);
    }
    // 2: the cover beside it, behind the level, the experience and the special moves.
    if (hero_chosen && picture && !SlotOf(ui_bm, kCover))
        if (auto cover = NewSymbol("ui_box_hero_cover"); cover && cover->width() > 0 && cover->height() > 0) {
            const int w = std::max(1, rt::toInt32(0.5 * Wp)), h = std::max(1, rt::toInt32(0.5 * Hp));
            auto bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
            rt::Matrix m;
            m.scale(w / cover->width(), h / cover->height());
            bd->draw(*cover, &m);
            ui_bmp[kCover] = bd;
            ui_bm[kCover] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
            ui_bm[kCover]->setX(rt::toInt32(Xp + 0.45 * Wp));
            ui_bm[kCover]->setY(rt::toInt32(Yp + 0.1 * Hp));
        }
    if (hero_chosen)
        if (auto cover = SlotOf(ui_bm, kCover)) {
            AddChildIfNotContains(cover);
            cover->setVisible(owned);
        }
    // 3: the star picture, shared by the twelve star bitmaps.
    if (!SlotOf(ui_bmp, kStar))
        if (auto star = NewSymbol("hero_star"); star && star->height() > 0) {
            const double s = std::floor(0.045 * Hp) / star->height();
            auto bd =
                std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(0.0477 * Hp))),
                                                 std::max(1, rt::toInt32(std::ceil(0.045 * Hp))), true, 0);
            rt::Matrix m;
            m.scale(s, s);
            bd->draw(*star, &m);
            ui_bmp[kStar] = bd;
        }
    if (!hero_chosen) {
        // Nothing highlighted: the last hero's texts and stars do not linger beside the prompt.
        for (int t : {kLevel, kExp, kMovesHeader})
            if (auto text = SlotOf(ui_texts, t)) text->setVisible(false);
        for (int j = 0; j < 12; ++j)
            if (auto star = SlotOf(ui_bm, kStar + j)) star->setVisible(false);
        return;
    }
    const auto* rec = Global::pow.find(id);
    const int stars = rec && *rec ? (*rec)->stars : 0;
    n = stars;
    auto starBd = SlotOf(ui_bmp, kStar);
    const double starW = starBd ? starBd->width() : 0, starH = starBd ? starBd->height() : 0;

    // 5: the name, left of the stars, with half a star's room between them.
    ShowUIText(kName, owned ? Global::GetWord(id).value_or(id) : langtext["herolockedname"], 0x000000,
               Xp + 0.05 * Hp, Yp + 0.04 * Hp, 0.95 * Wp - (0.95 * stars + 0.3) * starW - 0.05 * Hp,
               0.07 * Hp, "l");
    auto name = SlotOf(ui_texts, kName);
    // 6: the stars, each blinking 100 ms behind the one before.
    for (int j = 0; j < 6 && starBd; ++j) {
        for (int s : {kStar + j, kStarGlow + j})
            if (!SlotOf(ui_bm, s))
                ui_bm[s] = std::make_shared<rt::Bitmap>(starBd, rt::PixelSnapping::Auto, false);
        auto star = ui_bm[kStar + j], glow = ui_bm[kStarGlow + j];
        if (name) star->setX(name->x() + name->width() + rt::toInt32((0.95 * j + 0.5) * starW));
        star->setY(rt::toInt32(Yp + 0.0735 * Hp - starH / 2));
        AddChildIfNotContains(star);
        AddChildIfNotContains(glow);
        if (j < stars) {
            BlinkButton(glow, star, rt::toInt32(-100.0 * j), 1, 750);
            star->setVisible(true);
            glow->setVisible(true);
        } else {
            star->setVisible(false);
            glow->setVisible(false);
        }
    }
    // 7: level, experience and the special-move header.
    const double tx = Xp + 0.55 * Wp, tw = 0.4 * Wp;
    if (!SlotOf(ui_texts, kLevel) && !drawing)
        ShowUIText(kLevel, langtext["level"] + " ???", 0x000000, tx, Yp + 0.11 * Hp, tw, 0.056 * Hp, "l");
    if (!SlotOf(ui_texts, kExp) && !drawing)
        ShowUIText(kExp, langtext["exp"] + " 999/1000", 0x000000, tx, Yp + 0.17 * Hp, tw, 0.045 * Hp, "l");
    if (!SlotOf(ui_texts, kMovesHeader) && !drawing && owned)
        ShowUIText(kMovesHeader, langtext["specialmove"], 0x000000, tx, Yp + 0.24 * Hp, tw, 0.045 * Hp, "l");
    const int lv = rec && *rec ? (*rec)->lv : 0;
    const double c = rec && *rec ? (*rec)->c : 0;
    for (int t : {kLevel, kExp, kMovesHeader}) {
        auto text = SlotOf(ui_texts, t);
        if (!text) continue;
        if (!drawing && t == kLevel)
            text->setText(owned ? langtext["level"] + " " + std::to_string(lv) : "???");
        if (!drawing && t == kExp)
            text->setText(owned ? langtext["exp"] + " " + std::to_string(rt::toInt32(std::fmod(c, 1000))) +
                                      "/1000"
                                : "???");
        AddChildIfNotContains(text);
        text->setVisible(!move_details);
    }
}

}  // namespace Tollvane_fla
