// MainTimeline: the surrender of an army battle, confirmed from the pause menu. The menu closes, the
// player's castle falls, the army is marked beaten and every living fighter of it drops; the world's
// own defeat check and the normal end of the battle then book the defeat. Nothing is saved here.
#include <cstddef>

#include "Data/GamePlay.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "app/battle/PauseChoices.h"
#include "app/battle/PauseWidgets.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using namespace pause;

namespace {

// The world's blinking notice; it shows at once and lasts 245 ticks.
constexpr int kNoticeCode = 7245;
constexpr unsigned kNoticeColour = 0xffffff;

// Fighters are thrown upward at least this fast as they fall.
constexpr double kThrowSpeed = -30;

void knockOut(Game::Obj& o) {
    o.hp = 0;
    const bool lying = o.ati == Game::C::_hurt && o.ai == Game::C::_lie;
    const auto* hero = dynamic_cast<const Game::ObjH*>(&o);
    if (!lying && hero && hero->have_fall_action) o.SetA(Game::C::_nor, Game::C::_hurt, Game::C::_fall1);
    if (o.vy > kThrowSpeed) o.vy = kThrowSpeed;
}

}  // namespace

void MainTimeline::Surrender() {
    // The confirmation goes, and the battle runs again from the next update on.
    CloseConfirmation(*this);
    gamepaused = false;
    setVisible(slotAt(ui_bm, kSheet), false);
    showButton(*this, kPauseButton, true);
    for (int slot : {kPlayButton, kResumeButton, kQuitButton, kSurrenderButton})
        showButton(*this, slot, false);

    Game::World* world = Data::GamePlay::world.get();
    if (!world) return;
    auto& castles = Game::World::bt_castle_obj;
    Game::ObjI* castle = castles.empty() ? nullptr : castles[0];
    if (!castle || castle->dura0 <= 0 || castle->dura <= 0) {
        // Without a standing castle there is nothing to give up: the battle goes on, and the player is
        // told why the surrender did not happen.
        world->AlertPush(kNoticeCode, langtext["cannotsurrender"], kNoticeColour, false, true);
        return;
    }

    castle->dura = 0;
    castle->repair = 0;
    auto& lost = Game::World::bt_lose;
    if (lost.empty()) lost.resize(4, false);
    lost[0] = true;
    surrendered = true;
    for (std::size_t k = world->obj.size(); k-- > 0;) {
        if (k >= world->obj.size()) continue;
        Game::Obj* o = world->obj[k];
        if (!o || o->type != Data::Spt::HUMAN || !(o->hp > 0) || o->bt_team != 0) continue;
        knockOut(*o);
    }
    world->AlertPush(kNoticeCode, langtext["playersurrendered"], kNoticeColour, false, true);
}

}  // namespace Tollvane_fla
