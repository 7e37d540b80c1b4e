#include "RenderFixture.h"

#include "support/Golden.h"

namespace render_test {

std::shared_ptr<Spt> smallHuman() {
    auto spt = std::make_shared<Spt>();
    spt->type = Spt::HUMAN;
    spt->id = "tiny";
    spt->name = "tiny";
    spt->spriteLimb.resize(45);
    // Chest: joint 0 at the bottom middle (root and hips), joint 1 at the top middle (neck).
    spt->spriteLimb[1] =
        slotOf(limbOf({picture("chest.png", solid(40, 60, 0xFF3060C0), {{20, 59}, {20, 0}})}));
    auto head = golden::marker(30);
    spt->spriteLimb[0] = slotOf(limbOf({picture("head.png", head, {{15, 30}, {15, 0}})}));
    // Appearance "a" shows another head.
    spt->spriteLimb[0]->limbs["a"] =
        limbOf({picture("head_a.png", solid(30, 30, 0xFFE0A020), {{15, 30}, {15, 0}})});
    spt->spriteLimb[3] =
        slotOf(limbOf({picture("hips.png", solid(44, 30, 0xFF208040), {{22, 0}, {22, 30}})}));
    for (int fi = 0; fi < 2; ++fi) {
        auto f = std::make_shared<Frame>(45);
        f->index = fi;
        for (auto& p : f->limbPose) p->limbPicIndex = -1;
        for (int s : {0, 1, 3}) f->limbPose[static_cast<std::size_t>(s)]->limbPicIndex = 0;
        f->upLimbs = {3, 1, 0};
        f->limbPose[0]->rotation = fi == 0 ? 0 : 20;
        if (fi == 1) {
            f->ULseparate = true;
            f->upLimbs = {1, 0};
            f->lowLimbs = {3};
        }
        spt->frame.push_back(f);
    }
    return spt;
}

}  // namespace render_test
