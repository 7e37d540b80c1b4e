// The alert queue and the new-version prompt as a player meets them: messages show one at a time,
// oldest first, each in a box sized to its text (a long one wrapped to the box) with its own sound;
// the prompt opens only when nothing else is pending and offers the store page or a later reminder.
#include <filesystem>
#include <fstream>

#include "Game/effects/Sfx.h"
#include "PackArtFixture.h"
#include "rt/device/UrlOpener.h"
#include "rt/storage/Paths.h"
#include "rt/system/Date.h"
#include "support/TempDir.h"

namespace screen_toolkit {
namespace {

// Counts the plays of battle sound 105, the alert's plain sound.
struct CountingSfx : Game::Sfx {
    CountingSfx() : Game::Sfx("", 0) {}
    void Play(double, double) override { ++plays; }
    int plays = 0;
};

class Alerts : public PackArtTest {
  protected:
    void SetUp() override {
        PackArtTest::SetUp();
        useLanguage("en");
        Data::G::sfx.clear();
        Data::G::sfx.resize(106);
        auto reborn = std::make_unique<CountingSfx>();
        reborn_ = reborn.get();
        Data::G::sfx[Data::G::sfxReborn] = std::move(reborn);
    }
    void TearDown() override {
        Data::G::sfx.clear();
        PackArtTest::TearDown();
    }

    // One frame of a host that shows alerts, with the finger's state of that frame.
    void hostFrame() {
        if (!app.alertmsg.empty()) app.AlertRun();
    }
    // Taps OK; the alert goes in the frame of the press, and the finger is lifted before the next.
    void pressOk() {
        const auto [x, y] = centreOf(7001);
        tapFrame(x, y);
        hostFrame();
        releaseFrame();
    }
    int reborn() const { return reborn_->plays; }

    CountingSfx* reborn_ = nullptr;
};

TEST_F(Alerts, QueueShowsOldestFirstWithItsOwnSound) {
    struct Row {
        const char* what;
        std::vector<std::string> queued;
        std::vector<std::string> shown;  // in order
        std::vector<bool> warning;       // sound 32 rather than 105
    };
    const Row rows[] = {
        {"two messages",
         {"First message", "Second message"},
         {"First message", "Second message"},
         {false, false}},
        {"the same text twice shows twice", {"Again", "Again"}, {"Again", "Again"}, {false, false}},
        {"a warning loses its mark",
         {"!No Twitter here", "Plain"},
         {"No Twitter here", "Plain"},
         {true, false}},
        {"an empty message", {""}, {""}, {false}},
        {"only the mark", {"!"}, {""}, {true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        app.alertmsg.clear();
        resetTouch();
        for (const auto& m : r.queued) app.AddAlert(m);
        for (std::size_t i = 0; i < r.shown.size(); ++i) {
            const int before105 = reborn();
            const std::size_t before32 = plays(Data::G::_sfx_chicken_head);
            hostFrame();
            ASSERT_TRUE(app.alerttext);
            EXPECT_EQ(app.alerttext->text(), r.shown[i]);
            EXPECT_EQ(reborn() - before105, r.warning[i] ? 0 : 1);
            EXPECT_EQ(plays(Data::G::_sfx_chicken_head) - before32, r.warning[i] ? 1u : 0u);
            // Showing it again plays nothing more.
            hostFrame();
            EXPECT_EQ(reborn() - before105, r.warning[i] ? 0 : 1);
            pressOk();
            EXPECT_EQ(app.alertmsg.size(), r.queued.size() - i - 1);
        }
        EXPECT_FALSE(app.alertbox);
        EXPECT_TRUE(app.ui_bm.find(7000) == app.ui_bm.end());
    }
}

TEST_F(Alerts, BoxFitsItsMessageAndDismissingLeavesTheHostsSlots) {
    app.ShowUIText(5, "host", 0xffffff, 0, 0, 100, 40, "c");
    app.AddButton(3, "box_orange_button", 10, 10);
    struct Row {
        std::string msg;
        int lines;
    };
    const double W = 960, H = 640, pad = std::ceil(0.1 * H);
    for (const Row& r :
         {Row{"Short", 1}, Row{"One\nTwo\nThree", 3},
          // Too long for one line at a size near a line's: wrapped onto two.
          Row{"A message long enough to be wider than half of the stage, so that the box grows", 2}}) {
        SCOPED_TRACE(r.msg);
        app.AddAlert(r.msg);
        hostFrame();
        const double textW = app.alerttext->width();
        EXPECT_LE(app.alerttext->height(), 0.06 * H * r.lines + 1);
        EXPECT_EQ(app.alertbox->width(), static_cast<int>(pad + std::max(textW, 0.5 * W)));
        EXPECT_EQ(app.alertbox->height(),
                  static_cast<int>(pad + app.alertbut->height() + app.alerttext->height()));
        pressOk();
        EXPECT_TRUE(app.alertmsg.empty());
        for (int slot : {6999, 7000}) EXPECT_TRUE(app.ui_bm.find(slot) == app.ui_bm.end());
        EXPECT_TRUE(app.buttons_bm.find(7001) == app.buttons_bm.end());
        EXPECT_TRUE(onStage(app.ui_texts[5]));
        EXPECT_TRUE(onStage(app.buttons_bm[3]));
    }
}

// A message longer than a line of the box, such as a long refusal from the server, wraps at the box's
// width at the size of one line, in either language, and the box grows down to hold it; one that
// would not fit the screen even so is made smaller until the box and its button fit.
TEST_F(Alerts, LongMessagesWrapInsideTheirBoxInBothLanguages) {
    std::string english, chinese, endless;
    while (english.size() < 200)
        english += "This code was entered on another device and cannot be used again. ";
    english.resize(200);
    for (int k = 0; k < 8; ++k) chinese += "這個推薦碼已經在另一部裝置上輸入過，不能再用一次。";
    while (endless.size() < 5000) endless += "A reason that goes on and on. ";
    struct Row {
        const char* what;
        const char* lang;
        std::string msg;
        const char* golden;  // "" when not compared
        bool atLineSize;     // false: smaller, to fit the screen
    };
    const Row rows[] = {
        {"200 characters of English", "en", english, "alert_long_en", true},
        {"200 characters of Chinese", "b5", chinese, "alert_long_b5", true},
        {"a text taller than the screen", "en", endless, "", false},
    };
    const double W = 960, H = 640;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        useLanguage(r.lang);
        app.UIClear();
        app.ButtonsClear();
        app.UITextClear();
        app.alertmsg.clear();
        app.AddAlert(r.msg);
        hostFrame();
        ASSERT_TRUE(app.alerttext && app.alertbox && app.alertbut);
        const auto& text = *app.alerttext;
        const auto& box = *app.alertbox;
        // The size of one line of the box, as a short message gets it.
        const auto oneLine =
            Data::G::GenTextA(static_cast<int>(0.75 * W), static_cast<int>(0.06 * H),
                              "this is a test to test", app.langtext["font"], 0, std::nullopt, true);
        const double lineSize = *oneLine->defaultTextFormat().size;
        const double size = text.defaultTextFormat().size.value_or(0);
        if (r.atLineSize)
            EXPECT_EQ(size, lineSize);
        else
            EXPECT_LT(size, lineSize);
        EXPECT_GT(text.numLines(), 2);
        EXPECT_EQ(text.text(), r.msg);
        // Every line within the box's width, the box and its button on the screen.
        EXPECT_LE(text.textWidth(), 0.75 * W);
        EXPECT_GE(text.x(), box.x());
        EXPECT_LE(text.x() + text.width(), box.x() + box.width());
        EXPECT_GE(text.y(), box.y());
        EXPECT_LE(text.y() + text.height(), app.alertbut->y());
        EXPECT_GE(box.y(), 0);
        EXPECT_LE(box.y() + box.height(), H);
        EXPECT_LE(app.alertbut->y() + app.alertbut->height(), box.y() + box.height());
        EXPECT_EQ(box.height(),
                  static_cast<int>(std::ceil(0.1 * H) + app.alertbut->height() + text.height()));
        if (*r.golden) {
            EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", r.golden));
        }
    }
}

TEST_F(Alerts, EnterDismissesAsOkDoes) {
    app.AddAlert("one");
    app.AddAlert("two");
    hostFrame();
    app.keyPressed[13] = true;
    hostFrame();
    ASSERT_EQ(app.alertmsg.size(), 1u);
    hostFrame();
    EXPECT_EQ(app.alerttext->text(), "two");
}

TEST_F(Alerts, AlertGoldenInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        app.UIClear();
        app.ButtonsClear();
        app.UITextClear();
        app.alertmsg.clear();
        app.AddAlert(app.langtext["trainingunlocked"]);
        hostFrame();
        EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", std::string("alert_") + lang));
    }
}

class Prompt : public Alerts {
  protected:
    void SetUp() override {
        Alerts::SetUp();
        dir_ = std::make_unique<TempDir>("prompt");
        rt::Paths::setDataDir(dir_->path().string());
        rt::UrlOpener::setLaunching(false);
        Data::Global::this_ver = 1000;
        Data::Global::get_ver = 1001;
        Data::Global::intro_done = true;
        Data::Global::now_date = rt::Date(2026, 11, 17, 12, 0, 30.5).toValue();
        app.next_ask_update_time = rt::Date(2026, 11, 17, 12, 0, 0).toValue();
        app.alertmsg.clear();
        app.gethero_hero_id.clear();
        app.getcard_card_id.clear();
        app.intro = 0;
        app.new_ver_showing = false;
    }
    void TearDown() override {
        rt::Paths::setDataDir("");
        Alerts::TearDown();
    }
    std::string recordedUrls() const {
        std::ifstream in(dir_->path() / rt::UrlOpener::fileName());
        std::string all, line;
        while (std::getline(in, line)) all += line + "\n";
        return all;
    }
    std::unique_ptr<TempDir> dir_;
};

TEST_F(Prompt, OpensOnlyWhenNothingElseIsPending) {
    struct Row {
        const char* what;
        std::function<void(Tollvane_fla::MainTimeline&)> change;
        bool opens;
    };
    const Row rows[] = {
        {"everything allows it", [](Tollvane_fla::MainTimeline&) {}, true},
        {"cards pending", [](Tollvane_fla::MainTimeline& t) { t.getcard_card_id = {3}; }, false},
        {"a hero pending", [](Tollvane_fla::MainTimeline& t) { t.gethero_hero_id = "hero"; }, false},
        {"an alert queued", [](Tollvane_fla::MainTimeline& t) { t.AddAlert("x"); }, false},
        {"the intro runs", [](Tollvane_fla::MainTimeline& t) { t.intro = 1; }, false},
        {"the server knows no newer version",
         [](Tollvane_fla::MainTimeline&) { Data::Global::get_ver = 1000; }, false},
        {"asked less than 900 s ago",
         [](Tollvane_fla::MainTimeline& t) { t.next_ask_update_time = *Data::Global::now_date; }, false},
        {"the intro was never seen", [](Tollvane_fla::MainTimeline&) { Data::Global::intro_done = false; },
         false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        r.change(app);
        EXPECT_EQ(app.OpenAskUpdateAppIfDue(), r.opens);
        EXPECT_EQ(app.new_ver_showing, r.opens);
        if (r.opens) {
            // The next chance is 900 seconds after now, counted to the whole second.
            EXPECT_DOUBLE_EQ(app.next_ask_update_time.time, rt::Date(2026, 11, 17, 12, 15, 30).time());
        }
    }
}

TEST_F(Prompt, ChoiceClosesItAndOnlyUpdateOpensTheStore) {
    struct Row {
        const char* what;
        int slot;  // 7001 update, 7002 later, 0 none
        bool closes;
        bool opensStore;
    };
    Data::Global::store_url = "https://store.example/tollvane";
    for (const Row& r : {Row{"Update Now", 7001, true, true}, Row{"Later", 7002, true, false},
                         Row{"a touch beside the buttons", 0, false, false}}) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove(dir_->path() / rt::UrlOpener::fileName());
        app.ButtonsClear();
        app.UIClear();
        app.UITextClear();
        resetTouch();
        ASSERT_TRUE(app.OpenAskUpdateAppIfDue() || app.new_ver_showing);
        app.new_ver_showing = true;
        app.AskUpdateAppRun();
        const auto [x, y] = r.slot ? centreOf(r.slot) : std::pair<int, int>{20, 20};
        tapFrame(x, y);
        app.AskUpdateAppRun();
        EXPECT_EQ(app.new_ver_showing, !r.closes);
        EXPECT_EQ(recordedUrls(), r.opensStore ? "https://store.example/tollvane\n" : "");
        EXPECT_EQ(app.buttons_bm.find(7001) == app.buttons_bm.end(), r.closes);
        releaseFrame();
        if (r.opensStore) {
            // With the store address unset, "Update Now" still closes the prompt but opens nothing.
            Data::Global::store_url.clear();
            std::filesystem::remove(dir_->path() / rt::UrlOpener::fileName());
            app.new_ver_showing = true;
            app.AskUpdateAppRun();
            tapFrame(x, y);
            app.AskUpdateAppRun();
            EXPECT_FALSE(app.new_ver_showing);
            EXPECT_EQ(recordedUrls(), "");
            EXPECT_EQ(app.urlReq, "");
            releaseFrame();
            Data::Global::store_url = "https://store.example/tollvane";
        }
        // Closed or not, nothing was written to the save store and the prompt may ask again later.
        app.next_ask_update_time = rt::Date(2026, 11, 17, 12, 0, 0).toValue();
        app.new_ver_showing = false;
    }
    Data::Global::store_url.clear();
}

TEST_F(Prompt, PromptGoldenInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        SCOPED_TRACE(lang);
        useLanguage(lang);
        app.UIClear();
        app.ButtonsClear();
        app.UITextClear();
        app.new_ver_showing = true;
        app.AskUpdateAppRun();
        EXPECT_TRUE(golden::matches(*shot(), "screen_toolkit", std::string("new_version_") + lang));
    }
}

}  // namespace
}  // namespace screen_toolkit
