// The rules of the two entries: the number pad types a digit once per touch, at most nine of them,
// and a finger sliding onto another key types nothing; the display-name entry's ways out keep,
// replace or fill in the name as the player chose, and an unchanged name is not stored again.
#include "OnlineFixture.h"

namespace online_screens {
namespace {

class PadTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Global::player_name = "Ann";
        Global::invite_code = "104729";
        m->askcode_state = 1;
        m->SetPage(MainTimeline::c_askcode);
        Frame(2);
        ASSERT_GT(m->w0, 0);
    }
    std::pair<double, double> Key(int k) const {
        const double cw = m->w0 / 3, rh = m->h0 * 0.25;
        if (k == 0) return {m->x0 + cw, m->y0 + m->h0 - rh / 2};
        if (k == 99) return {m->x0 + cw * 2.5, m->y0 + m->h0 - rh / 2};
        const int i = k - 1;
        return {m->x0 + (i % 3 + 0.5) * cw, m->y0 + m->h0 * 0.5 - (i / 3) * rh + rh / 2};
    }
    void TapKey(int k) {
        auto [x, y] = Key(k);
        Tap(x, y);
    }
};

TEST_F(PadTest, ADigitPerTouchAndNineAtMost) {
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) TapKey(k);
    EXPECT_EQ(m->askcode_code, "123456789") << "a tenth digit is ignored";
    // Held down for many frames, a key types once and stays lit.
    TapKey(99);
    auto [x, y] = Key(5);
    m->onDown(x, y);
    Frame(10);
    EXPECT_EQ(m->askcode_code, "123456785");
    EXPECT_TRUE(m->ui_bm[2301]->visible());
    // Sliding onto another key types nothing and lights nothing there.
    auto [x2, y2] = Key(6);
    m->onMove(x2, y2);
    Frame(3);
    EXPECT_EQ(m->askcode_code, "123456785");
    EXPECT_FALSE(m->ui_bm[2301]->visible());
    m->onUp(x2, y2);
    Frame();
    // Exactly on the border between zero and delete is on neither.
    const double border = m->x0 + m->w0 * 2 / 3;
    EXPECT_EQ(m->AskCodeKeyAt(border, Key(0).second), -1);
    TapKey(99);
    TapKey(99);
    EXPECT_EQ(m->askcode_code, "1234567");
}

TEST_F(OnlineTest, TheNameEntrysWaysOut) {
    struct Row {
        const char* stored;
        const char* typed;  // nullptr: the close button instead of the return key
        int opener;
        const char* name;
        bool sent;
        int page;
    };
    const std::string placeholder = m->langtext["notentered"];
    for (const Row& r :
         {Row{"Ann", nullptr, MainTimeline::c_options, "Ann", false, MainTimeline::c_options},
          Row{"Ann", nullptr, MainTimeline::c_referfriend, "Ann", false, MainTimeline::c_gamemap},
          Row{"", nullptr, MainTimeline::c_askcode, placeholder.c_str(), true, MainTimeline::c_askcode},
          Row{"Ann", "", MainTimeline::c_options, "Ann", false, MainTimeline::c_options},
          Row{"Bo", "Bo/2", MainTimeline::c_options, "Bo*2", true, MainTimeline::c_options}}) {
        SCOPED_TRACE(std::string(r.stored) + " / " + (r.typed ? r.typed : "close"));
        Global::player_name = r.stored;
        Global::name_changed = false;
        Global::stages[0][C::mode_duel] = 4;
        m->SetPage(MainTimeline::c_askname);
        m->ResetDisplayName();
        m->askname_return_page = r.opener;
        m->EnterDisplayName();
        Frame();
        ASSERT_TRUE(m->entername_text);
        if (r.typed) {
            m->entername_text->setText("");
            m->entername_text->handleTextInput(r.typed);
            // The return key on an empty entry does nothing; the confirm button then stays dimmed.
            m->entername_text->handleKey(13, true);
            m->entername_text->handleKey(13, false);
            if (std::string(r.typed).empty()) {
                EXPECT_EQ(m->entername_state, 0);
                Frame();
                EXPECT_DOUBLE_EQ(m->buttons_bm[2100]->alpha(), 0.25);
                TapButton(52);
            }
        } else {
            TapButton(52);
        }
        Frame(2);
        EXPECT_EQ(Global::player_name, r.name);
        EXPECT_EQ(Global::name_changed, r.sent) << "a new name waits for the server's word";
        EXPECT_FALSE(m->entername_text) << "the entry is gone";
        if (r.page != MainTimeline::c_askcode) {
            EXPECT_EQ(m->page, r.page);
        }
        m->SetPage(MainTimeline::c_options);
        Frame();
    }
}

}  // namespace
}  // namespace online_screens
