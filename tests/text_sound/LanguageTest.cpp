// Word lookups and the screen language switch: both text systems follow one switch, the overlays
// stand on a complete table, and the choice outlives a restart.
#include "Data/WordEntry.h"
#include "TextSoundFixture.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

using Data::G;
using Data::Global;
using Tollvane_fla::MainTimeline;

namespace {

// These tests switch languages through Global::SetLang or MainTimeline::SetLang and then read back
// the static state that both leave behind. The word table follows Global::lang, while the screen
// texts live in each MainTimeline and are mirrored by G::current_lang and G::lang_i. Every test
// starts from SetUp, which adds a few words with gaps to the table, so missing translations can be
// told from present ones. Restart() stands between the writing and the reading of a stored choice.
class LanguageTest : public TextSoundTest {
  protected:
    void SetUp() override {
        // This override hides the base fixture's set-up, so it has to be called by hand.
        TextSoundTest::SetUp();
        // Entries with one language only, beside the game's own table.
        Global::langWords.set("only_en",
                              std::make_shared<const Data::WordEntry>(Data::WordEntry{"Only", {}}));
        // The short form of "pair", found by the suffix "_s". It has no English text, so the
        // short-name lookup must pass it over and answer "Pair".
        Global::langWords.set("pair_s", std::make_shared<const Data::WordEntry>(Data::WordEntry{{}, "短"}));
        Global::langWords.set("pair", std::make_shared<const Data::WordEntry>(Data::WordEntry{"Pair", "對"}));
        Global::langWords.set("empty", std::make_shared<const Data::WordEntry>(Data::WordEntry{"", ""}));
    }

    std::string Hero20() { return Global::charListOrder.at(18); }
    // The number of keys of a complete table (English), which every language's table holds.
    static std::size_t CompleteTableSize() {
        // Loading the English table also leaves Global::lang at "en", so a test that calls this no
        // longer starts from the state without a language.
        MainTimeline mt;
        mt.SetLang("en");
        return mt.langtext.size();
    }
};

// Before a switch the language is an empty optional, not English. GetWord therefore finds nothing
// even for a key that exists, while GetWordEn does not depend on the language.
TEST_F(LanguageTest, LookupsBeforeAnyLanguageChoice) {
    EXPECT_FALSE(Global::lang.has_value());
    EXPECT_FALSE(Global::GetWord("fontc").has_value());
    EXPECT_EQ(Global::GetWordEn("fontc"), "</font>");
}

TEST_F(LanguageTest, WordLookupsFollowTheWordTableLanguage) {
    // A nullopt in a column means the lookup has to return no value in that language.
    struct Row {
        const char* key;
        std::optional<std::string> en, b5;
    };
    const Row rows[] =
        {
            {"only_en", "Only", std::nullopt},
            {"z_infantry01", "Infantry", "步兵"},
            {"empty", "", ""},
            {"no such key", std::nullopt, std::nullopt},
            {"ok", std::nullopt, std::nullopt},  // keys are case-sensitive: the table has "OK"
        };
    for (const char* code : {"en", "b5"}) {
        Global::SetLang(code);
        for (const Row& r : rows) {
            // There is no fallback between languages: "only_en" gives "Only" under "en" but no
            // value under "b5".
            EXPECT_EQ(Global::GetWord(r.key), std::string(code) == "en" ? r.en : r.b5)
                << code << " " << r.key;
            // The English lookup is checked in both passes, since the current language must not
            // influence it.
            EXPECT_EQ(Global::GetWordEn(r.key), r.en) << code << " " << r.key;
        }
    }
}

TEST_F(LanguageTest, ShortNamesAreEnglishExceptSoldierKinds) {
    // Chinese is selected so that an English answer below can't come from the current language.
    Global::SetLang("b5");
    EXPECT_EQ(Global::GetWordSN(Hero20()), "Tamsin");            // the short form wins
    EXPECT_EQ(Global::GetWordSN("pair"), "Pair");                // a short form without English
    EXPECT_EQ(Global::GetWordSN("z_infantry01"), "步兵");        // soldiers follow the language
    EXPECT_EQ(Global::GetWordSN("z_unknown01"), "z_unknown01");  // a kind without a name shows its id
    EXPECT_FALSE(Global::GetWordSN("z_").has_value());           // two characters: the English path
    EXPECT_FALSE(Global::GetWordSN("nothing").has_value());
    Global::SetLang("en");
    EXPECT_EQ(Global::GetWordSN("z_infantry01"), "Infantry");
}

// The word table's language is stored under "lang", apart from the screen language, which the
// restart tests keep under "current_lang".
TEST_F(LanguageTest, TheWordTableLanguageIsKeptInTheSettingsStore) {
    Global::SetLang("b5");
    Restart();
    EXPECT_EQ(rt::SharedObject::getLocal("tollvane", "/")->data.get("lang").toString(), "b5");
}

TEST_F(LanguageTest, SwitchingThroughTheLanguagesAndBack) {
    MainTimeline mt;
    mt.SetLang("en");
    // Kept from the first switch, so that the way back to English can be compared entry by entry
    // at the end.
    const LangText english = mt.langtext;
    EXPECT_EQ(G::lang_i, 0);
    EXPECT_EQ(Global::lang, "en");

    mt.SetLang("b5");
    EXPECT_EQ(mt.current_lang, "b5");
    EXPECT_EQ(G::current_lang, "b5");
    EXPECT_EQ(G::lang_i, 1);
    EXPECT_EQ(Global::lang, "b5");
    EXPECT_EQ(mt.langtext["back"], "返回");
    const LangText chinese = mt.langtext;
    // Counts the keys whose text is the same in both languages. The find result is dereferenced
    // unchecked, so the Chinese table must hold every English key.
    int same = 0;
    for (const auto& [key, value] : english.entries())
        if (*chinese.find(key) == value) ++same;
    EXPECT_LT(same, 40);  // digits, names of languages, font and the like

    mt.SetLang("gb");
    EXPECT_EQ(mt.current_lang, "gb");
    // "gb" has no index or word table of its own: it shares index 1 and the "b5" words, and only
    // the screen texts change.
    EXPECT_EQ(G::lang_i, 1);
    EXPECT_EQ(Global::lang, "b5");
    EXPECT_EQ(mt.langtext["bmps"], "bmps_gb");
    EXPECT_EQ(mt.langtext["fight"], "作战开始!");
    EXPECT_EQ(mt.langtext["back"], "返回");
    EXPECT_EQ(Global::GetWord("z_infantry01"), "步兵");

    mt.SetLang("en");
    // Comparing all entries shows that nothing of the Chinese tables stays behind after the switch
    // back.
    EXPECT_EQ(mt.langtext.entries(), english.entries());
    EXPECT_EQ(G::lang_i, 0);
}

// "gb" lies over the Chinese table and "jp" over the English one. The rows start from no language
// or from the opposite base, so a switch that only laid its own texts over the current table would
// show the wrong "back".
TEST_F(LanguageTest, OverlaysStandOnTheirCompleteTableWhateverCameBefore) {
    const std::size_t complete = CompleteTableSize();
    struct Row {
        const char* before;
        const char* lang;
        const char* back;
        const char* wordLang;
    };
    for (const Row& r : {Row{"", "gb", "返回", "b5"}, Row{"en", "gb", "返回", "b5"},
                         Row{"", "jp", "Back", "en"}, Row{"b5", "jp", "Back", "en"}}) {
        SCOPED_TRACE(std::string(r.before) + " -> " + r.lang);
        MainTimeline mt;
        // An empty first field skips the earlier switch, so the row tests a MainTimeline that has
        // loaded no table yet.
        if (*r.before) mt.SetLang(r.before);
        mt.SetLang(r.lang);
        EXPECT_EQ(mt.langtext.size(), complete);
        EXPECT_EQ(mt.langtext["back"], r.back);
        EXPECT_EQ(mt.langtext.flag("thismodeislocked0"), std::string(r.lang) == "jp");
        EXPECT_EQ(Global::lang, r.wordLang);
        EXPECT_EQ(G::lang_i, 1);
    }
    MainTimeline jp;
    jp.SetLang("jp");
    // "heroes" comes from the overlay, while "fight" still shows the English text below it.
    EXPECT_EQ(jp.langtext["heroes"], "英雄");
    EXPECT_EQ(jp.langtext["fight"], "Fight!");
    EXPECT_EQ(jp.langtext["bmps"], "bmps_jp");
}

// After "fr" the two systems differ: the screen stays on "b5" with index 1, but the word table
// falls back to "en".
TEST_F(LanguageTest, AnUnknownCodeSwitchesOnlyTheWordTable) {
    MainTimeline mt;
    mt.SetLang("b5");
    const LangText before = mt.langtext;
    mt.SetLang("fr");
    EXPECT_EQ(mt.langtext.entries(), before.entries());
    EXPECT_EQ(mt.current_lang, "b5");
    EXPECT_EQ(G::current_lang, "b5");
    EXPECT_EQ(G::lang_i, 1);
    EXPECT_EQ(Global::lang, "en");
}

TEST_F(LanguageTest, ASwitchDropsTheCachedTexts) {
    MainTimeline mt;
    auto stage = std::make_shared<rt::Sprite>();
    mt.loadingtext = std::make_shared<rt::TextField>();
    stage->addChild(mt.loadingtext);
    // A second pointer is needed because the switch clears mt.loadingtext. Through it the test can
    // still see that the field was taken off its parent.
    auto loading = mt.loadingtext;
    mt.outtext = {"[log] one"};
    mt.herolist_desc_font["x"] = 12;
    mt.cardlist_desc_font[3] = 10;
    // The list is empty but the optional holds a value, so the check below proves a reset and not
    // merely an empty list.
    G::hp_bars_bmps = G::BitmapList{};
    G::keyA = 1;
    mt.SetLang("b5");
    EXPECT_EQ(mt.loadingtext, nullptr);
    EXPECT_EQ(loading->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(mt.outtext.empty());
    EXPECT_TRUE(mt.herolist_desc_font.empty());
    EXPECT_TRUE(mt.cardlist_desc_font.empty());
    EXPECT_FALSE(G::hp_bars_bmps.has_value());
    EXPECT_EQ(G::keyA, 0);
}

// The toggle has two ends only: "en" goes to "b5", and "gb" goes to "en" rather than on to another
// Chinese variant. A rotation also raises resized and clears released.
TEST_F(LanguageTest, RotateLanguageTogglesEnglishAndChinese) {
    MainTimeline mt;
    mt.SetLang("en");
    mt.released = true;
    mt.RotateLanguage();
    EXPECT_EQ(mt.current_lang, "b5");
    EXPECT_TRUE(mt.resized);
    EXPECT_FALSE(mt.released);
    mt.SetLang("gb");
    mt.RotateLanguage();
    EXPECT_EQ(mt.current_lang, "en");
}

TEST_F(LanguageTest, TheStoredChoiceIsUsedAfterARestart) {
    {
        MainTimeline first;
        first.so = rt::SharedObject::getLocal("tollvane");
        first.SetUpLanguage("en-GB");
        EXPECT_EQ(first.current_lang, "en");
        // The language switch of the title screen stores the new choice.
        first.SetLang("b5");
        first.so->data.set("current_lang", rt::Value("b5"));
        // The choice must be flushed before Restart(), and a failed flush ends the test here
        // because the second half depends on it.
        ASSERT_TRUE(first.so->flush());
    }
    Restart();
    MainTimeline second;
    second.so = rt::SharedObject::getLocal("tollvane");
    // The device language is the same as in the first run, which gave "en", so "b5" can only come
    // from the store.
    second.SetUpLanguage("en-GB");
    EXPECT_EQ(second.current_lang, "b5");
    EXPECT_EQ(second.langtext["ok"], "確定");
    EXPECT_EQ(Global::lang, "b5");
}

TEST_F(LanguageTest, WithoutAStoredChoiceTheDeviceLanguageDecides) {
    const std::size_t complete = CompleteTableSize();
    struct Row {
        const char* device;
        const char* stored;
        const char* lang;
    };
    // A known stored code beats the device language, as in "zh" with "jp" giving "jp". An unknown
    // one is ignored, so "zh-HK" with "klingon" gives "b5". Device codes starting with "zh" choose
    // "b5", and "ja" chooses "en", not "jp".
    for (const Row& r :
         {Row{"zh-Hant-TW", nullptr, "b5"}, Row{"zh-Hans", nullptr, "b5"}, Row{"ja", nullptr, "en"},
          Row{"en", "gb", "gb"}, Row{"zh", "jp", "jp"}, Row{"zh-HK", "klingon", "b5"}}) {
        SCOPED_TRACE(r.device);
        Restart();
        auto so = rt::SharedObject::getLocal("tollvane");
        // Each row starts with fresh data, or the choice written by the row before would count as
        // stored.
        so->data = rt::Value::newObject();
        if (r.stored) so->data.set("current_lang", rt::Value(r.stored));
        MainTimeline mt;
        mt.so = so;
        mt.SetUpLanguage(r.device);
        EXPECT_EQ(mt.current_lang, r.lang);
        EXPECT_EQ(mt.langtext.size(), complete);
        // The set-up also writes its result back: a valid stored code stays, while a missing or
        // unknown one is replaced by the language chosen.
        EXPECT_EQ(so->data.get("current_lang").toString(),
                  r.stored && std::string(r.stored) != "klingon" ? r.stored : r.lang);
    }
}

}  // namespace
