// A damaged save or settings store at start-up: the game starts from the generation before it when
// that one is whole, else anew, and the title tells the player which, in the player's language; a
// save that fails names its cause.
#include <errno.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "Data/G.h"
#include "Data/Global.h"
#include "StartedGame.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "support/TempDir.h"

namespace {

using Data::G;
using Data::Global;
using Tollvane_fla::MainTimeline;

class DamagedStore : public StartedGame {
  protected:
    DamagedStore() : StartedGame("damaged_store") {}

    // Two saves of an earlier run (the store keeps the first as the previous generation); the current
    // one is then damaged (or deleted, with missing), and with previousToo the previous one as well.
    static std::string saveTwiceThenDamage(const std::string& path, bool previousToo, bool missing = false) {
        auto so = rt::SharedObject::getLocal("tollvane", path);
        for (int wins : {5, 6}) {
            so->data.set("total_win", wins);
            so->data.set("names", wins);
            EXPECT_TRUE(so->flush());
        }
        if (missing)
            std::filesystem::remove(so->filePath());
        else
            TempDir::write(so->filePath(), std::string("damaged"));
        if (previousToo) TempDir::write(so->filePath() + ".prev", std::string("damaged"));
        rt::SharedObject::resetCache();
        return "stores/" + std::filesystem::path(so->filePath()).filename().string() + ".damaged-1";
    }
    // Runs frames of the title until its message text shows; gives that text ("" when none showed).
    std::string titleMessage() { return titleMessage(m); }
    static std::string titleMessage(MainTimeline& game) {
        for (int frame = 0; frame < 12; ++frame) {
            rt::Event enterFrame(rt::Event::ENTER_FRAME);
            game.stage->dispatchEvent(enterFrame);
        }
        auto it = game.ui_texts.find(7002);
        return it != game.ui_texts.end() && it->second ? it->second->text() : std::string();
    }
    // The start-up of a later run of the game on the same data folder: the stores read again, the
    // tables set up anew.
    static void nextRun(MainTimeline& game) {
        rt::SharedObject::resetCache();
        Global::init();
        G::init();
        game.stage = std::make_shared<rt::Stage>(960, 640);
        game.frame1();
    }
};

struct Case {
    const char* language;
    bool settings;              // the settings store, not the save store
    bool previousToo;           // the previous generation is damaged too
    bool storeMissing = false;  // the store is not damaged but gone, its previous generation beside it
};

class DamagedStoreCases : public DamagedStore, public ::testing::WithParamInterface<Case> {};

TEST_P(DamagedStoreCases, TheTitleSaysWhatHappenedInThePlayersLanguage) {
    const Case& c = GetParam();
    const std::string keptAs = saveTwiceThenDamage(c.settings ? "/" : "", c.previousToo, c.storeMissing);
    rt::Capabilities::setLanguages({c.language});
    m.frame1();
    const bool chinese = std::string(c.language) == "zh-TW";
    EXPECT_EQ(m.current_lang, chinese ? "b5" : "en");
    const std::string key =
        std::string(c.settings ? "settings_" : "save_") + (c.previousToo ? "lost" : "restored");
    std::string expected = m.langtext[key];
    ASSERT_FALSE(expected.empty());
    // The table of the language: the Chinese texts hold no Latin letters before the file name.
    EXPECT_EQ(chinese, expected.find("damaged") == std::string::npos) << expected;
    if (c.previousToo) expected += "\n" + keptAs;
    ASSERT_FALSE(m.alertmsg.empty());
    EXPECT_EQ(m.alertmsg.front(), "!" + expected);
    if (!c.settings) {
        EXPECT_EQ(Global::total_win, c.previousToo ? 0 : 5);
    }
    EXPECT_EQ(titleMessage(), expected) << "shown over the title";
    EXPECT_EQ(std::filesystem::exists(dir / keptAs), !c.storeMissing);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreCases,
                         ::testing::Values(Case{"en", false, false}, Case{"zh-TW", false, false},
                                           Case{"en", false, true}, Case{"zh-TW", false, true},
                                           Case{"en", true, false}, Case{"zh-TW", true, true},
                                           Case{"en", false, false, true}, Case{"zh-TW", true, false, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A run that ends after the restore (its write-back done) but before the title has shown the message,
// killed or closed at once: the next start tells it, and only once it has been on the screen is it
// told no more.
TEST_F(DamagedStore, ARecoveryNotYetShownIsToldAtTheNextStart) {
    const struct {
        const char* what;
        bool settings, previousToo;
    } cases[] = {
        {"save restored", false, false}, {"save lost", false, true}, {"settings restored", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "stores");
        const std::string keptAs = saveTwiceThenDamage(c.settings ? "/" : "", c.previousToo);
        std::string expected;
        {
            MainTimeline first;
            nextRun(first);
            ASSERT_EQ(first.alertmsg.size(), 1u);
            expected = first.alertmsg.front();
            // The run ends here, before any frame of the title.
        }
        std::string key =
            std::string(c.settings ? "settings_" : "save_") + (c.previousToo ? "lost" : "restored");
        MainTimeline second;
        nextRun(second);
        EXPECT_EQ(second.alertmsg, std::vector<std::string>{expected});
        EXPECT_EQ(expected.rfind("!" + second.langtext[key], 0), 0u) << expected;
        if (c.previousToo) {
            EXPECT_EQ(expected, "!" + second.langtext[key] + "\n" + keptAs);
        }
        EXPECT_EQ("!" + titleMessage(second), expected) << "shown over the title";
        if (!c.settings) {
            EXPECT_EQ(Global::total_win, c.previousToo ? 0 : 5);
        }
        // Once it has been on the screen, the starts after it show nothing.
        MainTimeline third;
        nextRun(third);
        EXPECT_TRUE(third.alertmsg.empty());
        EXPECT_EQ(titleMessage(third), "");
        EXPECT_FALSE(std::filesystem::exists(dir / (keptAs.substr(0, keptAs.find(".damaged")) + ".notice")));
    }
}

TEST_F(DamagedStore, AWholeStoreShowsNothing) {
    auto so = rt::SharedObject::getLocal("tollvane");
    so->data.set("total_win", 5);
    ASSERT_TRUE(so->flush());
    ASSERT_TRUE(so->flush());
    rt::SharedObject::resetCache();
    m.frame1();
    EXPECT_EQ(Global::total_win, 5);
    EXPECT_TRUE(m.alertmsg.empty());
    EXPECT_EQ(titleMessage(), "");
}

// A restored save that cannot be written back (a folder is where the store's temporary file goes) is
// told as a failed save after the restore; once the way is clear, the next start restores it again.
TEST_F(DamagedStore, ARestoredSaveThatCannotBeWrittenBackIsAFailedSave) {
    // A whole profile, so that reading it at the start has nothing to write back of its own.
    const auto earlier = rt::SharedObject::getLocal("tollvane");
    Global::LoadGameSaveData(earlier);
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(Global::Win_add_one(earlier));
    const std::string file = earlier->filePath();
    TempDir::write(file, std::string("damaged"));
    rt::SharedObject::resetCache();
    Global::init();
    std::filesystem::create_directories(file + ".tmp/x");
    m.frame1();
    EXPECT_EQ(Global::total_win, 1);
    titleMessage();
    EXPECT_EQ(m.alertmsg, (std::vector<std::string>{"!" + m.langtext["save_restored"],
                                                    "!" + m.langtext["save_failed_blocked"]}));
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::remove_all(file + ".tmp");
    rt::SharedObject::resetCache();
    Global::init();
    const auto store = rt::SharedObject::getLocal("tollvane");
    Global::LoadGameSaveData(store);
    EXPECT_EQ(store->recovery().kind, rt::SharedObject::Recovery::Kind::Restored);
    EXPECT_EQ(Global::total_win, 1);
    EXPECT_EQ(rt::SharedObject::decode(TempDir::readBytes(file)).get("total_win").toInt(), 1);
}

// Each cause the system gives for a failed save has its own message, in both languages.
TEST_F(DamagedStore, EachSaveFailureCauseHasItsOwnMessage) {
    const std::pair<int, const char*> causes[] = {
        {ENOSPC, "save_failed_full"},     {EDQUOT, "save_failed_full"},  {EFBIG, "save_failed_full"},
        {EACCES, "save_failed_denied"},   {EROFS, "save_failed_denied"}, {EISDIR, "save_failed_blocked"},
        {ENOTDIR, "save_failed_blocked"}, {EIO, "save_failed"},          {0, "save_failed"},
    };
    m.frame1();
    for (const char* lang : {"en", "b5"}) {
        m.SetLang(lang);
        std::set<std::string> texts;
        for (const auto& [err, key] : causes) {
            SCOPED_TRACE(key);
            m.alertmsg.clear();
            Global::save_failed_unreported = true;
            Global::save_failed_error = err;
            m.AlertUnsavedProgress();
            ASSERT_EQ(m.alertmsg.size(), 1u);
            EXPECT_EQ(m.alertmsg.front(), "!" + m.langtext[key]);
            texts.insert(m.alertmsg.front());
        }
        EXPECT_EQ(texts.size(), 4u) << lang;
    }
    // Real failures: a folder where the store's temporary file goes, or where the save before it is
    // kept, is in the way. The store keeps the last save, and the next save once the way is clear
    // goes through.
    m.SetLang("en");
    for (const char* inTheWay : {".tmp", ".prev", ".prev.tmp"}) {
        SCOPED_TRACE(inTheWay);
        ASSERT_TRUE(Global::SetTutorial_done(0));
        const std::string file = m.so->filePath(), folder = file + inTheWay;
        const auto before = TempDir::readBytes(file);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/x");
        m.alertmsg.clear();
        EXPECT_FALSE(Global::SetTutorial_done(1));
        m.AlertUnsavedProgress();
        ASSERT_EQ(m.alertmsg.size(), 1u);
        EXPECT_EQ(m.alertmsg.front(), "!" + m.langtext["save_failed_blocked"]);
        EXPECT_EQ(TempDir::readBytes(file), before);
        std::filesystem::remove_all(folder);
        EXPECT_TRUE(Global::SetTutorial_done(1));
        EXPECT_EQ(rt::SharedObject::decode(TempDir::readBytes(file + ".prev")).get("tutorial_done").toInt(),
                  0);
    }
}

// The save before the last one made immutable, in a data folder that allows writing: the alert names
// that file, in both languages, not the folder; once it may be replaced the next save goes through.
TEST_F(DamagedStore, AFileThatMayNotBeReplacedIsNamedInTheAlert) {
    m.frame1();
    ASSERT_TRUE(Global::SetTutorial_done(0));
    ASSERT_TRUE(Global::SetTutorial_done(1));
    const std::string previous = m.so->filePath() + ".prev";
    const std::string named = "stores/" + std::filesystem::path(previous).filename().string();
    if (std::system(("chattr +i '" + previous + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable files here (chattr needs the right to set them)";
    std::vector<std::string> alerts;
    for (const char* lang : {"en", "b5"}) {
        m.SetLang(lang);
        m.alertmsg.clear();
        EXPECT_FALSE(Global::SetTutorial_done(2));
        m.AlertUnsavedProgress();
        alerts.insert(alerts.end(), m.alertmsg.begin(), m.alertmsg.end());
    }
    std::system(("chattr -i '" + previous + "'").c_str());
    ASSERT_EQ(alerts.size(), 2u);
    m.SetLang("en");
    for (const std::string& alert : alerts) {
        EXPECT_NE(alert.find(named), std::string::npos) << alert;
        EXPECT_EQ(alert.find(m.langtext["save_failed_denied"]), std::string::npos) << alert;
        EXPECT_EQ(alert.find("<f>"), std::string::npos) << alert;
    }
    EXPECT_NE(alerts[0], alerts[1]) << "each in its language";
    EXPECT_EQ(rt::SharedObject::decode(TempDir::readBytes(m.so->filePath())).get("tutorial_done").toInt(), 1);
    EXPECT_TRUE(Global::SetTutorial_done(2));
}

}  // namespace
