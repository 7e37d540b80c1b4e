// Activation and deactivation: the game leaving the foreground releases held keys, stops the music,
// slows the stage to a near stop and pauses a running battle; coming back restores them. Both push
// the come-back reminders out again from that moment.
#include <cmath>

#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/system/Clock.h"

namespace Tollvane_fla {

using Data::G;
using Data::GamePlay;
using Data::Global;

void MainTimeline::AllSoundOff() {
    G::AllSoundOff();
}

void MainTimeline::AllSoundRecover() {
    G::AllSoundRecover();
}

void MainTimeline::ReleaseKeys() {
    keyPressed.clear();
    Game::World* world = page == c_play ? GamePlay::world.get() : nullptr;
    for (auto& [code, down] : keyDown) {
        if (keyHold[code]) {
            keyUp[code] = true;
            keyHold[code] = false;
            // The world hears the release too, so no battle key stays held on return.
            if (world && down && Global::keysP && Global::keysP->contains(static_cast<int>(code)))
                world->OnKeyUpWithCode(code);
        }
        down = false;
    }
}

void MainTimeline::CheckTrainingReminder() {
    // The training reminder is withdrawn once its date has come (less than a second ahead counts).
    Global::GetNowTime();
    if (!Global::now_date) return;
    const double secondsLeft = std::floor((Global::training_date.time - Global::now_date->time) / 1000);
    if (secondsLeft <= 0 && DeviceServicesCreated) rt::Notifications::cancel(kTrainingReminder);
}

void MainTimeline::ScheduleComebackReminders() {
    if (!DeviceServicesCreated) return;
    for (int i = 0; i < 5; ++i) rt::Notifications::cancel(kComebackReminder + i);
    const double nowSeconds = std::floor(rt::Clock::now() / 1000);
    const std::string title = langtext["game_title"];
    const std::string message = langtext["comeback_notification"];
    for (int i = 0; i < 5; ++i)
        rt::Notifications::schedule(
            kComebackReminder + i, nowSeconds + static_cast<double>(oneweek_s) * (1 << i), title, message, 1);
}

void MainTimeline::Deactivate() {
    ReleaseKeys();
    AllSoundOff();
    game_deactivated = true;
    if (page == c_play) {
        // A running battle comes back paused; one in a drama or already decided goes on by itself, and
        // a pause menu already open keeps its step.
        Game::World* world = GamePlay::world.get();
        const bool running = !world || (!world->playingDrama && world->winWaitC == 0);
        if (running && !gamepaused && !surrendered) {
            gamepaused = true;
            gamepaused_and_quit = 0;
        }
    }
    if (stage) stage->frameRate = 0.1;
    CheckTrainingReminder();
    ScheduleComebackReminders();
}

void MainTimeline::Activate() {
    ReleaseKeys();
    System_gc();
    game_deactivated = false;
    if (stage) stage->frameRate = defaultFrameRate;
    AllSoundRecover();
    CheckTrainingReminder();
    ScheduleComebackReminders();
}

}  // namespace Tollvane_fla
