// MainTimeline: the tutorial, a book of ten illustrated pages. Browsed from the world map (previous,
// next, a page counter and a close button) or shown as a block of one or two pages while an early
// battle loads (forward only). The furthest page shown is stored, so a battle's pages come once.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/display/TextFieldAutoSize.h"
#include "rt/text/TextFormat.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

std::string MainTimeline::TutorialPictureSymbol(int page, const std::string& lang) {
    // Pages 1 and 2 show the pictures numbered 2 and 1.
    const int number = page == 1 ? 2 : page == 2 ? 1 : page;
    return "tutorial_" + std::to_string(number) + (lang == "en" ? "_en" : "_b5");
}

std::optional<MainTimeline::TutorialBlock> MainTimeline::TutorialBlockFor(int done, int mode, int stage) {
    struct Row {
        int below, mode, stage, first, last;
    };
    static const Row rows[] = {
        {2, C::mode_duel, 0, 1, 2},    {3, C::mode_duel, 1, 3, 3},   {4, C::mode_duel, 2, 4, 4},
        {6, C::mode_mission, 0, 5, 6}, {8, C::mode_battle, 0, 7, 8}, {10, C::mode_battle, 1, 9, 10},
    };
    for (const Row& r : rows)
        if (done < r.below && mode == r.mode && stage == r.stage) return TutorialBlock{r.first, r.last};
    return std::nullopt;
}

std::shared_ptr<rt::TextField> MainTimeline::TutorialCaption(const std::string& text, double w, double lineH,
                                                             double maxH) {
    // One line as tall as lineH sets the size to start from; a long text then shrinks until its
    // lines fit maxH.
    const std::string font = langtext["font"];
    auto field = GenTextA(rt::toInt32(w), rt::toInt32(lineH), "Guard: I or the shield button.", font,
                          0xFFFFFF, std::nullopt, false);
    const int size = rt::toInt32(field->defaultTextFormat().size.value_or(G::kSmallestTextSize));
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setMouseEnabled(false);
    rt::TextFormat format(font, size, 0xFFFFFF, std::nullopt, std::nullopt, std::nullopt,
                          rt::TextFormatAlign::CENTER);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
    field->setWidth(w);
    field->setText(text);
    G::ShrinkToHeight(*field, format, size - 1, maxH, 1);
    return field;
}

void MainTimeline::TutorialCaptionRun() {
    // What to press on this page, in words, over the top of its picture on a dimmed strip, so that it
    // reads right under the title. A page without such a text shows none.
    const auto text = langtext.text("tutorial_how_" + std::to_string(tutorial_p));
    auto pic = ui_bm[20100];
    if (!text || !pic) return;
    const double margin = pic->height() * 0.025;
    if (!ui_texts[20104]) {
        // The words are sized from the band every page is laid out in, not from the picture: a page
        // whose picture is smaller (the dividing page's) reads as large as the others, over more lines.
        const double band = stageW / 1136.0 * 550;
        auto caption = TutorialCaption(*text, pic->width() * 0.94, band * 0.2 / 3, band * 0.2);
        caption->setX(pic->x() + pic->width() * 0.5 - caption->width() * 0.5);
        caption->setY(pic->y() + margin);
        ui_texts[20104] = caption;
    }
    auto caption = ui_texts[20104];
    if (!ui_bm[20105]) {
        ui_bmp[20105] = BlackSheetPicture(16, 16, false);
        ui_bm[20105] = std::make_shared<rt::Bitmap>(ui_bmp[20105], rt::PixelSnapping::Auto, false);
        ui_bm[20105]->setAlpha(0.6);
    }
    auto strip = ui_bm[20105];
    strip->setX(pic->x());
    strip->setY(pic->y());
    strip->setScaleX(pic->width() / ui_bmp[20105]->width());
    strip->setScaleY((caption->height() + 2 * margin) / ui_bmp[20105]->height());
    AddChildIfNotContains(strip);
    AddChildIfNotContains(caption);
}

void MainTimeline::ClearTutorialSlots() {
    ButtonsClear(20000, 99999);
    UIClear(20000, 99999);
    UITextClear(20000, 99999);
}

void MainTimeline::DrawTutorialLabel(int slot, const std::string& text, double share) {
    auto normal = buttons_bmp[slot];
    if (!normal) return;
    const int pw = normal->width(), ph = normal->height();
    auto label = GenTextA(rt::toInt32(pw * share), rt::toInt32(ph * 0.8), text, "Arial", 0xFFFFFF,
                          std::nullopt, false);
    matrix = rt::Matrix();
    matrix.translate(pw * 0.5 - label->width() * 0.5, ph * 0.46 - label->height() * 0.46);
    normal->draw(*label, &matrix);
    if (auto pressed = buttons_on_bmp[slot]) pressed->draw(*label, &matrix);
}

void MainTimeline::TutorialRun() {
    // Keys pressed while a page shows belong to the page, the one that closes it included: an Escape
    // here does not wait for the battle behind it and open its pause menu there.
    keyPressed.clear();
    // 1. Progress.
    if (Global::tutorial_done < tutorial_p) Global::SetTutorial_done(tutorial_p);
    const double th = TopTitleH();
    // 2. Backdrop.
    if (!ui_bm[20000]) {
        ui_bmp[20000] = BlackSheetPicture(rt::toInt32(std::ceil(stageW * 0.2)),
                                          rt::toInt32(std::ceil(stageH * 0.2)), false);
        ui_bm[20000] = std::make_shared<rt::Bitmap>(ui_bmp[20000], rt::PixelSnapping::Auto, false);
        ui_bm[20000]->setAlpha(1);
        ui_bm[20000]->setScaleX(5.2);
        ui_bm[20000]->setScaleY(5.2);
    }
    AddChildIfNotContains(ui_bm[20000]);
    // 3. Picture.
    if (!ui_bm[20100]) {
        ui_bmp[20100] = SymbolPicture(TutorialPictureSymbol(tutorial_p, current_lang));
        if (ui_bmp[20100] && ui_bmp[20100]->height() > 0) {
            auto bm = std::make_shared<rt::Bitmap>(ui_bmp[20100], rt::PixelSnapping::Auto, false);
            const double limit = tutorial_p == 8 ? 0.87 : 0.75;
            double s = stageW / 1136.0;
            if (ui_bmp[20100]->height() * s > stageH * limit)
                s = stageH / static_cast<double>(ui_bmp[20100]->height()) * limit;
            bm->setScaleX(s);
            bm->setScaleY(s);
            bm->setSmoothing(true);
            ui_bm[20100] = bm;
        }
    }
    if (auto& pic = ui_bm[20100]) {
        AddChildIfNotContains(pic);
        const double k = tutorial_p == 1 ? 0.54 : tutorial_p == 2 ? 0.55 : 0.515;
        pic->setX(stageW * 0.5 - pic->width() * 0.5);
        pic->setY(stageH * 0.5 - pic->height() * k);
    }
    // 4. Band.
    tempi = rt::toInt32(stageH * 0.5 - stageW / 1136.0 * 550 * 0.5);
    // 5. Title.
    if (!ui_texts[20103]) {
        ShowUIText(20103, langtext["tutorial_" + std::to_string(tutorial_p)], 0xFFFFFF, stageW * 0.2,
                   tempi - th, stageW * 0.6, th, "c");
        auto& title = ui_texts[20103];
        double y = rt::toInt32(tempi - title->height() * 1.3);
        if (y < th * 0.6 - title->height() * 0.5) y = rt::toInt32(th * 0.6 - title->height() * 0.5);
        title->setY(y);
    }
    auto title = ui_texts[20103];
    AddChildIfNotContains(title);
    TutorialCaptionRun();
    // 6. Corner button.
    AddButton(20004, tutorial_allow_back ? "button_cross2" : "button_play2", th * 0.8 * 100 / stageW,
              th * 0.8 * 100 / stageH, 0.3);
    if (auto corner = buttons_bm[20004]) {
        AddChildIfNotContains(corner);
        buttons_x[20004] = stageW - buttons_bmp[20004]->height() * 0.8;
        buttons_y[20004] = title->y() + title->height() * 0.5;
        corner->setVisible(true);
        if (CheckPressButton(20004, false, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
            if (tutorial_allow_back) {
                if (page == c_tutorial) SetPage(tutorial_exit);
                tutorial_p = 0;
            } else {
                ClearTutorialSlots();
                if (tutorial_p < tutorial_last) {
                    ++tutorial_p;
                } else {
                    if (page == c_tutorial) SetPage(tutorial_exit);
                    tutorial_p = 0;
                }
                RemoveLangBut();
                return;
            }
        }
        PosButton(20004);
    }
    // 7. Next button.
    auto buttonY = [&](int slot) {
        double y = rt::toInt32(stageH - tempi + buttons_bmp[slot]->height() * 0.8);
        if (y > stageH - th * 0.6) y = rt::toInt32(stageH - th * 0.6);
        return y;
    };
    if (!buttons_bm[20002]) {
        AddButton(20002, "box_orange_button", 40, th * 0.75 * 100 / stageH, 0.2);
        DrawTutorialLabel(20002, langtext[tutorial_p == tutorial_last ? "done_tutorial" : "tutorial_next"],
                          tutorial_allow_back ? 0.75 : 0.65);
    }
    if (buttons_bm[20002]) {
        AddChildIfNotContains(buttons_bm[20002]);
        buttons_x[20002] =
            tutorial_allow_back ? stageW * 0.5 + buttons_bm[20002]->width() * 0.65 : stageW * 0.5;
        buttons_y[20002] = buttonY(20002);
        PosButton(20002);
    }
    // 8. Previous button.
    if (tutorial_allow_back) {
        if (!buttons_bm[20003]) {
            AddButton(20003, "box_orange_button", 40, th * 0.75 * 100 / stageH, 0.2);
            DrawTutorialLabel(20003, langtext["tutorial_prev"], 0.75);
        }
        if (buttons_bm[20003]) {
            AddChildIfNotContains(buttons_bm[20003]);
            buttons_x[20003] = stageW * 0.5 - buttons_bm[20003]->width() * 0.65;
            buttons_y[20003] = buttonY(20003);
            PosButton(20003);
        }
    }
    // 9. Page counter.
    if (tutorial_first != tutorial_last) {
        if (!ui_texts[20101]) {
            ShowUIText(20101,
                       std::to_string(tutorial_p - tutorial_first + 1) + " / " +
                           std::to_string(tutorial_last - tutorial_first + 1),
                       0xFFFFFF, stageW * 0.2, 0, stageW * 0.6, th * 0.6, "c");
            auto& counter = ui_texts[20101];
            counter->setY(buttons_y[20002] - counter->height() * 0.5);
            counter->setX(stageW - counter->width() - counter->height());
        }
        AddChildIfNotContains(ui_texts[20101]);
    }
    // 10. Next.
    if (buttons_bm[20002] && CheckPressButton(20002, false, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
        ClearTutorialSlots();
        if (tutorial_p < tutorial_last) {
            ++tutorial_p;
        } else {
            if (page == c_tutorial) SetPage(tutorial_exit);
            tutorial_p = 0;
        }
    }
    // 11. Previous.
    if (auto prev = buttons_bm[20003]) {
        if (tutorial_first < tutorial_p) {
            if (CheckPressButton(20003, false, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
                ClearTutorialSlots();
                --tutorial_p;
            }
        } else {
            prev->setAlpha(0.3);
        }
    }
    // 12. Language list.
    if (tutorial_p > 0) RunLangList(true);
    // 13. End.
    if (tutorial_p == 0) {
        ClearTutorialSlots();
        RemoveLangBut();
    }
    if (stage && stage->quality == rt::StageQuality::HIGH) stage->quality = rt::StageQuality::LOW;
    released = false;
}

}  // namespace Tollvane_fla

namespace Tollvane_fla {

void MainTimeline::StartTutorialBlock() {
    if (tutorial_p > 0) return;
    const auto block = TutorialBlockFor(Data::Global::tutorial_done, Data::Global::playing_mode,
                                        Data::Global::playing_round);
    if (!block) return;
    // Stored at once: the block is never offered again, even when the game stops while it shows.
    Data::Global::SetTutorial_done(block->last);
    tutorial_first = block->first;
    tutorial_last = block->last;
    tutorial_allow_back = false;
    tutorial_exit = c_play;
    tutorial_p = tutorial_first;
}

}  // namespace Tollvane_fla
