// The battle log: capacity, the queue of later lines, the display countdown, and markup safety.
#include "TextSoundFixture.h"
#include "rt/display/TextField.h"
#include "rt/text/HtmlText.h"

using Data::G;
using Data::Global;

namespace {

// Drives the battle log through G and reads back its forms: the list of kept lines, the joined
// markup string, the countdown and the updated flag. Lines enter at once through AddGameLog, or
// wait in a queue until GameLogLater_Go moves them over. Global::battleMode decides how many lines
// stay, so a test that depends on the limit must set it before adding.
class GameLogTest : public TextSoundTest {};

// Builds the joined log expected for a run of lines, each closed by a break tag and a newline.
std::string Lines(int from, int to) {
    std::string s;
    for (int k = from; k <= to; ++k) s += "line " + std::to_string(k) + "<br/>\n";
    return s;
}

TEST_F(GameLogTest, CapacityIsEightLinesOrFiveInArmyBattles) {
    struct Row {
        bool army;
        int added;
        int firstKept;
    };
    // The first kept line is added minus capacity plus 1 once the log is full: 20 lines at 8 keep
    // 13 to 20, and 9 army lines at 5 keep 5 to 9.
    for (const Row& row : {Row{false, 8, 1}, Row{false, 9, 2}, Row{false, 20, 13}, Row{true, 5, 1},
                           Row{true, 6, 2}, Row{true, 9, 5}}) {
        SCOPED_TRACE(std::to_string(row.added) + (row.army ? " army" : ""));
        G::ClearGameLog();
        Global::battleMode = row.army;
        for (int k = 1; k <= row.added; ++k) G::AddGameLog("line " + std::to_string(k));
        EXPECT_EQ(G::gameLogs.size(), static_cast<std::size_t>(row.added - row.firstKept + 1));
        EXPECT_EQ(G::gameLogs.front(), "line " + std::to_string(row.firstKept));
        EXPECT_EQ(G::gameLog, Lines(row.firstKept, row.added));
        EXPECT_TRUE(G::gameLogUpdated);
    }
}

TEST_F(GameLogTest, QueuedLinesAreWrittenOnceInOrder) {
    for (int k = 1; k <= 12; ++k) G::AddGameLogLater("line " + std::to_string(k), k);
    EXPECT_TRUE(G::gameLogs.empty());
    G::GameLogLater_Go();
    // The capacity holds for queued lines too: 12 go in, and 5 to 12 remain.
    EXPECT_EQ(G::gameLog, Lines(5, 12));
    EXPECT_TRUE(G::gameLogLater_s.empty());
    EXPECT_TRUE(G::gameLogLater_p.empty());
    G::GameLogLater_Go();
    EXPECT_EQ(G::gameLog, Lines(5, 12));
}

TEST_F(GameLogTest, ClearingTheLogKeepsTheQueue) {
    G::AddGameLog("old");
    G::AddGameLogLater("queued");
    G::ClearGameLog();
    EXPECT_EQ(G::gameLog, "");
    EXPECT_TRUE(G::gameLogs.empty());
    EXPECT_EQ(G::gameLogc, 0);
    EXPECT_FALSE(G::gameLogUpdated);
    G::GameLogLater_Go();
    EXPECT_EQ(G::gameLog, "queued<br/>\n");
    G::AddGameLogLater("dropped");
    G::ClearAddGameLogLater();
    G::GameLogLater_Go();
    EXPECT_EQ(G::gameLogs.size(), 1u);
}

TEST_F(GameLogTest, ANewLineRestartsTheCountdown) {
    struct Row {
        int before, after;
    };
    // At zero or below the countdown restarts at 300; from 1 to 290 it is set to 290; above that
    // it is left alone, so 291 stays 291.
    for (const Row& row : {Row{0, 300}, Row{-4, 300}, Row{1, 290}, Row{200, 290}, Row{290, 290},
                           Row{291, 291}, Row{295, 295}, Row{300, 300}}) {
        G::gameLogc = row.before;
        G::AddGameLog("x");
        EXPECT_EQ(G::gameLogc, row.after) << "from " << row.before;
    }
}

// Names reach the log inside markup; escaped, they show as written and cannot open tags of their own.
TEST_F(GameLogTest, EscapedNamesShowAsWritten) {
    const std::string name = "<font color='#FF0000'>Evil & \"Co\"</font>";
    const std::string escaped = rt::HtmlText::escape(name);
    EXPECT_EQ(escaped.find('<'), std::string::npos);
    G::AddGameLog("<font color='#4f9bff'>" + escaped + "</font> is beaten. ");
    rt::TextField field;
    field.setHtmlText(G::gameLog);
    // The break tag and the newline after it give one line end in the field, not two.
    EXPECT_EQ(field.text(), name + " is beaten. \n");
}

}  // namespace
