// The tick's sound queue (merge, volume by distance, pan, master volume) and the notice queue.
#include <cmath>

#include "Game/effects/Sfx.h"
#include "battle_world/WorldFixture.h"
#include "rt/display/BitmapData.h"

namespace battle_world {
namespace {

// One call of Play, either as recorded or as a case expects it.
struct Played {
    int id;
    double volume, pan;
};
// Shared by the recorders, which sit in the global sound table out of the tests' reach. It must be
// emptied before each round, or earlier sounds are counted again.
std::vector<Played> played;

// Takes the place of a real sound in the table and notes the final volume and pan instead of
// playing anything.
class RecordingSfx : public Sfx {
  public:
    explicit RecordingSfx(int id) : Sfx("none", 1), id_(id) {}
    void Play(double volume, double pan) override { played.push_back({id_, volume, pan}); }

  private:
    int id_;
};

// Fills the sound table so that the index equals the id, with slot 6 left null for the case of an
// id without a sound. TearDown empties the table again, so the recorders do not stay behind for
// other tests.
class Sounds : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        savedVol = Global::soundVol;
        // With a master volume of 1 the recorded volumes are the ones worked out from distance.
        Global::soundVol = 1;
        Data::G::sfx.clear();
        for (int id = 0; id < 80; ++id)
            Data::G::sfx.push_back(std::unique_ptr<Sfx>(id == 6 ? nullptr : new RecordingSfx(id)));
        played.clear();
        // The view: x 0 to 1000, z 0 to 600, centre (500, 300).
        world.sclX = 0;
        world.sclX2 = 1000;
        world.sclY = 0;
        world.sclY2 = 600;
    }
    void TearDown() override {
        Data::G::sfx.clear();
        Global::soundVol = savedVol;
        WorldTest::TearDown();
    }
    double savedVol = 1;
};

struct Request {
    int id, x, z;
    bool near;
};
struct SoundCase {
    const char* name;
    std::vector<Request> requests;
    std::vector<Played> want;  // in the order played (last queued first)
};

TEST_F(Sounds, QueueMergesAndPlacesSounds) {
    // The source is 800 right of the centre. The first 300 cost nothing and the rest fades over
    // 2700, so the volume is 2200 / 2700, about 0.81. Pan is the sideways offset over 1000,
    // limited to -1 and 1. A request that is not near gets 0.4 of its volume. In depth, 500 costs
    // as much as 800 sideways.
    const double far = (2700 - (800 - 300)) / 2700.0;
    const SoundCase cases[] = {
        {"centre and far right merge", {{5, 500, 300, true}, {5, 1300, 300, false}}, {{5, 1, 0}}},
        {"nearest decides pan, loudest volume",
         {{5, 1300, 300, true}, {5, 200, 300, false}},
         {{5, far, -0.3}}},
        {"not near", {{5, 500, 300, false}}, {{5, 0.4, 0}}},
        {"depth counts more", {{5, 500, 800, true}}, {{5, 1 - 500 / 2700.0, 0}}},
        {"far left pans fully", {{5, -1000, 300, true}}, {{5, (2700 - 1200) / 2700.0, -1}}},
        {"too far off screen is dropped", {{5, 3400, 300, true}}, {}},
        {"two ids, last queued plays first",
         {{4, 500, 300, true}, {5, 500, 300, true}},
         {{5, 1, 0}, {4, 1, 0}}},
        {"an id without a sound is skipped", {{6, 500, 300, true}, {5, 500, 300, true}}, {{5, 1, 0}}},
    };
    for (const SoundCase& c : cases) {
        played.clear();
        for (const Request& r : c.requests) world.PlaySfx(r.id, r.x, 0, r.z, r.near);
        world.PlayQueuedSfx();
        ASSERT_EQ(played.size(), c.want.size()) << c.name;
        // The order matters as well as the values, because the queue is played from its end.
        for (std::size_t k = 0; k < played.size(); ++k) {
            EXPECT_EQ(played[k].id, c.want[k].id) << c.name;
            EXPECT_NEAR(played[k].volume, c.want[k].volume, 1e-9) << c.name;
            EXPECT_NEAR(played[k].pan, c.want[k].pan, 1e-9) << c.name;
        }
        // The list and the hash must be emptied together; an id left in either could affect the
        // next tick's merging.
        EXPECT_TRUE(world.sfxToPlayI.empty() && world.sfxToPlayHash.empty()) << c.name;
    }
}

// The distance is 2900, the same as in the dropped case of the test before, but this view reaches
// to x 5000, so the source is on screen. Its volume of 100 / 2700 is raised to 0.1, and the pan of
// 2.9 is limited to 1.
TEST_F(Sounds, FarSoundOnScreenStaysAudible) {
    world.sclX = -5000;
    world.sclX2 = 5000;
    world.PlaySfx(5, 2900, 0, 300);  // h = 2900: 0.037 by distance
    world.PlayQueuedSfx();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_DOUBLE_EQ(played[0].volume, 0.1);
    EXPECT_DOUBLE_EQ(played[0].pan, 1);
}

// The master volume multiplies the result, which is then limited to 1, so 2.0 plays at 1. At 0
// nothing is played, but the queue is still emptied and does not pile up.
TEST_F(Sounds, MasterVolumeAndSwitch) {
    for (const double vol : {0.5, 2.0, 0.0}) {
        played.clear();
        Global::soundVol = vol;
        world.PlaySfx(5, 500, 0, 300);
        world.PlayQueuedSfx();
        if (vol > 0) {
            ASSERT_EQ(played.size(), 1u) << vol;
            EXPECT_DOUBLE_EQ(played[0].volume, std::min(vol, 1.0)) << vol;
        } else {
            EXPECT_TRUE(played.empty());
        }
        EXPECT_TRUE(world.sfxToPlayI.empty()) << vol;
    }
    Data::G::sfx_on = false;
    world.PlaySfx(5, 500, 0, 300);
    // With the switch off the request is turned away on entry, before any call to play the queue.
    EXPECT_TRUE(world.sfxToPlayI.empty());
}

// Ids 77 to 79 block one another for ten ticks after one has played at tick 100. The refused
// requests at 105 and 109 do not restart the wait, or 79 could not play at 110. Id 5 is outside
// the family and plays in that same tick.
TEST_F(Sounds, BurstFamilySharesOneTimer) {
    struct Step {
        int clock, id;
        bool plays;
    };
    const Step steps[] = {
        {100, 77, true}, {105, 78, false}, {109, 77, false}, {110, 79, true}, {110, 5, true}};
    for (const Step& s : steps) {
        played.clear();
        world.clock = s.clock;
        world.PlaySfx(s.id, 500, 0, 300);
        world.PlayQueuedSfx();
        EXPECT_EQ(played.size(), s.plays ? 1u : 0u) << s.clock << " " << s.id;
    }
}

TEST_F(WorldTest, NoticesShowOneAfterAnother) {
    // Slot 7 holds the picture of the notice on show, so the table needs at least eight entries.
    World::bmp.assign(8, nullptr);
    const auto picture = std::make_shared<rt::BitmapData>(2, 2);
    World::bmp[7] = picture;
    world.AlertPush(7099, "first", 0xFF7777, false);
    world.AlertPush(7159, "<b>second</b>", 0xFFFFFF, true);
    EXPECT_EQ(world.storyEffect, 0);
    EXPECT_EQ(world.alertT, (std::vector<int>{7099, 7159}));
    // Queuing alone leaves the notice on show, and so its picture, as it was. The picture is
    // dropped only when another notice takes over, as after the shift below.
    EXPECT_EQ(World::bmp[7], picture);

    world.AlertShift();
    EXPECT_EQ(world.storyEffect, 7099);
    EXPECT_EQ(World::blinktext, "first");
    EXPECT_EQ(World::blinkcolor, 0xFF7777u);
    EXPECT_FALSE(World::blinkhtml);
    EXPECT_EQ(World::bmp[7], nullptr);

    // Shown at once: replaces the current one, the waiting one still follows.
    World::bmp[7] = picture;
    world.AlertPush(7245, "now", 0xFFFFFF, false, true);
    EXPECT_EQ(world.storyEffect, 7245);
    EXPECT_EQ(World::blinktext, "now");
    EXPECT_EQ(World::bmp[7], nullptr);
    EXPECT_EQ(world.alertT, (std::vector<int>{7159}));

    world.AlertShift();
    EXPECT_EQ(world.storyEffect, 7159);
    EXPECT_EQ(World::blinktext, "<b>second</b>");
    EXPECT_TRUE(World::blinkhtml);
    // A waiting notice is spread over four lists at the same index, so all four must shrink
    // together; one left longer would pair a text with another notice's colour.
    EXPECT_TRUE(world.alertT.empty() && world.alertB.empty() && world.alertC.empty() && world.alertH.empty());
    // Nothing waiting: nothing changes.
    world.AlertShift();
    EXPECT_EQ(world.storyEffect, 7159);
    // The blink values are statics and outlive this world, so they are set back by hand.
    World::blinktext.clear();
    World::blinkcolor = 0xFFFFFF;
    World::blinkhtml = false;
}

}  // namespace
}  // namespace battle_world
