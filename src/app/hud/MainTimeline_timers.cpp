// The timer text at the top centre (the stage's time limit, or the no-hit countdown of some stage
// rules) and the card line under the backups line (the card taken into the battle: ready, in use, or
// cooling down). During a drama and the few updates after it the card and backups lines are hidden
// instead.
#include <memory>
#include <string>

#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;
using Game::C;

namespace {

void hide(const std::unordered_map<int, std::shared_ptr<rt::Bitmap>>& boxes, int slot) {
    if (const auto it = boxes.find(slot); it != boxes.end() && it->second) it->second->setVisible(false);
}

void hide(const std::unordered_map<int, std::shared_ptr<rt::TextField>>& texts, int slot) {
    if (const auto it = texts.find(slot); it != texts.end() && it->second) it->second->setVisible(false);
}

}  // namespace

std::string MainTimeline::ClockText(int minutes, int seconds) {
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

std::string MainTimeline::CardLineText(int card, int minutes, int seconds, bool inUse) {
    const auto word = [](const std::string& key) { return Global::GetWord(key).value_or("null"); };
    std::string text = word("card_using1") + word("card_" + std::to_string(card));
    if (minutes == 0 && seconds == 0)
        text += word(inUse ? "card_using3" : "card_using2");
    else
        text += word("card_cooldown1") + ClockText(minutes, seconds);
    return text;
}

void MainTimeline::GamePlayTimersAndCards() {
    if (drama_count != 0) {
        hide(ui_bm, 98);
        hide(ui_texts, 4320);
        hide(ui_bm, 97);
        hide(ui_texts, 4319);
        return;
    }

    // Timer text: rebuilt only when the minutes or seconds change.
    if ((Global::time_limit > 0 || Global::time_count > 0) &&
        (Global::time1 != time1 || Global::time2 != time2)) {
        time1 = Global::time1;
        time2 = Global::time2;
        const auto found = ui_texts.find(5432);
        if (found != ui_texts.end() && found->second) {
            const auto& timer = found->second;
            if (time1 == 0 && time2 == 0) {
                // Run out: what the running-out does, as a symbol.
                if (Global::time_limit > 0)
                    timer->setText(std::string("HP") + C::C_to_zero);
                else if (Global::player_hp_lose_if_no_hit_for_7s)
                    timer->setText(std::string("HP") + C::C_drop);
                else if (Global::player_mp_lose_if_no_hit_for_7s)
                    timer->setText(std::string("MP") + C::C_drop);
                else if (Global::player_mp_stop_if_no_hit_for_7s)
                    timer->setText(std::string("MP") + C::C_stop);
            } else {
                timer->setText(ClockText(time1, time2));
            }
            timer->setX(stageW / 2.0 - timer->width() / 2);
            AddChildIfNotContains(timer, 123);
        }
    }

    // Card line.
    if (Global::card_timer < 0) {
        text4320_h = 0;
        if (cardtime2 != -1) {
            hide(ui_bm, 98);
            hide(ui_texts, 4320);
            cardtime2 = -1;
        }
        return;
    }
    const auto found = ui_texts.find(4320);
    if (found == ui_texts.end() || !found->second) return;
    const auto& line = found->second;
    const bool fresh = !ui_bmp[98];
    const auto box = BlackSheet(98, 0.05);
    if (fresh) box->setAlpha(0.25);
    if (stage && !stage->contains(box)) stage->addChild(box);
    box->setVisible(true);
    if (Global::cardtime1 != cardtime1 || Global::cardtime2 != cardtime2) {
        cardtime1 = Global::cardtime1;
        cardtime2 = Global::cardtime2;
        line->setHtmlText(
            CardLineText(Global::gamesetup_card, cardtime1, cardtime2, Global::card_show_inuse));
        const auto& picture = *box->bitmapData();
        box->setScaleX(line->width() / picture.width());
        box->setScaleY(line->height() / picture.height());
        box->setX(line->x());
        box->setAlpha(line->alpha() * 0.25);
        text4320_h = rt::toInt32(line->height());
    }
    line->setY(text4319_h + textlog_y);
    line->setVisible(true);
    StackTextOverBox(line, box);
    box->setY(line->y());
}

}  // namespace Tollvane_fla
