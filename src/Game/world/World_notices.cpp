// World: the queue of notices shown over the battle, one after another.
#include "Game/world/World.h"

namespace Game {

namespace {

// The notice's cached picture is drawn anew for the next notice.
void dropNoticePicture() {
    if (World::bmp.size() > 7) World::bmp[7] = nullptr;
}

}  // namespace

void World::AlertPush(int code, const std::string& text, std::uint32_t colour, bool html, bool now) {
    if (now) {
        // Replaces whatever is shown; the waiting ones still follow.
        dropNoticePicture();
        storyEffect = code;
        blinktext = text;
        blinkcolor = colour;
        blinkhtml = html;
        return;
    }
    alertT.push_back(code);
    alertB.push_back(text);
    alertC.push_back(colour);
    alertH.push_back(html);
}

void World::AlertShift() {
    if (alertT.empty() || alertB.empty() || alertC.empty() || alertH.empty()) {
        alertT.clear();
        alertB.clear();
        alertC.clear();
        alertH.clear();
        return;
    }
    dropNoticePicture();
    storyEffect = alertT.front();
    blinktext = alertB.front();
    blinkcolor = alertC.front();
    blinkhtml = alertH.front();
    alertT.erase(alertT.begin());
    alertB.erase(alertB.begin());
    alertC.erase(alertC.begin());
    alertH.erase(alertH.begin());
}

}  // namespace Game
