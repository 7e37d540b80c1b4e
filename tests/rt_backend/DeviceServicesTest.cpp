/*
 * Checks the device services by what they leave behind: text records in the data folder, saved PNG
 * pictures, log lines and lists in memory. The fixture names a temporary data folder before each
 * test, so a test calls a service and then reads its record back through file(). The data folder
 * and the pending notifications belong to the whole process, which is why they are reset on both
 * sides of a test. The locale cases need no folder and run without the fixture.
 */
#include <gtest/gtest.h>

#include "rt/device/Capabilities.h"
#include "rt/device/Notifications.h"
#include "rt/device/ShareSheet.h"
#include "rt/device/Sharing.h"
#include "rt/device/UrlOpener.h"
#include "rt/device/navigateToURL.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/storage/Paths.h"
#include "rt/system/Log.h"
#include "support/TempDir.h"

namespace {

class DeviceServices : public ::testing::Test {
  protected:
    // The folder has to be named before the first service call, as the services take no path and
    // find it through rt::Paths.
    void SetUp() override {
        rt::Paths::setDataDir((dir.path() / "data").string());
        rt::Notifications::reset();
        rt::UrlOpener::setLaunching(false);
    }
    // Runs before dir is destroyed, so the shared path does not go on naming a folder whose owner
    // is gone.
    void TearDown() override {
        rt::Paths::setDataDir("");
        rt::Notifications::reset();
    }
    std::string file(const std::string& name) const { return TempDir::read(dir.path() / "data" / name); }

    TempDir dir{"device"};
};

TEST_F(DeviceServices, NotificationsAreWrittenAndKeptPending) {
    rt::Notifications::registerForNotifications();
    rt::Notifications::schedule(8192, 1704931200, "Tollvane", "Come back!\tYour heroes wait", 1);
    // A half second is kept as 1704081600.5 and non-ASCII text passes unchanged. A newline or
    // backslash in the text is written as an escape, so a record stays on one line and its tabs
    // still part the fields.
    rt::Notifications::schedule(4096, 1704081600.5, "訓練", "line one\nline two \\ end", 1);
    rt::Notifications::cancel(8192);
    rt::Notifications::schedule(4096, 1704081700, "again", "moved", 2);  // same id replaces

    // The file is a history of calls: cancelled and replaced notifications keep their lines, while
    // pending() holds the outcome.
    EXPECT_EQ(file("notifications.txt"),
              "register\n"
              "schedule\t8192\t1704931200\t1\tTollvane\tCome back!\\tYour heroes wait\n"
              "schedule\t4096\t1704081600.5\t1\t訓練\tline one\\nline two \\\\ end\n"
              "cancel\t8192\n"
              "schedule\t4096\t1704081700\t2\tagain\tmoved\n");
    auto pending = rt::Notifications::pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 4096);
    EXPECT_EQ(pending[0].title, "again");
    EXPECT_EQ(pending[0].badge, 2);
    rt::Notifications::cancel(12345);  // unknown ids are fine
    EXPECT_EQ(rt::Notifications::pending().size(), 1u);
}

TEST_F(DeviceServices, AnUnwritableDataFolderIsReportedNotFatal) {
    // With a plain file at the path, nothing can be created beneath it, even when the tests run
    // with full rights.
    std::ofstream(dir.path() / "blocker") << "a file where the folder should be";
    rt::Paths::setDataDir((dir.path() / "blocker").string());
    rt::Log::Capture log;
    rt::Notifications::schedule(8193, 1, "t", "m");
    EXPECT_TRUE(log.contains("cannot write"));
    // The failed write costs only the record; the notification is still pending.
    EXPECT_EQ(rt::Notifications::pending().size(), 1u);
}

TEST_F(DeviceServices, SharesRecordTextAndSavePictures) {
    auto picture = std::make_shared<rt::BitmapData>(40, 30, false, 0xFF336699);
    rt::ShareSheet twitter("Twitter");
    twitter.setMessage("Use my code AB12!");
    twitter.addLink("https://example.org/tollvane");
    twitter.addImage(picture);
    twitter.launch();
    rt::ShareSheet facebook("Facebook");
    facebook.setMessage("Use my code AB12! https://example.org/tollvane");
    facebook.launch();
    // The two 1024 arguments do not stretch the saved picture, which is read back below as 40 by
    // 30.
    rt::Sharing::shareGeneric("Tollvane", "Use my code\tAB12", false, picture.get(), 1024, 1024);

    // Picture numbers count saved files, not shares: the Facebook share has no picture and uses up
    // no number, so the generic one gets share-2.png. Its empty link and picture still keep their
    // tabs.
    EXPECT_EQ(file("shares.txt"),
              "share\tTwitter\tUse my code AB12!\thttps://example.org/tollvane\tshare-1.png\n"
              "share\tFacebook\tUse my code AB12! https://example.org/tollvane\t\t\n"
              "generic\tTollvane\tUse my code\\tAB12\t0\tshare-2.png\n");
    auto saved = rt::Png::readFile((dir.path() / "data" / "share-2.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 40);
    EXPECT_EQ(saved->height(), 30);
    EXPECT_EQ(saved->getPixel32(5, 5), 0xFF336699u);
}

TEST_F(DeviceServices, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // An address passes with http or https in either letter case and something after the slashes.
    // Spaces, line breaks and a leading dash are refused even when the rest looks like a web
    // address.
    const Case cases[] = {
        {"https://example.org/rate?id=1&x=2", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://itunes.apple.com/app/id1", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"", false},
    };
    rt::Log::Capture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(rt::UrlOpener::isOpenable(c.url), c.opened);
    }
    // Of these two calls only the first leaves a line in urls.txt; the refused one shows in the
    // log.
    rt::navigateToURL("https://example.org/rate");
    rt::navigateToURL("javascript:alert(1)");
    EXPECT_EQ(file("urls.txt"), "https://example.org/rate\n");
    EXPECT_TRUE(log.contains("not opening"));
}

TEST(Capabilities, LanguagesComeFromTheLocale) {
    struct Case {
        const char* locale;
        const char* tag;
    };
    // The encoding after the dot and the modifier after the at sign are dropped, and the
    // underscore becomes a hyphen: sr_RS@latin gives sr-RS. C and POSIX name no language, so their
    // tag is empty.
    const Case cases[] = {{"zh_TW.UTF-8", "zh-TW"},
                          {"en_US.UTF-8", "en-US"},
                          {"ja_JP", "ja-JP"},
                          {"de", "de"},
                          {"sr_RS@latin", "sr-RS"},
                          {"C", ""},
                          {"POSIX", ""},
                          {"C.UTF-8", ""},
                          {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::Capabilities::languageTagFromLocale(c.locale), c.tag) << c.locale;

    rt::Capabilities::setLanguages({"zh-TW"});
    EXPECT_EQ(rt::Capabilities::languages(), std::vector<std::string>{"zh-TW"});
    // Setting an empty list must not leave callers without a language: languages() still returns
    // at least one.
    rt::Capabilities::setLanguages({});
    EXPECT_FALSE(rt::Capabilities::languages().empty());
    EXPECT_GT(rt::Capabilities::screenDPI(), 0);
    // rfind from position 0 can match only at the start, so this is a prefix test and a version
    // may follow.
    EXPECT_EQ(rt::Capabilities::os().rfind("Linux", 0), 0u);
}

}  // namespace
