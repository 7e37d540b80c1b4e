// Stand-ins for what the battle world's core reads of the mini-map and the story records before
// those exist. Each does the least; the comment says what the real one does.
#include "Game/World_pending.h"

#include "Game/World.h"

namespace Game::pending {

// The real one is the mini-map's fresh picture (MapGadget::bmNew); no mini-map yet: none.
std::shared_ptr<rt::BitmapData> MiniMapPicture() {
    return nullptr;
}

// The real one is the mini-map's height (MapGadget::this_height); no mini-map yet: 0.
int MiniMapHeight() {
    return 0;
}

// The real one walks the story's bars in order and counts those whose object list is present.
int StoryBarsWithObjects(const Storys::Story& /*story*/) {
    return 0;
}

}  // namespace Game::pending

namespace Game {

// The real ones (the drama controls) skip the drama's walks or its talk; here only the request is
// kept for them.
void World::DramaHitA() {
    drama_hit_a = true;
}
void World::DramaHitG() {
    drama_hit_g = true;
}

// The real one steers a playing drama from the keyboard; no drama controls yet: nothing.
void World::DramaControl(const rt::KeyboardEvent& /*event*/) {}

}  // namespace Game
