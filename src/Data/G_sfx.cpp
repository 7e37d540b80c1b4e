// G: battle clips and interface sounds.
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "Game/effects/Sfx.h"

namespace Data {

void G::InitSfx() {
    sfx.clear();
    for (int i = 0; i < sfxCount; ++i) {
        // The end-of-game fanfares, the hire jingle and the rebirth are never heard twice at once.
        const bool single = i == 44 || i == 84 || i == 99 || i == 100 || i == 105;
        sfx.push_back(std::make_unique<Game::Sfx>(G_Assets::SoundClass(i), single ? 1 : 3));
    }
    sfxInitialized = true;
}

// Builds the clips only while sfxInitialized is unset; InitSfx itself drops the list and builds it
// anew on each call.
void G::LoadSfx() {
    if (!sfxInitialized) InitSfx();
}

// Restarts a clip instead of layering it: the channel kept for this id is stopped first. A missing
// clip stores a null channel, which the next call's check passes over.
void G::PlaySfx(int id, double volume) {
    if (!sfx_on) return;
    temp_sf = GAudio::Transform{Global::soundVol * volume, 0};
    auto channel = sfxchannel.find(id);
    if (channel != sfxchannel.end() && channel->second) channel->second->stop();
    auto clip = _sfx.find(id);
    std::shared_ptr<GAudio::Channel> played;
    if (clip != _sfx.end() && clip->second) played = clip->second->play(0, 0, *temp_sf);
    sfxchannel[id] = played;
    temp_sf.reset();
}

// The channel is not kept, so a later PlaySfx of the same id cannot stop this sound.
void G::PlaySfxAllowOverlap(int id, double volume) {
    if (!sfx_on) return;
    temp_sf = GAudio::Transform{Global::soundVol * volume, 0};
    auto clip = _sfx.find(id);
    if (clip != _sfx.end() && clip->second) clip->second->play(0, 0, *temp_sf);
    temp_sf.reset();
}

}  // namespace Data
