// A player's way from the title to a battle: the title's tap opens the world map, the options switch
// the language (still chosen after a restart), and the set-up screen of a stage takes the heroes and
// the card and starts that stage's battle with them.
#include <algorithm>

#include "NetworkData/ManList.h"
#include "setup_screens/ScreenFixture.h"

namespace setup_screens {
namespace {

TEST_F(ScreenTest, TitleOptionsLanguageKeptAfterRestartThenSetUpAndFight) {
    // The title: a loading frame, then the pictures; a short tap opens the world map.
    Frame();
    EXPECT_FALSE(m->ui_bm[100]);
    Frame();
    ASSERT_TRUE(m->ui_bm[100] && m->ui_bm[101] && m->ui_texts[102]);
    Tap(480, 300);
    ASSERT_EQ(m->page, MainTimeline::c_gamemap);

    // The map's top bar opens the options; the language row switches to traditional Chinese.
    m->SetPage(MainTimeline::c_options);
    Frame();
    ASSERT_TRUE(m->ui_texts[117] && m->ui_texts[127]);
    EXPECT_EQ(m->ui_texts[127]->text(), "English");
    TapOn(m->ui_texts[117]);
    EXPECT_EQ(m->current_lang, "b5");
    Frame();
    ASSERT_TRUE(m->ui_texts[127]);
    EXPECT_EQ(m->ui_texts[127]->text(), m->langtext["b5"]);
    // The close button leads back to the map, which sends a new player on to the first duel's set-up.
    ASSERT_TRUE(m->buttons_bm[20]);
    TapOn(m->buttons_bm[20]);
    EXPECT_EQ(m->previous_page, MainTimeline::c_gamemap);
    EXPECT_EQ(m->page, MainTimeline::c_gamesetup);

    // A restart on an English device comes back in the language chosen.
    Start("en-US");
    EXPECT_EQ(m->current_lang, "b5");
    EXPECT_EQ(G::current_lang, "b5");

    // The map fights the first mission of act 0: three slots, one of them a backup.
    OwnHeroes(5);
    PastNewPlayer();
    Global::cards_num.assign(20, 0);
    Global::cards_num[2] = 1;
    m->page = MainTimeline::c_gamemap;
    m->gamemap_i = 0;
    m->icon_chosen = C::mode_mission;
    m->icon_stage_chosen = 0;
    m->playing_act = 0;
    m->playing_mode = C::mode_mission;
    m->playing_round = 0;
    m->SetPlayingBg();
    m->NewSetupChoice(0, C::mode_mission, 0);
    ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
    ASSERT_EQ(Global::playing_hero_no, 3);
    Frame(6);
    ASSERT_TRUE(m->ui_bm[2001] && m->ui_bm[2003]);
    EXPECT_FALSE(m->buttons_bm[300] && m->buttons_bm[300]->visible());

    // Slot 0 opens the roster, which fills the slots in turn and comes back.
    TapOn(m->ui_bm[2001]);
    ASSERT_EQ(m->page, MainTimeline::c_herolist);
    EXPECT_EQ(m->gamesetup_choosing, 0);
    const std::string h3 = Data::GameContent::heroId(3), h4 = Data::GameContent::heroId(4),
                      h5 = Data::GameContent::heroId(5);
    EXPECT_FALSE(m->SetupHeroChosen(h3));
    EXPECT_FALSE(m->SetupHeroChosen(h4));
    EXPECT_TRUE(m->SetupHeroChosen(h5));
    ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
    // What the roster's frame does when its choice leaves it: its widgets go.
    m->UITextClear(10, 99999);
    m->ButtonsClear(10, 99999);
    m->UIClear(10, 99999);

    // The card slot opens the collection, which chooses card 2.
    Frame(8);
    ASSERT_TRUE(m->ui_bm[3000]);
    TapOn(m->ui_bm[3000]);
    ASSERT_EQ(m->page, MainTimeline::c_cardlist);
    m->SetupCardChosen(2);
    ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
    // What the collection's frame does when its choice leaves it.
    m->UITextClear(10, 99999);
    m->ButtonsClear(10, 99999);
    m->UIClear(10, 99999);

    // Every slot filled: the fight button shows; its press starts the battle.
    Frame(8);
    ASSERT_TRUE(m->buttons_bm[300]);
    ASSERT_TRUE(m->buttons_bm[300]->visible());
    m->onDown(480, 0.915 * 640);
    Frame();
    EXPECT_EQ(m->page, MainTimeline::c_to_play);
    m->onUp(480, 0.915 * 640);
    // The choice reached the battle, the card was used up and stored.
    EXPECT_EQ(Global::gamesetup_hero, (std::vector<std::string>{h3, h4, h5}));
    EXPECT_EQ(Global::gamesetup_card, 2);
    EXPECT_EQ(Global::cards_num[2], 0);
    EXPECT_EQ(m->so->data.get("cards_num").array()->dense[2].toNumber(), 0);
    EXPECT_TRUE(Global::intro_done);
    // The set-up screen let go of its tables.
    EXPECT_TRUE(m->gamesetup_hero.empty());

    ASSERT_TRUE(FramesUntilPage(MainTimeline::c_play, 3));
    for (int i = 0; i < 60 && m->loading_state > 0; ++i) Frame();
    ASSERT_EQ(m->loading_state, 0) << m->setup_error;
    ASSERT_TRUE(GamePlay::world);
    EXPECT_EQ(Global::playing_act, 0);
    EXPECT_EQ(Global::playing_mode, C::mode_mission);
    EXPECT_EQ(Global::playing_round, 0);
    // The player's slots carry the chosen heroes.
    std::vector<std::string> fielded;
    for (const auto& slot : Global::manlist)
        if (slot && slot->team == 0 && slot->exist) fielded.push_back(slot->charid);
    for (const auto& h : {h3, h4, h5})
        EXPECT_NE(std::find(fielded.begin(), fielded.end(), h), fielded.end()) << h;
    EXPECT_EQ(Global::recent_bg.find(Global::playing_bg) ? *Global::recent_bg.find(Global::playing_bg) : 0,
              1);
}

// A battle whose set-up finished while its tutorial pages were up starts when the last page closes:
// the closing frame starts the battle's music and forgets the touches of the pages.
TEST_F(ScreenTest, ClosingTheLastTutorialPageAfterLoadingStartsTheBattle) {
    Global::playing_act = 0;
    Global::playing_mode = C::mode_duel;
    Global::playing_round = 0;
    Global::tutorial_done = 10;  // no early-battle lesson of its own starts
    G::PlayBGM("off", 0);
    // The stage keeps the size it had: no new size sends the set-up round again.
    m->last_w = m->stage->stageWidth();
    m->last_h = m->stage->stageHeight();
    m->SetPage(MainTimeline::c_play);
    m->loading_state = 0;  // the set-up is done
    m->tutorial_first = m->tutorial_last = m->tutorial_p = 3;
    m->tutorial_allow_back = false;
    m->tutorial_exit = MainTimeline::c_play;
    Frame(3);
    ASSERT_TRUE(m->buttons_bm[20004]);
    EXPECT_NE(G::bgm_id.value_or(""), "06.mp3") << "no battle music under the pages";
    // The corner button closes the last page on the frame of its press; a release from the pages is
    // still waiting then.
    const double x = m->buttons_x[20004], y = m->buttons_y[20004];
    m->onDown(x, y);
    m->released = true;
    for (int i = 0; i < 3 && m->tutorial_p > 0; ++i) Frame();
    EXPECT_EQ(m->tutorial_p, 0);
    EXPECT_EQ(G::bgm_id.value_or(""), "06.mp3") << "the first duel's music";
    EXPECT_TRUE(m->tx.empty()) << "the pages' touches are forgotten";
    EXPECT_FALSE(m->released);
}

// A new player's first duel loads behind its two pages. Escape pressed on them (the second time in
// the frame in which "Done" closes them) is the pages' key: the duel then runs, with no pause menu
// opened by it. An Escape in the running duel still pauses it.
TEST_F(ScreenTest, EscapeOnATutorialPageStaysOutOfTheBattle) {
    constexpr unsigned kEscape = 27;
    Frame(2);
    Tap(480, 300);
    ASSERT_TRUE(FramesUntilPage(MainTimeline::c_play, 40));
    for (int i = 0; i < 10 && !m->buttons_bm[20002]; ++i) Frame();
    ASSERT_EQ(m->tutorial_p, 1);
    ASSERT_TRUE(m->buttons_bm[20002]);
    m->OnKeyDown(kEscape);
    Frame();
    m->OnKeyUp(kEscape);
    TapOn(m->buttons_bm[20002]);
    ASSERT_EQ(m->tutorial_p, 2);
    Frame();
    ASSERT_TRUE(m->buttons_bm[20002]);
    const double x = m->buttons_x[20002], y = m->buttons_y[20002];
    m->onDown(x, y);
    m->OnKeyDown(kEscape);
    Frame();
    m->onUp(x, y);
    m->OnKeyUp(kEscape);
    for (int i = 0; i < 120 && (m->tutorial_p > 0 || m->loading_state > 0); ++i) Frame();
    ASSERT_EQ(m->tutorial_p, 0);
    ASSERT_EQ(m->loading_state, 0) << m->setup_error;
    ASSERT_TRUE(GamePlay::world);
    Frame(30);
    EXPECT_FALSE(m->gamepaused) << "the pages' Escape opened the pause menu";
    EXPECT_GT(GamePlay::world->clock, 20) << "the duel runs";

    m->OnKeyDown(kEscape);
    Frame(2);
    m->OnKeyUp(kEscape);
    EXPECT_TRUE(m->gamepaused) << "an Escape in the duel pauses it";
}

// A hero highlighted in the roster opened from the map (a locked one here) is forgotten however the
// player leaves that roster: by its back button, or through the referral banner and the page it opens.
// The roster a set-up's empty slot opens next starts with nobody highlighted.
TEST_F(ScreenTest, TheRosterASetUpOpensStartsWithNobodyHighlightedHoweverTheBrowsingRosterWasLeft) {
    struct WayOut {
        const char* name;
        bool banner;
    };
    for (const WayOut way : {WayOut{"back button", false}, WayOut{"referral banner", true}}) {
        SCOPED_TRACE(way.name);
        Start("en-US");
        OwnHeroes(5);
        PastNewPlayer();
        m->page = MainTimeline::c_gamemap;
        m->gamesetup_page = false;
        m->SetPage(MainTimeline::c_herolist);
        Frame(6);
        const std::string locked = Data::GameContent::heroId(6);
        ASSERT_EQ(m->herolist.at(0).at(5), locked);
        TapOn(m->ui_bm[23005]);
        ASSERT_TRUE(m->hero_chosen);
        ASSERT_EQ(*m->hero_chosen, locked);
        ASSERT_TRUE(m->buttons_bm[50]);
        if (way.banner) {
            ASSERT_TRUE(m->referral_ad_bm && m->referral_ad_bm->visible());
            Tap(480, 639);
            ASSERT_EQ(m->page, MainTimeline::c_referhowitworks);
            Frame(3);
            ASSERT_TRUE(m->buttons_bm[50]);
        }
        Tap(m->buttons_x[50], m->buttons_y[50]);
        ASSERT_EQ(m->page, MainTimeline::c_gamemap);
        EXPECT_FALSE(m->hero_chosen);

        m->gamemap_i = 0;
        m->icon_chosen = C::mode_mission;
        m->icon_stage_chosen = 0;
        m->playing_act = 0;
        m->playing_mode = C::mode_mission;
        m->playing_round = 0;
        m->SetPlayingBg();
        m->NewSetupChoice(0, C::mode_mission, 0);
        ASSERT_EQ(m->page, MainTimeline::c_gamesetup);
        Frame(6);
        TapOn(m->ui_bm[2001]);
        ASSERT_EQ(m->page, MainTimeline::c_herolist);
        Frame(6);
        EXPECT_FALSE(m->hero_chosen) << "the roster starts on " << m->hero_chosen.value_or("");
        EXPECT_FALSE(m->ui_bm[4999] && m->ui_bm[4999]->visible()) << "the light stands under nobody";
    }
}

}  // namespace
}  // namespace setup_screens
