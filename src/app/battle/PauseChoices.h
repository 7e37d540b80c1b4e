#pragma once
// What the pause menu's way out and its confirmation show: the art symbol and the text keys, chosen by
// the kind of battle, the confirmation step and whether the player is still a beginner.
#include <string>

namespace Tollvane_fla::pause {

// Confirmation steps of the paused battle (MainTimeline::gamepaused_and_quit).
constexpr int kMenu = 0;
constexpr int kQuitOrRestart = 2;
constexpr int kSurrender = 3;

struct ButtonLook {
    std::string symbol;    // art symbol of the button
    std::string labelKey;  // screen text key of its label
};

// The menu's way-out button outside army battles: a beginner restarts, anyone else quits.
ButtonLook QuitOrRestartButton(bool beginner);
// The confirmation's confirm button. Its label names what confirming does: a surrender stays a
// surrender for a beginner too.
ButtonLook ConfirmButton(int step, bool beginner);
// The confirmation's title key.
std::string ConfirmTitleKey(int step, bool beginner);

}  // namespace Tollvane_fla::pause
