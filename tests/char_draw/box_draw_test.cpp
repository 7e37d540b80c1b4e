// The collision boxes of a character and an item over a scene picture.
#include "Data/Body.h"
#include "Data/Box.h"
#include "char_draw/DrawFixture.h"
#include "support/Golden.h"

namespace char_draw {
namespace {

class BoxDrawTest : public DrawTest {};

TEST_F(BoxDrawTest, BoxesOfACharacterAndAnItem) {
    const int stand = frameOf(*hero, "STAND");
    Frame& f = *hero->frame[static_cast<std::size_t>(stand)];
    auto body = std::make_shared<Data::Body>();
    body->x1 = -20, body->x2 = 25, body->y1 = -150, body->y2 = 0, body->z1 = -10, body->z2 = 10;
    auto atk = std::make_shared<Data::Box>();
    atk->x1 = 10, atk->x2 = 70, atk->y1 = -110, atk->y2 = -70, atk->z1 = -15, atk->z2 = 15;
    f.body = {body};
    f.attack = {atk};
    view(0.5, 400, 240);
    auto scene = canvas(400, 240);
    for (int facing : {0, 1}) {
        ObjH& h = character(facing ? 560 : 220, 400, stand, facing);
        h.Obj::Run();
        h.wScale = 0.5;
        // The world box as the tick leaves it: the frame's box around the position.
        h.b = h.ix + (facing ? -f.bx2 : f.bx1);
        h.bx2 = h.ix + (facing ? -f.bx1 : f.bx2);
        h.by1 = h.iy + f.by1;
        h.by2 = h.iy + f.by2;
        h.bz1 = h.iz + f.bz1 - 20;
        h.bz2 = h.iz + f.bz2 + 20;
        h.DrawBoxes(*scene);
    }
    EXPECT_TRUE(golden::matches(*scene, "char_draw", "boxes"));
}

TEST_F(BoxDrawTest, FrameWithoutBoxesShowsOnlyBoundingBoxes) {
    const int stand = frameOf(*hero, "STAND");
    Frame& f = *hero->frame[static_cast<std::size_t>(stand)];
    f.body.clear();
    f.attack.clear();
    ObjH& h = character(200, 260, stand);
    h.Obj::Run();
    h.wScale = 1;
    auto scene = canvas(400, 320);
    h.DrawBoxes(*scene);
    // Outlines only: nothing filled inside the frame's box.
    EXPECT_EQ(scene->getPixel32(200, 260 + (f.by1 + f.by2) / 2), kGround);
    EXPECT_GT(golden::differentPixels(*scene, *canvas(400, 320)), 50);
}

}  // namespace
}  // namespace char_draw
