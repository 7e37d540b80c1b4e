// The army-battle HUD of one battle update: the mini-map at the top left and, to its right, the hire
// bar (the ally button while the green army's alliance is on offer, one hire button per troop kind
// of the player's army with a count picture, the auto-hire toggle), automatic hiring of run-out kinds,
// and the touches on the mini-map strip and the bar.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/Bt_troop.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/MapGadget.h"
#include "Game/world/World.h"
#include "app/hud/HireCard.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;
using Game::World;

namespace {

std::shared_ptr<rt::BitmapData> pictureAt(const std::optional<MainTimeline::Pictures>& list, std::size_t i) {
    return list && i < list->size() ? (*list)[i] : nullptr;
}

// The count picture of k troops. The table ends at its last count; larger counts show that picture
// rather than reading past the table.
std::shared_ptr<rt::BitmapData> countPicture(int k) {
    if (k < 1 || !G::x_num_bmps || G::x_num_bmps->empty()) return nullptr;
    const std::size_t i = std::min(static_cast<std::size_t>(k), G::x_num_bmps->size()) - 1;
    return (*G::x_num_bmps)[i];
}

// The green army's alliance can be bought now.
bool allyOffered() {
    const int s = World::bt_ally_green;
    const bool open = s == 1 || s == 11 || s == 14 || s == 21;
    const bool greenLost = World::bt_lose.size() > 2 && World::bt_lose[2];
    return open && !greenLost;
}

Data::Bt_troop* troopAt(std::size_t i) {
    if (World::bt_troop.empty() || i >= World::bt_troop[0].size()) return nullptr;
    return World::bt_troop[0][i].get();
}

int playerMoney() {
    return World::bt_money.empty() ? 0 : rt::toInt32(World::bt_money[0]);
}

}  // namespace

bool MainTimeline::AutoHireTroop(World& world, std::size_t i, int& money) {
    const Data::Bt_troop* t = troopAt(i);
    if (!t || t->num + t->reserved != 0 || money < t->refill_price || !World::bt_autohire ||
        world.clock <= 99)
        return false;
    G::PlaySfx(G::_sfx_hire, 0.75);
    world.TryHireTroop(0, static_cast<int>(i), true);
    money = playerMoney();
    return true;
}

void MainTimeline::AutoHireRunOutTroops(World& world) {
    int money = playerMoney();
    const std::size_t n = World::bt_hire_id.empty() ? 0 : World::bt_hire_id[0].size();
    for (std::size_t i = 0; i < n; ++i) AutoHireTroop(world, i, money);
}

bool MainTimeline::ShowOverlay(const std::shared_ptr<rt::BitmapData>& picture, double x, double y,
                               double scaleX, double scaleY, double alpha, double rotation) {
    if (!picture || G::obm_i >= G::obm_len) return false;
    const std::size_t i = static_cast<std::size_t>(G::obm_i);
    G::obm_i += 1;
    if (i >= G::obm.size() || !G::obm[i]) return false;
    rt::Bitmap& bm = *G::obm[i];
    bm.setVisible(true);
    bm.setBitmapData(picture);
    bm.setRotation(rotation);
    bm.setX(x);
    bm.setY(y);
    bm.setScaleX(scaleX);
    bm.setScaleY(scaleY);
    bm.setAlpha(alpha);
    return true;
}

void MainTimeline::GamePlayHireBar() {
    if (!Global::battleMode) return;
    World* world = Data::GamePlay::world.get();
    if (!world) return;

    // 1. The mini-map.
    ShowOverlay(Data::MapGadget::bm, World::mapX, 0, World::mapScale, World::mapScale, 1);

    // 2. The player's troop kinds, money, and the first slot.
    const std::size_t n = World::bt_hire_id.empty() ? 0 : World::bt_hire_id[0].size();
    int money = playerMoney();
    const double step = hire_but_w + hire_but_mx;
    double slotX = hire_but_lx;

    // 3. The ally button, while the alliance is on offer and a pooled bitmap is free.
    if (allyOffered() && G::obm_i < G::obm_len) {
        const auto picture = pictureAt(hire_but_bmps, World::bt_ally_money == 100 ? 2 * n : 2 * n + 1);
        ShowOverlay(picture, slotX, hire_but_my, hire_but_scale, hire_but_scale,
                    money < World::bt_ally_money ? 0.4 : 0.9);
        slotX += step;
    }

    // 4. The hire buttons, with automatic hiring of the kinds that have run out.
    for (std::size_t i = 0; i < n; ++i) {
        if (G::obm_i >= G::obm_len) continue;  // the pool is used up for this update
        Data::Bt_troop* t = troopAt(i);
        if (t) {
            AutoHireTroop(*world, i, money);
            const int k = t->num + t->reserved;
            const bool onHand = k >= 1;
            ShowOverlay(pictureAt(hire_but_bmps, onHand ? 2 * i : 2 * i + 1), slotX, hire_but_my,
                        hire_but_scale, hire_but_scale, onHand || money >= t->refill_price ? 0.9 : 0.4);
            if (onHand && G::obm_i < G::obm_len) {
                if (const auto count = countPicture(k))
                    ShowOverlay(count, slotX + hire_but_w / 2.0 - count->width() / 2.0,
                                hire_but_my + hire_but_h * 0.865 - count->height() / 2.0, 1, 1, 1);
            }
        }
        slotX += step;
    }

    // 5. The auto-hire toggle.
    ShowOverlay(pictureAt(hire_back_bmps, World::bt_autohire ? HireCard::kAutoOn : HireCard::kAutoOff), slotX,
                hire_but_my, hire_but_scale, hire_but_scale, World::bt_autohire ? 0.7 : 0.3);

    // 6. Touches. Both updates of a late display frame see the same taps; they are handled once, by the
    // update that ends the frame, so a toggle switches once per tap and a refused hire sounds once.
    if (G::sk_f) return;
    const int taps = std::min({tap_no, static_cast<int>(tap_x.size()), static_cast<int>(tap_y.size())});
    for (int j = 0; j < taps; ++j) {
        const int x = tap_x[static_cast<std::size_t>(j)];
        const int y = tap_y[static_cast<std::size_t>(j)];
        if (y > hire_but_ay) continue;
        double sx = hire_but_lx;
        const auto hit = [&] { return sx < x && x < sx + hire_but_w; };
        if (x < sx) {
            // The mini-map strip switches the army lines between money and attack/defence.
            G::PlaySfx(G::_sfx_bubble, 1);
            if (World::showAD != 0) {
                World::showAD = 0;
                lastmoneyint.assign(4, -1);
            } else {
                World::showAD = World::showAD0;
            }
        }
        if (allyOffered()) {
            if (hit() && money >= World::bt_ally_money) world->AllyGreen();
            sx += step;
        }
        for (std::size_t i = 0; i < n; ++i) {
            Data::Bt_troop* t = troopAt(i);
            if (t && hit() && t->num == 0 && t->reserved == 0) {
                if (money < t->refill_price) {
                    G::PlaySfx(G::_sfx_brick_burst, 1);
                } else {
                    G::PlaySfx(G::_sfx_hire, 0.75);
                    world->TryHireTroop(0, static_cast<int>(i), false);
                }
            }
            sx += step;
        }
        if (hit()) {
            G::PlaySfx(G::_sfx_bubble, 1);
            World::bt_autohire = !World::bt_autohire;
        }
    }
}

}  // namespace Tollvane_fla
