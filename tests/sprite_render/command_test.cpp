// The --render-frame command: its argument and file errors, and its pictures, on the content pack
// the build generates.
#include <gtest/gtest.h>

#include <filesystem>

#include "Data/G.h"
#include "app/shell/RenderFrameCommand.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/system/Log.h"
#include "support/Golden.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

class RenderFrameCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kPack / "spt_data" / "aldric.spt")) << "build the content pack";
    }
    // Runs the command on args followed by --out and --content-dir.
    int run(std::vector<std::string> args, const fs::path& pack, std::string& error) {
        args.insert(args.begin(), "--render-frame");
        for (const std::string& a :
             {std::string("--out"), out.string(), std::string("--content-dir"), pack.string()})
            args.push_back(a);
        rt::Log::Capture quiet;  // the readers' warnings
        return RenderFrameCommand::run(args, error);
    }
    TempDir dir{"render_frame_command"};
    fs::path out = dir / "frame.png";
};

TEST_F(RenderFrameCommandTest, RejectsBadArgumentsWithOneShortLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string inError;
    };
    const std::string longId(500, 'x');
    const Case cases[] = {
        {{"--render-frame", "aldric", "STAND"},
         2,
         "--render-frame takes SPRITE ACTION FRAME, got 2 arguments"},
        {{"--render-frame", "aldric", "STAND", "0"}, 2, "--out FILE.png is missing"},
        {{"--render-frame", "aldric", "STAND", "0", "--out"}, 2, "--out needs a value"},
        {{"--render-frame", "aldric", "STAND", "0", "--bogus\x1b[2J", "--out", "x.png"},
         2,
         "unknown option '--bogus\\x1B[2J'"},
        {{"--render-frame", "aldric", "STAND", "0", "--out", "x.jpg"},
         2,
         "--out must name a .png file, not 'x.jpg'"},
        {{"--render-frame", "aldric", "STAND", "0", "--out", "png"}, 2, ".png file"},
        {{"--render-frame", "../../../../etc/passwd", "0", "0", "--out", "x.png"},
         2,
         "not a sprite id: '../../../../etc/passwd'"},
        {{"--render-frame", "/etc/passwd", "0", "0", "--out", "x.png"}, 2, "not a sprite id"},
        {{"--render-frame", longId, "0", "0", "--out", "x.png"}, 2, "not a sprite id: 'xxxx"},
        {{"--render-frame", "", "0", "0", "--out", "x.png"}, 2, "not a sprite id: ''"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(RenderFrameCommand::run(c.args, error), c.code) << error;
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
        EXPECT_EQ(error.find("usage"), std::string::npos) << error;
        EXPECT_LT(error.size(), 160u) << error;
        EXPECT_EQ(error.find('\x1b'), std::string::npos);
    }
}

TEST_F(RenderFrameCommandTest, FailuresExitNonZeroAndWriteNothing) {
    // A pack with a damaged global data file, a sprite file that is a folder, and one too large to read.
    TempDir damaged{"render_frame_damaged"};
    fs::copy(kPack, damaged.path(), fs::copy_options::recursive);
    auto dat = TempDir::readBytes(damaged / "DataFiles/global.dat");
    dat.resize(dat.size() / 2);
    TempDir::write(damaged / "DataFiles/global.dat", dat);
    TempDir odd{"render_frame_odd"};
    fs::copy(kPack, odd.path(), fs::copy_options::recursive);
    fs::remove(odd / "spt_data/aldric.spt");
    fs::create_directories(odd / "spt_data/aldric.spt");
    TempDir::write(odd / "spt_data/huge.spt", std::string("x"));
    fs::resize_file(odd / "spt_data/huge.spt", 64u * 1024u * 1024u + 1);  // sparse: takes no disk

    struct Case {
        std::vector<std::string> args;
        fs::path pack;
        std::string inError;
    };
    const Case cases[] = {
        {{"aldric", "0", "25"}, kPack, "action 'STAND' has frames 0 to 1, not '25'"},
        {{"aldric", "STAND", "2"}, kPack, "frames 0 to 1"},
        {{"aldric", "STAND", "-1"}, kPack, "frames 0 to 1, not '-1'"},
        {{"aldric", "NO_SUCH", "0"}, kPack, "sprite 'aldric' has no action 'NO_SUCH'"},
        {{"nobody", "0", "0"}, kPack, "spt_data/nobody.spt: Cannot read"},
        {{"aldric", "0", "0"}, dir / "no_pack", "global data: Cannot read"},
        {{"aldric", "0", "0"}, damaged.path(), "global data: "},
        {{"aldric", "0", "0"}, odd.path(), "not a regular file"},
        {{"huge", "0", "0"}, odd.path(), "larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(run(c.args, c.pack, error), 1) << c.args[0] << " " << c.args[2] << ": " << error;
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(out)) << error;
    }
}

// A frame of the pack drawn plain and mirrored: the mirrored picture is the plain one turned over.
TEST_F(RenderFrameCommandTest, DrawsAFrameAndItsMirrorImage) {
    const double picR = Data::G::pic_r, renR = Data::G::ren_r;
    std::string error;
    ASSERT_EQ(run({"aldric", "WALK", "0"}, kPack, error), 0) << error;
    auto plain = rt::Png::readFile(out.string());
    ASSERT_EQ(run({"aldric", "WALK", "0", "--mirror"}, kPack, error), 0) << error;
    auto mirrored = rt::Png::readFile(out.string());
    ASSERT_TRUE(plain && mirrored);
    EXPECT_EQ(Data::G::pic_r, picR);  // the command's full-size scales do not stay behind
    EXPECT_EQ(Data::G::ren_r, renR);

    EXPECT_GT(golden::inkPixels(*plain), 2000);
    ASSERT_EQ(plain->width(), mirrored->width());
    ASSERT_EQ(plain->height(), mirrored->height());
    rt::BitmapData turned(plain->width(), plain->height(), true, 0);
    rt::Matrix flip(-1, 0, 0, 1, plain->width(), 0);
    turned.draw(*plain, &flip);
    EXPECT_LT(golden::differentPixels(turned, *mirrored), plain->width() * plain->height() / 100);
    EXPECT_GT(golden::differentPixels(*plain, *mirrored), 100);  // the walk is not symmetric
}

TEST(RenderFrameCommandSelection, OnlyItsOwnFlagSelectsIt) {
    const char* with[] = {"tollvane", "--headless", "--render-frame", "a", "b", "0"};
    const char* without[] = {"tollvane", "--headless"};
    EXPECT_TRUE(RenderFrameCommand::wanted(6, const_cast<char**>(with)));
    EXPECT_FALSE(RenderFrameCommand::wanted(2, const_cast<char**>(without)));
}

}  // namespace
