#include "Game/effects/Sfx.h"

#include "Data/G.h"

namespace Game {

Sfx::Sfx(const std::string& clip, int copies) {
    total = copies > 0 ? copies : 1;
    t.clear();
    s.clear();
    for (int k = 0; k < total; ++k) {
        s.push_back(Data::G::audio ? Data::G::audio->clip(clip) : nullptr);
        t.push_back(Data::GAudio::Transform{1, 0});
    }
}

void Sfx::Play(double volume, double pan) {
    if (!Data::G::sfx_on) return;
    st = &t[static_cast<std::size_t>(cur)];
    st->volume = volume;
    st->pan = pan;
    // The channel is not kept: a battle clip, once started, plays to its end. A missing clip or a
    // refused channel leaves the clip silent, and the turn still moves on.
    if (const auto& copy = s[static_cast<std::size_t>(cur)]) copy->play(0, 0, *st);
    ++cur;
    if (cur >= total) cur = 0;
}

}  // namespace Game
