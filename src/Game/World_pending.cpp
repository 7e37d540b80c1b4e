// Stand-ins for what the battle world's core reads of the mini-map and the story records before
// those exist. Each does the least; the comment says what the real one does.
#include "Game/World_pending.h"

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
