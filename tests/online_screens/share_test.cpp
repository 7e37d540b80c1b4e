// Sharing the player's code from the refer-a-friend page: the desktop's sharing layer records each
// share (service, message, link and the share picture) in the data folder; after a share the page
// waits a fixed 33 frames, dimmed, and its buttons stay still meanwhile.
#include <fstream>
#include <sstream>

#include "OnlineFixture.h"
#include "rt/device/Sharing.h"
#include "rt/display/Png.h"
#include "support/Golden.h"

namespace online_screens {
namespace {

std::string sharesFile(const TempDir& dir) {
    std::ifstream in(fs::path(dir.str()) / rt::Sharing::fileName());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(OnlineTest, ATweetOfTheCodeIsRecordedWithItsPictureAndThePageWaits) {
    Global::stages[0][C::mode_duel] = 4;  // the map stays the map
    Global::player_name = "Ann";
    Global::invite_code = "104729";
    m->SetPage(MainTimeline::c_referfriend);
    Frame(2);
    TapButton(117);
    const std::string shares = sharesFile(dir);
    const std::string message = m->langtext["share_msg"] + "104729" + m->langtext["share_msg2"];
    EXPECT_NE(shares.find("share\tTwitter\t"), std::string::npos) << shares;
    EXPECT_NE(shares.find("104729"), std::string::npos) << "the message carries the code: " << shares;
    EXPECT_NE(shares.find(m->langtext["share_url"]), std::string::npos) << "and the link: " << shares;
    ASSERT_TRUE(m->share_code_bmp);
    EXPECT_TRUE(fs::exists(fs::path(dir.str()) / "share-1.png")) << "the picture is kept beside the record";
    EXPECT_GT(golden::inkPixels(*m->share_code_bmp), 0);

    // The wait: dimmed, with the busy circle; the close button does nothing until it is over.
    EXPECT_GT(m->waiting_social, 0);
    ASSERT_TRUE(m->ui_bm[99]);
    EXPECT_TRUE(m->ui_bm[99]->visible());
    TapButton(50);
    EXPECT_EQ(m->page, MainTimeline::c_referfriend);
    Frame(40);
    EXPECT_EQ(m->waiting_social, 0);
    EXPECT_FALSE(m->ui_bm[777]) << "the busy circle goes";
    TapButton(50);
    EXPECT_EQ(m->page, MainTimeline::c_gamemap) << "the close button works again";
    EXPECT_FALSE(m->share_code_bmp) << "the picture goes with the page";
}

// The picture's temporary file is made new in the data folder: a link standing at its name (to a file
// elsewhere) is replaced, not written through.
TEST_F(OnlineTest, ASharePictureIsNeverWrittenThroughALinkAtItsTemporaryName) {
    const fs::path data(dir.str());
    const fs::path elsewhere = data.parent_path() / (data.filename().string() + "_elsewhere");
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, data / "share-1.png.part");
    Global::stages[0][C::mode_duel] = 4;
    Global::player_name = "Ann";
    Global::invite_code = "104729";
    m->SetPage(MainTimeline::c_referfriend);
    Frame(2);
    TapButton(117);
    std::stringstream kept;
    kept << std::ifstream(elsewhere).rdbuf();
    EXPECT_EQ(kept.str(), "kept");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "share-1.png")));
    EXPECT_TRUE(rt::Png::readFile((data / "share-1.png").string()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "share-1.png.part")));
    EXPECT_NE(sharesFile(dir).find("share-1.png"), std::string::npos);
    fs::remove(elsewhere);
}

TEST_F(OnlineTest, WithoutSharingEachServiceSaysSoAndNothingIsRecorded) {
    Global::player_name = "Ann";
    Global::invite_code = "104729";
    m->socialSharing_supported = false;
    m->SetPage(MainTimeline::c_referfriend);
    Frame(2);
    EXPECT_FALSE(m->buttons_bm[120]) << "no generic share without the sharing layer";
    TapButton(118);
    ASSERT_EQ(m->alertmsg.size(), 1u);
    EXPECT_EQ(m->alertmsg.front(), m->langtext["no_facebook"]);
    EXPECT_EQ(m->waiting_social, 0);
    EXPECT_TRUE(sharesFile(dir).empty());
    EXPECT_TRUE(m->share_code_bmp) << "the picture is made all the same";
}

}  // namespace
}  // namespace online_screens
