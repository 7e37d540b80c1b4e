// The hero roster: the grid built up a row per frame, a locked and a chosen hero, the panel with its
// special moves, and choosing heroes into the set-up's slots.
#include <algorithm>
#include <map>

#include "ScreensFixture.h"
#include "support/Golden.h"

namespace hero_screens {
namespace {

class Roster : public ScreensTest {
  protected:
    void browse() {
        m.gamesetup_page = false;
        m.page = MainTimeline::c_herolist;
    }
    // The roster serving the set-up of a stage of the act 1 missions, filling slot `slot`.
    void forSetUp(int slots, int slot = 0) {
        m.playing_act = 0;
        m.playing_mode = C::mode_mission;
        m.playing_round = 0;
        Global::ClearRuleParameters();
        Global::playing_hero_no = slots;
        Global::player_backup = -1;
        m.gamesetup_hero.assign(static_cast<std::size_t>(slots), "");
        m.gamesetup_hero_assigned_to = {};
        m.gamesetup_choosing = slot;
        m.gamesetup_page = true;
        m.page = MainTimeline::c_herolist;
    }
    // The grid cell of hero n (built), by its place in the table.
    std::shared_ptr<rt::Bitmap> cell(int n) {
        int c = 0;
        for (const auto& row : m.herolist)
            for (const auto& id : row) {
                if (id == hero(n)) return m.ui_bm[23000 + c];
                ++c;
            }
        return nullptr;
    }
};

TEST_F(Roster, GridBuildsARowAFrameAndShowsLockedAndChosenHeroes) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        browse();
        frame();
        EXPECT_EQ(m.herolist.size(), 4u) << "a grid box less than 1.3 times as wide as high takes four rows";
        EXPECT_TRUE(cell(1));
        EXPECT_FALSE(cell(11)) << "the second row waits for the next frame";
        frames(3);
        ASSERT_TRUE(cell(22));
        tapCentreOf(cell(4));
        ASSERT_TRUE(m.hero_chosen);
        EXPECT_EQ(*m.hero_chosen, hero(4));
        frames(4);
        EXPECT_EQ(m.ui_texts[401]->text(), m.langtext["level"] + " 4");
        EXPECT_EQ(m.ui_texts[402]->text(), m.langtext["exp"] + " 250/1000");
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("roster_chosen_") + lang));
        tapCentreOf(cell(15));
        frames(4);
        EXPECT_EQ(m.ui_texts[401]->text(), "???");
        EXPECT_EQ(m.ui_texts[400]->text(), m.langtext["herolockedname"]);
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("roster_locked_") + lang));
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.hero_chosen.reset();
        m.hero_chosen0.reset();
    }
}

// A player at act 3 with three heroes at level 16 chooses the hero of a set-up: the level tags under
// the heroes read in both languages, the Chinese one ("等級 16") fitted nearly as large as "Lv 16".
TEST_F(Roster, LevelTagsOfAThirdActRosterReadInBothLanguages) {
    for (int i = 1; i <= 22; ++i) {
        auto rec = record(i);
        if (!rec) continue;
        rec->state = i <= 3 ? "a" : "l";
        rec->c = i <= 3 ? 16000.0 + 100 * i : 0;
        rec->lv = i <= 3 ? 16 : 0;
    }
    Global::CountHeroNo();
    std::map<std::string, double> size;
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        forSetUp(3, 0);
        frames(6);
        ASSERT_TRUE(cell(1));
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("roster_act3_lv16_") + lang));
        // The tag's size on the screen: fitted to the avatar's box, drawn at the cell's scale.
        auto avatar = m.HeroAvatarPicture(hero(1));
        ASSERT_TRUE(avatar);
        auto tag = m.HeroLevelTag(16, avatar->width(), avatar->height());
        size[lang] = tag->defaultTextFormat().size.value_or(0) * cell(1)->height() / avatar->height();
        EXPECT_GE(size[lang], 14) << lang << ": the tag is drawn at least 14 pixels high";
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.hero_chosen.reset();
        m.hero_chosen0.reset();
    }
    EXPECT_GE(size["b5"], 0.85 * size["en"]);
}

// The hero panel of every hero, owned or still to be won (11 and 21 among them, whose pictures the
// roster moves left): the figure the panel cuts from the avatar stands whole inside the panel,
// under the name and its stars and left of the level, the experience and the cover's wash; the cover
// stands beside the picture, as high as it; the first star keeps a gap after the name.
TEST_F(Roster, ThePanelsFigureStandsClearOfTheNameStarsAndCover) {
    // Heroes 11 and 21 and the widest figure (15) owned as well, so that the cover stands beside them.
    for (int n : {11, 15, 21}) {
        record(n)->state = "a";
        record(n)->lv = 20;
    }
    Global::CountHeroNo();
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        browse();
        frames(4);
        for (int n = 1; n <= 22; ++n) {
            SCOPED_TRACE(std::string(lang) + " hero " + std::to_string(n));
            if (!cell(n)) continue;
            tapCentreOf(cell(n));
            frames(4);
            auto panel = m.ui_bm[110], picture = m.ui_bm[400], star = m.ui_bm[600];
            auto name = m.ui_texts[400], level = m.ui_texts[401];
            ASSERT_TRUE(panel && picture && m.ui_bmp[400] && name && star && level);
            // The figure's ink on the screen.
            const auto& bd = *m.ui_bmp[400];
            int x0 = bd.width(), x1 = -1, y0 = bd.height();
            for (int y = 0; y < bd.height(); ++y)
                for (int x = 0; x < bd.width(); ++x)
                    if ((bd.getPixel32(x, y) >> 24) > 0x40) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                    }
            ASSERT_GE(x1, 0);
            const double s = picture->scaleX(), left = picture->x() + x0 * s,
                         right = picture->x() + (x1 + 1) * s, top = picture->y() + y0 * s;
            EXPECT_GT(x0, 0) << "the cut leaves the figure whole";
            EXPECT_GE(left, panel->x() + 0.05 * panel->width()) << "inside the panel";
            EXPECT_GE(top, name->y() + name->height()) << "the head is under the name";
            EXPECT_GE(top, star->y() + star->height()) << "and under the stars";
            EXPECT_LE(right, level->x()) << "left of the level and the experience";
            EXPECT_GE(star->x(), name->x() + name->width() + 0.15 * star->width());
            if (MainTimeline::HeroOwned(hero(n))) {
                auto cover = m.ui_bm[401];
                ASSERT_TRUE(cover && cover->visible());
                EXPECT_LE(right, cover->x() + 0.05 * cover->width()) << "clear of the cover's wash";
                EXPECT_NEAR(cover->y(), picture->y(), 1);
                EXPECT_NEAR(cover->height(), picture->height(), 1);
            }
        }
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.hero_chosen.reset();
        m.hero_chosen0.reset();
    }
}

TEST_F(Roster, PanelListsTheSpecialMovesWithTheirCosts) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        giveMoves(hero(4));
        browse();
        frames(4);
        tapCentreOf(cell(4));
        frames(4);
        // The special-move header and its icons open the list.
        auto panel = m.ui_bm[110];
        tap(panel->x() + 0.7 * panel->width(), panel->y() + 0.4 * panel->height());
        EXPECT_TRUE(m.move_details);
        frames(3);
        EXPECT_TRUE(m.ui_texts[8070]) << "the back text closes the list";
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("roster_moves_") + lang));
        auto back = m.ui_texts[8070];
        tap(back->x() + back->width() / 2, back->y() + back->height() / 2);
        EXPECT_FALSE(m.move_details);
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.hero_chosen.reset();
        m.hero_chosen0.reset();
    }
}

TEST_F(Roster, MoveCostLines) {
    EXPECT_EQ(m.MoveCostHtml(100, 0), "Cost: <font color=\"#0000FF\">MP20%</font>");
    EXPECT_EQ(m.MoveCostHtml(0, 15),
              "Cost: <font color=\"#0000FF\">MP0%</font> <font color=\"#FF0000\">HP1.5%</font>");
    EXPECT_EQ(m.MoveCostHtml(0, 0), m.langtext["nocost"]);
}

TEST_F(Roster, SlotLabelsAndTitles) {
    struct Case {
        int n, b, s;
        const char* label;
    } cases[] = {{3, 1, 2, "Backup"},    {4, 2, 2, "Backup\n(1)"},    {4, 2, 3, "Backup\n(2)"},
                 {2, -1, 1, "Teammate"}, {3, -1, 1, "Teammate\n(1)"}, {3, -1, 0, "Player"}};
    for (const auto& c : cases) {
        Global::playing_hero_no = c.n;
        Global::player_backup = c.b;
        EXPECT_EQ(m.HeroSlotLabel(c.s), c.label) << c.n << " " << c.b << " " << c.s;
    }
    m.gamesetup_page = true;
    Global::playing_hero_no = 3;
    Global::player_backup = 1;
    m.gamesetup_choosing = 2;
    EXPECT_EQ(m.HeroListTitle(), m.langtext["chooseyourbackup"]);
    Global::playing_hero_no = 2;
    Global::player_backup = -1;
    m.gamesetup_choosing = 1;
    EXPECT_EQ(m.HeroListTitle(), m.langtext["chooseyourteammate"]);
}

// The roster a team fight's set-up opens for its last slot, the four before it filled: each of those
// heroes carries its slot's tag over its body ("Player", "Teammate (1)", "Teammate (2)", "Backup (1)"),
// large enough to read beside the level tags.
TEST_F(Roster, TheHeroesInTheSetUpsSlotsCarryTheirSlotTags) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        forSetUp(5, 4);
        Global::player_backup = 2;
        for (int k = 0; k < 4; ++k) {
            m.gamesetup_hero[static_cast<std::size_t>(k)] = hero(k + 1);
            m.gamesetup_hero_assigned_to[hero(k + 1)] = k;
        }
        frames(6);
        ASSERT_TRUE(cell(4));
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("roster_slot_tags_") + lang));
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.hero_chosen.reset();
        m.hero_chosen0.reset();
    }
}

TEST_F(Roster, ChoosingFillsTheSetUpSlotsAndGoesBackWhenAllAreFilled) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    forSetUp(2, 0);
    frames(4);
    tapCentreOf(cell(3));
    frames(3);
    ASSERT_TRUE(m.buttons_bm[1114]) << "the choose button";
    pressButton(1114);
    EXPECT_EQ(m.SetupSlotHero(0), hero(3));
    EXPECT_EQ(m.SetupSlotOf(hero(3)), 0);
    EXPECT_EQ(m.page, MainTimeline::c_herolist) << "slot 1 is still empty";
    EXPECT_EQ(m.gamesetup_choosing, 1);
    ASSERT_TRUE(m.hero_chosen) << "the next free hero is preselected";
    EXPECT_NE(*m.hero_chosen, hero(3));
    frames(3);
    const std::string picked = *m.hero_chosen;
    pressButton(1114);
    EXPECT_EQ(m.SetupSlotHero(1), picked);
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
    EXPECT_FALSE(m.ui_bm[110]) << "leaving clears the page";
}

TEST_F(Roster, ALockedHeroCannotBeChosenAndTheRandomPickTakesAFreeOne) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    forSetUp(1, 0);
    frames(4);
    tapCentreOf(cell(15));
    frames(3);
    EXPECT_TRUE(m.ui_texts[1115] && m.ui_texts[1115]->visible()) << "not owned";
    EXPECT_TRUE(!m.buttons_bm[1114] || !m.buttons_bm[1114]->visible());
    m.hero_chosen.reset();
    frames(2);
    ASSERT_TRUE(m.buttons_bm[1116]) << "the random pick";
    pressButton(1116);
    ASSERT_TRUE(m.hero_chosen);
    EXPECT_TRUE(MainTimeline::HeroOwned(*m.hero_chosen));
}

}  // namespace
}  // namespace hero_screens
