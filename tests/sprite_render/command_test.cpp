// The --render-frame command's argument and file errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/RenderFrameCommand.h"

namespace {

TEST(RenderFrameCommandTest, RejectsBadArgumentsAndMissingFiles) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string inError;
    };
    const std::string missing = (std::filesystem::temp_directory_path() / "tollvane_no_such_pack").string();
    const Case cases[] = {
        {{"--render-frame", "hero1", "STAND"}, 2, "usage"},
        {{"--render-frame", "hero1", "STAND", "0"}, 2, "usage"},  // no --out
        {{"--render-frame", "hero1", "STAND", "0", "--out"}, 2, "--out needs a value"},
        {{"--render-frame", "hero1", "STAND", "0", "--bogus", "--out", "x.png"}, 2, "unknown option --bogus"},
        {{"--render-frame", "hero1", "STAND", "0", "--out", "x.png", "--content-dir", missing},
         1,
         "cannot read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(RenderFrameCommand::run(c.args, error), c.code) << error;
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
}

TEST(RenderFrameCommandTest, OnlyItsOwnFlagSelectsIt) {
    const char* with[] = {"tollvane", "--headless", "--render-frame", "a", "b", "0"};
    const char* without[] = {"tollvane", "--headless"};
    EXPECT_TRUE(RenderFrameCommand::wanted(6, const_cast<char**>(with)));
    EXPECT_FALSE(RenderFrameCommand::wanted(2, const_cast<char**>(without)));
}

}  // namespace
