// MainTimeline: the summary page after a battle. The battle loop has booked everything (counters,
// progress, experience, rewards); this page only shows the result over a dimmed picture of the
// battle: a title, the battle's line, the time and the card used, and a table with one column per
// hero that builds up over its first frames, then the pop-ups one after the other, and the ways on:
// play again, the next stage, or back to the map.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;

namespace {

// SummaryRun draws the page anew on each call and acts on at most one way out. The counter
// summary_drawing spreads the work: step 3 paints the avatars into the box picture, step 4 the
// grid, step 5 places the names, and row j gets its values at step j + 6. Pictures, texts and
// buttons live in numbered slots, and an empty slot means that the thing has yet to be made. The
// small helpers supply keys, layout shares, sample texts and the test for a next stage; the
// level-up box shares AvatarKeyOf, ShowDimSheet and DrawFramedAvatar.
constexpr int kBox = 110, kDim = 99, kTitle = 113, kBattleLine = 114, kTime = 115, kCard = 116;
constexpr int kAgain = 2346, kMap = 2345;

// Team numbers other than 0, 1 and 2 share the last colour.
unsigned teamColour(int team) {
    switch (team) {
        case 0:
            return 0x4F9BFF;
        case 1:
            return 0xFF7777;
        case 2:
            return 0x3CAD0F;
        default:
            return 0xFF9D24;
    }
}

// Level and experience may hold either a string or a number; a value of another kind gives an
// empty cell.
std::string valueText(const rt::Value& v) {
    if (v.isString()) return v.toString();
    if (v.isNumber()) return rt::numberToString(v.toNumber());
    return std::string();
}

}  // namespace

// Ids that begin with z_ and have at least one more character get a suffix: z_a becomes z_a__1,
// while z_ alone stays as it is.
std::string MainTimeline::AvatarKeyOf(const std::string& id) {
    if (id.size() >= 3 && id[0] == 'z' && id[1] == '_') return id + "__1";
    return id;
}

// The width of the row label column, counted in hero columns. Two heroes give 0.3, three 0.325,
// six 0.85, seven or eight 1, and twenty 2, so the labels keep room while the hero columns get
// narrower.
double MainTimeline::SummaryLeftShare(int n) {
    double r = 0.3;
    if (n >= 3 && n <= 6) r = 0.15 + (n - 2) * 0.25 * 0.7;
    if (n >= 7) r = 1;
    if (n > 8) r += (n - 8) / 12.0;
    return r;
}

// Gives a text as wide as the numbers need, used to size the value cells before their real text is
// set. A lone attack of 9999 gives 9999-, 12000 gives 99999- and 150000 gives 999999-; an empty
// list gives the shortest.
std::string MainTimeline::SummaryCellSample(const std::vector<int>& attacks) {
    for (auto it = attacks.rbegin(); it != attacks.rend(); ++it)
        if (*it > 9999) return *it > 99999 ? "999999-" : "99999-";
    return "9999-";
}

// The clock runs at 33 ticks a second, so 1980 make a minute. A clock of 5000 gives 2 minutes and
// 1040 ticks over, which is 31 seconds, shown as 02:31. The limit is printed as minutes followed
// by :00, so 9900 reads 5:00. With army set, a clock past the limit shows the limit and the
// time-up word instead; a clock equal to the limit still shows the time.
std::string MainTimeline::SummaryTimeText(int clock, int limit, bool army) {
    if (army && limit < clock)
        return rt::numberToString(limit / 1980.0) + ":00 " + Global::GetWord("timesup").value_or("");
    std::string t = langtext["time_used"];
    // Below 19800 ticks, ten minutes, the minutes have one digit; the 330 further down does the
    // same for ten seconds.
    if (clock < 19800) t += "0";
    t += std::to_string(clock / 1980) + ":";
    if (clock % 1980 < 330) t += "0";
    t += std::to_string(clock % 1980 / 33);
    if (army) t += " / " + rt::numberToString(limit / 1980.0) + ":00";
    return t;
}

// Each key serves twice in SummaryRun: as the langtext key of the row's label and as the choice of
// the value shown. A key that has no branch there falls through to the status text. The number of
// keys also sets the row height and the avatar height.
std::vector<std::string> MainTimeline::SummaryRowKeys(bool soldierRow) {
    if (soldierRow) return {"level", "attack", "herokill", "soldierkill", "expgained", "status"};
    return {"level", "attack", "herokill", "expgained", "status"};
}

// True only if the list of the current act and mode has a usable entry after the current round.
// The result matters beyond the button: SetupNextStage raises the round without a check of its
// own.
bool MainTimeline::SummaryNextStageOffered() const {
    const int act = Global::playing_act, mode = Global::playing_mode, round = Global::playing_round;
    if (stage_unlocked) return false;
    if (mode == C::mode_training || mode == C::mode_tutorial || mode == C::mode_story) return false;
    // Act and mode are used as indexes below, so both are checked against the table sizes first.
    if (act < 0 || mode < 0 || static_cast<std::size_t>(act) >= Global::stage_setting.size()) return false;
    const auto& modes = Global::stage_setting[static_cast<std::size_t>(act)];
    if (static_cast<std::size_t>(mode) >= modes.size()) return false;
    const auto& list = modes[static_cast<std::size_t>(mode)];
    // The last round has no successor. In a list of ten, round 8 looks at entry 9 and round 9 ends
    // here.
    if (round < 0 || round >= static_cast<int>(list.size()) - 1) return false;
    const Data::StageEntry& next = list[static_cast<std::size_t>(round + 1)];
    if (next.blank) return false;
    // An unlock mode of -1 means that the stage has no condition.
    if (next.unlock_mode == -1) return true;
    const int um = next.unlock_mode;
    if (um < 0 || static_cast<std::size_t>(act) >= Global::stages.size() ||
        static_cast<std::size_t>(um) >= Global::stages[static_cast<std::size_t>(act)].size())
        return false;
    // The progress in the unlocking mode must be past the needed stage: with unlock_stage 3,
    // progress 4 offers the stage and 3 does not.
    return next.unlock_stage < Global::stages[static_cast<std::size_t>(act)][static_cast<std::size_t>(um)];
}

// The dimming sheet of a picture slot: a tenth-size black picture stretched over the whole stage.
void MainTimeline::ShowDimSheet(int slot, double alpha) {
    // Made once per slot. If the black symbol is missing or has no size, the sheet keeps the
    // opaque black it was created with.
    if (!SlotOf(ui_bm, slot)) {
        auto sheet = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(stageW * 0.1))),
                                                      std::max(1, rt::toInt32(std::ceil(stageH * 0.1))),
                                                      false, 0xFF000000);
        if (auto black = NewSymbol("black"); black && black->width() > 0 && black->height() > 0) {
            rt::Matrix m;
            m.scale(sheet->width() / black->width() * 1.1, sheet->height() / black->height() * 1.1);
            sheet->draw(*black, &m);
        }
        ui_bmp[slot] = sheet;
        ui_bm[slot] = std::make_shared<rt::Bitmap>(sheet, rt::PixelSnapping::Auto, false);
    }
    auto bm = ui_bm[slot];
    // A difference of up to 0.01 counts as equal, so the alpha is not set again on each frame.
    if (bm->alpha() < alpha - 0.01 || bm->alpha() > alpha + 0.01) bm->setAlpha(alpha);
    bm->setVisible(true);
    bm->setX(0);
    bm->setY(0);
    const auto& bd = bm->bitmapData();
    if (bd && bd->width() > 0 && bd->height() > 0) {
        // The scale comes from the sheet's real size, because rounding up makes it differ from a
        // tenth of the stage. The extra 5% runs over the right and bottom edges: a stage 1000 wide
        // has a sheet of 100, scaled by 10.5 to 1050.
        bm->setScaleX(stageW / static_cast<double>(bd->width()) * 1.05);
        bm->setScaleY(stageH / static_cast<double>(bd->height()) * 1.05);
    }
    AddChildIfNotContains(bm);
}

// The avatar frame and the avatar of a column, drawn into a box picture: the frame scaled by
// (sx * frameXShare, sy) and the avatar to the avatar height, both centred on the column.
void MainTimeline::DrawFramedAvatar(rt::BitmapData& box, const std::string& key, double centreX, double top,
                                    double avaW, double avaH, double frameXShare, double frameY) {
    // The frame goes in first so that the avatar lies over it. A missing frame does not stop the
    // avatar, nor a missing avatar the frame.
    if (auto cover = NewSymbol("summary_cover"); cover && cover->width() > 0 && cover->height() > 0) {
        const double sy = avaH / cover->height();
        double sx = sy;
        // A column narrower than half the scaled frame squeezes the frame to twice the column
        // width, before frameXShare. A cover of 200 by 400 at avatar height 200 is 100 wide; a
        // column of 40 makes sx 0.4 instead of 0.5.
        if (avaW < cover->width() * sy * 0.5) sx = avaW * 2 / cover->width();
        rt::Matrix m;
        m.scale(sx * frameXShare, sy);
        // The left edge stays at least 2.7% of the stage height inside the box, which keeps the
        // first column's frame off the border.
        m.translate(std::max(rt::toInt32(centreX - cover->width() * sy * 0.5), rt::toInt32(stageH * 0.027)),
                    frameY);
        box.draw(*cover, &m);
    }
    auto avatar = HeroAvatarPicture(key);
    if (!avatar || avatar->height() <= 0) return;
    // One scale for both directions, so the avatar keeps its proportions and may be wider than its
    // column.
    const double s = avaH / avatar->height();
    double x = centreX - avatar->width() * s * 0.5;
    if (AvatarShifted(key)) x -= 0.0125 * avatar->width() * s;
    rt::Matrix m;
    m.scale(s, s);
    m.translate(x, top);
    box.draw(*avatar, &m);
}

// Runs once a frame. The order inside matters: the layout is worked out before the columns use it,
// the buttons may change the page, and the clean-up at the end looks at the page last.
void MainTimeline::SummaryRun() {
    const double W = stageW, H = stageH, r = gamemap_border_h_r, bh = gamemap_border_h;
    const Game::World* world = Data::GamePlay::world.get();
    // Without a world the page shows team 0 as the winner and a time of zero.
    const int winTeam = world ? world->winTeam : 0;
    const int clock = world ? world->clock : 0;
    const int mode = Global::playing_mode;

    // 1 and 2: what the battle page left behind is hidden, the overlay pool emptied.
    for (int b = 1; b <= 4; ++b)
        if (auto bm = SlotOf(buttons_bm, b)) bm->setVisible(false);
    for (int p : {97, 98})
        if (auto bm = SlotOf(ui_bm, p)) bm->setVisible(false);
    for (int t : {4310, 4311, 4312, 4313, 4314, 4319, 4320, 5432})
        if (auto tf = SlotOf(ui_texts, t)) tf->setVisible(false);
    // Setting obm_i to 0 makes this run once rather than on each frame. The bitmaps stay in the
    // pool, hidden and without their pictures.
    if (G::obm_i > 0) {
        G::obm_i = 0;
        for (int i = 0; i < G::obm_len && i < static_cast<int>(G::obm.size()); ++i)
            if (auto& bm = G::obm[static_cast<std::size_t>(i)]) {
                bm->setVisible(false);
                bm->setBitmapData(nullptr);
            }
        G::obm_len0 = 0;
    }
    // The battle's markers go with its HUD: tags and edge arrows over the dimmed battle would read as
    // the summary's own (and poke out beside its box).
    HideBattleMarkers();
    const auto& rows = Global::summary;
    const int n = static_cast<int>(rows.size());

    // 4 to 8: the dimmed battle, the titles, the time and the card.
    ShowDimSheet(kDim, 0.3);
    // Team 0 is the player's side: its win picks the winning title, another team's the losing one.
    ShowUIText(kTitle, langtext[winTeam == 0 ? "wingame" : "losegame"], 0xFFFFFF, 0, TopTitleY(), W,
               TopTitleH(), "c");
    // temps2 is read here before the cell sample overwrites it further down, so the first call
    // passes the text that was in it on arrival. Moving that assignment above this line would lose
    // the battle's line.
    ShowUIText(kBattleLine, temps2, 0xFFFFFF, W * 0.05, bh * 0.2, W * 0.2, bh * 0.45, "l");
    // Placed from the text's real height, so that it ends just above the line at H * r.
    if (auto t = SlotOf(ui_texts, kBattleLine)) t->setY(H * r - 1.1 * t->height());
    ShowUIText(kTime, temps2, 0xFFFFFF, W * 0.08, bh * 0.2, W * 0.2, bh * 0.45, "l");
    auto timeText = SlotOf(ui_texts, kTime);
    if (timeText) {
        // The text must be set before the width is read, since the right edge is held at a tenth
        // of the border height from the stage edge.
        timeText->setText(SummaryTimeText(clock, Global::bt_tl, Global::battleMode));
        timeText->setY(bh * 0.05);
        timeText->setX(W - bh * 0.1 - timeText->width());
    }
    // A negative card means that none was used, and the line is left out.
    if (Global::gamesetup_card >= 0) {
        ShowUIText(kCard, temps2, 0xFFFFFF, W * 0.08, bh * 0.2, W * 0.2, bh * 0.45, "l");
        if (auto t = SlotOf(ui_texts, kCard)) {
            // The card line hangs under the time, so the time has to be placed first.
            if (timeText) t->setY(timeText->y() + 1.02 * timeText->height());
            t->setText("");
            t->setHtmlText(Global::GetWord("card_used0").value_or("") +
                           Global::GetWord("card_used1").value_or("") +
                           Global::GetWord("card_" + std::to_string(Global::gamesetup_card)).value_or("") +
                           Global::GetWord("card_used2").value_or(""));
            t->setX(W - bh * 0.1 - t->width());
        }
    }

    // 9: the table box, and the frame counter that builds it up.
    if (!SlotOf(ui_bmp, kBox)) {
        const int bw = std::max(1, rt::toInt32(W * 0.9));
        const int bht = std::max(1, rt::toInt32(std::ceil(H * (1 - 2 * r))));
        auto box = std::make_shared<rt::BitmapData>(bw, bht, false, 0xFF000000);
        GenBoxBmpOnBmp(bw, bht, *box);
        ui_bmp[kBox] = box;
        ui_bm[kBox] = std::make_shared<rt::Bitmap>(box, rt::PixelSnapping::Auto, false);
        summary_drawing = 1;
        summary_row_name.reset();
    } else if (summary_drawing >= 1 && summary_drawing <= 19) {
        ++summary_drawing;
    }
    auto boxBm = ui_bm[kBox];
    if (!boxBm)
        boxBm = ui_bm[kBox] = std::make_shared<rt::Bitmap>(ui_bmp[kBox], rt::PixelSnapping::Auto, false);
    rt::BitmapData& box = *ui_bmp[kBox];
    AddChildIfNotContains(boxBm);
    boxBm->setX(W / 2 - boxBm->width() / 2);
    boxBm->setY(bh);
    const double bx = boxBm->x(), by = boxBm->y(), bw = box.width(), bht = box.height();

    // 10 and 11: the rows of the table and the layout.
    if (!summary_row_name) {
        // Army and story battles get the sixth row, soldierkill; the others have five.
        summary_row_name = SummaryRowKeys(Global::battleMode || Global::storyMode);
        summary_row = static_cast<int>(summary_row_name->size());
    }
    const int R = summary_row;
    summary_left_r = SummaryLeftShare(n);
    summary_temp_box = boxBm;
    int avaH = rt::toInt32(bht * (R == 6 ? 0.4 : 0.45));
    // Avatars shrink as the heroes grow in number: full height up to four, about 0.88 for ten, and
    // 0.75 from seventeen on.
    const double k = n < 5 ? 1 : std::max(0.75, 1 - (n - 4) / 13.0 * 0.25);
    avaH = rt::toInt32(avaH * k);
    // Nine tenths of the box are shared by the hero columns and the label column. With two heroes
    // and a box 900 wide, 810 / 2.3 gives 352 each.
    const int avaW = rt::toInt32(bw * 0.9 / (n + summary_left_r));
    // An avatar higher than 2.6 column widths goes halfway back to that limit: at width 100, a
    // height of 300 becomes 280.
    if (avaH > avaW * 2.6) avaH = rt::toInt32((avaW * 2.6 + avaH) * 0.5);
    summary_ava_w = avaW;
    summary_ava_h = avaH;
    // The rows share what the avatar leaves. As they start 5% of the box height below it, the
    // table ends near 93% of the box whatever the avatar's height.
    summary_row_h = rt::toInt32((bht * (0.88 - summary_ava_top_y) - avaH) / R);
    summary_row_top = rt::toInt32(avaH + bht * (summary_ava_top_y + 0.05));
    std::vector<int> attacks;
    for (const auto& row : rows) attacks.push_back(row.hpattack);
    temps2 = SummaryCellSample(attacks);

    // 12: the sample that sizes the name labels.
    if (summary_drawing > 4 && !SlotOf(ui_texts, 200)) {
        if (mode == C::mode_training || mode == C::mode_mission || mode == C::mode_story) {
            temps3.clear();
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                const std::string name = Global::GetWord(it->spt_id).value_or(it->spt_id);
                // The longest name by byte count becomes the sample, and all name labels are made
                // with it.
                if (name.size() > temps3.size()) temps3 = name;
            }
        } else {
            temps3 = langtext["teammate"];
        }
    }

    // 13: the columns, from the last to the first.
    const bool b5 = current_lang == "b5";
    for (int i = n - 1; i >= 0; --i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        const std::string key = AvatarKeyOf(row.id);
        if (summary_drawing > 4)
            for (int j = 0; j < R; ++j) {
                // The row labels are the same for each column, as their slots depend on j alone. A
                // fixed sample goes in first, then the real word, set with its right edge against
                // the hero columns.
                ShowUIText(300 + j, "Soldier Kill", 0x000000, bx + bw * 0.03,
                           by + summary_row_top + summary_row_h * j + summary_row_h * 0.1,
                           summary_left_r * avaW, summary_row_h * 0.8, "l");
                auto label = ui_texts[300 + j];
                label->setText(langtext[(*summary_row_name)[static_cast<std::size_t>(j)]]);
                label->setX(bx + bw * 0.04 + summary_left_r * avaW - label->width());
            }
        const double centre = (summary_left_r + i + 0.5) * avaW + bw * 0.05;
        const int cx = rt::toInt32((i + summary_left_r) * avaW + bw * 0.05);
        const int cy = summary_row_top;
        if (summary_drawing > 4 && !SlotOf(ui_texts, 200 + i)) {
            // For b5 the label may take 96% of the column instead of 80%.
            ShowUIText(200 + i, temps3, teamColour(row.team), bx + cx + avaW * (b5 ? 0.02 : 0.1), by + cy,
                       avaW * (b5 ? 0.96 : 0.8), bht * 0.06, "c");
            // In these modes the name is the word for the sprite id, or the id itself when there
            // is no word; other modes show the text booked in the row.
            const bool named = mode == C::mode_training || mode == C::mode_mission || mode == C::mode_story;
            ui_texts[200 + i]->setText(named ? Global::GetWord(row.spt_id).value_or(row.spt_id) : row.t);
        }
        if (summary_drawing > 4)
            if (auto name = SlotOf(ui_texts, 200 + i)) {
                AddChildIfNotContains(name);
                // Step 5 is the first frame with names; they are centred once, by the size of the
                // real text, just above the table.
                if (summary_drawing == 5) {
                    name->setX(bx + cx + avaW / 2.0 - name->width() / 2);
                    name->setY(by + cy - 1.06 * name->height());
                }
            }
        // Cells widen as columns get narrow: 70% of the column up to ten heroes, 78% for twelve,
        // 86% for fourteen and 90% beyond.
        const double wc = n < 10 ? 0.7 : n <= 14 ? 0.7 + (n - 10) * 0.04 : 0.9;
        for (int j = 0; j < R; ++j) {
            const unsigned fill = j % 2 == 0 ? 0xFFFFFF : 0xEEF0FF;
            if (summary_drawing == 4) {
                DrawRect(box, cx, rt::toInt32(cy + summary_row_h * j), avaW, summary_row_h, 0x808080, 1,
                         fill);
                // From the second row on, a rectangle in the row's own colour, one pixel in and
                // one up, covers the grey lines between two rows. Only the outline of the whole
                // column stays grey.
                if (j > 0)
                    DrawRect(box, cx + 1, rt::toInt32(cy + summary_row_h * j - 1), avaW - 2, summary_row_h,
                             fill, 1, fill);
            }
            // Row 0 appears at step 6 and row 5 at step 11, so the table fills from the top down.
            if (summary_drawing < j + 6) continue;
            const std::string& field = (*summary_row_name)[static_cast<std::size_t>(j)];
            const bool statusRow = field == "status";
            std::string value;
            if (field == "level")
                value = valueText(row.lv);
            else if (field == "attack")
                value = std::to_string(row.hpattack);
            else if (field == "herokill")
                value = std::to_string(row.herokill);
            else if (field == "soldierkill")
                value = std::to_string(row.soldierkill);
            else if (field == "expgained")
                value = valueText(row.exp);
            else
                value = row.status;
            unsigned colour = 0x9E7859;
            if (j == 0) colour = teamColour(row.team);
            // The status is compared with the words of the current language, so row.status must
            // hold those very words. A win or a death is blue, a loss red, and other texts keep
            // the plain colour.
            if (statusRow)
                colour = value == langtext["win"] || value == langtext["die"] ? 0x0000FF
                         : value == langtext["lose"]                          ? 0xFF0000
                                                                              : 0x9E7859;
            // Each cell has its own slot: with five rows, hero 2 and row 3 use 400 + 10 + 3 = 413.
            const int slot = 400 + i * R + j;
            // The sample sets the size: the word for a loss in the status row, the number sample
            // elsewhere.
            ShowUIText(slot, statusRow ? langtext["lose"] : temps2, colour, bx + cx + avaW * (1 - wc) * 0.5,
                       by + cy + summary_row_h * 0.1 + summary_row_h * j, avaW * wc, summary_row_h * 0.8,
                       "c");
            // The real value is set and centred only on the row's first frame.
            if (summary_drawing == j + 6) {
                auto cell = ui_texts[slot];
                cell->setText(value);
                cell->setX(bx + cx + avaW / 2.0 - cell->width() / 2);
                cell->setY(by + cy + summary_row_h / 2.0 - cell->height() / 2 + summary_row_h * j);
            }
        }
        // Painted one step before the grid, so the grid covers any part of a frame that reaches
        // into the rows.
        if (summary_drawing == 3)
            DrawFramedAvatar(box, key, centre, bht * summary_ava_top_y - 0.05 * avaH, avaW, avaH, 0.9,
                             bht * summary_ava_top_y);
    }

    // 14: the ways on, while no pop-up waits.
    if (getcard_card_id.empty() && gethero_hero_id.empty() && alertmsg.empty()) {
        // Missing progress counts as a beginner, and the size test comes before the index. A
        // beginner gets no button to the map.
        const bool beginner = Global::stages.empty() || Global::stages[0].size() <= C::mode_duel ||
                              Global::stages[0][C::mode_duel] < 4;
        // A lost battle offers a replay and a won one the next stage, never both, which is why the
        // two can share the slot kAgain.
        const bool again = winTeam != 0;
        const bool next = !again && SummaryNextStageOffered();
        auto build = [&](int slot, const std::string& symbol, const std::string& label) {
            // Labels are drawn into the button pictures, so a second build would print over the
            // first; an existing button is left as it is.
            if (SlotOf(buttons_bm, slot)) return;
            AddButton(slot, symbol, 23, r * 100 * 0.8, 0.15);
            auto normal = SlotOf(buttons_bmp, slot);
            auto pressed = SlotOf(buttons_on_bmp, slot);
            if (!normal) return;
            const double fw = normal->width(), fh = normal->height();
            auto text = GenTextA(rt::toInt32(fw * 0.65), rt::toInt32(fh * 0.8), label, langtext["font"],
                                 0xFFFFFF, std::nullopt, false);
            rt::Matrix m;
            m.translate(fw * 0.61 - text->width() * 0.5, fh * 0.46 - text->height() * 0.46);
            normal->draw(*text, &m);
            if (pressed) pressed->draw(*text, &m);
        };
        if (again) build(kAgain, "box_orange_restart_button", langtext["playagain"]);
        if (next) build(kAgain, "box_next_stage_button", langtext["nextstage"]);
        if (!beginner) build(kMap, "box_quit_button", langtext["done"]);
        auto place = [&](int slot, double x) {
            auto bm = SlotOf(buttons_bm, slot);
            if (!bm) return;
            AddChildIfNotContains(bm);
            buttons_x[slot] = x;
            buttons_y[slot] = H * (1 - r * 0.5);
            bm->setVisible(true);
            PosButton(slot);
        };
        // The positions are button centres. With both buttons, kAgain starts at 54% of the width
        // and kMap ends at 46%, leaving a gap around the middle; a lone button is centred.
        if (auto bm = SlotOf(buttons_bm, kAgain))
            place(kAgain, beginner ? W * 0.5 : W * 0.54 + bm->width() / 2);
        if (auto bm = SlotOf(buttons_bm, kMap))
            place(kMap, SlotOf(buttons_bm, kAgain) ? W * 0.46 - bm->width() / 2 : W * 0.5);
        if (CheckPressButton(kAgain, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
            if (again) {
                SetupPlayAgain();
            } else {
                SetupNextStage();
                // Has to follow SetupNextStage, which raises playing_round.
                icon_stage_chosen = playing_round;
            }
            if (mode == C::mode_training) Training_story_restart = Global::storyChosen;
        }
        // Both set-up calls above change the page, so a press on kMap in the same frame is not
        // looked at.
        if (page == c_summary &&
            CheckPressButton(kMap, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
            if (mode == C::mode_training) SetPlayingBg();
            SetPage(c_gamemap);
            SetPlayingBg();
        }
    }

    // 15: the pop-ups, one after the other.
    if (!levelUpList.empty()) LevelUpRun();
    if (!alertmsg.empty() && levelUpList.empty())
        AlertRun();
    else if (alertmsg.empty() && levelUpList.empty() && !gethero_hero_id.empty())
        GetHeroRun();
    else if (alertmsg.empty() && levelUpList.empty() && gethero_hero_id.empty() && !getcard_card_id.empty())
        GetCardRun();

    // 16: leaving.
    if (page != c_summary) {
        ButtonsClear(0, 99999);
        UIClear(0, 99999);
        UITextClear(0, 99999);
        CleanUpG_bm();
        if (G::bgm_soundChannel && G::bgm_soundTransform) {
            G::bgm_soundTransform->volume = Global::musicVol;
            G::bgm_soundChannel->setTransform(*G::bgm_soundTransform);
        }
        Global::ClearAllSptBitmapCache();
        System_gc();
    }
    // The member refers to the box only while this function runs.
    summary_temp_box.reset();
}

}  // namespace Tollvane_fla
