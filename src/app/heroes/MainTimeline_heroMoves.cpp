// MainTimeline: the special moves on the roster's hero panel. Small icons of the highlighted hero's
// moves under its header, a "details" text, and the panel that lists every move with its icon, name,
// cost in MP and HP, and requirement, closed by its back text.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;

namespace {
// Bitmaps and texts live in separate tables, so an icon number and a text number may coincide.
// Icons take 402 + i in ui_bm; a move's name, cost and requirement take 8001 + i, 8011 + i and
// 8021 + i in ui_texts. A tenth move would put its cost on 8020, the title's slot. The 8000 to
// 8099 range is what HeroListGrid clears when the highlighted hero changes, so new slots of the
// list must stay inside it.
constexpr int kIcon = 402, kDetails = 407, kPanelTitle = 8020, kMove = 8001, kBackText = 8070;
}  // namespace

// MP is shown as a percentage of 500 and HP as one of 1000, the latter to one decimal: mp 125 and
// hp 15 give MP25% HP1.5%. A move that costs HP alone still shows MP0%; only when both are zero
// does the "nocost" text replace the figures.
std::string MainTimeline::MoveCostHtml(double mp, double hp) {
    if (mp == 0 && hp == 0) return langtext["nocost"];
    std::string t = langtext["costs"] + "<font color=\"#0000FF\">MP" +
                    rt::numberToString(rt::roundHalfUp(mp / 500 * 100)) + "%</font>";
    if (hp > 0)
        t += " <font color=\"#FF0000\">HP" + rt::numberToString(rt::roundHalfUp(hp / 1000 * 100 * 10) / 10) +
             "%</font>";
    return t;
}

// Returns null when the symbol or usable bounds are missing, so callers must leave the slot empty.
// The picture has a pixel of margin on each side, but the scale comes from the bounds alone: with
// f 0.14, Hp 500 and bounds 100 high, s is 0.7 and the 102 pixel picture is shown 71.4 high.
std::shared_ptr<rt::Bitmap> MainTimeline::MoveIcon(int number, double f, double Hp) {
    auto clip = NewSymbol("button_move_" + std::to_string(number));
    if (!clip) return nullptr;
    const rt::Rectangle b = GetMCbounds(*clip, "bounds");
    if (!(b.height > 0) || !(b.width > 0)) return nullptr;
    auto bd = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(b.width + 2)),
                                               rt::toInt32(std::ceil(b.height + 2)), true, 0);
    rt::Matrix m;
    m.translate(1 - b.x, 1 - b.y);
    bd->draw(*clip, &m);
    auto bm = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
    const double s = std::floor(f * Hp) / b.height;
    bm->setScaleX(s);
    bm->setScaleY(s);
    return bm;
}

// The pointer leads into mosi itself and is null for a hero without an entry. The numbers are the
// suffixes of the button_move_ symbols, and their order is the order that the names, costs and
// requirements are indexed by.
const std::vector<int>* MainTimeline::HeroMoves(const std::string& id) const {
    auto it = mosi.find(id);
    return it == mosi.end() ? nullptr : &it->second;
}

void MainTimeline::HeroMoveIcons() {
    if (!tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    if (hero_chosen && HeroOwned(*hero_chosen))
        if (const auto* moves = HeroMoves(*hero_chosen)) {
            const int L = static_cast<int>(moves->size());
            for (int i = 0; i < L; ++i) {
                const int s = kIcon + i;
                // While something costly is being drawn the slot stays empty and is tried again on
                // a later frame, since HeroListRun resets drawing at its start.
                if (!SlotOf(ui_bm, s) && !drawing) {
                    if (auto icon = MoveIcon((*moves)[static_cast<std::size_t>(i)], 0.105, Hp)) {
                        ui_bm[s] = icon;
                        ui_bmp[s] = icon->bitmapData();
                    }
                }
                auto icon = SlotOf(ui_bm, s);
                if (!icon) continue;
                // The third icon of three stands alone in the second column, so it is set midway
                // between the two rows: 0.3 + 0.115 / 2 = 0.3575.
                if (L == 3 && i == 2) {
                    icon->setX(Xp + 0.56 * Wp + 0.1 * Hp);
                    icon->setY(Yp + 0.3575 * Hp);
                } else {
                    // Icons fill columns of two from the top: i = 3 gives column 1, row 1. The
                    // division must stay an integer one, or the second icon of a column would
                    // shift sideways.
                    icon->setX(Xp + 0.56 * Wp + (i / 2) * 0.115 * Hp);
                    icon->setY(Yp + (0.3 + (i % 2) * 0.115) * Hp);
                }
                AddChildIfNotContains(icon);
                icon->setVisible(!move_details);
            }
        }
    // Built once and kept across heroes, as the wording does not depend on the hero. HeroMoveOpen
    // puts it on the screen and decides when it is visible.
    if (!SlotOf(ui_texts, kDetails) && !drawing) {
        auto t = GenTextA(rt::toInt32(0.4 * Wp), rt::toInt32(0.045 * Hp), langtext["details"],
                          langtext["font"], 0xFF6D47, std::nullopt, true);
        t->setX(Xp + 0.73 * Wp - t->width() / 2);
        t->setY(Yp + 0.53 * Hp);
        ui_texts[kDetails] = t;
    }
}

void MainTimeline::HeroMovePanel() {
    if (!tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    // The back text is tested before anything is drawn, so a tap on it closes the list in the same
    // frame. The position tested is the one set on an earlier frame.
    if (move_details)
        if (auto back = SlotOf(ui_texts, kBackText)) {
            const double x = back->x(), y = back->y(), w = back->width(), h = back->height();
            if (touchcount != 0 && touchcount0 == 0 && touchx > x - 0.2 * w && touchx < x + 1.2 * w &&
                touchy > y - 0.3 * h && touchy < y + 1.3 * h) {
                // Marks the press as used: the other tap tests ask for touchcount0 == 0, so one
                // press cannot close the list and open it again.
                touchcount0 = touchcount;
                G::PlaySfx(G::_sfx_click2, 1);
                move_details = false;
            }
        }
    if (!move_details) {
        // The title's slot tells whether the list is built, so the clearing runs once on closing
        // and not on each frame that the list is shut.
        if (SlotOf(ui_texts, kPanelTitle)) {
            UITextClear(8000, 8099);
            UIClear(8000, 8099);
        }
        return;
    }
    if (!hero_chosen) return;
    const std::string& id = *hero_chosen;
    ShowUIText(kPanelTitle, langtext["specialmove"], 0x000000, Xp + 0.1 * Wp, Yp + 0.12 * Hp, 0.6 * Wp,
               0.055 * Hp, "l");
    // tempy is the running offset from the panel's top, carried from row to row and finally used
    // to place the back text.
    tempy = rt::toInt32(0.21 * Hp);
    const auto* moves = HeroMoves(id);
    if (!moves) return;
    auto namesOf = [&](const auto& table) -> const std::vector<std::string>* {
        // English stands in only when the whole language is absent. A hero missing from a language
        // that is present gives null, and the names are then left blank.
        auto lang = table.find(current_lang);
        if (lang == table.end()) lang = table.find("en");
        if (lang == table.end()) return nullptr;
        auto hero = lang->second.find(id);
        return hero == lang->second.end() ? nullptr : &hero->second;
    };
    const auto* names = namesOf(mo_name);
    const auto* reqs = namesOf(mo_req);
    auto costOf = [&](const auto& table, std::size_t i) -> double {
        auto it = table.find(id);
        return it != table.end() && i < it->second.size() ? it->second[i] : 0;
    };
    for (std::size_t i = 0; i < moves->size(); ++i) {
        const int k = kMove + static_cast<int>(i);
        // The icon's slot guards the whole row, so the texts are normally made once, together with
        // the icon. The places given to them here are provisional; the loop below sets the real
        // ones.
        if (!SlotOf(ui_bm, k) && !drawing) {
            if (auto icon = MoveIcon((*moves)[i], 0.14, Hp)) {
                ui_bm[k] = icon;
                ui_bmp[k] = icon->bitmapData();
            }
            ShowUIText(k, names && i < names->size() ? (*names)[i] : std::string(), 0x000000, Xp + 0.08 * Wp,
                       Yp + 0.18 * Hp, 0.6 * Wp, 0.048 * Hp, "l");
            // A sample with both an MP and an HP part goes in first, then the coloured cost
            // replaces it.
            ShowUIText(k + 10, langtext["costs"] + "MP88% HP1.5%", 0x000000, Xp + 0.08 * Wp, Yp + 0.18 * Hp,
                       0.6 * Wp, 0.048 * Hp, "l");
            if (auto cost = SlotOf(ui_texts, k + 10)) {
                cost->setText("");
                cost->setHtmlText(MoveCostHtml(costOf(moMP, i), costOf(moHP, i)));
            }
            if (reqs && i < reqs->size() && !(*reqs)[i].empty())
                ShowUIText(k + 20, (*reqs)[i], 0x000000, Xp + 0.08 * Wp, Yp + 0.18 * Hp, 0.6 * Wp, 0.048 * Hp,
                           "l");
        }
        auto icon = SlotOf(ui_bm, k);
        if (!icon) continue;
        icon->setX(Xp + 0.08 * Wp);
        icon->setY(Yp + tempy);
        AddChildIfNotContains(icon);
        const double tx = Xp + 0.08 * Wp + 1.1 * icon->width();
        double below = Yp + tempy;
        // Name, cost and requirement are stacked beside the icon, and a move without a requirement
        // just ends the stack earlier. The next row is set by the icon's height: three texts 0.048
        // Hp high need about 0.151 Hp, within a step of about 0.17 Hp.
        for (int t : {k, k + 10, k + 20}) {
            auto text = SlotOf(ui_texts, t);
            if (!text) continue;
            text->setX(tx);
            text->setY(below);
            below += 1.05 * text->height();
            AddChildIfNotContains(text);
        }
        tempy = rt::toInt32(tempy + icon->height() + 0.03 * Hp);
    }
    if (!drawing)
        ShowUIText(kBackText, langtext["back"], 0xFF6D47, Xp + 0.1 * Wp, Yp + tempy - 0.01 * Hp, 0.8 * Wp,
                   0.055 * Hp, "c");
}

// Needs the text that HeroMoveIcons makes. It is hidden while drawing is set, while the list is
// open, and for a hero not owned.
void MainTimeline::HeroMoveOpen() {
    auto details = SlotOf(ui_texts, kDetails);
    if (!details || !tempbm) return;
    const double Xp = tempbm->x(), Yp = tempbm->y(), Wp = tempbm->width(), Hp = tempbm->height();
    AddChildIfNotContains(details);
    if (!hero_chosen || drawing || move_details || !HeroOwned(*hero_chosen)) {
        details->setVisible(false);
        return;
    }
    details->setVisible(true);
    // The area that reacts is much larger than the text: it spans the move icons too, so tapping
    // an icon also opens the list.
    if (touchcount != 0 && touchcount0 == 0 && touchx > Xp + 0.55 * Wp && touchx < Xp + 0.9 * Wp &&
        touchy > Yp + 0.24 * Hp && touchy < Yp + 0.645 * Hp) {
        touchcount0 = touchcount;
        G::PlaySfx(G::_sfx_click2, 1);
        move_details = true;
        details->setVisible(false);
    }
}

}  // namespace Tollvane_fla
