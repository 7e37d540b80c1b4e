// The card collection: the grid with its counts and dimmed cards, a card's detail, and choosing the
// card of the coming battle.
#include <algorithm>
#include <cmath>
#include <map>

#include "ScreensFixture.h"
#include "support/Golden.h"

namespace hero_screens {
namespace {

// Drives the card page through the fixture's frames and taps, then checks what the page leaves in
// m and Global. A test calls open to set the battle, the held cards and the page, runs frames so
// that the pictures exist, and only then finds a card's picture and taps it. The usability and
// badge tests skip the frames and query m directly. Choices are checked both in m and in Global,
// which hold separate copies.
class Cards : public ScreensTest {
  protected:
    void open(bool forSetUp, int mode = C::mode_duel) {
        m.gamesetup_page = forSetUp;
        m.playing_act = 0;
        m.playing_mode = mode;
        m.playing_round = 0;
        Global::playing_hero_no = 1;
        Global::player_backup = -1;
        // Held counts by card index: card 4 is held twice, 9 and 11 three times, 5 and 17 not at
        // all. The tests below rely on these numbers.
        Global::cards_num = {1, 1, 1, 1, 2, 0, 0, 0, 0, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1};
        m.gamesetup_card = 1;
        m.gamesetup_card_was = 1;
        m.page = MainTimeline::c_cardlist;
    }
    // Pictures are keyed from 22000 in reading order of the grid, so the key follows a card's
    // place and not its index. A card outside the grid gives null, which tapCentreOf reports as a
    // failure.
    std::shared_ptr<rt::Bitmap> card(int index) {
        int k = 22000;
        for (const auto& row : m.cardlist)
            for (int c : row) {
                if (c == index) return m.ui_bm[k];
                ++k;
            }
        return nullptr;
    }
};

TEST_F(Cards, PageAndDetailInBothLanguages) {
    for (const char* lang : {"en", "b5"}) {
        useLanguage(lang);
        open(false);
        frames(4);
        ASSERT_TRUE(card(17));
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("cards_") + lang));
        tapCentreOf(card(11));
        EXPECT_EQ(m.card_chosen, 11);
        frames(4);
        ASSERT_TRUE(m.ui_texts[405]);
        EXPECT_EQ(m.ui_texts[405]->text(), m.langtext["youhavecard0"] + "3" + m.langtext["youhavecard1"]);
        EXPECT_TRUE(golden::matches(*shot(), "hero_screens", std::string("card_detail_") + lang));
        // The second language must start with no texts, pictures or chosen card left from the
        // first.
        m.ButtonsClear();
        m.UIClear();
        m.UITextClear();
        m.card_chosen = m.card_chosen0 = -1;
    }
}

// The count reads on both card faces: the badge in the bottom-right corner is mostly one light colour,
// and the count's dark digits stand on it with a contrast of at least 7 : 1.
TEST_F(Cards, TheCardCountStandsOutOnItsBadge) {
    open(false);
    // Relative luminance from the linearised sRGB channels, 0 for black and 1 for white; alpha is
    // ignored.
    const auto luminance = [](std::uint32_t argb) {
        const auto channel = [](std::uint32_t v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
               0.0722 * channel(argb & 0xFF);
    };
    for (bool tall : {false, true}) {
        const auto face = m.CardFacePicture(9, tall, false);
        ASSERT_TRUE(face);
        // The badge's square: 55 (grid) or 25 (detail) of 305 units of the face's height.
        const int W = face->width(), H = face->height();
        // A grid face 305 high gives a side of 55 and y0 = 298 - 55 = 243.
        const int side = static_cast<int>(H * (tall ? 25.0 : 55.0) / 305.0);
        const int x0 = W - side - static_cast<int>((tall ? 0.005 : 0.02) * H),
                  y0 = static_cast<int>((tall ? 0.995 : 0.98) * H) - side;
        std::map<std::uint32_t, int> colours;
        int dark = 0;
        // Only the middle half of the square is sampled each way, which keeps its rim out of the
        // count.
        for (int y = y0 + side / 4; y < y0 + side * 3 / 4; ++y)
            for (int x = x0 + side / 4; x < x0 + side * 3 / 4; ++x) {
                const std::uint32_t p = face->getPixel32(x, y);
                ++colours[p];
                if (luminance(p) < 0.05) ++dark;
            }
        const auto fill = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        // Measured against black, so 7 : 1 needs a fill luminance of at least 0.30: 0.35 / 0.05 =
        // 7.
        EXPECT_GE((luminance(fill) + 0.05) / 0.05, 7.0) << (tall ? "detail" : "grid") << std::hex << fill;
        EXPECT_GT(dark, 0) << "the digits are drawn";
    }
}

TEST_F(Cards, UsableCardsForTheBattleBeingSetUp) {
    open(true, C::mode_duel);
    EXPECT_TRUE(m.CardUsable(0));
    EXPECT_FALSE(m.CardUsable(9)) << "held, but not in a duel";
    EXPECT_FALSE(m.CardUsable(2 + 3)) << "not held";
    m.playing_mode = C::mode_mission;
    EXPECT_FALSE(m.CardUsable(4)) << "one hero on the field";
    Global::playing_hero_no = 2;
    EXPECT_TRUE(m.CardUsable(4)) << "two on the field, no backups";
    Global::player_backup = 1;
    EXPECT_FALSE(m.CardUsable(4)) << "one of the two is a backup";
    EXPECT_EQ(m.CardRefusal(4), m.langtext["thiscardneeds2onfield"]);
    EXPECT_EQ(m.CardRefusal(5), m.langtext["youhavecard2"]);
    m.playing_mode = C::mode_tournament;
    // The card must be held first, since with none held the refusal is the one expected just
    // above.
    Global::cards_num[5] = 1;
    EXPECT_EQ(m.CardRefusal(5),
              m.langtext["thiscardcannot"] + m.langtext["playingmode5"] + m.langtext["thiscardcannot2"]);
}

TEST_F(Cards, ChoosingACardOrNoneChangesTheSetUpChoice) {
    ASSERT_FALSE(buttonArtMissing()) << "the toolkit's button art is in the pack";
    open(true, C::mode_duel);
    frames(4);
    tapCentreOf(card(3));
    frames(3);
    ASSERT_TRUE(m.buttons_bm[114]);
    pressButton(114);
    EXPECT_EQ(m.page, MainTimeline::c_gamesetup);
    EXPECT_EQ(m.gamesetup_card, 3);
    EXPECT_EQ(Global::gamesetup_card, 3);

    // Choosing moved m.page to the set-up, for which frame() runs nothing, so the page is opened
    // again.
    open(true, C::mode_duel);
    frames(8);  // the page draws one of its pictures a frame
    ASSERT_TRUE(m.buttons_bm[216]) << "no card";
    pressButton(216);
    EXPECT_EQ(m.gamesetup_card, -1);
    EXPECT_EQ(Global::gamesetup_card, -1);

    open(true, C::mode_duel);
    // Set after open, which resets it to 1. The value 2 differs from both that and the tapped card
    // 0, so only a real restore passes.
    m.gamesetup_card_was = 2;
    frames(4);
    tapCentreOf(card(0));
    pressButton(50);
    EXPECT_EQ(m.gamesetup_card, 2) << "back restores the card the set-up had";
}

}  // namespace
}  // namespace hero_screens
