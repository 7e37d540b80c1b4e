// The referred friends: one row per friend who entered the player's code, with the friend's display
// name and the act reached, in one column up to six friends and in two from seven on. The table is
// drawn once into the box when the page opens; the back button returns to the refer-a-friend page.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

// Shows the list by painting it into one bitmap and then just keeping that bitmap on the stage.
// FriendListRun is the frame step: an empty box slot makes it call FriendListBuild, which copies
// the referral records into rf_referrals and draws the cells column by column, from top to bottom.
// Later frames attach the pieces and test the back button. Leaving the page empties the slots, so
// the next visit builds the table from the records of that time.
constexpr int kBox = 110, kTitle = 113, kBack = 116;
constexpr std::uint32_t kBorder = 0xFFA47224, kHeader = 0xFFE0AB4B, kEvenRow = 0xFFFFEAC5,
                        kOddRow = 0xFFFFE39E;

}  // namespace

void MainTimeline::FriendListRun() {
    if (!SlotOf(ui_bm, kBox)) FriendListBuild();
    if (auto box = SlotOf(ui_bm, kBox)) AddChildIfNotContains(box);
    HideTopBar();
    if (auto title = SlotOf(ui_texts, kTitle)) AddChildIfNotContains(title);
    if (auto back = SlotOf(buttons_bm, kBack))
        AddChildIfNotContains(back);
    else
        FriendListBackButton();
    if (CheckPressButton(kBack, false, 1.3, true, nullptr, true, G::_sfx_click2, true))
        SetPage(c_referfriend);
    PosButton(kBack);
    // Tested after the button, so a page change made by the press is cleaned up in the same call.
    if (page != c_friendlist) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
    if (stage && stage->quality == rt::StageQuality::HIGH) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::FriendListBuild() {
    const double W = stageW, H = stageH;
    const int top = rt::toInt32(std::ceil(H * (1 - gamemap_border_h_r)));
    tempi = top;
    // The box keeps its top edge, which is set from top further down, and gives up a hundredth of
    // the stage height at the bottom: 864 on a stage of 960 becomes 854.
    if (FullStageH() > H) tempi = rt::toInt32(tempi - H * 0.01);
    tempi = std::max(1, tempi);
    auto box = std::make_shared<rt::BitmapData>(stageW, tempi, true, 0);
    GenBoxBmpOnBmp(W, tempi, *box);
    ui_bmp[kBox] = box;
    ui_bm[kBox] = std::make_shared<rt::Bitmap>(box, rt::PixelSnapping::Auto, false);
    ui_bm[kBox]->setX(0);
    ui_bm[kBox]->setY(H - top);
    temph = tempi;
    ShowUIText(kTitle, langtext["ReferredFriends"], 0xFFFFFF, 0, TopTitleY(), W, TopTitleH(), "c");

    rf_referral_num = Global::referral_num;
    rf_referrals.clear();
    for (const auto& r : Global::GetReferralArray()) rf_referrals.push_back({r.n, r.a});
    // The rows come from the records there are, whatever the count says.
    const int n = static_cast<int>(rf_referrals.size());
    const int m = n <= 6 ? 1 : 2;
    const int half = (n + 1) / 2;
    const int R = m == 1 ? n : half;
    const int rowH = rt::toInt32(std::ceil(temph * 0.09));
    // The header counts as a row. Six friends at a temph of 850 make 7 rows of 76.5, so h0 is 536
    // and y0 is 35% of the rest, 109.
    h0 = std::ceil(temph * 0.09 * (R + 1));
    y0 = std::floor((temph - h0) * 0.35);
    const double nameShare = 35.0 / 60, actShare = 25.0 / 60;
    // The highest act index, held at 0 or above because the clamp below needs an upper bound that
    // is not under its lower one.
    const int A = std::max(0, gamemap_max_act_no - 1);

    for (int j = 0; j < m; ++j) {
        // The column's first record and its number of friend rows.
        const int first = j == 0 ? 0 : half;
        int rows = j == 0 ? (m == 1 ? n : half) : half;
        // Both columns are given half rows at first: seven friends make 4 and 4, and the second,
        // starting at record 4, is cut to 3.
        if (first + rows > n) rows = n - first;
        const int th = rt::toInt32(std::min(W * 0.035, temph * 0.06));
        const double nameW = m == 1 ? W * 0.35 : W * 0.4 * 35 / 60,
                     actW = m == 1 ? W * 0.25 : W * 0.4 * 25 / 60;
        auto nameText =
            GenTextA(rt::toInt32(nameW), th, langtext["Displayname"], "Arial", 0x000000, std::nullopt, false);
        auto actText =
            GenTextA(rt::toInt32(actW), th, langtext["ActCleared"], "Arial", 0x000000, std::nullopt, false);
        if (stage) stage->quality = rt::StageQuality::HIGH;
        if (m == 1) {
            w0 = std::ceil(W * 0.7);
            x0 = std::floor((W - w0) * 0.5);
        } else {
            w0 = std::ceil(W * 0.45);
            x0 = std::floor(W * (j == 0 ? 0.04 : 0.51));
        }
        tempy = rt::toInt32(y0);
        for (int i = 0; i <= rows; ++i) {
            // A row's lower line is the top line of the next one. The last row has none after it,
            // so its fill stops a pixel earlier and leaves the border showing.
            const int b = i == rows ? 2 : 1;
            const std::uint32_t colour = i == 0 ? kHeader : (i % 2 == 0 ? kEvenRow : kOddRow);
            const double centreY = tempy + temph * 0.09 * 0.5;
            box->fillRect(rt::Rectangle(x0, tempy, w0, rowH), kBorder);
            box->fillRect(rt::Rectangle(x0 + 1, tempy + 1, w0 - 2, rowH - b), colour);
            rt::Matrix at;
            if (i == 0) {
                at.translate(x0 + w0 * nameShare * 0.5 - nameText->width() * 0.5,
                             centreY - nameText->height() * 0.5);
                box->draw(*nameText, &at);
            } else {
                // Row 0 is the header, so the column's first record belongs to row 1.
                const FriendRow& row = rf_referrals[static_cast<std::size_t>(first + i - 1)];
                nameText->setText(row.n.empty() ? langtext["noname"] : row.n);
                at.translate(x0 + w0 * nameShare * 0.03, centreY - nameText->height() * 0.5);
                // A long name is cut at the cell's edge, never shrunk.
                const double limit = w0 * nameShare * 0.97;
                // The text starts 3% into the cell, so 97% is left: with w0 at 600 the cell is 350
                // wide and the limit 339.5. A bitmap of that width crops the rest.
                if (nameText->width() >= limit) {
                    auto cut = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(limit)),
                                                                std::max(1, rt::toInt32(nameText->height())),
                                                                true, 0);
                    cut->draw(*nameText);
                    box->draw(*cut, &at);
                } else {
                    box->draw(*nameText, &at);
                }
            }
            // Rounding the left edge down and the width up makes the cell end at the row's right
            // edge: a w0 of 500 splits into 291 and 209.
            const double actX = std::floor(x0 + w0 * nameShare), actCellW = std::ceil(w0 * actShare);
            box->fillRect(rt::Rectangle(actX, tempy, actCellW, rowH), kBorder);
            box->fillRect(rt::Rectangle(actX + 1, tempy + 1, actCellW - 2, rowH - b), colour);
            if (i > 0) {
                const int a = std::clamp(rf_referrals[static_cast<std::size_t>(first + i - 1)].a, 0, A);
                actText->setText(langtext["act" + std::to_string(a)]);
            }
            rt::Matrix actAt;
            // 47.5 / 60 is the middle of the act cell: 35 sixtieths for the name plus half of 25.
            actAt.translate(x0 + w0 * 47.5 / 60 - actText->width() * 0.5, centreY - actText->height() * 0.5);
            box->draw(*actText, &actAt);
            tempy = rt::toInt32(tempy + rowH);
        }
    }
    if (stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::FriendListBackButton() {
    AddFaceButton(kBack, "box_orange_button", 20, gamemap_border_h * 0.9 * 100 / stageH, 0.15,
                  langtext["back"], 0.8, 0.8, 0.5);
    auto normal = SlotOf(buttons_bmp, kBack);
    if (!normal) return;
    buttons_x[kBack] = stageW * 0.5;
    buttons_y[kBack] = stageH - 1.5 * normal->height();
}

}  // namespace Tollvane_fla
