// The middle block of the world map: the top bar, the closing message over the last act page, the
// detail box, the act dots and title with the previous and next act buttons, and the paging of the
// acts by finger drags that follow the finger and ease into the page they settle on.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

void MainTimeline::MapTopBlock() {
    // 1. The top bar.
    DrawTopBar();

    // 2. The closing message, over the last act page and moving with it.
    if (!ui_texts.count(9876) || !ui_texts[9876])
        ui_texts[9876] = GenTextA(static_cast<int>(stageW * 0.9), static_cast<int>(stageH * 0.26),
                                  langtext["act8_msg"], langtext["font"], 0xFFFFFF, std::nullopt, true);
    if (const auto& msg = ui_texts[9876]) {
        msg->setY(stageH / 2.0 - msg->height() / 2);
        AddChildIfNotContains(msg);
        msg->setVisible(true);
        const std::size_t last = static_cast<std::size_t>(gamemap_max_act_no - 1);
        if (last >= map_bm.size() || !map_bm[last])
            msg->setVisible(false);
        else
            msg->setX(map_bm[last]->x() + map_bm[last]->width() / 2 - msg->width() / 2);
    }

    // 3. The detail box at the right.
    if (!box_bmp) {
        GenBoxBmp(std::ceil(stageW * (gamemap_box_w_r - 0.01)),
                  std::ceil(stageH * (1 - gamemap_border_h_r * 2 - 0.02)));
        drawing = true;
    }
    if (!box_bm && box_bmp) {
        box_bm = std::make_shared<rt::Bitmap>(box_bmp, rt::PixelSnapping::Auto, false);
        box_bm->setY(stageH / 2.0 - box_bm->height() / 2);
        box_bm->setX(stageW - box_bm->width() - stageH * 0.015);
    }
    if (box_bm) {
        box_bm->setVisible(gamemap_i <= Global::act_max);
        AddChildIfNotContains(box_bm);
    }

    // 4. The act dots.
    if (!act_dots_bmps) {
        auto dots = MapSymbol("page_dots");
        if (dots) {
            const rt::Rectangle bounds = GetMCbounds(*dots, "bounds");
            const double scale = stageH * gamemap_border_h_r * 0.14 / dots->height();
            matrix.identity();
            matrix.translate(-bounds.x, -bounds.y);
            matrix.scale(scale, scale);
            act_dots_bmps =
                GetMCbmps(*dots, "bounds", matrix, static_cast<int>(std::ceil(bounds.width * scale)),
                          static_cast<int>(std::ceil(bounds.height * scale)));
        } else {
            act_dots_bmps = Pictures{};
        }
    }
    if (!act_dots_bm && !act_dots_bmps->empty()) {
        act_dots_bm = std::make_shared<rt::Bitmap>((*act_dots_bmps)[0], rt::PixelSnapping::Auto, false);
        act_dots_bm->setY(stageH - stageH * gamemap_border_h_r * 0.24);
        act_dots_bm->setX(stageW / 2.0 - act_dots_bm->width() / 2);
    }
    if (act_dots_bm) {
        if (gamemap_i < Global::act_max + 1 && gamemap_i < static_cast<int>(act_dots_bmps->size()))
            act_dots_bm->setBitmapData((*act_dots_bmps)[static_cast<std::size_t>(gamemap_i)]);
        AddChildIfNotContains(act_dots_bm);
        act_dots_bm->setVisible(!G::recording);
    }

    // 5. The act title.
    if (!act_text) {
        act_text =
            GenText(40, gamemap_border_h_r * 100 * 0.66, langtext["act" + std::to_string(gamemap_i + 1)],
                    langtext["font"], 0xFFFFFF, std::nullopt, true);
        act_text->setX(stageW / 2.0 - act_text->width() / 2);
        act_text->setY(stageH - stageH * gamemap_border_h_r * 0.62 - act_text->height() / 2);
    }
    if (act_text) AddChildIfNotContains(act_text);

    // 6 and 7. The next and previous act buttons.
    MapActButton(1000, +1);
    MapActButton(1001, -1);
}

void MainTimeline::MapActButton(int slot, int step) {
    if (act_text)
        AddButton(slot, step > 0 ? "act_arrow" : "act_arrow2", 100, act_text->height() * 0.8 * 100 / stageH,
                  0.15);
    const auto found = buttons_bm.find(slot);
    if (found == buttons_bm.end() || !found->second) return;
    const auto& button = found->second;
    if (act_text) {
        buttons_x[slot] =
            step > 0 ? std::max(stageW / 2.0 + stageH / 5.0, act_text->x() + act_text->width() * 1.1)
                     : std::min(stageW / 2.0 - stageH / 5.0, act_text->x() - act_text->width() * 0.1);
        buttons_y[slot] = act_text->y() + act_text->height() * 0.47;
    }
    const bool popupFree = MapNoPopupNorPrompt() && intro < 1;
    const bool active = (step > 0 ? gamemap_i < gamemap_max_act_no - 1 : gamemap_i > 0) && popupFree;
    if (active) {
        if (button->alpha() < 0.7) button->setAlpha(1);
        bool fired = CheckPressButton(slot, false, 3.0, true, nullptr, true, G::_sfx_click2, true);
        if (step > 0 && act_unlocked && popupFree) fired = true;
        if (fired && !drawing && gamemap_drag_x == 0 &&
            (step > 0 ? gamemap_i < gamemap_max_act_no - 1 : gamemap_i > 0)) {
            if (step > 0) act_unlocked = false;
            gamemap_draged_x += step * gamemap_w;
            gamemap_i += step;
            RemoveActText();
        }
    } else {
        button->setAlpha(0.4);
    }
    PosButton(slot);
}

void MainTimeline::MapPaging() {
    // 9. The touches: a touch that begins between the title bars, left of the detail box (or
    // anywhere between the bars when the box is hidden), drags the map.
    gamemap_drag_x0 = gamemap_drag_x;
    gamemap_drag_x = 0;
    int dragging = 0;
    const auto now = static_cast<unsigned>(rt::getTimer());
    for (auto it = tx.begin(); it != tx.end();) {
        const int id = it->first;
        ++it;
        if (td[id] == 0) {
            td[id] = 1;
            const bool dragTouch = (tx[id] < stageW * (1 - gamemap_box_w_r) || Global::act_max < gamemap_i) &&
                                   stageH * gamemap_border_h_r < ty[id] &&
                                   ty[id] < stageH * (1 - gamemap_border_h_r);
            tx0[id] = dragTouch ? tx[id] : -100;
            ty0[id] = dragTouch ? ty[id] : 0;
        }
        if (td[id] == 1 && tx0.count(id) && tx0[id] > 0) {
            gamemap_drag_x += tx[id] - tx0[id];
            ++dragging;
        }
        auto forget = [&] {
            tx.erase(id);
            ty.erase(id);
            td.erase(id);
            tt.erase(id);
        };
        if (td[id] == -1) {
            forget();
            continue;
        }
        if (tt.count(id) && tt[id] + 1000 < now) {
            G::log("time out touch " + std::to_string(tx[id]) + ", " + std::to_string(ty[id]));
            forget();
        }
    }

    // 10. No dragging under a pop-up; several fingers move the map by their mean.
    if (!(MapNoPopupNorPrompt() && intro < 1)) gamemap_drag_x = 0;
    if (dragging > 0) gamemap_drag_x /= dragging;

    // 11. The drag speed, smoothed; with nothing moving, the referral bonus.
    if (gamemap_drag_x0 != 0 && gamemap_drag_x != 0) {
        const double delta = gamemap_drag_x - gamemap_drag_x0;
        gamemap_v = gamemap_v == 0 ? delta : gamemap_v * 0.66 + delta * 0.34;
    }
    if (gamemap_drag_x0 == 0 && gamemap_drag_x == 0) {
        gamemap_v = 0;
        MapReferralBonus();
    }

    // 12. The frame a drag ends: the view stays where the finger left it and may move one act.
    if (gamemap_drag_x == 0 && gamemap_drag_x0 != 0) {
        gamemap_draged_x += gamemap_drag_x0;
        int direction = 0;
        if (gamemap_v < stageW / -70.0)
            direction = 1;
        else if (gamemap_v > stageW / 70.0)
            direction = -1;
        else if (gamemap_draged_x < stageW * -0.4)
            direction = 1;
        else if (gamemap_draged_x > stageW * 0.4)
            direction = -1;
        if (direction == 1 && gamemap_i < gamemap_max_act_no - 1) {
            gamemap_draged_x += gamemap_w;
            ++gamemap_i;
            RemoveActText();
        } else if (direction == -1 && gamemap_i > 0) {
            gamemap_draged_x -= gamemap_w;
            --gamemap_i;
            RemoveActText();
        }
    }

    // 13. Easing back to rest.
    if (gamemap_drag_x == 0) {
        const double step = stageW / 15.0;
        if (gamemap_draged_x > step * 5)
            gamemap_draged_x -= step;
        else if (gamemap_draged_x < -step * 5)
            gamemap_draged_x += step;
        else
            gamemap_draged_x -= gamemap_draged_x / 5;
    }
}

}  // namespace Tollvane_fla
