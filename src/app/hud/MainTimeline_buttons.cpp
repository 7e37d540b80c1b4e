// The battle page's widgets made at the last set-up step: the four control buttons, the card line and
// the log's place, and in army battles the money texts, the clock, the hire-bar pictures with their
// metrics and the notices of the stage's alliance and money rules. Everything is drawn here once (the
// hire pictures and the notices' words again after a language switch on the battle's tutorial pages);
// the battle loop only places, shows and hit-tests it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "app/hud/HireCard.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Data::MapGadget;
using Game::World;

namespace {

// The avatar picture of an avatar key, from the art library as the hero screens show it; null (with a
// line in the debug log) when the key or its picture is missing, so the hire picture goes without it.
std::shared_ptr<rt::BitmapData> avatarPicture(const std::string& key) {
    const std::string* asset = G::char_avatar.find(key);
    if (!asset) {
        rt::trace("Hire bar: no avatar for " + key);
        return nullptr;
    }
    std::shared_ptr<rt::BitmapData> picture;
    if (auto cls = rt::SymbolLibrary::find(*asset)) picture = cls->createBitmapData();
    if (!picture) rt::trace("Hire bar: avatar picture " + *asset + " cannot be read");
    return picture;
}

}  // namespace

std::vector<MainTimeline::TextPlace> MainTimeline::MoneyTextPlaces(int battleTeamNo, int battle3ArmyOrder) {
    switch (battleTeamNo) {
        case 2:
            return {{4310, false, 0.23}, {4311, true, 0.23}};
        case 3:
            if (battle3ArmyOrder == 1)
                return {{4311, false, 0.145}, {4310, true, 0.45}, {4312, false, 0.645}};
            return {{4310, false, 0.145}, {4311, true, 0.45}, {4312, false, 0.645}};
        case 4:
            return {{4310, false, 0.145}, {4311, true, 0.145}, {4312, false, 0.635}, {4313, true, 0.635}};
        default:
            return {};
    }
}

std::vector<std::pair<int, std::string>> MainTimeline::RuleNotices() const {
    const auto word = [](const char* key) { return Global::GetWord(key).value_or(""); };
    std::vector<std::pair<int, std::string>> notices;
    const auto push = [&notices](int code, const std::string& text) { notices.emplace_back(code, text); };
    switch (Global::enemy_team_ally) {
        case 1212:
            push(7159, word("allygreen"));
            push(7159, word("ally_now4"));
            break;
        case 12:
            push(7159, word("ally_now3"));
            break;
        case 1232:
            push(7159, word("ally_now4"));
            break;
        case 123:
            push(7159, word("ally_now5"));
            break;
        default:
            break;
    }
    if (Global::enemy_will_ally_at_middle)
        push(7159, word(Global::playing_bg.substr(0, 7) == "battle3" ? "ally_soon3_" : "ally_soon4_"));
    if (Global::you_can_ally_green) push(7159, word("you_can_ally_green"));
    if (Global::player_fix_money) push(7245, langtext["player_fix_money_s"]);
    return notices;
}

void MainTimeline::QueueRuleNotices(Game::World& world) const {
    for (const auto& [code, text] : RuleNotices()) world.AlertPush(code, text, 0xffffff, true, false);
}

void MainTimeline::RewordRuleNotices(Game::World& world) const {
    // Nothing has shown or joined the queue since the set-up put the notices at its end.
    const auto notices = RuleNotices();
    if (world.alertB.size() < notices.size()) return;
    const std::size_t first = world.alertB.size() - notices.size();
    for (std::size_t i = 0; i < notices.size(); ++i) world.alertB[first + i] = notices[i].second;
}

void MainTimeline::LoadGamePlayButtons() {
    // 1. Control buttons: pause (shown), play, drama skip and drama play (hidden). The first three share
    // the top right corner.
    struct ButtonMake {
        int slot;
        const char* symbol;
        double w, h, highlight;
    };
    static constexpr ButtonMake kButtons[] = {{1, "button_pause", 5.2, 7.5, 0.3},
                                              {2, "button_play", 5.2, 7.5, 0.3},
                                              {3, "button_drama_skip", 5.2, 7.5, 0.3},
                                              {4, "button_drama_play", 11, 17.6, 0.4}};
    for (const ButtonMake& b : kButtons) {
        if (!buttons_bm[b.slot]) AddButton(b.slot, b.symbol, b.w, b.h, b.highlight);
        const auto& bm = buttons_bm[b.slot];
        if (!bm) continue;  // the symbol is missing: no button
        AddChildIfNotContains(bm);
        if (b.slot == 4) {
            buttons_x[4] = stageW * 0.93;
            buttons_y[4] = stageH * 0.89;
        } else {
            const auto& picture = buttons_bmp[b.slot];
            const double h = picture ? picture->height() : bm->height();
            buttons_x[b.slot] = stageW - 0.65 * h;
            buttons_y[b.slot] = 0.65 * h;
        }
        PosButton(b.slot);
        if (b.slot != 1) bm->setVisible(false);
        if (b.slot == 4) bm->setAlpha(0.65);
    }

    // 2. Card line.
    PlaceCardLine();

    // 3. Only army battles have money, a clock and a hire bar. Every battle is played at low quality,
    // also when the buttons already existed and none was drawn here.
    if (Global::playing_mode != Game::C::mode_battle) {
        if (!run_on_Mac && stage) stage->quality = rt::StageQuality::LOW;
        return;
    }

    // 4. Money texts of the armies and the clock, over the mini-map.
    const double mapW = MapGadget::this_width * World::mapScale;
    const double mapH = MapGadget::this_height * World::mapScale;
    const int tempw = rt::toInt32(mapW);
    const int temph = rt::toInt32(mapH);
    // Four text slots are set aside for the armies; slot 4314 is the clock.
    const int armies = std::clamp(Global::battleTeamNo, 0, 4);
    for (int a = 0; a < armies; ++a)
        ShowUIText(4310 + a, " $9999 ", 0xffffff, 0, 0, tempw / 2.75, temph / 3.25, "l");
    ShowUIText(4314, " $9999 ", 0xffffff, 0, 0, tempw / 2.75, temph / 3.25, "l");
    for (const TextPlace& p : MoneyTextPlaces(Global::battleTeamNo, Global::battle3ArmyOrder)) {
        const auto& t = ui_texts[p.slot];
        if (!t) continue;
        t->setX(p.right ? tempw - t->width() : 0);
        t->setY(temph * p.k - t->height() / 2);
    }
    if (const auto& clock = ui_texts[4314]) {
        clock->setX(tempw / 2.0 - clock->width() / 2);
        clock->setY(temph * 0.145 - clock->height() / 2);
    }
    for (int a = 0; a < armies; ++a)
        if (const auto& t = ui_texts[4310 + a]) t->setText("");
    if (const auto& clock = ui_texts[4314]) clock->setText("");

    // 5 to 8. The hire bar's pictures and metrics.
    MakeHireCards();

    // 9 to 11. Pad keys, the rule notices, and no touch made while loading acts in the battle.
    GamePlayClearButtons();
    if (Data::GamePlay::world) QueueRuleNotices(*Data::GamePlay::world);
    ClearTouch();
}

void MainTimeline::PlaceCardLine() {
    // Shown (empty) above the log while a card is in play; the log moves below it.
    const auto line = ui_texts.find(4320);
    if (line == ui_texts.end() || !line->second) return;
    if (Global::card_timer >= 0) {
        if (const auto log = ui_texts.find(4321); log != ui_texts.end() && log->second)
            log->second->setY(text4319_h + text4320_h + textlog_y);
        line->second->setVisible(true);
        line->second->setText("");
    } else {
        line->second->setVisible(false);
    }
}

void MainTimeline::MakeHireCards() {
    const double mapW = MapGadget::this_width * World::mapScale;
    const double mapH = MapGadget::this_height * World::mapScale;

    // 5. The hire symbol's frames, rasterised at the mini-map's height (capped on dense screens; the
    // display scale makes up the rest).
    if (stage) stage->quality = rt::StageQuality::HIGH;
    hire_back_bmps.emplace();
    hire_but_bmps.emplace();
    hire_but_scale = 1;
    const std::string symbol = current_lang == "b5" ? "button_hire_b5" : "button_hire_en";
    const auto cls = rt::SymbolLibrary::find(symbol);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip) rt::trace("Hire bar: art symbol " + symbol + " is missing");
    if (clip && clip->height() > 0) {
        const double t = std::ceil(MapGadget::this_height * World::mapScale * 0.96);
        double scale = t / clip->height();
        const double cap = G::ren_r >= 2 ? 0.7072135785007072 : 1;
        if (scale > cap) {
            hire_but_scale = scale / cap;
            scale = cap;
        }
        *hire_back_bmps = HireCard::Frames(*clip, scale);
    }
    clip.reset();
    const auto& back = *hire_back_bmps;
    const auto first = back.empty() ? nullptr : back.front();
    const int W = first ? first->width() : 0;
    const int H = first ? first->height() : 0;
    const std::string font = langtext["font"];

    // 6. A pair of pictures per troop kind of the player's army: the kind with troops on hand, and the
    // kind run out with its price. The lists are read only as far as they agree.
    const auto& ids = World::bt_hire_id.empty() ? std::vector<std::string>{} : World::bt_hire_id[0];
    const std::vector<std::string> noMounts;
    const std::vector<int> noPrices;
    const auto& mounts = World::bt_hire_h.empty() ? noMounts : World::bt_hire_h[0];
    const auto& prices = World::bt_hire_price.empty() ? noPrices : World::bt_hire_price[0];
    if (W > 0 && H > 0) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string mountKey =
                HireCard::MountAvatarKey(i < mounts.size() ? mounts[i] : std::string());
            const auto mount = mountKey.empty() ? nullptr : avatarPicture(mountKey);
            const auto troop = avatarPicture(HireCard::TroopAvatarKey(ids[i]));
            const HireCard card = HireCard::Compose(
                back, troop.get(), mount.get(),
                i < prices.size() ? HireCard::PriceHtml(std::to_string(prices[i])) : "", font);
            hire_but_bmps->push_back(card.onHand);
            hire_but_bmps->push_back(card.runOut);
        }

        // 7. The alliance with the green army: at its opening price, and at 900.
        if (World::bt_ally_green >= 1)
            for (const std::string& amount : {std::to_string(World::bt_ally_money), std::string("900")})
                hire_but_bmps->push_back(HireCard::Ally(back, HireCard::PriceHtml(amount), font));
    }

    // 8. Metrics of the bar, right of the mini-map.
    hire_but_w = rt::toInt32(W * hire_but_scale);
    hire_but_h = rt::toInt32(H * hire_but_scale);
    hire_but_mx = mapW * 0.007;
    hire_but_my = mapH * 0.02;
    hire_but_ay = mapH;
    hire_but_lx = mapW + hire_but_mx;
    if (!run_on_Mac && stage) stage->quality = rt::StageQuality::LOW;
}

void MainTimeline::RemoveHireButtons() {
    hire_back_bmps.reset();
    hire_but_bmps.reset();
}

}  // namespace Tollvane_fla
