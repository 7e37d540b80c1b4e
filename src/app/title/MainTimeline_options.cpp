// MainTimeline: the options screen. A framed box below the top strip with seven rows: display name,
// sound effects, music, language, win rate, play time and invite code. Tapping the sound, music or
// language row toggles it; the chosen language is stored, so it is still chosen after a restart.
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

// Lays out a settings screen and handles its taps, all driven by repeated calls to OptionsRun.
// Taps and button positions at the top of a pass use texts placed by an earlier pass, because the
// value texts are written near the end; the name and share buttons therefore appear one pass after
// their values. Labels use slots 114 to 120 and values the slot ten higher, and both compute their
// height from the same row formula, so a change to one must be made to the other. Static parts are
// built once and built again after a clear, which is how a new language reaches them.
const char* const kOptionLabels[] = {"Displayname", "SoundEffect", "BackgroundMusic", "Language",
                                     "win_rate",    "stat_time",   "option_YourCode"};

}  // namespace

std::string MainTimeline::WinRateText(int won, int lost) {
    // A player who has neither won nor lost has a rate of 0 %, not a division of 0 by 0.
    const int played = won + lost;
    // Multiplying by 100.0 keeps the division out of integers, and floor(rate + 0.5) rounds to the
    // nearest whole: 2 won and 1 lost give 66.67, shown as 67%.
    const double rate = played > 0 ? won * 100.0 / played : 0;
    return std::to_string(static_cast<long long>(std::floor(rate + 0.5))) + "%";
}

// Both parts are rounded down, so a begun minute is not shown: 135.5 gives 2 hours and floor(15.5)
// = 15 minutes.
std::string MainTimeline::PlayTimeText(double minutes) const {
    const double h = std::floor(minutes / 60);
    const double m = std::floor(minutes - h * 60);
    return std::to_string(static_cast<long long>(h)) + " " + langtext["hours"] + " " +
           std::to_string(static_cast<long long>(m)) + " " + langtext["mins"];
}

// Looks up the current language code as a key in the loaded text table; a missing or empty entry
// counts as no name.
std::string MainTimeline::LanguageName() const {
    // The simplified Chinese and Japanese tables may lack their own name: English names it then.
    if (auto own = langtext.text(current_lang); own && !own->empty()) return *own;
    return langtext["en"];
}

std::string MainTimeline::LanguageLine() {
    // The line shows the language's own name. When no font draws that language the name would be a
    // row of boxes, as would every other text of the screen, with nothing to say why: the line says
    // instead which package brings the font, in letters the fonts there still draw.
    const std::string package = MissingFontPackage();
    if (package.empty()) return LanguageName();
    std::string line = langtext["font_missing"];
    // Only the first placeholder is replaced; a text without one is shown as it stands.
    if (const auto at = line.find("<p>"); at != std::string::npos) line.replace(at, 3, package);
    return line;
}

// Draws the text into the button's own pictures, normal and pressed, so it must run once for each
// newly built button: a second call would paint over the first text. The label is made for a box
// of 80% of the button and sits slightly above the middle: in a button 100 high a label 50 high
// starts at 23, not 25.
void MainTimeline::DrawLabelOnButton(int slot, const std::string& text, const std::string& font) {
    auto normal = buttons_bmp[slot];
    auto pressed = buttons_on_bmp[slot];
    if (!normal) return;
    const int pw = normal->width(), ph = normal->height();
    auto label =
        GenTextA(rt::toInt32(pw * 0.8), rt::toInt32(ph * 0.8), text, font, 0xFFFFFF, std::nullopt, false);
    if (stage) stage->quality = rt::StageQuality::HIGH;
    matrix = rt::Matrix();
    matrix.translate((pw - label->width()) * 0.5, (ph - label->height()) * 0.46);
    normal->draw(*label, &matrix);
    if (pressed) pressed->draw(*label, &matrix);
    if (stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::OptionsRun() {
    // 1. Row taps.
    if (touchcount != 0 && touchcount0 == 0 && ui_texts[114]) {
        for (int n = 115; n <= 117; ++n) {
            auto label = ui_texts[n];
            auto value = ui_texts[n + 10];
            if (!label || !value) continue;
            // A row reaches from 5% of the stage width left of its label to 5% right of its value,
            // so the touch area grows and shrinks with the value text.
            if (!(touchx > label->x() - stageW * 0.05 &&
                  touchx < value->x() + value->width() + stageW * 0.05 && touchy > label->y() &&
                  touchy < label->y() + label->height()))
                continue;
            // The block above needs touchcount0 to be 0, so setting it here keeps a held touch
            // from toggling the row again on the next pass.
            touchcount0 = touchcount;
            RemoveChildIfContainsTextField(value);
            // Dropping the value makes step 11 create it anew, with its x set again, later in this
            // pass.
            ui_texts[n + 10].reset();
            if (n == 117) {
                // Any language other than "en" goes to "en", so this row switches between two
                // languages only.
                SetLang(current_lang == "en" ? "b5" : "en");
                // The choice lasts beyond this run of the game.
                SaveLanguage();
                // Labels and button captions still hold the old language, so everything is cleared
                // for the steps below to build again.
                ButtonsClear();
                UIClear();
                UITextClear();
            } else if (n == 116) {
                ToggleMusic();
            } else {
                // With false ToggleSfx plays no click itself; the sound after this chain comes
                // once the new state is set, for all three rows.
                ToggleSfx(false);
            }
            G::PlaySfx(G::_sfx_click2);
            break;
        }
    }
    const double th = TopTitleH();
    // 2. Display-name button.
    if (!buttons_bm[124] && ui_texts[124]) {
        // The last size is 60% of th written as a percentage of the stage height: th = 50 on a
        // stage 1000 high gives 3.
        AddButton(124, "box_orange_short_button", 20, th * 0.6 * 100 / stageH, 0.15);
        // The caption is painted in when the button is built and does not follow later changes of
        // the name. The way to the name entry below clears the buttons, so the caption is chosen
        // afresh on return.
        DrawLabelOnButton(124, langtext[Global::player_name.empty() ? "input" : "modify"], "Arial");
    }
    if (auto value = ui_texts[124]; value && buttons_bm[124]) {
        const double bw = buttons_bm[124]->width();
        // With an empty name the button takes the place of the text: value x 500 and bw 200 give
        // 600. A name 100 wide gives 500 + 100 + 120 = 720.
        buttons_x[124] =
            Global::player_name.empty() ? value->x() + bw * 0.5 : value->x() + value->width() + bw * 0.6;
        buttons_y[124] = value->y() + value->height() * 0.5;
    }
    // 3. Share button.
    if (!buttons_bm[130] && ui_texts[130] && !Global::invite_code.empty()) {
        // Reached only with an invite code; without one the row shows dashes and has no button.
        AddButton(130, "box_orange_short_button", 20, th * 0.6 * 100 / stageH, 0.15);
        DrawLabelOnButton(130, langtext["share"], "Arial");
    }
    if (auto value = ui_texts[130]; value && buttons_bm[130]) {
        buttons_x[130] = value->x() + value->width() + buttons_bm[130]->width() * 0.6;
        buttons_y[130] = value->y() + value->height() * 0.5;
    }
    // 4. Name button press.
    if (buttons_bm[124]) {
        PosButton(124);
        // Returning after a press keeps step 6 from building this screen again and the clear in
        // step 12 from running after EnterDisplayName.
        if (CheckPressButton(124, false, 1.1, true, nullptr, true, G::_sfx_click2, true)) {
            SetPage(c_askname);
            ButtonsClear();
            UIClear();
            UITextClear();
            ResetDisplayName();
            askname_return_page = c_options;
            EnterDisplayName();
            return;
        }
    }
    // 5. Share button press.
    if (buttons_bm[130]) {
        PosButton(130);
        if (CheckPressButton(130, false, 1.1, true, nullptr, true, G::_sfx_click2, true)) {
            ButtonsClear();
            UIClear();
            UITextClear();
            SetPage(c_referfriend);
            return;
        }
    }
    // 6. Box, title, labels and icons.
    if (!ui_bmp[110]) {
        // With stageH = 1000 and a border ratio of 0.1, t is 900 and the box starts at y = 100. On
        // a display taller than stageH the box is 10 shorter but its top stays put, which leaves
        // the gap at the bottom.
        const int t = rt::toInt32(std::ceil(stageH * (1 - gamemap_border_h_r)));
        int boxH = t;
        if (stage && stage->stageHeight() > stageH) boxH -= rt::toInt32(stageH * 0.01);
        ui_bmp[110] = std::make_shared<rt::BitmapData>(stageW, std::max(1, boxH), true, 0);
        GenBoxBmpOnBmp(stageW, std::max(1, boxH), *ui_bmp[110]);
        ui_bm[110] = std::make_shared<rt::Bitmap>(ui_bmp[110], rt::PixelSnapping::Auto, false);
        ui_bm[110]->setX(0);
        ui_bm[110]->setY(stageH - t);
        ShowUIText(113, langtext["options"], 0xFFFFFF, stageW * 0.2, TopTitleY(), stageW * 0.6, th, "c");
        for (int n = 114; n <= 120; ++n) {
            // Rows are 8% of the stage height apart from 20% on, so slot 117 sits at 44%. The
            // label index is n - 114 and must stay in step with kOptionLabels.
            ShowUIText(n, langtext[kOptionLabels[n - 114]] + ":", 0, 0, stageH * (0.2 + (n - 114) * 0.08),
                       stageW * 0.35, th * 0.6, "c");
            // The x can only be set once the width is known: labels end at 45% of the stage width,
            // and values start at 50%.
            ui_texts[n]->setX(stageW * 0.45 - ui_texts[n]->width());
        }
        const char* const icons[] = {"icon_sfx", "icon_bgm", "icon_language"};
        for (int n = 115; n <= 117; ++n) {
            auto clip = SymbolClip(icons[n - 115]);
            // A missing icon leaves its slot empty; the row still works, and step 7 checks for the
            // icon before using it.
            if (!clip) continue;
            if (stage) stage->quality = rt::StageQuality::HIGH;
            const rt::Rectangle b = GetMCbounds(*clip, "bounds");
            const double s = b.height > 0 ? th * 0.6 / b.height : 1;
            matrix = rt::Matrix();
            matrix.translate(-b.x, -b.y);
            matrix.scale(s, s);
            // Adding 1 before the cut to an integer keeps the last part of a pixel: 40.3 becomes
            // 41.
            ui_bmp[n] = std::make_shared<rt::BitmapData>(rt::toInt32(b.width * s + 1),
                                                         rt::toInt32(b.height * s + 1), true, 0);
            ui_bmp[n]->draw(*clip, &matrix);
            if (stage) stage->quality = rt::StageQuality::LOW;
            ui_bm[n] = std::make_shared<rt::Bitmap>(ui_bmp[n], rt::PixelSnapping::Auto, false);
            auto label = ui_texts[n];
            // The gap is a fifth of the icon's width: a label at 300 and an icon 50 wide put the
            // icon at 240, ending at 290.
            ui_bm[n]->setX(label->x() - ui_bm[n]->width() * 1.2);
            ui_bm[n]->setY(label->y() + label->height() * 0.5 - ui_bm[n]->height() * 0.5);
        }
    }
    // 7. Everything on top, the switches' rows dimmed while off.
    if (ui_bm[110]) AddChildIfNotContains(ui_bm[110]);
    HideTopBar();
    if (ui_texts[113]) AddChildIfNotContains(ui_texts[113]);
    for (int n = 114; n <= 120; ++n) {
        auto label = ui_texts[n];
        if (!label) continue;
        AddChildIfNotContains(label);
        // Reads the states held in G, which ToggleSfx and ToggleMusic update, so a tap handled in
        // step 1 already shows here.
        const double a = n == 115 ? (G::sfx_on ? 1 : 0.4) : n == 116 ? (G::music_on ? 1 : 0.4) : 1;
        label->setAlpha(a);
        if (n >= 115 && n <= 117 && ui_bm[n]) {
            AddChildIfNotContains(ui_bm[n]);
            ui_bm[n]->setAlpha(a);
        }
    }
    // On the first pass these slots are still empty, as step 11 fills them.
    for (int n = 124; n <= 130; ++n)
        if (ui_texts[n]) AddChildIfNotContains(ui_texts[n]);
    if (buttons_bm[124]) AddChildIfNotContains(buttons_bm[124]);
    if (buttons_bm[130]) AddChildIfNotContains(buttons_bm[130]);
    // 8. Back button.
    {
        // Made once, raised over the box every frame.
        const bool made = buttons_bm[116] != nullptr;
        AddButton(116, "box_orange_button", 20, gamemap_border_h * 0.9 * 100 / stageH, 0.15);
        // AddButton runs on every pass, but the caption is painted into the picture, so it is
        // drawn only on the pass that made the button.
        if (!made) DrawLabelOnButton(116, langtext["back"], "Arial");
    }
    if (auto& back = buttons_bmp[116]) {
        buttons_x[116] = stageW * 0.5;
        // One and a half button heights above the bottom: a height of 60 on a stage of 1000 gives
        // 910.
        buttons_y[116] = stageH - back->height() * 1.5;
        PosButton(116);
    }
    // 9. Close button.
    if (!buttons_bm[20])
        AddButton(20, "button_cross2", th * 0.8 * 100 / stageW, th * 0.8 * 100 / stageH, 0.3);
    if (auto& close = buttons_bm[20]) {
        AddChildIfNotContains(close);
        const auto& pic = buttons_bmp[20];
        buttons_x[20] = stageW - pic->height() * 0.8;
        buttons_y[20] = TopTitleY() + th * 0.1 + pic->width() * 0.5;
        PosButton(20);
    }
    // 10. Leave.
    if (CheckPressButton(116, false, 1.1, true, nullptr, true, G::_sfx_brick_burst, true) ||
        CheckPressButton(20, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
        SetPage(c_gamemap);
    // 11. Values.
    for (int n = 124; n <= 130; ++n) {
        std::string value;
        unsigned colour = 0;
        bool off = false;
        switch (n) {
            case 124:
                value = Global::player_name;
                colour = 0xFD7C48;
                break;
            case 125:
                // One flag picks the word, the colour and the dimming, so the three cannot
                // disagree.
                off = !G::sfx_on;
                value = langtext[off ? "OFF" : "ON"];
                colour = off ? 0 : 0xFD7C48;
                break;
            case 126:
                off = !G::music_on;
                value = langtext[off ? "OFF" : "ON"];
                colour = off ? 0 : 0xFD7C48;
                break;
            case 127:
                value = LanguageLine();
                colour = 0xFD7C48;
                break;
            case 128:
                value = WinRateText(Global::total_win, Global::total_lose);
                break;
            case 129:
                value = PlayTimeText(Global::total_min);
                break;
            default:
                value = Global::invite_code.empty() ? "----" : Global::invite_code;
                break;
        }
        // Taken before ShowUIText fills the slot: a new text is made at x = 0 and moved to the
        // middle of the stage once.
        const bool fresh = !ui_texts[n];
        ShowUIText(n, value, colour, 0, stageH * (0.2 + (n - 124) * 0.08), stageW * 0.45, th * 0.6, "c");
        if (fresh && ui_texts[n]) ui_texts[n]->setX(stageW * 0.5);
        if (ui_texts[n]) ui_texts[n]->setAlpha(off ? 0.4 : 1);
    }
    // 12.
    if (page != c_options) {
        // Step 11 has just written the value texts even when step 10 changed the page, so the
        // clear has to come last or they would stay behind on the next page.
        ButtonsClear();
        UIClear();
        UITextClear();
    }
}

}  // namespace Tollvane_fla
