// MainTimeline: the level-up box over the summary. One column per hero that rose in the battle just
// played, its avatar in a frame and its rise under it (3+1: from level 3, one level up), and an OK
// button that empties the list and takes the box away.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;

namespace {
// LevelUpRun is called once a frame while levelUpList has entries, and builds the box in steps
// counted by levelup_drawing. Step 1 makes the box picture, step 2 paints the avatars into it,
// step 3 sets the rise texts, and later frames only keep it on the stage and watch the button. The
// picture in ui_bmp at kBox tells a first frame from a later one. All slots here start at kDim, so
// one range clears this box and leaves the summary's buttons, 2345 and 2346, alone.
constexpr int kDim = 6999, kBox = 7110, kTitle = 7113, kRise = 7200, kOk = 7345;
}

void MainTimeline::LevelUpRun() {
    const double W = stageW, H = stageH, r = gamemap_border_h_r;
    const int N = static_cast<int>(levelUpList.size());
    if (N == 0) return;

    ShowDimSheet(kDim, 0.3);
    if (!SlotOf(ui_bmp, kBox)) {
        G::PlaySfx(G::_sfx_levelup, 1);
        const int h = std::max(1, rt::toInt32(H * 0.65));
        // Each hero adds 0.7 of the box height in width, plus half a column for the margins, up to
        // 85% of the stage. On a stage 600 high the box is 390 high and 409 wide for one hero.
        const int w = std::max(1, std::min(rt::toInt32(h * 0.7 * (N + 0.5)), rt::toInt32(W * 0.85)));
        auto box = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000);
        GenBoxBmpOnBmp(w, h, *box);
        ui_bmp[kBox] = box;
        auto bm = std::make_shared<rt::Bitmap>(box, rt::PixelSnapping::Auto, false);
        bm->setX(W / 2 - box->width() / 2.0);
        bm->setY(H / 2 - box->height() / 2.0);
        ui_bm[kBox] = bm;
        levelup_drawing = 1;
    } else if (levelup_drawing >= 1 && levelup_drawing <= 19) {
        ++levelup_drawing;
    }
    auto boxBm = ui_bm[kBox];
    rt::BitmapData& box = *ui_bmp[kBox];
    AddChildIfNotContains(boxBm);
    levelup_box = boxBm;
    boxBm->setAlpha(0.95);
    const double bx = boxBm->x(), by = boxBm->y(), bw = box.width(), bht = box.height();

    ShowUIText(kTitle, langtext["levelup"], 0x000000, bx, by + H * 0.03, bw, bht * 0.18 - H * 0.03, "c");

    summary_ava_h = rt::toInt32(bht * 0.5);
    // The share of the width kept for both side margins together. One hero leaves 0.7 and a column
    // of 30%; two leave 0.35 and columns of 32.5% each.
    tempf3 = 0.7 / N;
    summary_ava_w = rt::toInt32(bw * (1 - tempf3) / N);
    const double avaW = summary_ava_w, avaH = summary_ava_h;
    for (int i = N - 1; i >= 0; --i) {
        const auto& entry = levelUpList[static_cast<std::size_t>(i)];
        const double centre = (i + 0.5) * avaW + bw * tempf3 * 0.5;
        // Painted once, since the box picture keeps its pixels between frames.
        if (levelup_drawing == 2)
            DrawFramedAvatar(box, AvatarKeyOf(entry.id), centre, bht * 0.14, avaW, avaH, 0.85, bht * 0.14);
        const int cx = rt::toInt32(i * avaW + bw * tempf3 * 0.5);
        const int cy = rt::toInt32(avaH * 1.03 + bht * 0.14);
        if (levelup_drawing > 2) {
            ShowUIText(kRise + i, "88\u279e888", 0x000000, bx + cx + avaW * 0.02, by + cy, avaW * 0.96,
                       bht * 0.1, "c");
            // The text is made with a wide sample; here the real rise replaces it and is centred
            // by its own width.
            if (levelup_drawing == 3) {
                auto t = ui_texts[kRise + i];
                t->setText(entry.t);
                t->setX(bx + cx + avaW / 2 - t->width() / 2);
                t->setY(by + cy);
            }
        }
    }

    if (!SlotOf(buttons_bm, kOk)) {
        AddButton(kOk, "box_orange_button", 40, r * 100 * 0.7, 0.15);
        if (auto normal = SlotOf(buttons_bmp, kOk)) {
            const double fw = normal->width(), fh = normal->height();
            auto label = GenTextA(rt::toInt32(fw * 0.65), rt::toInt32(fh * 0.8), langtext["ok"],
                                  langtext["font"], 0xFFFFFF, std::nullopt, false);
            rt::Matrix m;
            m.translate(fw * 0.5 - label->width() * 0.5, fh * 0.46 - label->height() * 0.46);
            normal->draw(*label, &m);
            if (auto pressed = SlotOf(buttons_on_bmp, kOk)) pressed->draw(*label, &m);
        }
    }
    if (auto ok = SlotOf(buttons_bm, kOk)) {
        AddChildIfNotContains(ok);
        buttons_x[kOk] = W * 0.5;
        buttons_y[kOk] = by + bht * 0.87;
        PosButton(kOk);
    }
    if (CheckPressButton(kOk, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
        // An empty list stops further calls, and SummaryRun tests it again right after this one,
        // so an alert can follow in the same frame.
        levelUpList.clear();
        ButtonsClear(kDim, 99999);
        UIClear(kDim, 99999);
        UITextClear(kDim, 99999);
    }
    levelup_box.reset();
}

}  // namespace Tollvane_fla
