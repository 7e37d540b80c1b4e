// The one-line text entry: typing, limits, keys and focus as the backend hands them over, and
// how it shows over the stage.
#include <gtest/gtest.h>

#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/display/StageText.h"
#include "rt/input/Keyboard.h"
#include "rt/input/KeyboardEvent.h"
#include "support/Golden.h"

namespace {

// keyUps keeps the key codes in order of arrival, so a test can check both which keys were
// reported and how often.
struct Counts {
    int change = 0, complete = 0, focusIn = 0, focusOut = 0;
    std::vector<int> keyUps;
};

// The listeners refer to c and the entry is given the stage's address, so both must outlive the
// entry; the tests declare them before it.
std::shared_ptr<rt::StageText> entry(rt::Stage& stage, Counts& c) {
    auto st = std::make_shared<rt::StageText>();
    st->setStage(&stage);
    st->setViewPort(rt::Rectangle(20, 20, 200, 40));
    st->addEventListener(rt::StageText::CHANGE, [&c](rt::Event&) { ++c.change; });
    st->addEventListener(rt::Event::COMPLETE, [&c](rt::Event&) { ++c.complete; });
    st->addEventListener(rt::StageText::FOCUS_IN, [&c](rt::Event&) { ++c.focusIn; });
    st->addEventListener(rt::StageText::FOCUS_OUT, [&c](rt::Event&) { ++c.focusOut; });
    st->addEventListener(rt::KeyboardEvent::KEY_UP, [&c](rt::Event& e) {
        c.keyUps.push_back(static_cast<rt::KeyboardEvent&>(e).keyCode);
    });
    return st;
}

TEST(StageText, TypingLimitsAndKeys) {
    rt::Stage stage;
    Counts c;
    auto st = entry(stage, c);
    // Focus is static, one for all entries, so this also needs earlier tests to have left none
    // behind.
    EXPECT_EQ(rt::StageText::focused(), nullptr);
    st->assignFocus();
    EXPECT_EQ(rt::StageText::focused(), st);
    EXPECT_EQ(c.focusIn, 1);

    // The limit counts characters, not bytes: "ab" leaves room for three, which 名, 字 and x fill
    // although the two signs take six bytes. The refused "q" sends no CHANGE, hence 2.
    st->setMaxChars(5);
    EXPECT_TRUE(st->handleTextInput("ab"));
    EXPECT_TRUE(st->handleTextInput("名字xyz"));  // only what fits is taken
    EXPECT_EQ(st->text(), "ab名字x");
    EXPECT_FALSE(st->handleTextInput("q"));
    EXPECT_EQ(c.change, 2);

    // The press deletes and the release only reports KEY_UP, so one full stroke removes one
    // character and adds one change.
    st->handleKey(rt::Keyboard::BACKSPACE, true);
    st->handleKey(rt::Keyboard::BACKSPACE, false);
    EXPECT_EQ(st->text(), "ab名字");
    EXPECT_EQ(c.change, 3);
    EXPECT_FALSE(st->handleTextInput("\n\t\x01"));  // control characters are not typed
    EXPECT_EQ(st->text(), "ab名字");

    // COMPLETE comes with the press of ENTER, before its release is reported.
    st->handleKey(rt::Keyboard::ENTER, true);
    EXPECT_EQ(c.complete, 1);
    st->handleKey(rt::Keyboard::ENTER, false);
    EXPECT_EQ(c.keyUps, (std::vector<int>{rt::Keyboard::BACKSPACE, rt::Keyboard::ENTER}));

    st->editable = false;
    EXPECT_FALSE(st->handleTextInput("z"));
    EXPECT_EQ(rt::StageText::focused(), nullptr);  // a read-only entry takes no typing

    // Text set by code passes even though the entry is read-only and limited to 5 characters; only
    // the line break is taken out, as the entry has one line.
    st->setText("set\nby code, not limited");
    EXPECT_EQ(st->text(), "setby code, not limited");
    EXPECT_EQ(c.change, 3);  // setting the text sends no change event
}

TEST(StageText, FocusMovesAndEndsWithTheEntry) {
    rt::Stage stage;
    Counts a, b;
    auto first = entry(stage, a);
    auto second = entry(stage, b);
    first->assignFocus();
    second->assignFocus();
    EXPECT_EQ(a.focusOut, 1);
    EXPECT_EQ(rt::StageText::focused(), second);
    // Hiding, showing again and leaving the stage together send exactly one FOCUS_OUT.
    second->visible = false;
    EXPECT_EQ(rt::StageText::focused(), nullptr);
    second->visible = true;
    second->setStage(nullptr);
    EXPECT_EQ(b.focusOut, 1);
    EXPECT_EQ(rt::StageText::focused(), nullptr);

    // The game removes the entry from its key-up listener and drops it there.
    second->setStage(&stage);
    second->assignFocus();
    std::shared_ptr<rt::StageText> held = second;
    // held is captured by reference: a copy inside the entry's own listener would make the entry
    // own itself and never be freed. When the listener runs, the test's last handle goes while
    // handleKey is still at work, so the entry must stay valid until that call returns.
    second->addEventListener(rt::KeyboardEvent::KEY_UP, [&held](rt::Event&) {
        held->dispose();
        held.reset();
    });
    second.reset();
    rt::StageText::focused()->handleKey(rt::Keyboard::ENTER, false);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(rt::StageText::focused(), nullptr);
}

TEST(StageText, DrawnOverTheStageInItsViewPort) {
    rt::Stage stage(240, 80);
    stage.color = 0x303040;
    Counts c;
    auto st = entry(stage, c);
    st->color = 0xFFFFFF;
    st->fontSize = 20;
    st->textAlign = "center";
    st->setText("Player 名字");
    st->assignFocus();
    auto other = std::make_shared<rt::StageText>();  // not on this stage: not drawn
    other->setText("elsewhere");
    other->setViewPort(rt::Rectangle(0, 0, 240, 80));

    rt::BitmapData frame(240, 80, false, 0);
    // The stage is painted first and the entries on top; the other way round the stage's colour
    // would cover the text.
    stage.render(frame);
    rt::StageText::drawOverlays(stage, frame);
    EXPECT_TRUE(golden::matches(frame, "text", "stage_text", 24, 0.01));
    // Nothing outside the view port.
    for (int x = 0; x < 240; ++x) EXPECT_EQ(frame.getPixel32(x, 10), 0xFF303040u) << x;

    st->visible = false;
    rt::BitmapData hidden(240, 80, false, 0);
    stage.render(hidden);
    rt::StageText::drawOverlays(stage, hidden);
    // (120, 40) is the middle of the view port, where a centred text or a cursor would show if the
    // hidden entry were still drawn.
    EXPECT_EQ(hidden.getPixel32(120, 40), 0xFF303040u);
}

}  // namespace
