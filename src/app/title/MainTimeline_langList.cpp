// MainTimeline: the language button and its drop list, shared by the title screen (bottom-right
// corner, the list opening upward) and the tutorial (top-left corner, the list opening downward).
// Row 0 is English, row 1 traditional Chinese. A choice is stored under "current_lang" at once, so
// the language the player picked is the one the next start-up comes back with.
#include <cmath>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;

// Draws a language button and its two-row list, places them and turns taps into a language change.
// A call to RunLangList first builds whatever pictures are missing, then lays out the button and
// list, and only then tests the touch against those positions. A tap is offered to the list rows,
// then the button, then the close-outside step; whichever uses it clears released, so one tap does
// one thing and CoverRun, which reads released afterwards, does not also start the game. Pictures
// keep the size they were first built at until RemoveLangBut drops them, so a new buttonHeight has
// no effect before that.
void MainTimeline::BuildLangPictures(double buttonHeight) {
    if (!langbut_bmps) {
        auto clip = SymbolClip("language_list");
        if (!clip) return;
        if (stage) stage->quality = rt::StageQuality::HIGH;
        const rt::Rectangle b = GetMCbounds(*clip, "bounds");
        const double s = b.height > 0 ? buttonHeight / b.height : 1;
        matrix = rt::Matrix();
        // The corner of the bounds has to reach 0,0 before scaling: with b.x = 20 and s = 2 a
        // point at 25 goes to 5 and then 10, while scaling first would put it at 30.
        matrix.translate(-b.x, -b.y);
        matrix.scale(s, s);
        langbut_bmps = GetMCbmps(*clip, "but", matrix, rt::toInt32(std::ceil(b.width * s)),
                                 rt::toInt32(std::ceil(b.height * s)));
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    if (!langbut_bm && langbut_bmps && !langbut_bmps->empty()) {
        langbut_bm = std::make_shared<rt::Bitmap>((*langbut_bmps)[0], rt::PixelSnapping::Auto, false);
        AddChildIfNotContains(langbut_bm);
    }
    if (!langlist_bmps && langbut_bm) {
        auto clip = SymbolClip("language_list");
        if (!clip) return;
        if (stage) stage->quality = rt::StageQuality::HIGH;
        const rt::Rectangle b = GetMCbounds(*clip, "list_bounds");
        // The list takes its scale from the button's width, so the button bitmap must exist by
        // now: a 120 wide button over 60 wide bounds gives s = 2.
        const double s = b.width > 0 ? langbut_bm->width() / b.width : 1;
        matrix = rt::Matrix();
        matrix.translate(-b.x, -b.y);
        matrix.scale(s, s);
        langlist_bmps = GetMCbmps(*clip, "list", matrix, rt::toInt32(std::ceil(b.width * s)),
                                  rt::toInt32(std::ceil(b.height * s)));
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    if (!langlist_bm && langlist_bmps && !langlist_bmps->empty()) {
        langlist_bm = std::make_shared<rt::Bitmap>((*langlist_bmps)[0], rt::PixelSnapping::Auto, false);
        AddChildIfNotContains(langlist_bm);
    }
}

// Picture 0 belongs to "en" and picture 1 to "b5". For another code, or when picture 1 is lacking,
// the bitmap keeps the picture it already has.
void MainTimeline::ShowLangButtonPicture() {
    if (!langbut_bm || !langbut_bmps) return;
    if (current_lang == "en" && !langbut_bmps->empty())
        langbut_bm->setBitmapData((*langbut_bmps)[0]);
    else if (current_lang == "b5" && langbut_bmps->size() > 1)
        langbut_bm->setBitmapData((*langbut_bmps)[1]);
}

// Closes the list whichever row is taken, and stores the language even if it stays the same. The
// result is true only on a real change, which tells RunLangList to drop the texts made in the old
// language.
bool MainTimeline::ChooseLanguage(int choice) {
    G::PlaySfx(G::_sfx_click2);
    langlist_shown = false;
    released = false;
    bool changed = false;
    if (choice == 0 && current_lang != "en") {
        SetLang("en");
        changed = true;
    } else if (choice == 1 && current_lang != "b5") {
        SetLang("b5");
        changed = true;
    }
    SaveLanguage();
    return changed;
}

void MainTimeline::RunLangList(bool tutorial) {
    BuildLangPictures(tutorial ? (stageW + stageH) * 0.0216 : stageH * 0.08);
    if (!langbut_bm) return;
    // Placement.
    if (tutorial) {
        langbut_bm->setAlpha(0.6);
        langbut_bm->setX(stageH * 0.01);
        if (auto title = ui_texts[20103])
            langbut_bm->setY(title->y() + title->height() * 0.5 - langbut_bm->height() * 0.5);
    } else {
        langbut_bm->setX(stageW - stageH * 0.01 - langbut_bm->width());
        langbut_bm->setY(stageH - stageH * 0.01 - langbut_bm->height());
    }
    AddChildIfNotContains(langbut_bm);
    ShowLangButtonPicture();
    if (langlist_bm) {
        langlist_bm->setX(stageH * 0.01);
        if (tutorial) {
            langlist_bm->setY(langbut_bm->y() + langbut_bm->height() + stageH * 0.005);
        } else {
            langlist_bm->setX(stageW - stageH * 0.01 - langlist_bm->width());
            langlist_bm->setY(langbut_bm->y() - stageH * 0.005 - langlist_bm->height());
        }
        AddChildIfNotContains(langlist_bm);
    }
    const auto& list = langlist_bm;
    // 1. The highlight follows the finger while the list is open; a release there chooses.
    bool inList = false;
    if (langlist_shown && list) {
        const double lx = list->x(), ly = list->y(), lw = list->width(), lh = list->height();
        // The touch area is wider than the list by a fifth of its width on both sides, and taller
        // only on the side away from the button. The edge facing the button gets no margin, so the
        // two areas do not overlap.
        inList = tutorial ? touchx >= lx - 0.2 * lw && touchx <= lx + 1.2 * lw && touchy >= ly &&
                                touchy <= ly + 1.1 * lh
                          : touchx >= lx - 0.2 * lw && touchx <= lx + 1.2 * lw && touchy >= ly - 0.2 * lh &&
                                touchy <= ly + lh;
        if (inList) {
            // The upper half is row 0: with ly = 400 and lh = 100 a touch at 430 gives 0 and one
            // at 450 gives 1.
            langlist_choice = touchy < ly + lh * 0.5 ? 0 : 1;
            if (released) {
                if (ChooseLanguage(langlist_choice)) {
                    if (tutorial) {
                        ButtonsClear(20000, 99999);
                        UIClear(20000, 99999);
                        UITextClear(20000, 99999);
                    } else {
                        // CoverRun makes this line only while its slot is empty, so emptying it
                        // gets the line made again in the new language on the next pass.
                        RemoveChildIfContainsTextField(ui_texts[102]);
                        ui_texts[102].reset();
                    }
                }
            }
        }
    }
    // 2.
    if (!langlist_shown || !inList) {
        // A closed list falls back to the current language, so it opens with that row lit. While
        // it is open and the finger is outside, the last lit row stays.
        if (!langlist_shown) langlist_choice = current_lang == "en" ? 0 : 1;
    }
    // 3. The button toggles the list.
    if (released) {
        const double bx = langbut_bm->x(), by = langbut_bm->y();
        // The area is left open towards the screen corner the button sits in. In the top-left case
        // a touch with a coordinate of exactly 0 is not counted, though it could otherwise fall
        // inside.
        const bool onButton = tutorial ? touchx <= bx + langbut_bm->width() + stageH * 0.04 &&
                                             touchy >= by - stageH * 0.04 &&
                                             touchy <= by + langbut_bm->height() && touchx != 0 && touchy != 0
                                       : touchx >= bx - stageH * 0.04 && touchy >= by;
        if (onButton) {
            langlist_shown = !langlist_shown;
            G::PlaySfx(langlist_shown ? G::_sfx_click : G::_sfx_bubble);
            // If released stayed set, the tap that opens the list would reach step 5 and close it
            // again at once.
            released = false;
        }
    }
    // 4.
    if (list && langlist_bmps && !langlist_bmps->empty()) {
        const auto row = static_cast<std::size_t>(langlist_choice == 1 ? 1 : 0);
        // With a single picture the index is held at 0; the check for an empty list above keeps
        // size() - 1 from wrapping round.
        list->setBitmapData((*langlist_bmps)[std::min(row, langlist_bmps->size() - 1)]);
        list->setVisible(langlist_shown);
    }
    // 5. A tap anywhere else closes the open list.
    if (released && langlist_shown) {
        langlist_shown = false;
        G::PlaySfx(G::_sfx_bubble);
        released = false;
        // Step 4 has already set the list visible in this pass, so it is hidden here rather than
        // one pass later.
        if (list) list->setVisible(false);
    }
}

// The bitmaps leave the display before their pointers are reset, as the removal needs those
// pointers.
void MainTimeline::RemoveLangBut() {
    RemoveChildIfContainsBitmap(langlist_bm);
    RemoveChildIfContainsBitmap(langbut_bm);
    langlist_bm.reset();
    langlist_bmps.reset();
    langbut_bm.reset();
    langbut_bmps.reset();
}

}  // namespace Tollvane_fla
