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
// The star numbers lie outside the 400 to 499 range that HeroListGrid clears on a change of hero,
// so the stars are kept and reused while the picture and the cover are rebuilt. The glows follow
// the six stars directly, which lets the hiding loop run through 12 slots from kStar.
constexpr int kPicture = 400, kCover = 401, kStar = 600, kStarGlow = 606;
constexpr int kName = 400, kLevel = 401, kExp = 402, kMovesHeader = 403;
}  // namespace

// Runs on each frame with tempbm set to the panel's box by HeroListRun. Missing pieces are built
// first, then placed and shown or hidden. Step order matters: the cover takes its height and top
// from the picture, and the stars take their x from the name.
void MainTimeline::HeroPanelRun() {
    if (!tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    const std::string id = hero_chosen.value_or("");
    const bool owned = hero_chosen && HeroOwned(id);

    // 1: the panel picture, the right 70 % of the avatar, where the figure stands; the avatars of
    // heroes 11 and 21 sit off-centre and are moved left a little further.
    if (hero_chosen && !SlotOf(ui_bm, kPicture) && !drawing) {
        if (auto avatar = HeroAvatarPicture(id); avatar && avatar->width() > 0 && avatar->height() > 0) {
            // Uses up this frame's draw budget, so the level, experience and header texts further
            // down wait for a later frame.
            drawing = true;
            const double Wa = avatar->width(), Ha = avatar->height();
            auto picture = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(0.7 * Wa))),
                                                            std::max(1, rt::toInt32(Ha)), true, 0);
            auto face = std::make_shared<rt::Bitmap>(avatar, rt::PixelSnapping::Auto, false);
            if (!owned) face->setFilters({HeroTint(1)});
            rt::Matrix m;
            // An avatar 1000 wide gives a picture 700 wide with the drawing moved 300 to the left,
            // or 313 for an off-centre hero.
            m.translate(-std::ceil(0.3 * Wa) - (HeroOffCentre(id) ? std::ceil(0.0125 * Wa) : 0), 0);
            picture->draw(*face, &m);
            if (!owned)
                if (auto lock = NewSymbol("char_lock"); lock && lock->height() > 0) {
                    const double ls = 0.24 * picture->height() / lock->height();
                    rt::Matrix lm;
                    lm.scale(ls, ls);
                    // 0.27 of the cropped picture is 0.3 + 0.7 x 0.27 = 0.489 of the avatar, close
                    // to the 0.48 at which the grid cell centres its lock.
                    lm.translate(0.27 * picture->width() - lock->width() * ls / 2, 0.42 * picture->height());
                    picture->draw(*lock, &lm);
                }
            ui_bmp[kPicture] = picture;
            auto bm = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
            // 85 % of the picture's height is fitted to 0.46 Hp, so the whole picture stands about
            // 0.54 Hp high.
            const double s = 0.46 * Hp / (0.85 * picture->height());
            bm->setScaleX(s);
            bm->setScaleY(s);
            // The avatar's middle lies (0.5 - 0.3) / 0.7 of the way across the cropped picture,
            // and this puts it at 0.31 Wp. The scale must be set before this, as width() and
            // height() here are the displayed sizes.
            bm->setX(Xp + 0.31 * Wp - (0.2 / 0.7) * bm->width());
            bm->setY(Yp + 0.12 * Hp - 0.135 * bm->height());
            ui_bm[kPicture] = bm;
        }
    }
    auto picture = SlotOf(ui_bm, kPicture);
    if (hero_chosen && picture) {
        AddChildIfNotContains(picture);
        picture->setVisible(!move_details);
    }
    // 2: the cover beside it, as high as the picture, behind the level, the experience and the
    // special moves.
    if (hero_chosen && picture && !SlotOf(ui_bm, kCover))
        if (auto cover = NewSymbol("ui_box_hero_cover"); cover && cover->width() > 0 && cover->height() > 0) {
            // The cover is stretched to this size in each direction separately, so its proportions
            // follow the panel and not the symbol.
            const int w = std::max(1, rt::toInt32(0.5 * Wp)), h = std::max(1, rt::toInt32(picture->height()));
            auto bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
            rt::Matrix m;
            m.scale(w / cover->width(), h / cover->height());
            bd->draw(*cover, &m);
            ui_bmp[kCover] = bd;
            ui_bm[kCover] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
            ui_bm[kCover]->setX(rt::toInt32(Xp + 0.45 * Wp));
            ui_bm[kCover]->setY(rt::toInt32(picture->y()));
        }
    if (hero_chosen)
        if (auto cover = SlotOf(ui_bm, kCover)) {
            AddChildIfNotContains(cover);
            // For a hero not owned the cover is still built but kept hidden.
            cover->setVisible(owned);
        }
    // 3: the star picture, shared by the twelve star bitmaps.
    if (!SlotOf(ui_bmp, kStar))
        if (auto star = NewSymbol("hero_star"); star && star->height() > 0) {
            // The star is rounded down and its bitmap up, so the star's height fits inside: Hp 700
            // gives a star 31 high in a bitmap of 34 x 32.
            const double s = std::floor(0.045 * Hp) / star->height();
            auto bd =
                std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(0.0477 * Hp))),
                                                 std::max(1, rt::toInt32(std::ceil(0.045 * Hp))), true, 0);
            rt::Matrix m;
            m.scale(s, s);
            bd->draw(*star, &m);
            ui_bmp[kStar] = bd;
        }
    // The name is not among the texts hidden here because HeroListGrid clears its slot when the
    // highlight changes. The others keep their slots and are shown again further down once a hero
    // is highlighted.
    if (!hero_chosen) {
        // Nothing highlighted: the last hero's texts and stars do not linger beside the prompt.
        for (int t : {kLevel, kExp, kMovesHeader})
            if (auto text = SlotOf(ui_texts, t)) text->setVisible(false);
        for (int j = 0; j < 12; ++j)
            if (auto star = SlotOf(ui_bm, kStar + j)) star->setVisible(false);
        return;
    }
    const auto* rec = Global::pow.find(id);
    // A hero without a record counts as having no stars, which also leaves the name its full
    // width.
    const int stars = rec && *rec ? (*rec)->stars : 0;
    n = stars;
    auto starBd = SlotOf(ui_bmp, kStar);
    // The name's box gives up 0.95 of a star's width per star, the same spacing the stars are set
    // at. With Wp 500, Hp 800, four stars and a star 39 wide it is 475 - 148.2 - 40 = 286.8 wide.
    // Without a star picture the widths are 0 and nothing is given up.
    const double starW = starBd ? starBd->width() : 0, starH = starBd ? starBd->height() : 0;

    // 5: the name, left of the stars.
    ShowUIText(kName, owned ? Global::GetWord(id).value_or(id) : langtext["herolockedname"], 0x000000,
               Xp + 0.05 * Hp, Yp + 0.04 * Hp, 0.95 * Wp - 0.95 * stars * starW - 0.05 * Hp, 0.07 * Hp, "l");
    auto name = SlotOf(ui_texts, kName);
    // 6: the stars, each blinking 100 ms behind the one before.
    for (int j = 0; j < 6 && starBd; ++j) {
        for (int s : {kStar + j, kStarGlow + j})
            if (!SlotOf(ui_bm, s))
                ui_bm[s] = std::make_shared<rt::Bitmap>(starBd, rt::PixelSnapping::Auto, false);
        auto star = ui_bm[kStar + j], glow = ui_bm[kStarGlow + j];
        // Set anew on each frame, since the name's width differs from hero to hero. The 0.2 leaves
        // a small gap after the name: for j = 2 and a star 39 wide the offset is 81.
        if (name) star->setX(name->x() + name->width() + rt::toInt32(0.95 * (j + 0.2) * starW));
        star->setY(rt::toInt32(Yp + 0.0735 * Hp - starH / 2));
        AddChildIfNotContains(star);
        AddChildIfNotContains(glow);
        // Stars beyond the hero's count are hidden and not removed, as the next hero may have
        // more. At most six are shown.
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
    // The texts are made with sample wording and filled in by the loop below. They outlive a
    // change of hero, so only their wording is renewed.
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
        // While drawing is set the old wording stays, and the new hero's figures appear once the
        // costly pictures are done.
        if (!drawing && t == kLevel)
            text->setText(owned ? langtext["level"] + " " + std::to_string(lv) : "???");
        // Only the remainder within the current thousand is shown, without its fraction: 12345.6
        // reads 345/1000.
        if (!drawing && t == kExp)
            text->setText(owned ? langtext["exp"] + " " + std::to_string(rt::toInt32(std::fmod(c, 1000))) +
                                      "/1000"
                                : "???");
        AddChildIfNotContains(text);
        // Also brings back the texts hidden while no hero was highlighted.
        text->setVisible(!move_details);
    }
}

}  // namespace Tollvane_fla
