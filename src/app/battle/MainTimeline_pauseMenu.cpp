// MainTimeline: the pause menu of a paused battle: a darkening sheet, the title, the play and resume
// buttons, and one way out (surrender in army battles, quit or restart elsewhere). Enter, P or the
// play and resume buttons resume; Escape or the way-out button goes on to the confirmation.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "app/battle/PauseChoices.h"
#include "app/battle/PauseWidgets.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using namespace pause;

namespace pause {

ButtonLook QuitOrRestartButton(bool beginner) {
    return beginner ? ButtonLook{"box_restart_button", "restart"} : ButtonLook{"box_quit_button", "quit"};
}

void MakeLabelledButton(MainTimeline& m, int slot, const std::string& symbol, double widthShare,
                        double heightShare, const std::string& labelKey, double labelWidth, double labelX) {
    if (slotAt(m.buttons_bm, slot)) return;
    m.AddButton(slot, symbol, widthShare, heightShare, 0.15);
    const auto normal = slotAt(m.buttons_bmp, slot);
    if (!normal) return;  // the symbol is missing: a button without a picture cannot carry a label
    const int pw = normal->width(), ph = normal->height();
    const auto label = m.GenTextA(static_cast<int>(labelWidth * pw), static_cast<int>(0.9 * ph),
                                  m.langtext[labelKey], m.langtext["font"], 0xffffff, std::nullopt, false);
    if (!label) return;
    m.matrix.identity();
    m.matrix.translate(labelX * pw - label->width() / 2, 0.46 * ph - 0.46 * label->height());
    normal->draw(*label, &m.matrix);
    if (const auto pressed = slotAt(m.buttons_on_bmp, slot)) pressed->draw(*label, &m.matrix);
}

}  // namespace pause

namespace {

// The darkening sheet: a tenth of the stage each way, stretched by the display over 105 % of it.
constexpr double kSheetRaster = 0.1, kSheetCover = 1.05, kSheetAlpha = 0.4;

std::shared_ptr<rt::Bitmap> makeSheet(const MainTimeline& m) {
    const int w = std::max(1, static_cast<int>(std::ceil(kSheetRaster * m.stageW)));
    const int h = std::max(1, static_cast<int>(std::ceil(kSheetRaster * m.stageH)));
    auto picture = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000);
    // The picture is black already; the symbol gives the sheet its look when the art has one.
    if (auto cls = rt::SymbolLibrary::find("black")) {
        if (auto clip = cls->createMovieClip(); clip && clip->width() > 0 && clip->height() > 0) {
            rt::Matrix fit;
            fit.scale(w / clip->width() * 1.1, h / clip->height() * 1.1);
            picture->draw(*clip, &fit);
        }
    }
    return std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
}

}  // namespace

void MainTimeline::PauseMenu() {
    showButton(*this, kPlayButton, true);

    // The battle log's backing, when it has one, becomes the sheet.
    auto sheet = slotAt(ui_bm, kSheet);
    if (!sheet) {
        sheet = makeSheet(*this);
        ui_bm[kSheet] = sheet;
        ui_bmp[kSheet] = sheet->bitmapData();
    }
    if (sheet->alpha() < 0.39 || sheet->alpha() > 0.41) sheet->setAlpha(kSheetAlpha);
    sheet->setVisible(true);
    sheet->setX(0);
    sheet->setY(0);
    if (const auto& picture = sheet->bitmapData(); picture && picture->width() > 0 && picture->height() > 0) {
        sheet->setScaleX(static_cast<double>(stageW) / picture->width() * kSheetCover);
        sheet->setScaleY(static_cast<double>(stageH) / picture->height() * kSheetCover);
    }
    raise(*this, sheet, 123);
    raise(*this, slotAt(buttons_bm, kPlayButton), 590);

    // The title is the loading screen's text field. A new text shows from the next update on, once
    // the field has been laid out with it.
    const auto& title = loadingtext;
    const std::string pausedText = langtext["gamepaused"];
    if (title) {
        AddChildIfNotContains(title, 1574);
        title->setX((stageW - title->width()) / 2);
        if (title->text() == pausedText)
            title->setVisible(true);
        else
            title->setText(pausedText);
    }

    // Title and resume button stand as one column in the middle of the stage.
    MakeLabelledButton(*this, kResumeButton, "box_resume_button", 18, 10, "resume", 0.67, 0.58);
    const auto resume = slotAt(buttons_bm, kResumeButton);
    raise(*this, resume, 590);
    const double gap = 0.015 * stageH;
    const double titleH = title ? title->height() : 0;
    const double buttonH = resume ? resume->height() : 0;
    const double titleY = stageH / 2.0 - (titleH + gap + buttonH) / 2;
    if (title) title->setY(titleY);
    buttons_x[kResumeButton] = stageW / 2.0;
    buttons_y[kResumeButton] = titleY + titleH + gap + buttonH / 2;
    setVisible(resume, true);
    PosButton(kResumeButton);
    if (title) AddChildIfNotContains(title, 1574);

    // One way out at the bottom centre: surrender in army battles, quit or restart elsewhere.
    MakeLabelledButton(*this, kSurrenderButton, "box_surrender_button", 17, 9, "surrender", 0.65, 0.6);
    raise(*this, slotAt(buttons_bm, kSurrenderButton), 590);
    buttons_x[kSurrenderButton] = stageW / 2.0;
    buttons_y[kSurrenderButton] = 0.9 * stageH;
    showButton(*this, kSurrenderButton, Global::battleMode);
    PosButton(kSurrenderButton);

    const ButtonLook quit = QuitOrRestartButton(PauseBeginner());
    MakeLabelledButton(*this, kQuitButton, quit.symbol, 17, 9, quit.labelKey, 0.65, 0.6);
    raise(*this, slotAt(buttons_bm, kQuitButton), 590);
    buttons_x[kQuitButton] = stageW / 2.0;
    buttons_y[kQuitButton] = 0.9 * stageH;
    showButton(*this, kQuitButton, !Global::battleMode);
    PosButton(kQuitButton);

    // The play and resume buttons act as soon as a new touch lands on them.
    if (pressed(*this, kPlayButton, 1.3, G::_sfx_click, true) ||
        pressed(*this, kResumeButton, 1.3, G::_sfx_click, true) || keyWaiting(*this, kEnter) ||
        keyWaiting(*this, kP)) {
        PauseResume();
        return;
    }

    // The way-out button acts when the touch ends on it.
    const int wayOut = Global::battleMode ? kSurrenderButton : kQuitButton;
    if (pressed(*this, wayOut, 1.3, G::_sfx_bubble, false) || keyWaiting(*this, kEscape)) {
        clearKey(*this, kEscape);
        for (int slot : {kResumeButton, kQuitButton, kSurrenderButton}) showButton(*this, slot, false);
        if (title) title->setVisible(false);
        gamepaused_and_quit = Global::battleMode ? kSurrender : kQuitOrRestart;
    }
}

void MainTimeline::PauseResume() {
    clearKey(*this, kEnter);
    if (keyWaiting(*this, kP)) gamepausedagain = true;
    clearKey(*this, kP);
    gamepaused = false;
    // The next pause, or the battle log, builds a sheet for the stage size of that time. The old one
    // leaves the stage too, so pausing again and again does not pile up hidden sheets.
    if (const auto sheet = slotAt(ui_bm, kSheet)) {
        sheet->setVisible(false);
        RemoveChildIfContainsBitmap(sheet);
    }
    ui_bm.erase(kSheet);
    ui_bmp.erase(kSheet);
    if (loadingtext) loadingtext->setVisible(false);
    showButton(*this, kPauseButton, true);
    for (int slot : {kPlayButton, kResumeButton, kQuitButton, kSurrenderButton})
        showButton(*this, slot, false);
}

}  // namespace Tollvane_fla
