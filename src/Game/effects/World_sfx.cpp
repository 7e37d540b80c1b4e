// World: the sound effects of a tick, queued where they happen and played once at the tick's end.
#include <algorithm>
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/effects/Sfx.h"
#include "Game/world/World.h"

namespace Game {

void World::PlaySfx(int id, int x, int y, int z, bool near) {
    if (!Data::G::sfx_on) return;
    sfxQueue.push_back(SfxRequest{id, x, y, z, near});
    // The three sounds of this family share one timer, so a burst of them plays once.
    if (id == 77 || id == 78 || id == 79) {
        if (clock < last_play_sfx_77 + 10) return;
        last_play_sfx_77 = clock;
    }
    const double cx = (sclX + sclX2) / 2, cz = (sclY + sclY2) / 2;
    const double h = std::abs(x - cx) + 1.6 * std::abs(z - cz);
    double v = h < 300 ? 1 : h > 3000 ? 0 : (2700 - (h - 300)) / 2700;
    if (!near) v /= 2.5;
    if (v < 0.1) {
        // Too far to hear, unless it happens on the screen.
        if (x >= sclX && x <= sclX2 && z >= sclY && z <= sclY2)
            v = 0.1;
        else
            return;
    }
    const double d = x - cx;
    const double p = d < -1000 ? -1 : d > 1000 ? 1 : d / 1000;

    const auto found = sfxToPlayHash.find(id);
    if (found == sfxToPlayHash.end()) {
        sfxToPlayHash[id] = sfxToPlayP.size();
        sfxToPlayI.push_back(id);
        sfxToPlayV.push_back(v);
        sfxToPlayP.push_back(p);
        return;
    }
    // One sound per id and tick: the one nearest the centre decides the pan, the loudest the volume.
    const std::size_t k = found->second;
    if (std::abs(p) < std::abs(sfxToPlayP[k])) sfxToPlayP[k] = p;
    if (sfxToPlayV[k] < v) sfxToPlayV[k] = v;
}

void World::PlayQueuedSfx() {
    if (sfxToPlayI.empty() && sfxQueue.empty()) return;
    const double s = std::min(Data::Global::soundVol, 1.0);
    if (s > 0) {
        for (std::size_t k = sfxToPlayI.size(); k-- > 0;) {
            const int id = sfxToPlayI[k];
            // A sound id without a loaded sound is skipped.
            if (id < 0 || id >= static_cast<int>(Data::G::sfx.size())) continue;
            if (Sfx* sound = Data::G::sfx[static_cast<std::size_t>(id)].get())
                sound->Play(s * sfxToPlayV[k], sfxToPlayP[k]);
        }
    }
    sfxToPlayI.clear();
    sfxToPlayV.clear();
    sfxToPlayP.clear();
    sfxToPlayHash.clear();
    sfxQueue.clear();
}

}  // namespace Game
