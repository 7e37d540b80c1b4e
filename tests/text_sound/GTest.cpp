// The G holder: starting values, the picture tables, the key reset and the debug log.
#include "TextSoundFixture.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"

using Data::G;

namespace {

// Pins what the static members of G hold and do: exact sizes and sample entries of two picture
// tables, the default of each listed field, which keys a reset clears, and when a debug line is
// written. The tests read and set these members directly, with no object of their own, so a value
// one test leaves behind is shared state for whatever reads it next. StartingValues depends on
// this most, since it expects the members still untouched.
class GTest : public TextSoundTest {};

TEST_F(GTest, PictureTables) {
    EXPECT_EQ(G::bg_snapshot.size(), 99u);
    EXPECT_EQ(G::bg_snapshot.begin()->first, "battle2");
    struct Row {
        const char* key;
        const char* picture;
    };
    // Several battle keys share one picture: battle3m2g8 and battle3 both give _bg_battle3. The
    // story and forest keys keep their whole name after _bg_.
    for (const Row& r : {Row{"battle3m2g8", "_bg_battle3"}, Row{"battle3", "_bg_battle3"},
                         Row{"battle2m5f", "_bg_battle2"}, Row{"battle4f2", "_bg_battle4"},
                         Row{"story07d_ex", "_bg_story07d_ex"}, Row{"forest_mud", "_bg_forest_mud"}}) {
        // Stops the test on a missing key, because the next lines dereference the result of find.
        ASSERT_NE(G::bg_snapshot.find(r.key), nullptr) << r.key;
        EXPECT_EQ(*G::bg_snapshot.find(r.key), r.picture);
        EXPECT_TRUE(Data::G_Assets::has(*G::bg_snapshot.find(r.key)));
    }
    EXPECT_EQ(G::bg_snapshot.find("m"), nullptr);

    EXPECT_EQ(G::char_avatar.size(), 77u);
    const std::string hero19 = Data::Global::charListOrder.at(19);
    for (const std::string& key : {hero19, hero19 + "__0", hero19 + "__3", hero19 + "__4",
                                   std::string("z_woman01__1"), std::string("horse__1")}) {
        ASSERT_NE(G::char_avatar.find(key), nullptr) << key;
        EXPECT_EQ(*G::char_avatar.find(key), "_ava_" + key);
    }
    for (const std::string& hero : Data::Global::charListOrder) {
        EXPECT_NE(G::char_avatar.find(hero), nullptr) << hero;
        EXPECT_NE(G::char_avatar.find(hero + "__3"), nullptr) << hero;
    }
    // Only suffixed forms of this name have a picture: z_woman01__1 is found above, the bare name
    // is not.
    EXPECT_EQ(G::char_avatar.find("z_woman01"), nullptr);
}

TEST_F(GTest, StartingValues) {
    EXPECT_TRUE(G::sfx_on);
    EXPECT_TRUE(G::music_on);
    EXPECT_FALSE(G::bgm_id.has_value());
    EXPECT_EQ(G::last_bgm.size(), 2u);
    EXPECT_EQ(G::keyC_whole, 1);
    EXPECT_TRUE(G::keyC_hide);
    EXPECT_EQ(G::hp_bars_w, 35);
    EXPECT_EQ(G::hp_bars_h, 20);
    EXPECT_EQ(G::pic_r, 1);
    EXPECT_EQ(G::ren_r, 2);
    EXPECT_EQ(G::bg_r, 2);
    EXPECT_EQ(G::bg_r0, 2);
    EXPECT_EQ(G::bm_len, 1000);
    EXPECT_EQ(G::obm_len, 22);
    EXPECT_EQ(G::gameLogc0, 300);
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(G::gtr));
    EXPECT_FALSE(G::hp_bars_bmps.has_value());
}

TEST_F(GTest, ClearKeyStatusKeepsTheCommandKeys) {
    G::keyU = G::keyD = G::keyL = G::keyR = G::keyA = G::keyJ = G::keyG = 1;
    G::keyU0 = G::keyG0 = 1;
    // Set to non-zero values first, so that a reset reaching the command keys would show below.
    G::keyC = G::keyCW = G::keyC0 = 1;
    G::keyC_whole = 2;
    G::keySuper.fill(true);
    G::keySuper0.fill(true);
    G::ClearKeyStatus();
    for (int k : {G::keyU, G::keyD, G::keyL, G::keyR, G::keyA, G::keyJ, G::keyG, G::keyU0, G::keyG0})
        EXPECT_EQ(k, 0);
    EXPECT_EQ(G::keyC, 1);
    EXPECT_EQ(G::keyCW, 1);
    EXPECT_EQ(G::keyC0, 1);
    EXPECT_EQ(G::keyC_whole, 2);
    for (bool b : G::keySuper) EXPECT_FALSE(b);
    for (bool b : G::keySuper0) EXPECT_FALSE(b);
}

TEST_F(GTest, DebugLogWritesOnlyThroughAnAttachedField) {
    {
        rt::Log::Capture capture;
        G::log("nobody listens");
        EXPECT_TRUE(capture.lines().empty());
    }
    G::log_text = std::make_shared<rt::TextField>();
    G::log_text->setText("old");
    {
        rt::Log::Capture capture;
        G::log("new");
        EXPECT_EQ(G::log_text->text(), "new\nold");
        EXPECT_TRUE(capture.contains("new"));
    }
    // A hidden field keeps its text, yet the line still reaches the log; with no field attached,
    // neither happens.
    G::log_text->setVisible(false);
    {
        rt::Log::Capture capture;
        G::log("hidden");
        EXPECT_EQ(G::log_text->text(), "new\nold");
        EXPECT_TRUE(capture.contains("hidden"));
    }
}

}  // namespace
