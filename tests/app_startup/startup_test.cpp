// The start-up of the application: the state the first frame finds, the language chosen from the
// store or the device, the stored sound switches, the run guard, and the title as the first page.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Data/G.h"
#include "Data/Global.h"
#include "StartedGame.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/Capabilities.h"
#include "rt/device/Notifications.h"
#include "rt/display/Stage.h"
#include "rt/display/StageScaleMode.h"
#include "rt/media/SoundMixer.h"
#include "rt/storage/Paths.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "support/TempDir.h"

namespace {

using Data::G;
using Data::Global;
using Tollvane_fla::MainTimeline;

// Tests put values in the store first, if they need them, and then call frame1, which reads them
// as a new run would.
class StartUp : public StartedGame {
  protected:
    StartUp() : StartedGame("startup") {}

    // Values in the store before the game starts, as an earlier run left them.
    void store(const char* key, rt::Value value) {
        // The value has to reach the file before the cache is dropped; the start then reads it
        // from disk instead of finding this object. A failed flush ends only this helper, not the
        // test that called it.
        auto so = rt::SharedObject::getLocal("tollvane");
        so->data.set(key, std::move(value));
        ASSERT_TRUE(so->flush());
        rt::SharedObject::resetCache();
    }
};

TEST_F(StartUp, TheFirstFrameFindsTheTitleAndTheStartingState) {
    m.frame1();
    EXPECT_EQ(m.page, MainTimeline::c_cover);
    EXPECT_EQ(m.loading_state, 0);
    // -1 stands for no choice in these fields, since 0 is a valid index.
    EXPECT_EQ(m.playing_act, -1);
    EXPECT_EQ(m.playing_lv, -1) << "no stage is chosen yet";
    EXPECT_EQ(m.icon_chosen, -1);
    EXPECT_TRUE(m.ui_bm.empty());
    EXPECT_TRUE(m.buttons_bm.empty());
    EXPECT_TRUE(m.ui_texts.empty());
    EXPECT_FALSE(m.langtext["game_title"].empty()) << "the texts of the language are in";
    ASSERT_EQ(m.card_stars.size(), 20u);
    EXPECT_EQ(m.card_stars[5], 5);
    EXPECT_EQ(m.card_stars[9], 2);
    // One store, shared with Global, in the data folder.
    ASSERT_TRUE(m.so);
    EXPECT_EQ(m.so, Global::so);
    // Searching from position 0 only makes this a test that the path begins with the data folder.
    EXPECT_EQ(m.so->filePath().rfind(dir.str(), 0), 0u);
    EXPECT_TRUE(m.DeviceServicesCreated);
    EXPECT_EQ(m.stage->scaleMode, rt::StageScaleMode::NO_SCALE);
    EXPECT_TRUE(G::_sfx.contains(G::_sfx_click));
    EXPECT_EQ(rt::SoundMixer::audioPlaybackMode(), rt::AudioPlaybackMode::AMBIENT)
        << "the game's sound mixes with what other applications play";

    // The first five frames only count; the sixth runs the title.
    std::vector<int> ran;
    // The hook notes the id of each page it is handed. Six frames must leave exactly one entry,
    // which proves that the first five called no page.
    m.page_run = [&](const MainTimeline::Page& p) { ran.push_back(p.id); };
    for (int frame = 1; frame <= 6; ++frame) {
        rt::Event enterFrame(rt::Event::ENTER_FRAME);
        m.stage->dispatchEvent(enterFrame);
    }
    EXPECT_EQ(ran, std::vector<int>{MainTimeline::c_cover});
}

TEST_F(StartUp, RunningTheScriptTwiceIsAnError) {
    m.frame1();
    // The exception is caught by hand because its text is checked as well as its type.
    try {
        m.frame1();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Main Code Run twice.  Possibly added frame accidentally.  Please check and remove the "
                     "redundant frame(s) at the main Timeline.");
    }
}

struct LanguageCase {
    const char* deviceLanguage;
    const char* stored;  // "" for nothing stored
    const char* lang;
};

// StartUp already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class StartUpLanguage : public StartUp, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(StartUpLanguage, TheStoredChoiceElseEveryChineseLocaleGetsTraditionalCharacters) {
    const LanguageCase& c = GetParam();
    // An empty string writes nothing, which leaves the choice to the device's language.
    if (*c.stored) store("current_lang", rt::Value(std::string(c.stored)));
    rt::Capabilities::setLanguages({c.deviceLanguage});
    m.frame1();
    EXPECT_EQ(m.current_lang, c.lang) << c.deviceLanguage << " / " << c.stored;
    // The choice is kept for the next start.
    EXPECT_EQ(m.so->data.get("current_lang").stringValue(), c.lang);
}

// The edges of the rule: "ZH" shows that case does not matter, "z" that one letter is not enough,
// and "zh-TW" with "jp" stored that the store wins over the device. A device set to "ja" gets
// "en", as "jp" comes only from the store here.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpLanguage,
                         ::testing::Values(LanguageCase{"zh-Hant-TW", "", "b5"},
                                           LanguageCase{"zh-Hans", "", "b5"}, LanguageCase{"ZH", "", "b5"},
                                           LanguageCase{"z", "", "en"}, LanguageCase{"en-GB", "", "en"},
                                           LanguageCase{"fr", "", "en"}, LanguageCase{"ja", "", "en"},
                                           LanguageCase{"zh-TW", "jp", "jp"}, LanguageCase{"en", "gb", "gb"},
                                           LanguageCase{"en", "b5", "b5"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(StartUp, StoredSoundSwitchesAreKeptAndMissingOnesAreOn) {
    // Only one switch is stored, so the same start shows both a kept value and the default of the
    // missing one.
    store("sfx_on", rt::Value(false));
    m.frame1();
    EXPECT_FALSE(m.sfx_on);
    EXPECT_FALSE(G::sfx_on);
    EXPECT_TRUE(m.music_on);
    EXPECT_TRUE(G::music_on);
}

TEST_F(StartUp, TheDeviceModelIsTheLastWordOfTheSystemText) {
    m.frame1();
    const std::string os = rt::Capabilities::os();
    EXPECT_EQ(m.os, os);
    const auto space = os.rfind(' ');
    // The expected model is worked out from whatever system runs the test: "Linux 6.1.0 x86_64"
    // would give "x86_64".
    EXPECT_EQ(m.device, space == std::string::npos ? "" : os.substr(space + 1));
    EXPECT_EQ(Global::dv, m.device);
}

}  // namespace
