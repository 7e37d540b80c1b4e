// The game's picture path: limb pictures decoded into Global::bitmapData when their limb-picture file
// arrives, and whole frames composed from the cached halves (split, borrowed, mirrored).
#include <gtest/gtest.h>

#include "Data/DataFile.h"
#include "Data/LimbInfoFile.h"
#include "RenderFixture.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Scheduler.h"
#include "support/Golden.h"
#include "support/TempDir.h"

using namespace render_test;

namespace {

void forgetFiles() {
    Global::limbInfoFile.clear();
    Global::limb.clear();
    Global::limbBelongsTo.clear();
    Global::pngByteArray.clear();
    Global::crop.clear();
    Global::r0.clear();
}

class PicturePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRenderState();
        forgetFiles();
    }
    void TearDown() override {
        resetRenderState();
        forgetFiles();
    }
};

std::shared_ptr<rt::ByteArray> pngOf(const rt::BitmapData& bmp) {
    return std::make_shared<rt::ByteArray>(rt::Png::encode(bmp));
}

std::shared_ptr<LimbPic> filePicture(LimbInfoFile& file, const std::string& name,
                                     std::shared_ptr<rt::ByteArray> bytes, bool embedded = true) {
    auto pic = std::make_shared<LimbPic>(name);
    pic->index = static_cast<std::int32_t>(file.limbPics.size());
    pic->embeded = embedded;
    pic->ba = std::move(bytes);
    file.limbPics.push_back(pic);
    return pic;
}

// The stored form of a limb-picture file, read back through the game's reader.
std::shared_ptr<LimbInfoFile> readBack(const LimbInfoFile& file, const std::string& key) {
    rt::ByteArray bytes = file.SaveBytes();
    return LimbInfoFile::LoadFromCompressedBytes(bytes, key);
}

TEST_F(PicturePathTest, FileArrivalDecodesItsPictures) {
    LimbInfoFile file;
    auto red = solid(3, 2, 0xFFC02020);
    filePicture(file, "red.png", pngOf(*red));
    auto twin = filePicture(file, "twin.png", nullptr, false);  // shares red.png's bytes
    twin->bmRefIndex = 0;
    filePicture(file, "broken.png", std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{1, 2, 3}));
    filePicture(file, "empty.png", nullptr);                                 // embedded, no bytes
    filePicture(file, "loose.png", pngOf(*solid(2, 2, 0xFF00FF00)), false);  // never shown
    filePicture(file, "known.png", pngOf(*solid(2, 2, 0xFF0000FF)));
    auto known = solid(5, 5, 0xFFFFFFFF);
    Global::bitmapData["known.png"] = known;  // decoded before: kept
    Global::bitmapData["red.png"] = nullptr;  // on its way: decoded now

    auto read = readBack(file, "lmi_data/pics.lmi");
    rt::Log::Capture log;
    Global::DecodeLimbPictures(*read);

    struct Case {
        const char* name;
        int width, height;
        std::uint32_t pixel;
    };
    const Case cases[] = {
        {"red.png", 3, 2, 0xFFC02020}, {"twin.png", 3, 2, 0xFFC02020},
        {"broken.png", 1, 1, 0},  // a stand-in: frames finish without the limb
        {"empty.png", 1, 1, 0},        {"known.png", 5, 5, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const auto& bmp = Global::bitmapData[c.name];
        ASSERT_TRUE(bmp) << c.name;
        EXPECT_EQ(bmp->width(), c.width) << c.name;
        EXPECT_EQ(bmp->height(), c.height) << c.name;
        EXPECT_EQ(bmp->getPixel32(0, 0), c.pixel) << c.name;
    }
    EXPECT_EQ(Global::bitmapData["known.png"], known);
    EXPECT_FALSE(Global::bitmapData.count("loose.png"));
    EXPECT_TRUE(log.contains("Limb picture 'broken.png' of 'lmi_data/pics.lmi' cannot be shown"));
    EXPECT_TRUE(log.contains("Limb picture 'empty.png'"));
}

TEST_F(PicturePathTest, MarkedPicturesAreDecodedReduced) {
    LimbInfoFile file;
    filePicture(file, "big.png", pngOf(*solid(101, 51, 0xFF808080)));
    filePicture(file, "plain.png", pngOf(*solid(101, 51, 0xFF808080)));
    G::pic_r = 2;
    Global::bmp_need_halved = {"big.png"};
    Global::DecodeLimbPictures(file);
    EXPECT_EQ(Global::bitmapData["big.png"]->width(), 51);
    EXPECT_EQ(Global::bitmapData["big.png"]->height(), 26);
    EXPECT_EQ(Global::bitmapData["plain.png"]->width(), 101);
}

// A download completing on a slot puts the file's pictures where the renderers find them.
TEST_F(PicturePathTest, DownloadedFileFeedsTheRenderer) {
    TempDir content{"picture_download"};
    rt::Scheduler::clear();
    rt::Paths::setContentDir(content.str());
    LimbInfoFile file;
    filePicture(file, "sq.png", pngOf(*solid(400, 400, 0xFFFF8000)));

    auto spt = oneSlotSprite(picture("sq.png", nullptr, {{199, 299}}, false));
    spt->CalculatePoses(0, 500, 400);
    EXPECT_TRUE(spt->RenderFrame("0", 0, true, 0.5));  // its file has not arrived

    std::filesystem::create_directories(content.path() / "lmi_data");
    DataFile::WriteFile(content.path() / "lmi_data" / "sq.lmi", file.SaveBytes());
    LimbInfoFile::LoadFromURL1("lmi_data/sq.lmi");
    while (rt::Scheduler::pendingCount() > 0) rt::Scheduler::runPending();
    rt::Paths::setContentDir("");

    ASSERT_TRUE(Global::bitmapData["sq.png"]);
    EXPECT_FALSE(spt->RenderFrame("0", 0, true, 0.5));
    EXPECT_EQ(spt->renderedPic["0"][0]->bitmap->getPixel32(50, 50), 0xFFFF8000u);
}

class ComposeFrameTest : public PicturePathTest {
  protected:
    void SetUp() override {
        PicturePathTest::SetUp();
        spt = smallHuman();
        for (int fi : {0, 1}) {
            spt->frame[static_cast<std::size_t>(fi)]->r = 1;
            spt->CalculatePoses(fi, 500, 400);
        }
    }
    // The composed picture placed with its root at (100, 150) of a 200 x 200 canvas.
    static std::shared_ptr<rt::BitmapData> placed(const Spt::FramePicture& p) {
        auto canvas = std::make_shared<rt::BitmapData>(200, 200, true, 0);
        rt::Matrix m;
        m.translate(100 - p.rootX, 150 - p.rootY);
        canvas->draw(*p.bitmap, &m);
        return canvas;
    }
    std::shared_ptr<Spt> spt;
};

TEST_F(ComposeFrameTest, SplitAndMirroredFrames) {
    auto split = spt->ComposeFrame("0", 1, false);
    ASSERT_TRUE(split);
    EXPECT_TRUE(golden::matches(*split->bitmap, "sprite_render", "frame_split"));
    // Both halves sit where the cache places them around the root point.
    EXPECT_TRUE(golden::matches(*placed(*split), "sprite_render", "split"));

    auto mirrored = spt->ComposeFrame("0", 1, true);
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(golden::matches(*mirrored->bitmap, "sprite_render", "frame_split_mirrored"));
    EXPECT_EQ(mirrored->bitmap->width(), split->bitmap->width());
    EXPECT_NEAR(mirrored->rootX, split->bitmap->width() - split->rootX, 1);
    EXPECT_EQ(mirrored->rootY, split->rootY);

    auto whole = spt->ComposeFrame("0", 0, true);
    ASSERT_TRUE(whole);
    EXPECT_TRUE(golden::matches(*placed(*whole), "sprite_render", "mirrored"));
}

TEST_F(ComposeFrameTest, ReducedCachePicturesComeBackAtFullSize) {
    auto full = spt->ComposeFrame("0", 1, false);
    ASSERT_TRUE(full);
    spt = smallHuman();
    spt->frame[1]->r = 1;
    spt->CalculatePoses(1, 500, 400);
    G::ren_r = 2;
    auto reduced = spt->ComposeFrame("0", 1, false);
    ASSERT_TRUE(reduced);
    EXPECT_NEAR(reduced->bitmap->width(), full->bitmap->width(), 2);
    EXPECT_NEAR(reduced->bitmap->height(), full->bitmap->height(), 2);
    EXPECT_NEAR(reduced->rootX, full->rootX, 2);
    EXPECT_NEAR(reduced->rootY, full->rootY, 2);
}

TEST_F(ComposeFrameTest, WaitsForAMissingPictureThenShowsIt) {
    spt->all_limb_loaded.insert("0");
    const auto hips = Global::bitmapData["hips.png"];
    Global::bitmapData.erase("hips.png");
    EXPECT_FALSE(spt->ComposeFrame("0", 1, false));
    Global::bitmapData["hips.png"] = hips;
    auto split = spt->ComposeFrame("0", 1, false);
    ASSERT_TRUE(split);
    EXPECT_TRUE(golden::matches(*split->bitmap, "sprite_render", "frame_split"));
}

TEST_F(ComposeFrameTest, BorrowedHalfAndMissingFrames) {
    spt->frame[1]->ref = spt->frame[0].get();
    spt->CalculatePoses(1, 500, 400);
    EXPECT_EQ(spt->DrawingFrameIndex(1, true), 0);
    EXPECT_EQ(spt->DrawingFrameIndex(1, false), 1);
    auto borrowed = spt->ComposeFrame("0", 1, false);
    ASSERT_TRUE(borrowed);
    EXPECT_GT(golden::inkPixels(*borrowed->bitmap), 0);
    EXPECT_FALSE(spt->ComposeFrame("0", 2, false));
    EXPECT_FALSE(spt->ComposeFrame("0", -1, false));
}

}  // namespace
