// Picture decoding: PNG bytes become a bitmap on a later frame; bad bytes report an error, also later.
#include <gtest/gtest.h>

#include <algorithm>

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Loader.h"
#include "rt/display/Png.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "rt/value/ByteArray.h"

namespace {

// The corner pixel (0, 0) is opaque green whatever argb is, so a decoded copy can be checked at
// two places: the marked corner and the plain fill.
rt::ByteArray pngBytes(int w, int h, std::uint32_t argb) {
    rt::BitmapData pic(w, h, true, argb);
    pic.setPixel32(0, 0, 0xFF00FF00);
    return rt::ByteArray(rt::Png::encode(pic));
}

// Counts rather than flags, so that an event sent twice shows up as 2.
struct Seen {
    int complete = 0;
    int init = 0;
    int error = 0;
    std::string name;  // the loader's name, found from the event as the game does
};

// The listeners hold seen by reference, so it has to outlive every event the loader sends. They do
// not capture the loader itself: a shared handle in here would keep it alive and spoil the test
// that watches it expire.
void listen(rt::Loader& loader, Seen& seen) {
    loader.contentLoaderInfo().addEventListener(rt::Event::COMPLETE, [&seen](rt::Event& e) {
        ++seen.complete;
        // The cast is unchecked and holds because the listener sits on contentLoaderInfo(), which
        // makes the target a LoaderInfo.
        auto* info = static_cast<rt::LoaderInfo*>(e.target);
        seen.name = info->loader()->name();
    });
    loader.contentLoaderInfo().addEventListener(rt::LoaderInfo::INIT, [&seen](rt::Event&) { ++seen.init; });
    loader.contentLoaderInfo().addEventListener(rt::Event::IO_ERROR, [&seen](rt::Event&) { ++seen.error; });
}

// The scheduler is static and outlives each test, so it is emptied on both sides; otherwise a load
// left pending by one test would run in the next.
class LoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { rt::Scheduler::clear(); }
    void TearDown() override { rt::Scheduler::clear(); }
};

TEST_F(LoaderTest, CompletesOnALaterFrame) {
    Seen seen;
    auto loader = std::make_shared<rt::Loader>();
    loader->setName("png_bg/stage1.png");
    listen(*loader, seen);
    // Unequal sides would reveal swapped width and height, and the half-transparent fill checks
    // that alpha and colour both survive decoding.
    loader->loadBytes(pngBytes(101, 51, 0x80FF0000));
    EXPECT_EQ(seen.complete, 0);  // never inside loadBytes
    EXPECT_EQ(loader->content(), nullptr);
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.init, 1);
    EXPECT_EQ(seen.complete, 1);
    EXPECT_EQ(seen.error, 0);
    EXPECT_EQ(seen.name, "png_bg/stage1.png");
    ASSERT_TRUE(loader->bitmapData());
    EXPECT_EQ(loader->bitmapData()->width(), 101);
    EXPECT_EQ(loader->contentLoaderInfo().height(), 51);
    EXPECT_EQ(loader->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(loader->bitmapData()->getPixel32(5, 5), 0x80FF0000u);
    // Drawing the loader draws the picture, as the game copies it into its own bitmap.
    EXPECT_DOUBLE_EQ(loader->width(), 101);
    rt::BitmapData copy(101, 51, true, 0);
    copy.draw(*loader);
    EXPECT_EQ(copy.getPixel32(0, 0), 0xFF00FF00u);
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.complete, 1);  // once
}

TEST_F(LoaderTest, TheGameMayDropTheLoaderWhileItDecodes) {
    Seen seen;
    std::weak_ptr<rt::Loader> watch;
    {
        auto loader = std::make_shared<rt::Loader>();
        watch = loader;
        listen(*loader, seen);
        loader->loadBytes(pngBytes(4, 4, 0xFFFFFFFF));
    }
    // The last handle in the test is gone, so the pending load itself must own the loader, and let
    // go of it once the events are sent.
    EXPECT_FALSE(watch.expired());
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.complete, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(LoaderTest, BadBytesReportAnErrorLater) {
    const rt::ByteArray good = pngBytes(8, 8, 0xFF000000);
    std::vector<std::uint8_t> truncated(good.data().begin(), good.data().begin() + good.data().size() / 2);
    // A damaged byte inside the picture data (not in an optional chunk, which decoders may skip).
    std::vector<std::uint8_t> flipped = good.data();
    const std::string idat = "IDAT";
    auto at = std::search(flipped.begin(), flipped.end(), idat.begin(), idat.end());
    ASSERT_NE(at, flipped.end());
    // at points to the chunk name, so at[4] and at[5] are the zlib header and at[6] the first byte
    // of the compressed stream. XOR with 0xFF changes every bit, so the byte cannot stay the same
    // by chance.
    at[6] ^= 0xFF;
    // A PNG signature and a header that claims 0x7FFFFFFF pixels each way with no picture data
    // behind it: the size must be refused, not allocated.
    std::vector<std::uint8_t> huge = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,
                                      13,   'I',  'H', 'D', 'R',  0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF,
                                      0xFF, 0xFF, 8,   6,   0,    0,    0,    0,    0,    0,    0};
    const std::vector<std::vector<std::uint8_t>> cases = {{}, {'n', 'o', 't'}, truncated, flipped, huge};
    rt::Log::Capture quiet;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Seen seen;
        auto loader = std::make_shared<rt::Loader>();
        listen(*loader, seen);
        loader->loadBytes(rt::ByteArray(cases[i]));
        // Even empty input, which could be refused at once, reports only through the scheduler, so
        // listeners see one order of events for good and bad bytes.
        EXPECT_EQ(seen.error, 0) << i;
        rt::Scheduler::runPending();
        EXPECT_EQ(seen.error, 1) << i;
        EXPECT_EQ(seen.complete, 0) << i;
        EXPECT_EQ(loader->content(), nullptr) << i;
    }
}

TEST_F(LoaderTest, ANewerLoadReplacesAPendingOne) {
    Seen seen;
    auto loader = std::make_shared<rt::Loader>();
    listen(*loader, seen);
    // Two loads before one frame: only the 7 x 5 picture arrives, with a single COMPLETE for both
    // calls.
    loader->loadBytes(pngBytes(3, 3, 0xFFFFFFFF));
    loader->loadBytes(pngBytes(7, 5, 0xFFFFFFFF));
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.complete, 1);
    EXPECT_EQ(loader->bitmapData()->width(), 7);
    EXPECT_EQ(loader->numChildren(), 1);

    // unload() has two things to undo here: the 2 x 2 load still pending and the 7 x 5 picture
    // already shown as a child.
    loader->loadBytes(pngBytes(2, 2, 0xFFFFFFFF));
    loader->unload();
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.complete, 1);
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(LoaderTest, ALoaderDestroyedBeforeItsFrameIsForgotten) {
    Seen seen;
    {
        rt::Loader onStack;  // not shared: nothing keeps it alive
        listen(onStack, seen);
        onStack.loadBytes(pngBytes(2, 2, 0xFFFFFFFF));
    }
    // Whatever the load left in the scheduler must not reach the dead loader, nor send an event
    // for it.
    rt::Scheduler::runPending();
    EXPECT_EQ(seen.complete, 0);
}

}  // namespace
