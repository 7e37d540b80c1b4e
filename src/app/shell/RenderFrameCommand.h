#pragma once
// The headless command that draws one frame of a sprite of the content pack to a PNG file:
//   tollvane --render-frame SPRITE ACTION FRAME [--app APP] [--mirror] --out FILE.png [--content-dir DIR]
// SPRITE is a sprite id (spt_data/<id>.spt; letters, digits, _ and - only), ACTION an action name
// or number, FRAME the frame's position in that action. The frame is drawn through the game's
// picture path (Spt::ComposeFrame) at full size, both halves of a split frame joined at the root
// point. Any failure writes no file; its message is one line.
#include <string>
#include <vector>

class RenderFrameCommand {
  public:
    // True when the arguments ask for this command.
    static bool wanted(int argc, char** argv);
    // Runs it; the process exit code (0 done, 1 failure, 2 bad arguments), the message on stderr.
    static int run(int argc, char** argv);
    // The same on an argument list (without the program name), for tests; the message in error.
    static int run(const std::vector<std::string>& args, std::string& error);
};
