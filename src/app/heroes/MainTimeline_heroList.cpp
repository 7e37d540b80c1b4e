// MainTimeline: the hero roster page. All heroes of the game in a grid on the left, the highlighted
// hero's panel on the right. Opened from the set-up screen it fills the hero slot being chosen;
// opened from the map's top bar it is for browsing. The grid is built a row per frame at first so
// that no frame carries more than a few costly pictures (the draw budget `drawing`).
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/filters/ColorMatrixFilter.h"
#include "rt/filters/GlowFilter.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

constexpr int kPanel = 110, kGrid = 111, kBack = 50, kLight = 4999, kCell = 23000;

std::shared_ptr<rt::BitmapFilter> Tint(double r, double g, double b, double a = 1) {
    return std::make_shared<rt::ColorMatrixFilter>(
        std::vector<double>{r, 0, 0, 0, 0, 0, g, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, a, 0});
}

}  // namespace

std::shared_ptr<rt::BitmapFilter> MainTimeline::HeroTint(int kind) {
    switch (kind) {
        case 1:
            return Tint(0.4, 0.4, 0.4);  // not owned
        case 2:
            return Tint(0.6, 0.6, 0.6);  // already in a set-up slot
        default:
            return Tint(0.7, 0.6, 0.13, 0.7);  // fights for the enemy
    }
}

std::vector<std::vector<std::string>> MainTimeline::HeroListLayout(bool wide) {
    using Rows = std::vector<std::vector<int>>;
    static const Rows kWide = {
        {1, 2, 3, 4, 5, 6, 10, 9}, {11, 7, 8, 20, 18, 12, 13}, {21, 14, 15, 16, 17, 19, 22}};
    static const Rows kNarrow = {
        {1, 2, 3, 4, 5, 6}, {11, 7, 8, 20, 18}, {21, 10, 9, 12, 13}, {14, 15, 16, 17, 19, 22}};
    std::vector<std::vector<std::string>> table;
    for (const auto& row : wide ? kWide : kNarrow) {
        table.emplace_back();
        for (int n : row) table.back().push_back(Data::GameContent::heroId(n));
    }
    return table;
}

bool MainTimeline::HeroOwned(const std::string& id) {
    const auto* rec = Global::pow.find(id);
    return rec && *rec && (*rec)->state == "a";
}

bool MainTimeline::HeroOffCentre(const std::string& id) {
    return id == Data::GameContent::heroId(11) || id == Data::GameContent::heroId(21);
}

std::string MainTimeline::HeroSlotLabel(int s) {
    const int n = Global::playing_hero_no, b = Global::player_backup;
    std::string text = langtext["teammate"];
    if (s == 0) text = langtext["player"];
    if (s >= n - b && b > 0) {
        text = langtext["backup"];
        if (b > 1) text += "\n(" + std::to_string(s + 1 - (n - b)) + ")";
    } else if (s > 0 && n > 2) {
        text += "\n(" + std::to_string(s) + ")";
    }
    return text;
}

// The screen's two framed boxes: the panel on the right, the grid beside it.
void MainTimeline::BuildScreenBoxes() {
    const int Hb = rt::toInt32(std::ceil(stageH * (1 - gamemap_border_h_r)));
    const int Hd = stage && stage->stageHeight() > stageH ? rt::toInt32(Hb - 0.01 * stageH) : Hb;
    if (!SlotOf(ui_bm, kPanel)) {
        const int w = std::max(1, rt::toInt32(std::ceil(Hd / 1.7)));
        auto bd = std::make_shared<rt::BitmapData>(w, std::max(1, Hd), true, 0);
        GenBoxBmpOnBmp(w, Hd, *bd);
        ui_bmp[kPanel] = bd;
        ui_bm[kPanel] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
        ui_bm[kPanel]->setX(stageW - w);
        ui_bm[kPanel]->setY(stageH - Hb);
    }
    AddChildIfNotContains(ui_bm[kPanel]);
    if (!SlotOf(ui_bm, kGrid)) {
        const int w = std::max(1, rt::toInt32(std::ceil(stageW - ui_bm[kPanel]->width() - 0.01 * stageH)));
        auto bd = std::make_shared<rt::BitmapData>(w, std::max(1, Hd), true, 0);
        GenBoxBmpOnBmp(w, Hd, *bd);
        ui_bmp[kGrid] = bd;
        ui_bm[kGrid] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
        ui_bm[kGrid]->setX(0);
        ui_bm[kGrid]->setY(stageH - Hb);
    }
    AddChildIfNotContains(ui_bm[kGrid]);
    HideTopBar();
}

// The back button in the top band, sized to a square of 0.8 of the title's height.
void MainTimeline::PlaceBackButton() {
    if (!SlotOf(buttons_bm, kBack))
        AddButton(kBack, "button_cross2", 80 * TopTitleH() / stageW, 80 * TopTitleH() / stageH, 0.3);
    auto bm = SlotOf(buttons_bm, kBack);
    if (!bm) return;
    AddChildIfNotContains(bm);
    buttons_x[kBack] = stageW - 0.8 * bm->height();
    buttons_y[kBack] = TopTitleY() + 0.1 * TopTitleH() + 0.5 * bm->width();
}

// Draws a text with the cells' dark outline into a picture, centred at x with its top at `top`, the
// text and its place taken `scale` times; the outline's blur is in the picture's pixels.
void MainTimeline::DrawOutlinedText(rt::BitmapData& into, const std::shared_ptr<rt::TextField>& text,
                                    double x, double top, double blur, double scale) {
    auto glow = std::make_shared<rt::GlowFilter>(0x221100, 0.75, blur, blur, 6, 2, false, false);
    text->setFilters({glow});
    rt::Matrix m;
    m.translate(x - text->width() / 2, top);
    m.scale(scale, scale);
    into.draw(*text, &m);
}

std::shared_ptr<rt::TextField> MainTimeline::HeroLevelTag(int lv, double Wa, double Ha) {
    // The plain rule fits the tag to a box of int(0.4 x Wa) x int(0.17 x Ha). Here the box is half the
    // avatar wide: in four tenths a Chinese tag ("等級 16") was fitted to the box's width, a sixth
    // smaller than "Lv 16", which only the box's height limits, and it could not be read on the cell.
    return GenTextA(rt::toInt32(0.5 * Wa), rt::toInt32(0.17 * Ha),
                    langtext["level_s1"] + std::to_string(lv) + langtext["level_s2"], langtext["font"],
                    0xffffff, std::nullopt, true);
}

void MainTimeline::BuildHeroCell(int c, const std::string& id) {
    auto avatar = HeroAvatarPicture(id);
    if (!avatar || avatar->width() <= 0 || avatar->height() <= 0) return;
    ++redraw_count;
    const double Wa = avatar->width(), Ha = avatar->height();
    // The plain rule draws the cell at the avatar's own size, int(Wa) x int(Ha), and shows that
    // picture as the cell's bitmap, unsmoothed, scaled to a height of temph / 0.92 (at most 2.3
    // columns wide). Here the cell is laid out in the avatar's pixels as that rule has it but drawn
    // k times, at the size it is shown, the avatar smoothed: its tags are rasterised in the screen's
    // own pixels. Drawn at the avatar's size and shrunk unsmoothed, the strokes of a Chinese tag
    // fell between the pixels and it read as a few marks.
    double k = temph / 0.92 / rt::toInt32(Ha);
    if (rt::toInt32(Wa) * k > 2.3 * tempw) k = 2.3 * tempw / rt::toInt32(Wa);
    auto picture =
        std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(rt::toInt32(Wa) * k))),
                                         std::max(1, rt::toInt32(std::ceil(rt::toInt32(Ha) * k))), true, 0);
    rt::Matrix shown;
    shown.scale(k, k);
    const auto* rec = Global::pow.find(id);
    const bool owned = HeroOwned(id);
    const int slot = SetupSlotOf(id);
    auto face = std::make_shared<rt::Bitmap>(avatar, rt::PixelSnapping::Auto, true);
    if (owned) {
        if (Global::enemy_hero.find(id) && Global::not_allow_choose_enemy)
            face->setFilters({HeroTint(3)});
        else if (slot >= 0 && gamesetup_page)
            face->setFilters({HeroTint(2)});
    } else {
        face->setFilters({HeroTint(1)});
    }
    picture->draw(*face, &shown);
    const double blur = picture->width() / 80.0;
    if (owned) {
        const int lv = rec && *rec ? (*rec)->lv : 0;
        auto label = HeroLevelTag(lv, Wa, Ha);
        DrawOutlinedText(*picture, label, rt::toInt32(Wa) / 2.0, 0.9 * Ha - 0.46 * label->height(), blur, k);
    } else if (auto lock = NewSymbol("char_lock"); lock && lock->height() > 0) {
        const double s = 0.24 * Ha / lock->height();
        rt::Matrix m;
        m.scale(s, s);
        m.translate(0.48 * Wa - lock->width() * s / 2, 0.42 * Ha);
        m.concat(shown);
        picture->draw(*lock, &m);
    }
    if (slot >= 0) {
        auto label = GenTextA(rt::toInt32(0.4 * Wa), rt::toInt32(0.3 * Ha), HeroSlotLabel(slot),
                              langtext["font"], 0xffffff, std::nullopt, true);
        DrawOutlinedText(*picture, label, rt::toInt32(Wa) / 2.0, 0.6 * Ha - 0.46 * label->height(), blur, k);
    }
    ui_bmp[kCell + c] = picture;
    ui_bm[kCell + c] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
}

void MainTimeline::HeroListGrid() {
    auto grid = ui_bm[kGrid];
    const double gx = grid->x(), gy = grid->y(), Wg = grid->width(), Hg = grid->height();
    const bool wide = Wg > 1.3 * Hg;
    if (static_cast<int>(herolist.size()) != (wide ? 3 : 4)) {
        herolist = HeroListLayout(wide);
        herolist_w = wide ? 8 : 6;
    }
    const int R = static_cast<int>(herolist.size());
    tempw = rt::toInt32(Wg / (herolist_w + 1));
    temph = rt::toInt32(0.9 * Hg / R);

    if (!SlotOf(ui_bm, kLight)) {
        if (auto light = NewSymbol("selected_hero_light"); light && light->height() > 0) {
            const double s = 1.2 * temph / light->height();
            auto bd = std::make_shared<rt::BitmapData>(
                std::max(1, rt::toInt32(std::ceil(light->width() * s))),
                std::max(1, rt::toInt32(std::ceil(light->height() * s))), true, 0);
            const rt::Sprite space;
            const rt::Rectangle b = light->getBounds(&space);
            rt::Matrix m;
            m.translate(-b.x, -b.y);
            m.scale(s, s);
            bd->draw(*light, &m);
            ui_bmp[kLight] = bd;
            ui_bm[kLight] = std::make_shared<rt::Bitmap>(bd, rt::PixelSnapping::Auto, false);
            ui_bm[kLight]->setVisible(false);
        }
    }
    auto light = SlotOf(ui_bm, kLight);
    if (light) AddChildIfNotContains(light);

    redraw_count = 0;
    int c = 0;
    for (int r = 0; r < R; ++r) {
        const auto& row = herolist[static_cast<std::size_t>(r)];
        for (int j = 0; j < static_cast<int>(row.size()); ++j, ++c) {
            const std::string& id = row[static_cast<std::size_t>(j)];
            if (!SlotOf(ui_bm, kCell + c)) {
                BuildHeroCell(c, id);
                auto cell = SlotOf(ui_bm, kCell + c);
                if (!cell) continue;
                const double centre =
                    gx + 0.02 * Wg + tempw * (static_cast<int>(row.size()) < herolist_w ? j + 1.5 : j + 0.85);
                double x = centre - cell->width() / 2;
                if (HeroOffCentre(id)) x -= 0.0125 * cell->width();
                const double Ch = cell->height();
                const double U = gamesetup_page ? 0.83 * Hg : 0.7 * Hg,
                             T = gamesetup_page ? 0.08 * Hg : 0.14 * Hg;
                const double F = U - R * Ch;
                cell->setX(x);
                cell->setY(gy + T + 0.35 * F + r * (Ch + 0.3 * F / std::max(1, R - 1)) - 0.08 * Ch);
            }
            auto cell = SlotOf(ui_bm, kCell + c);
            if (!cell) continue;
            double centre = cell->x() + cell->width() / 2;
            if (HeroOffCentre(id)) centre += 0.0125 * cell->width();
            const double left = HeroOffCentre(id) ? cell->x() : centre - tempw / 2.0;
            const bool inside = touchx > left && touchx < centre + tempw / 2.0 &&
                                touchy > cell->y() + 0.08 * cell->height() &&
                                touchy < cell->y() + cell->height();
            if (inside && touchcount != 0 && touchcount0 == 0 && cell->alpha() > 0.99) {
                touchcount0 = touchcount;
                cell->setAlpha(0.98);
                hero_chosen = id;
                G::PlaySfx(G::_sfx_click2, 1);
                move_details = false;
            } else if ((!inside || touchcount == 0) && cell->alpha() < 0.99) {
                cell->setAlpha(1);
            }
            if (light && hero_chosen && *hero_chosen == id) {
                light->setX(rt::toInt32(cell->x() + cell->width() / 2 - light->width() / 2));
                light->setY(rt::toInt32(cell->y() + 0.9 * cell->height() - 0.87 * light->height()));
                light->setVisible(true);
            }
            AddChildIfNotContains(cell);
        }
        if (redraw_count > 3) {
            drawing = true;
            break;
        }
    }
    if (!hero_chosen) {
        if (light) light->setVisible(false);
        move_details = false;
    }
    if (hero_chosen != hero_chosen0) {
        drawing = true;
        for (int t : {400, 404}) RemoveChildIfContainsTextField(SlotOf(ui_texts, t));
        UITextClear(400, 400);
        UITextClear(404, 404);
        UIClear(400, 499);
        UITextClear(8000, 8099);
        UIClear(8000, 8099);
    }
}

void MainTimeline::HeroListRun() {
    if (stage && stage->frameRate > defaultFrameRate + 1) stage->frameRate = defaultFrameRate;
    drawing = false;
    BuildScreenBoxes();
    PlaceBackButton();
    const bool beginner = NewPlayerPhase();
    if (auto back = SlotOf(buttons_bm, kBack)) {
        back->setVisible(!beginner);
        if (!beginner) {
            if (CheckPressButton(kBack, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
                SetupRosterBack();
            PosButton(kBack);
        }
    }
    HeroListGrid();
    tempbm = ui_bm[kPanel];
    temps = hero_chosen.value_or("");
    HeroPanelRun();
    HeroChooseRun();
}

}  // namespace Tollvane_fla
