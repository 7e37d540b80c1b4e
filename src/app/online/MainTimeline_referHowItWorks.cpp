// How referrals work: the explanation and the referral table in a box, and a strip along the bottom
// with the cover art, hero avatars and a blinking button that opens the refer-a-friend page. The
// close button goes back to the world map.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/filters/GlowFilter.h"
#include "rt/geom/ColorTransform.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;

namespace {

// Draws the referral page from pictures kept in numbered slots. ReferHowItWorksRun builds a
// picture only when its slot is empty, then on each call attaches what exists, reads presses and
// positions the buttons. The share button has to be built before the strip, which reads the
// button's width to set the avatars on either side of it. The builders use shared members such as
// matrix, tempi and y0 as scratch space, so nothing should rely on those after a builder returns.
// Once the page has changed, the run clears buttons, pictures and texts.
constexpr int kClose = 50, kTitle = 113, kBox = 110, kShare = 120, kStrip = 121;

}  // namespace

// The order decides the places in HowItWorksStrip: the first four stand left of the button and the
// last four right of it, each group running from the button outwards.
std::vector<std::string> MainTimeline::HowItWorksHeroes() {
    static constexpr int kHeroes[] = {1, 5, 9, 14, 2, 6, 10, 15};
    std::vector<std::string> ids;
    for (int n : kHeroes) ids.push_back(Data::GameContent::heroId(n));
    return ids;
}

void MainTimeline::ReferHowItWorksRun() {
    const double W = stageW, H = stageH, TH = TopTitleH();
    // The two sizes are percentages of the stage's width and height. With TH 100 on a 1000 by 500
    // stage they are 8 and 16, both 80 pixels.
    if (!SlotOf(buttons_bm, kClose))
        AddButton(kClose, "button_cross2", TH * 0.8 * 100 / W, TH * 0.8 * 100 / H, 0.3);
    if (auto close = SlotOf(buttons_bm, kClose)) {
        AddChildIfNotContains(close);
        buttons_x[kClose] = W - 0.8 * buttons_bmp[kClose]->height();
        buttons_y[kClose] = TopTitleY() + 0.1 * TH + 0.5 * buttons_bmp[kClose]->width();
        close->setVisible(true);
    }
    // The target is whatever page referfriend_return_page holds. There is no return here, so the
    // rest of the call still runs before the clean-up at the end.
    if (CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
        SetPage(referfriend_return_page);
    PosButton(kClose);
    HideTopBar();
    ShowUIText(kTitle, langtext["ReferFriends"], 0xFFFFFF, 0, TopTitleY(), W, TH, "c");
    AddChildIfNotContains(ui_texts[kTitle]);
    if (!SlotOf(ui_bm, kBox)) HowItWorksBox();
    if (auto box = SlotOf(ui_bm, kBox)) AddChildIfNotContains(box);
    // If the face symbol cannot be had, the slot stays empty and the build is tried again on the
    // next call.
    if (!SlotOf(buttons_bm, kShare)) HowItWorksShareButton();
    if (!SlotOf(ui_bmp, kStrip)) HowItWorksStrip();
    // The strip is opaque, so it goes in before the share button, which would otherwise be
    // covered.
    if (auto strip = SlotOf(ui_bm, kStrip)) AddChildIfNotContains(strip);
    if (auto share = SlotOf(buttons_bm, kShare)) AddChildIfNotContains(share);
    if (CheckPressButton(kShare, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
        hide_detail_button_in_referfriend = true;
        SetPage(c_referfriend);
    }
    PosButton(kShare);
    if (auto glow = SlotOf(ui_bm, kShare); glow && SlotOf(buttons_bm, kShare))
        BlinkButton(glow, buttons_bm[kShare], 0, 0.55);
    // Both buttons lead here after a page change. Clearing last lets the steps above finish with
    // their pictures still in place.
    if (page != c_referhowitworks) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
}

void MainTimeline::HowItWorksBox() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    if (stage) stage->quality = rt::StageQuality::HIGH;
    // The box starts at B and stops a tenth of B above the strip. With H 600 and B 80 it is 440 -
    // 8 = 432 high, ending at 512 while the strip begins at 520.
    tempi = rt::toInt32(std::ceil(H - 2 * B) - 0.1 * B);
    if (FullStageH() > H) tempi = rt::toInt32(tempi - H * 0.01);
    tempi = std::max(1, tempi);
    auto box = std::make_shared<rt::BitmapData>(stageW, tempi, true, 0);
    GenBoxBmpOnBmp(W, tempi, *box);
    ui_bmp[kBox] = box;
    ui_bm[kBox] = std::make_shared<rt::Bitmap>(box, rt::PixelSnapping::Auto, false);
    ui_bm[kBox]->setX(0);
    ui_bm[kBox]->setY(B);
    tempy = rt::toInt32(B);
    temph = tempi;
    // The explanation, shrunk (not wrapped) until it fits; its own line breaks lay it out.
    auto text = GenTextA(rt::toInt32(W * 0.9), rt::toInt32(temph * 0.4), langtext["howitworksContent"],
                         "Arial", 0x000000, std::nullopt, false);
    if (stage) stage->quality = rt::StageQuality::HIGH;
    // The referral table, half the box's height unless that is wider than the stage allows.
    const std::string table = current_lang == "en" ? "referral_table_en" : "referral_table_b5";
    // The symbol is preferred and a plain picture is the fallback. With neither, bounds stays
    // empty, f becomes 0 and only the text is drawn.
    auto clip = NewSymbol(table);
    rt::Rectangle bounds;
    std::shared_ptr<rt::BitmapData> picture;
    if (clip) {
        const rt::Sprite space;
        bounds = clip->getBounds(&space);
    } else if ((picture = ArtPicture(table))) {
        bounds = rt::Rectangle(0, 0, picture->width(), picture->height());
    }
    // In a box 432 high, a table 300 high gets 216 / 300 = 0.72. If it is 1600 wide, that makes
    // 1152, over the 950 allowed on a 1000 wide stage, so f drops to 950 / 1600, about 0.59.
    double f = bounds.height > 0 ? temph * 0.5 / bounds.height : 0;
    if (f * bounds.width > W * 0.95) f = W * 0.95 / bounds.width;
    const double gap = temph * 0.035;
    // Centres text, gap and table as one block. Text 150, gap 15.12 and table 216 in a height of
    // 432 give 216 - 190.56 = 25.44.
    y0 = temph * 0.5 - (text->height() + bounds.height * f + gap) * 0.5;
    matrix = rt::Matrix();
    matrix.translate(W * 0.5 - text->width() * 0.5, y0);
    box->draw(*text, &matrix);
    if (f > 0) {
        matrix = rt::Matrix();
        // The clip's drawing need not start at its origin, so it is moved there first, in unscaled
        // units. Scaling before this would shift the table by the wrong amount.
        matrix.translate(-bounds.x, -bounds.y);
        matrix.scale(f, f);
        matrix.translate(W * 0.5 - bounds.width * f * 0.5, y0 + text->height() + gap);
        if (clip)
            box->draw(*clip, &matrix, nullptr, rt::BlendMode::Normal, nullptr, true);
        else
            box->draw(*picture, &matrix, nullptr, rt::BlendMode::Normal, nullptr, true);
    }
    // The title over the explanation's empty first line, in the explanation's size.
    text->setText(langtext["howitworksTitle"]);
    // The explanation is already pixels in the box, so changing its field does not alter it. With
    // y0 at 25.44 the title starts at about 17.8.
    matrix = rt::Matrix();
    matrix.translate(W * 0.5 - text->width() * 0.5, y0 * 0.7);
    box->draw(*text, &matrix);
    if (stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::HowItWorksShareButton() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    auto label = GenTextA(rt::toInt32(W * 0.4), rt::toInt32(B * 0.48), langtext["shareMycodeNow"], "Arial",
                          0xFFFFFF, std::nullopt, false);
    const double tw = label->width(), th = label->height();
    if (stage) stage->quality = rt::StageQuality::HIGH;
    auto face = NewSymbol("box_orange_long_button");
    if (!face || !(face->height() > 0)) {
        if (stage) stage->quality = rt::StageQuality::LOW;
        return;
    }
    // As tall as 1.3 labels, its middle stretched to the label's length.
    tempscale = th * 1.3 / face->height();
    // This has to precede getBounds and the size readings, or the bitmaps would be cut to the
    // unstretched face. A label 300 by 40 gives 340 / 50 / 4.148, about 1.64.
    if (auto middle = face->getChildByName("b")) middle->setScaleX((tw + th) / (th + th * 0.25) / 4.148);
    const rt::Sprite space;
    temprect = face->getBounds(&space);
    // Scaling the face makes width() and height() report the final size for the bitmaps. The
    // bounds were taken before it, because the matrix moves by them first and scales afterwards.
    face->setScaleX(tempscale);
    face->setScaleY(tempscale);
    matrix = rt::Matrix();
    matrix.translate(-temprect.x, -temprect.y);
    matrix.scale(tempscale, tempscale);
    const int bw = std::max(1, rt::toInt32(std::ceil(face->width()))),
              bh = std::max(1, rt::toInt32(std::ceil(face->height())));
    auto normal = std::make_shared<rt::BitmapData>(bw, bh, true, 0);
    normal->draw(*face, &matrix);
    auto pressed = std::make_shared<rt::BitmapData>(bw, bh, true, 0);
    pressed->draw(*face, &matrix);
    const rt::ColorTransform brighten(1, 1, 1, 0.15, 0, 0, 0, 0);
    // Adds 15 percent of the face onto itself: an opaque channel of 100 becomes about 115, and
    // bright ones stop at 255.
    pressed->draw(*face, &matrix, &brighten, rt::BlendMode::Add);
    buttons_bmp[kShare] = normal;
    buttons_on_bmp[kShare] = pressed;
    buttons_bm[kShare] = std::make_shared<rt::Bitmap>(normal, rt::PixelSnapping::Auto, false);
    // A dark outline keeps the white label readable where the button's pulsing glow lightens the face
    // to yellow.
    const double edge = std::max(1.0, th / 14);
    label->setFilters({std::make_shared<rt::GlowFilter>(0x5a2400, 0.9, edge, edge, 6, 2, false, false)});
    matrix = rt::Matrix();
    matrix.translate(bw * 0.5 - tw * 0.5, bh * 0.46 - th * 0.46);
    // The label goes on after the brightening, so it looks the same in both pictures.
    normal->draw(*label, &matrix);
    pressed->draw(*label, &matrix);
    buttons_x[kShare] = W * 0.5;
    buttons_y[kShare] = H - B * 0.5;
    // The glow shares the pressed picture.
    ui_bmp[kShare] = pressed;
    ui_bm[kShare] = std::make_shared<rt::Bitmap>(pressed, rt::PixelSnapping::Auto, false);
    if (stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::HowItWorksStrip() {
    const double W = stageW, H = stageH, B = gamemap_border_h;
    auto strip = std::make_shared<rt::BitmapData>(stageW, std::max(1, rt::toInt32(B)), false, 0xFF000000);
    DrawArtCentred(*strip, "cover_back", W * 0.5, B * 0.5, 1.05);
    ui_bmp[kStrip] = strip;
    ui_bm[kStrip] = std::make_shared<rt::Bitmap>(strip, rt::PixelSnapping::Auto, false);
    ui_bm[kStrip]->setX(0);
    ui_bm[kStrip]->setY(H - strip->height());
    // Four heroes on each side of the button, the right four mirrored.
    static constexpr double kOffsets[] = {0.08, 0.16, 0.24, 0.32};
    const auto ids = HowItWorksHeroes();
    const auto button = SlotOf(buttons_bm, kShare);
    // Without a button the width counts as 0 and the avatars close in on the centre.
    const double bw = button ? button->width() : 0;
    for (std::size_t k = 0; k < ids.size() && k < 8; ++k) {
        auto avatar = HeroAvatarPicture(ids[k]);
        if (!avatar || avatar->height() < 1) continue;
        // An avatar is drawn 2.3 times as tall as the strip, which crops it. With B 80 it is 184
        // high and starts about 31 above the strip, so only a band below its top shows.
        const double f = B / avatar->height() * 2.3;
        const bool right = k >= 4;
        const double offset = W * kOffsets[k % 4];
        // The negative scale makes a right-hand avatar extend leftwards from x. With W 1000, a
        // button of 200, offset 80 and a drawn width of 100, the left one spans 282 to 382 and the
        // right one 618 to 718, both 118 from the centre.
        const double x = right ? W * 0.5 + bw * 0.5 + offset + avatar->width() * f * 0.38
                               : W * 0.5 - bw * 0.5 - offset - avatar->width() * f * 0.38;
        rt::Matrix m;
        m.scale(right ? -f : f, f);
        m.translate(x, -0.17 * avatar->height() * f);
        strip->draw(*avatar, &m);
    }
}

}  // namespace Tollvane_fla
