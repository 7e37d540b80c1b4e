// The battle's status texts of one update: in army battles the clock over the mini-map and one line per
// army (its money, or for a while its attack and defence bonus); in the versus, tournament, story,
// training and mission modes the backups line on its dark box; then, in every mode, the player label
// over the world. A text is rebuilt only when the value it shows has changed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::C;
using Game::World;

namespace {

std::string word(const std::string& key) {
    return Global::GetWord(key).value_or("");
}

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::shared_ptr<rt::TextField> textAt(const std::unordered_map<int, std::shared_ptr<rt::TextField>>& texts,
                                      int slot) {
    const auto it = texts.find(slot);
    return it == texts.end() ? nullptr : it->second;
}

// The line of army i: its money, or its attack and defence bonus, with the ally mark on the inner side
// and, in the money view, a space off the outer edge.
std::string armyLine(int i, bool attackDefence, bool right, double money, double bonus) {
    std::string body = word("font" + std::to_string(i));
    if (attackDefence)
        body += std::string(C::C_AD) + rt::numberToString(rt::roundHalfUp(100 * bonus)) + "%";
    else
        body += "$" + rt::numberToString(money);
    body += word("fontc");
    std::string mark;
    const std::size_t a = static_cast<std::size_t>(i);
    if (a < World::bt_team.size() && World::bt_team[a] != i)
        mark = word("font" + std::to_string(World::bt_team[a])) + C::C_ally + word("fontc");
    const std::string edge = attackDefence ? "" : " ";
    return right ? mark + body + edge : edge + body + mark;
}

}  // namespace

std::shared_ptr<rt::Bitmap> MainTimeline::BlackSheet(int slot, double heightShare) {
    auto& picture = ui_bmp[slot];
    auto& box = ui_bm[slot];
    if (!picture) {
        const int w = rt::toInt32(std::ceil(stageW * 0.1));
        const int h = rt::toInt32(std::ceil(stageH * heightShare));
        picture = std::make_shared<rt::BitmapData>(std::max(w, 1), std::max(h, 1), false, 0);
        // Any opaque dark art does; without the symbol the picture is plain black already.
        const auto cls = rt::SymbolLibrary::find("black");
        if (auto sheet = cls ? cls->createMovieClip() : nullptr;
            sheet && sheet->width() > 0 && sheet->height() > 0) {
            matrix.identity();
            matrix.scale(picture->width() / sheet->width() * 1.1, picture->height() / sheet->height() * 1.1);
            picture->draw(*sheet, &matrix);
        }
        box.reset();
    }
    if (!box) box = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    return box;
}

void MainTimeline::StackTextOverBox(const std::shared_ptr<rt::TextField>& text,
                                    const std::shared_ptr<rt::Bitmap>& box) {
    if (!stage || !text) return;
    AddChildIfNotContains(text);
    if (box && stage->contains(box)) stage->setChildIndex(box, stage->numChildren() - 2);
}

void MainTimeline::GamePlayStatusTexts() {
    World* world = Data::GamePlay::world.get();
    const int mode = Global::playing_mode;
    const double mapW = Data::MapGadget::this_width * World::mapScale;

    if (mode == C::mode_battle && world) {
        // Clock: whole seconds left of the army battle's limit, shown as mm:ss and never below zero.
        const int seconds = rt::toInt32(rt::roundHalfUp((Global::bt_tl - world->clock) / 33.0));
        if (seconds != lasttime) {
            lasttime = seconds;
            const int shown = std::max(seconds, 0);
            if (const auto clock = textAt(ui_texts, 4314)) {
                clock->setVisible(true);
                clock->setText(twoDigits(shown / 60) + ":" + twoDigits(shown % 60));
                clock->setX(mapW / 2 - clock->width() / 2);
            }
        }

        // Army lines.
        const bool attackDefence = World::showAD > 0;
        if (lastmoneyint.size() < 4) lastmoneyint.resize(4, -1);
        if (moneyalign.size() < 4) moneyalign.resize(4, 0);
        const int armies = std::min({Global::battleTeamNo, 4, static_cast<int>(World::bt_money.size())});
        for (int i = 0; i < armies; ++i) {
            const std::size_t a = static_cast<std::size_t>(i);
            const auto line = textAt(ui_texts, 4310 + i);
            if (!line) continue;
            if (a < World::bt_lose.size() && World::bt_lose[a]) {
                line->setVisible(false);
                continue;
            }
            const double money = World::bt_money[a];
            const bool rebuild =
                lastmoneyint[a] != money || (attackDefence && World::showAD == World::showAD0);
            if (rebuild) {
                lastmoneyint[a] = rt::toInt32(money);
                const double bonus = a < world->bt_atk_def.size() ? world->bt_atk_def[a] : 0;
                line->setHtmlText(armyLine(i, attackDefence, moneyalign[a] == 1, money, bonus));
                line->setVisible(true);
                if (moneyalign[a] == 1) line->setX(mapW - line->width());
            }
            if (stage && stage->contains(line)) stage->setChildIndex(line, stage->numChildren() - 1);
        }
        if (attackDefence) {
            World::showAD -= 1;
            if (World::showAD == 0) lastmoneyint.assign(4, -1);
        }
    } else if (mode == C::mode_vs || mode == C::mode_tournament || mode == C::mode_story ||
               mode == C::mode_training || mode == C::mode_mission) {
        // Backups line: the backup heroes still waiting on each side.
        const auto line = textAt(ui_texts, 4319);
        const std::size_t ours = world ? world->mliOurBackup.size() : 0;
        const std::size_t theirs = world ? world->objComputerBackup.size() : 0;
        const std::string backup = langtext["backup"] + C::C_mult;
        const std::string ourPart = word("font0") + backup + std::to_string(ours) + word("fontc");
        const std::string theirPart = word("font1") + backup + std::to_string(theirs) + word("fontc");
        std::string text;
        if (ours > 0 && theirs > 0)
            text = ourPart + "   " + theirPart;
        else if (theirs > 0)
            text = theirPart;
        else if (ours > 0)
            text = ourPart;
        if (text != lastbackupstr && line) {
            line->setHtmlText(text);
            line->setY(textlog_y);
            lastbackupstr = text;
        }
        // The timers phase hides the line during a drama; it comes back with the pad.
        const auto box = ui_bm.count(97) ? ui_bm[97] : nullptr;
        if (drama_count == 0 && line && !line->visible()) {
            line->setVisible(true);
            if (box) box->setVisible(true);
        }
        if (lastbackupstr.empty() || !line) {
            if (box) box->setVisible(false);
            text4319_h = 0;
        } else {
            text4319_h = rt::toInt32(line->height());
            const auto sheet = BlackSheet(97, 0.1);
            if (stage && !stage->contains(sheet)) stage->addChild(sheet);
            sheet->setVisible(true);
            const auto& picture = *sheet->bitmapData();
            sheet->setScaleX(line->width() / picture.width());
            sheet->setScaleY(line->height() / picture.height());
            sheet->setX(line->x());
            sheet->setY(line->y());
            sheet->setAlpha(line->alpha() / 2);
            StackTextOverBox(line, sheet);
        }
    } else {
        text4319_h = 0;
    }

    // Player label, over the world and the other characters.
    if (World::playerLabel && drama_count == 0 && world &&
        (world->storyEffect == 0 || world->storyEffect >= 5000) && G::obm_i < G::obm_len) {
        const rt::Bitmap& label = *World::playerLabel;
        ShowOverlay(label.bitmapData(), label.x(), label.y(), label.scaleX(), label.scaleY(), 1,
                    label.rotation());
    }
}

}  // namespace Tollvane_fla
