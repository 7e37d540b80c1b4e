#pragma once
// Stand-ins for what the battle world's core reads of neighbours not built yet (World_pending.cpp).
namespace rt {
class BitmapData;
}
namespace Storys {
class Story;
}
#include <memory>

namespace Game::pending {

// The mini-map's picture that the world draws its dots into, and the mini-map's height in pixels.
std::shared_ptr<rt::BitmapData> MiniMapPicture();
int MiniMapHeight();
// The bars of the story that carry an object list.
int StoryBarsWithObjects(const Storys::Story& story);

}  // namespace Game::pending
