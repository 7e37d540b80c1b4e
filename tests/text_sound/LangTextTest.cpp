// The screen text tables: complete tables with every key in fill order, overlays with their 42 keys.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Game/C.h"
#include "app/text/LangText.h"

namespace {

// The keys of the complete tables, in the order the tables fill them.
const char* const kCompleteKeys[] = {
    "playersurrendered",
    "episode",
    "add_hero_when_clear",
    "add_hero_when_clear2",
    "hire_only",
    "hire_only2",
    "hire_only3",
    "hire_only5",
    "hire_only6",
    "hire_only7",
    "battle_2_armies",
    "battle_3_armies",
    "battle_4_armies",
    "enemy_castle_hp2",
    "enemy_castle_hp3",
    "event_ambush",
    "event_final_blow",
    "event_ambush_s",
    "event_final_blow_s",
    "enemy_up_ad3",
    "enemy_up_money5",
    "enemy_up_money3",
    "event_enemy_earn_when_someone_out",
    "enemy_die_join_remain",
    "enemy_die_join_remain_s",
    "enemy_soldier_hp_x2",
    "enemy_backup",
    "enemy_backup2",
    "enemy_backup3",
    "enemy_backup4",
    "player_backup",
    "player_backup3",
    "player_backup4",
    "player_backup1",
    "player_backup2",
    "enemy_team_ally12",
    "enemy_team_ally1232",
    "enemy_team_ally1212",
    "enemy_team_ally123",
    "enemy_hp_x1.5",
    "enemy_hp_x2",
    "enemy_hp_x2.5",
    "enemy_hp_x3",
    "enemy_hp_x4",
    "enemy_hp_x5",
    "enemy_attack_x15",
    "enemy_start_money_200",
    "enemy_all_money_200",
    "enemy_drain_blood",
    "enemy_unlimited_mp",
    "have_2_troop_only",
    "you_can_ally_green",
    "you_can_ally_green_s",
    "enemy_cavalry_only",
    "enemy_regen_hp",
    "not_allow_choose_enemy",
    "not_allow_choose_enemy2",
    "not_allow_choose_enemy_battle",
    "not_allow_choose_enemy2_battle",
    "time_limit",
    "time_limit2",
    "time_used",
    "time_left",
    "get_potion_every_defeat1",
    "get_potion_every_defeat2",
    "get_potion_every_defeat3",
    "player_hp_lose_if_no_hit_for_7s",
    "player_hp_lose_if_no_hit_for_7s_s",
    "player_hp_drop_slowly",
    "player_mp_stop",
    "player_mp_stop_and_gain_by_attack",
    "player_mp_stop_and_gain_by_attack_s",
    "player_mp_stop_if_no_hit_for_7s",
    "player_mp_stop_if_no_hit_for_7s_s",
    "player_mp_lose_if_no_hit_for_7s",
    "player_mp_lose_if_no_hit_for_7s_s",
    "player_mp_lose_when_hit",
    "player_mp_lose_when_hit_s",
    "player_no_jump",
    "player_no_guard",
    "enemy_will_ally_at_middle",
    "enemy_will_ally_at_middle4",
    "player_fix_money_1000",
    "player_fix_money_500",
    "player_soldier_hp_x0.5",
    "enemy_will_ally_at_middle_s",
    "enemy_will_ally_at_middle4_s",
    "player_fix_money_s",
    "player_soldier_hp_x0.5_s",
    "rule0",
    "rule1",
    "rule2",
    "rule3",
    "rule4",
    "rule5",
    "rule6",
    "rule7",
    "back",
    "randomchoose",
    "choosethishero",
    "choosethiscard",
    "choosenocard",
    "thiscardcannot",
    "thiscardcannot2",
    "thiscardneeds2onfield",
    "usemagiccard",
    "choosetheplayer",
    "chooseyourteammate",
    "chooseyourbackup",
    "choose_",
    "_teammate",
    "choose_backup",
    "choose_backup1",
    "1th",
    "2th",
    "3th",
    "4th",
    "5th",
    "6th",
    "7th",
    "8th",
    "player",
    "teammate",
    "enemy",
    "ally",
    "backup",
    "win",
    "lose",
    "die",
    "wingame",
    "losegame",
    "attack",
    "herokill",
    "soldierkill",
    "expgained",
    "status",
    "chooseheroes",
    "choosehero",
    "card",
    "notusingcard",
    "nocardtouse",
    "taptostart",
    "taptochoosecard",
    "taptochoosehero",
    "taptochoosehero_1line",
    "cancel",
    "taponhero",
    "taponcard",
    "unlock_a_hero",
    "get_a_card",
    "herolockedname",
    "heronotown",
    "youhavecard0",
    "youhavecard1",
    "youhavecard2",
    "card_desc_0",
    "card_desc_1",
    "card_desc_2",
    "card_desc_3",
    "card_desc_4",
    "card_desc_5",
    "card_desc_6",
    "card_desc_7",
    "card_desc_8",
    "card_desc_9",
    "card_desc_10",
    "card_desc_11",
    "card_desc_12",
    "card_desc_13",
    "card_desc_14",
    "card_desc_15",
    "card_desc_16",
    "card_desc_17",
    "card_desc_18",
    "card_desc_19",
    "tutorial",
    "playingmode0",
    "duel",
    "playingmode1",
    "mission",
    "playingmode2",
    "story",
    "playingmode3",
    "battle",
    "playingmode4",
    "tournament",
    "playingmode5",
    "vs",
    "playingmode6",
    "training",
    "playingmode7",
    "training_desc",
    "locked",
    "act0",
    "act1",
    "act2",
    "act3",
    "act4",
    "act5",
    "act6",
    "act7",
    "act8",
    "act8_alert",
    "act8_msg",
    "heroes",
    "cards",
    "friends",
    "options",
    "fight",
    "go",
    "resume",
    "quit",
    "surrender",
    "restart",
    "done",
    "playagain",
    "nextstage",
    "surequit",
    "suresurrender",
    "surerestart",
    "gamepaused",
    "ok",
    "backtomap",
    "herolist",
    "cardlist",
    "level",
    "cleared",
    "exp",
    "specialmove",
    "nextmoveup",
    "nextmoveup2",
    "choosegamemode",
    "thisactislocked",
    "thismodeislocked0",
    "thismodeislocked1",
    "thismodeislocked2",
    "stage-",
    "stage-all",
    "thisstageislocked",
    "stageunlocked",
    "stageunlocked2",
    "stageunlocked3",
    "stageunlocked4",
    "modecleared",
    "modecleared2",
    "actunlocked",
    "actunlocked2",
    "storymodeislocked1",
    "storymodeislocked2",
    "storymodeislocked3",
    "trainingmodeleft1",
    "trainingmodeleft2",
    "trainingwillunlock",
    "trainingunlocked",
    "bmps",
    "font",
    "bold",
    "loading",
    "save_failed",
    "save_failed_full",
    "save_failed_denied",
    "save_failed_blocked",
    "save_failed_file",
    "save_restored",
    "save_lost",
    "settings_restored",
    "settings_lost",
    "load_failed",
    "load_failed2",
    "load_failed_end",
    "pleasewait",
    "congratulations",
    "getcard1",
    "getcard2",
    "get2card1",
    "get2card2",
    "get2card3",
    "get2card4",
    "get2card5",
    "getcards",
    "gethero1",
    "gethero2",
    "gethero3",
    "referral_code",
    "more..",
    "referral_text",
    "rate_text",
    "howitworks",
    "ReferFriends",
    "YourCode",
    "ShareCode",
    "EnterCodeFromFriend",
    "CodeFromFriend",
    "CodeFromFriend2",
    "peopleEnterCode1",
    "peopleEnterCode2",
    "viewList",
    "howitworksTitle",
    "howitworksContent",
    "shareMycodeNow",
    "doyouhavecode",
    "yesihave",
    "notyet",
    "entercodetop",
    "confirm",
    "surecode",
    "iamsure",
    "entername",
    "ReferralCode",
    "connectserver",
    "notconnect",
    "code_refused",
    "being_referred_bonus",
    "get_all_3_star_hero_already",
    "ReferredFriends",
    "Displayname",
    "notentered",
    "referredCleared1",
    "referredCleared2",
    "referredCleared3",
    "ActCleared",
    "noname",
    "use_my_code",
    "share_msg",
    "share_msg2",
    "share_title",
    "share_url",
    "no_twitter",
    "no_facebook",
    "no_weibo",
    "comeback_notification",
    "training_notification",
    "game_title",
    "ratenow",
    "details",
    "done_tutorial",
    "tutorial_next",
    "tutorial_prev",
    "tutorial_1",
    "tutorial_2",
    "tutorial_3",
    "tutorial_4",
    "tutorial_5",
    "tutorial_6",
    "tutorial_7",
    "tutorial_8",
    "tutorial_9",
    "tutorial_10",
    "intro_w",
    "intro_1",
    "intro_2",
    "intro_3",
    "next",
    "levelup",
    "level_s1",
    "level_s2",
    "costs",
    "nocost",
    "SoundEffect",
    "BackgroundMusic",
    "Language",
    "Difficulty",
    "Normal",
    "Crazy",
    "ON",
    "OFF",
    "en",
    "b5",
    "font_missing",
    "modify",
    "input",
    "win_rate",
    "stat_win",
    "stat_lose",
    "stat_time",
    "hours",
    "mins",
    "option_YourCode",
    "share",
    "updatenow",
    "update",
    "later",
    "cannotsurrender",
    "tutorial_how_1",
    "tutorial_how_2",
    "tutorial_how_3",
    "tutorial_how_4",
    "tutorial_how_5",
    "tutorial_how_6",
    "tutorial_how_7",
    "tutorial_how_8",
    "tutorial_how_9",
    "tutorial_how_10",
};

// These keys stand in the same relative order as in the complete list, with the keys an overlay
// does not set left out: act0, for instance, is missing before act1. The comparison below is by
// position, so a new overlay key belongs here at the place where the overlay fills it.
const std::vector<std::string> kOverlayKeys = {"tutorial",
                                               "playingmode0",
                                               "duel",
                                               "playingmode1",
                                               "mission",
                                               "playingmode2",
                                               "story",
                                               "playingmode3",
                                               "battle",
                                               "playingmode4",
                                               "tournament",
                                               "playingmode5",
                                               "vs",
                                               "playingmode6",
                                               "training",
                                               "playingmode7",
                                               "locked",
                                               "act1",
                                               "act2",
                                               "act3",
                                               "act4",
                                               "act5",
                                               "act6",
                                               "act7",
                                               "act8",
                                               "heroes",
                                               "cards",
                                               "fight",
                                               "backtomap",
                                               "herolist",
                                               "cardlist",
                                               "level",
                                               "exp",
                                               "specialmove",
                                               "nextmoveup",
                                               "nextmoveup2",
                                               "choosegamemode",
                                               "thisactislocked",
                                               "bmps",
                                               "font",
                                               "bold",
                                               "loading"};

// Lists the keys in the order entries() yields them. The tests compare this list by position, so
// they hold only while entries() follows the order of filling.
std::vector<std::string> KeysOf(const LangText& t) {
    std::vector<std::string> keys;
    for (const auto& e : t.entries()) keys.push_back(e.first);
    return keys;
}

// Makes a fresh table on each call, so no text carries over from one language to the next. An
// overlay is filled into an empty table here, which leaves exactly the keys it sets itself. The
// android flag reaches only en and b5, and an unknown language code gives a table with nothing in
// it.
LangText Filled(const std::string& lang, bool android = false) {
    LangText t;
    if (lang == "en") t.FillEn(android);
    if (lang == "b5") t.FillB5(android);
    if (lang == "gb") t.FillGb();
    if (lang == "jp") t.FillJp();
    return t;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The length is compared first, because the sizes are unsigned: with a text shorter than the
    // ending, the subtraction would wrap round to a huge position and compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(LangTextTables, CompleteTablesHoldEveryKeyInFillOrder) {
    // Copied into a vector so that a single equality check covers length, order and repeats: a key
    // that is missing, added, doubled or swapped with its neighbour fails the test.
    const std::vector<std::string> expected(std::begin(kCompleteKeys), std::end(kCompleteKeys));
    // Guards the expected list itself. When a text is added to the tables, the key list and this
    // count change together.
    ASSERT_EQ(expected.size(), 393u);
    for (const char* lang : {"en", "b5"}) {
        SCOPED_TRACE(lang);
        // Both languages are held to the same list, so a key added to one of them alone fails for
        // one of the two, whichever way the list is written.
        EXPECT_EQ(KeysOf(Filled(lang)), expected);
    }
}

TEST(LangTextTables, OverlaysSetTheirFortyTwoKeysOnly) {
    // Checks the hand-written list before it is used, so an entry lost from it is reported as a
    // wrong count and not as a fault in both overlays.
    ASSERT_EQ(kOverlayKeys.size(), 42u);
    for (const char* lang : {"gb", "jp"}) {
        SCOPED_TRACE(lang);
        // Equality in both directions: an overlay that sets a further key fails just like one that
        // leaves a key out.
        EXPECT_EQ(KeysOf(Filled(lang)), kOverlayKeys);
    }
}

// Most entries are strings, but a table entry is a variant that can also hold a bool or a null.
// This test fixes which kind two special keys have, and the few values that tell one language's
// table from another's.
TEST(LangTextTables, ValueKindsAndLanguageMarkers) {
    struct Row {
        const char* lang;
        // The value expected of thismodeislocked0, which is true in en and false in b5.
        bool orderFlag;
        const char* bmps;
    };
    for (const Row& r : {Row{"en", true, "bmps"}, Row{"b5", false, "bmps_b5"}}) {
        SCOPED_TRACE(r.lang);
        LangText t = Filled(r.lang);
        // The pointer is dereferenced on the next line, so a missing key has to end the test here.
        ASSERT_NE(t.find("thismodeislocked0"), nullptr);
        // Checks the stored kind apart from the value, so a string or a null under this key fails
        // here whatever flag() would return for it.
        EXPECT_TRUE(std::holds_alternative<bool>(*t.find("thismodeislocked0")));
        EXPECT_EQ(t.flag("thismodeislocked0"), r.orderFlag);
        ASSERT_NE(t.find("bold"), nullptr);
        // The key bold is present but holds a null, which differs both from a missing key and from
        // an empty string.
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(*t.find("bold")));
        // For the null entry text() gives an empty optional, so a caller can tell "no value" from
        // a text of length zero.
        EXPECT_FALSE(t.text("bold").has_value());
        EXPECT_EQ(t["bmps"], r.bmps);
        EXPECT_EQ(t["font"], "Arial");
        EXPECT_EQ(t["game_title"], "Tollvane");
        EXPECT_EQ(t["en"], "English");
        EXPECT_EQ(t["b5"], "中文");
        // The ending is "th" for each number, even 1, 2 and 3, so the key can be built from the
        // number alone: 3 gives the key 3th, whose text is plain "3".
        for (int d = 1; d <= 8; ++d) EXPECT_EQ(t[std::to_string(d) + "th"], std::to_string(d));
    }
    // The overlays carry their own bmps value, so each of the four languages has a different one.
    EXPECT_EQ(Filled("gb")["bmps"], "bmps_gb");
    EXPECT_EQ(Filled("jp")["bmps"], "bmps_jp");
}

// Compares whole texts, spaces included. Many are pieces meant to stand beside other text, so a
// space at the end of "Loading... " or at the start of " min. " is part of the value, and trimming
// it fails the test.
TEST(LangTextTables, QuotedTexts) {
    struct Row {
        const char* key;
        const char* en;
        const char* b5;
    };
    // The pairs show how word order moves between languages. With 5 between nextmoveup and
    // nextmoveup2, English reads "Unlock a special move at Level 5" and needs no second piece,
    // while b5 needs its second piece to finish the sentence. The stage texts name their two
    // places by letter, s and m, since English puts s first and b5 puts m first.
    const Row rows[] = {
        {"back", "Back", "返回"},
        {"ok", "OK", "確定"},
        {"confirm", "Confirm", "確認"},
        {"win", "Win", "勝利"},
        {"die", "Down", "倒下"},
        {"wingame", "Stage Clear!", "成功破關"},
        {"losegame", "Game Over", "Game Over"},
        {"loading", "Loading... ", "載入中... "},
        {"rule0", "----", "----"},
        {"time_limit", "Time Limit: ", "戰鬥時限 "},
        {"time_limit2", " min. ", "分鐘。"},
        {"nextmoveup", "Unlock a special move at Level ", "到等級 "},
        {"nextmoveup2", "", " 便能解鎖一招"},
        {"gethero1", "You are rewarded with the ", "您獲得 "},
        {"gethero2", "-star hero: ", " 星英雄: "},
        {"gethero3", "", ""},
        {"stage-", "stage <s> of <m>", "<m>的第<s>關"},
        {"stage-all", "all stages of <m>", "<m>所有關"},
        {"card_desc_0", "Attack of your hero +20%", "玩家英雄\n攻擊+20%"},
        {"enemy_up_ad3", "Enemy army's Attack/Defense +10% for every 3 minutes. ",
         "每3分鐘, 敵方軍隊攻防+10%。"},
        {"tutorial_next", "Next ▶", "下一頁 ▶"},
        {"tutorial_prev", "◀ Prev", "◀ 上一頁"},
    };
    LangText en = Filled("en"), b5 = Filled("b5");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(en[r.key], r.en);
        EXPECT_EQ(b5[r.key], r.b5);
    }
    // Both keys belong to the overlay, so they are found although the gb table is filled on its
    // own. The loading text differs from the b5 one in its simplified first character.
    EXPECT_EQ(Filled("gb")["fight"], "作战开始!");
    EXPECT_EQ(Filled("gb")["loading"], "载入中... ");
}

TEST(LangTextTables, AndroidBuildUsesPlainArrows) {
    // Only the arrow changes with the android flag: the words and the space between word and arrow
    // stay as in the texts quoted above.
    EXPECT_EQ(Filled("en", true)["tutorial_next"], "Next >");
    EXPECT_EQ(Filled("en", true)["tutorial_prev"], "< Prev");
    EXPECT_EQ(Filled("b5", true)["tutorial_next"], "下一頁 >");
    EXPECT_EQ(Filled("b5", true)["tutorial_prev"], "< 上一頁");
}

// Rule sentences are joined without separators, so each carries its own closing stop.
TEST(LangTextTables, RuleSentencesEndInTheirStop) {
    // Holds only texts that close a sentence. The opening piece time_limit is left out because it
    // ends in a colon and a space, while time_limit2, which follows the number, is in. The text of
    // rule0 is a row of dashes, so it is left out as well. A new rule sentence has to be added by
    // hand to be checked.
    const std::vector<std::string> sentences = {"time_limit2",
                                                "hire_only2",
                                                "hire_only3",
                                                "hire_only5",
                                                "hire_only6",
                                                "hire_only7",
                                                "battle_2_armies",
                                                "battle_3_armies",
                                                "battle_4_armies",
                                                "enemy_castle_hp2",
                                                "enemy_castle_hp3",
                                                "event_ambush",
                                                "event_final_blow",
                                                "enemy_up_ad3",
                                                "enemy_up_money5",
                                                "enemy_up_money3",
                                                "event_enemy_earn_when_someone_out",
                                                "enemy_die_join_remain",
                                                "enemy_soldier_hp_x2",
                                                "enemy_backup3",
                                                "enemy_backup4",
                                                "player_backup1",
                                                "player_backup2",
                                                "enemy_team_ally12",
                                                "enemy_team_ally1232",
                                                "enemy_team_ally1212",
                                                "enemy_team_ally123",
                                                "enemy_hp_x1.5",
                                                "enemy_hp_x2",
                                                "enemy_hp_x2.5",
                                                "enemy_hp_x3",
                                                "enemy_hp_x4",
                                                "enemy_hp_x5",
                                                "enemy_attack_x15",
                                                "enemy_start_money_200",
                                                "enemy_all_money_200",
                                                "enemy_drain_blood",
                                                "enemy_unlimited_mp",
                                                "you_can_ally_green",
                                                "have_2_troop_only",
                                                "enemy_cavalry_only",
                                                "enemy_regen_hp",
                                                "get_potion_every_defeat1",
                                                "get_potion_every_defeat2",
                                                "get_potion_every_defeat3",
                                                "player_hp_lose_if_no_hit_for_7s",
                                                "player_mp_stop",
                                                "player_mp_stop_and_gain_by_attack",
                                                "player_mp_stop_if_no_hit_for_7s",
                                                "player_mp_lose_if_no_hit_for_7s",
                                                "player_mp_lose_when_hit",
                                                "player_no_jump",
                                                "player_no_guard",
                                                "enemy_will_ally_at_middle",
                                                "enemy_will_ally_at_middle4",
                                                "player_fix_money_1000",
                                                "player_fix_money_500",
                                                "player_soldier_hp_x0.5",
                                                "add_hero_when_clear2",
                                                "not_allow_choose_enemy",
                                                "not_allow_choose_enemy_battle",
                                                "rule1",
                                                "rule2",
                                                "rule3",
                                                "rule4",
                                                "rule5",
                                                "rule6",
                                                "rule7"};
    LangText en = Filled("en"), b5 = Filled("b5");
    for (const auto& key : sentences) {
        SCOPED_TRACE(key);
        // The space after the stop counts: without it, the next English sentence would follow
        // directly on the full stop.
        EXPECT_TRUE(EndsWith(en[key], ". ")) << en[key];
        // The b5 texts end in the full-width stop with no space after it. That stop takes several
        // bytes, and EndsWith compares them all, so part of another character cannot pass for it.
        EXPECT_TRUE(EndsWith(b5[key], "。")) << b5[key];
    }
}

// Every text is written: a key is empty only where the language puts nothing at that place.
TEST(LangTextTables, EmptyTextsOnlyWhereTheWordOrderLeavesAGap) {
    // Three keys are empty in English alone: thiscardcannot2, nextmoveup2 and actunlocked. The
    // other four are empty in both languages, which makes the b5 set a subset of this one.
    const std::set<std::string> enEmpty = {"thiscardcannot2", "nextmoveup2",      "actunlocked", "gethero3",
                                           "CodeFromFriend2", "peopleEnterCode2", "level_s2"};
    const std::set<std::string> b5Empty = {"gethero3", "CodeFromFriend2", "peopleEnterCode2", "level_s2"};
    LangText en = Filled("en"), b5 = Filled("b5");
    for (const char* key : kCompleteKeys) {
        SCOPED_TRACE(key);
        // Passes over the entries that are not strings, such as the bool thismodeislocked0 and the
        // null bold, for which being empty has no meaning. The kind is read from the English table
        // and taken to hold for b5 too.
        if (!std::holds_alternative<std::string>(*en.find(key))) continue;
        // Works both ways: an empty text that is not in the set fails, and so does a key in the
        // set whose text has since been written. Filling such a gap therefore means taking the key
        // out of the set.
        EXPECT_EQ(en[key].empty(), enEmpty.count(key) == 1);
        EXPECT_EQ(b5[key].empty(), b5Empty.count(key) == 1);
    }
}

// The tutorial pages say what to press, in both languages, naming the keys the window's keyboard
// really has (the first player's default keys: the letters of their codes) beside the on-screen
// buttons; the grabbing page tells how a boss at his last HP falls, and the army pages name the
// words their buttons carry in each language's edition of the art.
TEST(LangTextTables, TutorialPagesNameTheWindowsKeys) {
    using Data::Global;
    using Game::C;
    // These tests use no fixture, so this one calls init itself before it reads the default keys.
    Global::init();
    // Set 0 belongs to the first player. A missing set makes at() throw, which fails the test
    // instead of reading past the end.
    const std::vector<int>& codes = Global::defaultKeys.at(0);
    // Turns an index within the key set into a letter. The code of a letter key is the character
    // code of its capital, so a code of 65 gives 'A'. If a default key moved to one that is not a
    // letter, the pages could no longer name it this way.
    auto letter = [&](int index) { return static_cast<char>(codes.at(index)); };
    // The letter stands alone somewhere: no other letter right before or after it.
    auto names = [](const std::string& text, char key) {
        // Only the Latin letters count. The bytes of a Chinese character fall outside both ranges,
        // so a key letter written directly between Chinese characters still stands alone.
        auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        // Tries each place where the capital occurs, as the first may lie inside a word. In
        // "ATTACK: A" the letter A at 0 and at 3 has a letter beside it and is passed over, while
        // the one at 8 counts. The tests for the start and end of the text come before the
        // neighbour is read, so no index leaves the string. The search respects case, so a small
        // "a" never counts as the key.
        for (std::size_t i = text.find(key); i != std::string::npos; i = text.find(key, i + 1))
            if ((i == 0 || !isLetter(text[i - 1])) && (i + 1 == text.size() || !isLetter(text[i + 1])))
                return true;
        return false;
    };
    // One tutorial page and what its text must mention. The keys are the same for both languages,
    // while the words are listed for each.
    struct Page {
        int page;
        std::vector<int> keys;            // key-set indexes whose letters the text names
        std::vector<std::string> en, b5;  // further words each language must hold
    };
    // The keys are given by index, not by letter, so a change of the default keys makes this test
    // ask for the new letters in the texts without an edit here. Pages 2 and 8 name no keys and
    // are checked for words alone. The words are found as plain parts of the text, with case
    // respected, so "grab" is also met by "grabbing" but "hire" would not match "HIRE".
    const Page pages[] = {
        {1,
         {C::_keyU, C::_keyD, C::_keyL, C::_keyR, C::_keyA, C::_keyJ, C::_keyG},
         {"stick", "button"},
         {"搖桿"}},
        {2, {}, {"HP", "MP"}, {"HP", "MP"}},
        {3, {C::_keyJ, C::_keyG}, {"Jump", "Run"}, {"跳躍", "跑步"}},
        {4, {C::_keyA, C::_keyL, C::_keyR}, {"grab", "throw", "boss", "last HP"}, {"頭目", "摔出"}},
        {5, {C::_keyA, C::_keyJ}, {"horse"}, {"馬"}},
        {6, {C::_keyC, C::_keyU, C::_keyD}, {"CMD"}, {"指揮"}},
        {7, {C::_keyA}, {"castle"}, {"城堡"}},
        {8, {}, {"HIRE", "AUTO", "gold mines", "price"}, {"招募", "自動", "金礦", "價錢"}},
        {9,
         {C::_keyC, C::_keyD, C::_keyU, C::_keyL, C::_keyR},
         {"CMD", "ALL", "HALF"},
         {"指揮", "全軍", "半軍"}},
        {10, {C::_keyD, C::_keyR}, {"ALL", "HALF"}, {"全軍", "半軍"}},
    };
    for (const Page& p : pages) {
        const std::string key = "tutorial_how_" + std::to_string(p.page);
        for (const char* lang : {"en", "b5"}) {
            SCOPED_TRACE(key + " " + lang);
            // Copied into a string of its own, because the table returned by Filled is gone once
            // this statement ends.
            const std::string text = Filled(lang)[key];
            // An empty text ends the whole test here, so later pages and the art are not looked at
            // until it is written.
            ASSERT_FALSE(text.empty());
            for (int k : p.keys) EXPECT_TRUE(names(text, letter(k))) << letter(k);
            // The language is wrapped in a string so that its characters are compared; comparing
            // the two pointers would say nothing reliable. Both choices are existing vectors, so
            // the loop walks the chosen one without a copy.
            for (const std::string& w : std::string(lang) == "en" ? p.en : p.b5)
                EXPECT_NE(text.find(w), std::string::npos) << w;
        }
    }
    // A button's word the text quotes is the word the button shows.
    struct Art {
        // The start of the file name, to which the language and the .svg ending are added.
        std::string symbol;
        std::vector<std::string> en, b5;
    };
    // The same words the pages above ask for: HIRE and AUTO on page 8, CMD on 6 and 9, ALL and
    // HALF on 9 and 10. Renaming a button therefore touches the art, the tutorial texts and both
    // of these tables.
    const Art arts[] = {{"button_hire", {"HIRE", "AUTO"}, {"招募", "自動"}},
                        {"button_command", {"CMD", "ALL", "HALF"}, {"指揮", "全軍", "半軍"}}};
    for (const Art& a : arts)
        for (const char* lang : {"en", "b5"}) {
            // Gives, for example, content/art/button_hire_en.svg below the source folder. The art
            // is read from the source tree while the test runs, so that folder must still be there
            // on the machine that runs it.
            const std::string file =
                std::string(TOLLVANE_SOURCE_DIR) + "/content/art/" + a.symbol + "_" + lang + ".svg";
            SCOPED_TRACE(file);
            std::ifstream in(file);
            // A file that cannot be opened is reported once, by its path, instead of as a missing
            // word for each entry.
            ASSERT_TRUE(in.good());
            // The brackets around the first iterator are needed: without them the line would
            // declare a function named svg. The iterators read the file unchanged, with its spaces
            // and line breaks, and the one made without a stream marks the end.
            const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The word must fill the end of a text element right after a closing bracket, so "ALL"
            // is not found inside "HALL". Space or a line break between the tag and the word in
            // the drawing would also make this fail.
            for (const std::string& w : std::string(lang) == "en" ? a.en : a.b5)
                EXPECT_NE(svg.find(">" + w + "</text>"), std::string::npos) << w;
        }
}
