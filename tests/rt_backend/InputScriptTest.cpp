#include <gtest/gtest.h>

#include <fstream>

#include "rt/input/InputScript.h"
#include "support/TempDir.h"

namespace {

using rt::InputCommand;
using rt::InputScript;
using rt::InputScriptError;
using Kind = InputCommand::Kind;

// line is the script line a command came from, counted from 1. It is part of the expected value,
// so a test also pins where each command is said to come from.
InputCommand touch(int frame, Kind kind, double x, double y, int id, int line) {
    InputCommand c;
    c.frame = frame;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.id = id;
    c.line = line;
    return c;
}

// Press and release share one kind and differ in keyDown alone.
InputCommand key(int frame, int code, bool down, int line) {
    InputCommand c;
    c.frame = frame;
    c.kind = Kind::Key;
    c.keyCode = code;
    c.keyDown = down;
    c.line = line;
    return c;
}

// For commands that carry nothing beyond their frame, such as activate and deactivate.
InputCommand app(int frame, Kind kind, int line) {
    InputCommand c;
    c.frame = frame;
    c.kind = kind;
    c.line = line;
    return c;
}

InputCommand resize(int frame, int w, int h, int line) {
    InputCommand c;
    c.frame = frame;
    c.kind = Kind::Resize;
    c.width = w;
    c.height = h;
    c.line = line;
    return c;
}

TEST(InputScript, ReadsEveryCommandKind) {
    struct Case {
        const char* text;
        std::vector<InputCommand> expected;
    };
    const Case cases[] = {
        {"5 down 100 200", {touch(5, Kind::Down, 100, 200, 0, 1)}},
        {"5 move 100.5 -3 2", {touch(5, Kind::Move, 100.5, -3, 2, 1)}},
        {"7 up 1 2 3", {touch(7, Kind::Up, 1, 2, 3, 1)}},
        {"9 tap 480 320", {touch(9, Kind::Down, 480, 320, 0, 1), touch(10, Kind::Up, 480, 320, 0, 1)}},
        {"9 tap 480 320 4", {touch(9, Kind::Down, 480, 320, 4, 1), touch(10, Kind::Up, 480, 320, 4, 1)}},
        {"8 touch 3 begin 120 520", {touch(8, Kind::Down, 120, 520, 3, 1)}},
        {"8 touch 3 move 160.5 520", {touch(8, Kind::Move, 160.5, 520, 3, 1)}},
        {"8 touch 0 end 1 2", {touch(8, Kind::Up, 1, 2, 0, 1)}},
        {"3 key 37 down", {key(3, 37, true, 1)}},
        {"3 key 13 up", {key(3, 13, false, 1)}},
        {"12 deactivate", {app(12, Kind::Deactivate, 1)}},
        {"14 activate", {app(14, Kind::Activate, 1)}},
        {"20 resize 1280 800", {resize(20, 1280, 800, 1)}},
        {"  6\tdown   1 2  # trailing comment", {touch(6, Kind::Down, 1, 2, 0, 1)}},
        {"# only a comment\n\n   \n2 up 0 0\r\n", {touch(2, Kind::Up, 0, 0, 0, 4)}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InputScript::parse(c.text).commands(), c.expected);
    }
}

TEST(InputScript, OrdersByFrameKeepingScriptOrderWithinAFrame) {
    auto script = InputScript::parse(
        "10 key 65 down\n"
        "4 tap 10 20\n"     // down at 4, up at 5
        "5 down 30 40 1\n"  // after the tap's release, which came from an earlier line
        "10 key 65 up\n");
    const auto& cmds = script.commands();
    // Four script lines give five commands, since the tap counts twice. The size must hold before
    // the entries are indexed.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0], touch(4, Kind::Down, 10, 20, 0, 2));
    EXPECT_EQ(cmds[1], touch(5, Kind::Up, 10, 20, 0, 2));
    EXPECT_EQ(cmds[2], touch(5, Kind::Down, 30, 40, 1, 3));
    EXPECT_EQ(cmds[3], key(10, 65, true, 1));
    EXPECT_EQ(cmds[4], key(10, 65, false, 4));

    EXPECT_EQ(script.forFrame(5).size(), 2u);
    // A frame without commands gives an empty list, not an error, so a caller can ask for frame
    // after frame.
    EXPECT_TRUE(script.forFrame(6).empty());
    EXPECT_EQ(script.lastFrame(), 10);
}

TEST(InputScript, ReportsTheLineOfTheFirstBadCommand) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    // Frames count from 1, so 0 is out of range, and 99999999999 does not fit a 32-bit int. Words
    // such as nan and inf, which strtod would accept as numbers, are refused as coordinates. One
    // bad line spoils the whole script, however many good ones come before it. In "3\x01 4" the
    // space also ends the hex escape, which would otherwise take in the 4.
    const Case cases[] = {
        {"1 jump 3 4", 1, "unknown command 'jump'"},
        {"1 down 3 4\nx down 3 4", 2, "frame"},
        {"0 down 3 4", 1, "frame out of range"},
        {"-2 down 3 4", 1, "frame out of range"},
        {"1.5 down 3 4", 1, "frame"},
        {"99999999999 down 3 4", 1, "frame"},
        {"1 down 3", 1, "expected"},
        {"1 down 3 4 5 6", 1, "expected"},
        {"1 down three 4", 1, "x is not a number"},
        {"1 move 3 nan", 1, "y is not a number"},
        {"1 move 3 inf", 1, "y is not a number"},
        {"1 down 3 4 -1", 1, "touch id"},
        {"1 down 3 4 1.5", 1, "touch id"},
        {"\n\n1 key 65", 3, "expected"},
        {"1 key 65 pressed", 1, "'down' or 'up'"},
        {"1 key A down", 1, "key code"},
        {"1 key 0 down", 1, "key code"},
        {"1 activate now", 1, "expected"},
        {"1 resize 1280", 1, "expected"},
        {"1 resize 0 640", 1, "width out of range"},
        {"1 resize 960 x", 1, "height"},
        {"1", 1, "expected"},
        {"1 tap 3 4\n2 deactivate\n3 tap", 3, "expected"},
        {"1 down 3\x01 4", 1, "control character"},
        {"1 touch 3 press 1 2", 1, "'begin', 'move' or 'end', not 'press'"},
        {"1 touch 3 begin 1", 1, "expected"},
        {"1 touch -1 begin 1 2", 1, "touch id"},
        {"1 touch 3 end 1 nan", 1, "y is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            InputScript::parse(c.text);
            // Reached only when parse did not throw. The failure is recorded and the loop goes on
            // to the next case.
            ADD_FAILURE() << "no error";
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line, c.line);
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // The message must begin with the line number, not merely contain it: rfind from
            // position 0 matches nowhere else.
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST(InputScript, OffendingWordsAreQuotedShortAndEscaped) {
    // 1 << 20 is 1048576, the byte count the message has to give. The byte 0xFF occurs in no valid
    // UTF-8 text, so it must appear escaped.
    const std::string huge(1 << 20, '\xFF');
    try {
        InputScript::parse("1 " + huge + " 3 4");
        ADD_FAILURE() << "no error";
    } catch (const InputScriptError& e) {
        std::string what = e.what();
        EXPECT_LT(what.size(), 400u) << what;
        EXPECT_EQ(what.find('\xFF'), std::string::npos);
        EXPECT_NE(what.find("unknown command '\\xFF\\xFF"), std::string::npos) << what;
        EXPECT_NE(what.find("(1048576 bytes)"), std::string::npos) << what;
    }
}

TEST(InputScript, OnlyARegularFileOfBoundedSizeIsRead) {
    TempDir dir{"input_script"};
    // Each stream is a temporary that closes at the end of its statement, so the text is in the
    // file before load reads it.
    std::ofstream(dir / "ok.txt") << "1 tap 2 3\n";
    std::ofstream(dir / "long.txt") << "1 tap 2 3\n2 tap 4 5\n";
    struct Case {
        std::string path;
        const char* mentions;  // nullptr: reads
    };
    const Case cases[] = {
        {(dir / "ok.txt").string(), nullptr},
        {(dir / "missing.txt").string(), "cannot read the input script"},
        {dir.str(), "is a folder, not a file"},
        {"/dev/zero", "is not a regular file"},  // would be read for ever
        {(dir / "long.txt").string(), "is longer than 16 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            // The limit is 16 bytes: ok.txt has 10 and is read, long.txt has 20 and is refused.
            auto script = InputScript::load(c.path, 16);
            EXPECT_EQ(c.mentions, nullptr);
            EXPECT_EQ(script.commands().size(), 2u);
        } catch (const InputScriptError& e) {
            // Searching for a null pointer below would be undefined, so an unexpected error has to
            // end the test here.
            ASSERT_NE(c.mentions, nullptr) << e.what();
            EXPECT_EQ(e.line, 0);
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'" + c.path + "'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
