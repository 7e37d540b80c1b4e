#pragma once
// The headless command that draws one frame of a sprite of the content pack to a PNG file:
//   tollvane --render-frame SPRITE ACTION FRAME [--app APP] [--mirror] --out FILE.png [--content-dir DIR]
// SPRITE is a sprite id (spt_data/<id>.spt), ACTION an action name or number, FRAME the frame's
// position in the action. The frame is drawn through the game's picture cache at its render scale,
// both halves of a split frame joined at the root point.
#include <string>
#include <vector>

class RenderFrameCommand {
  public:
    // True when the arguments ask for this command.
    static bool wanted(int argc, char** argv);
    // Runs it; the process exit code (0 done, 1 failure, 2 bad arguments).
    static int run(int argc, char** argv);
    // The same on an argument list (without the program name), for tests.
    static int run(const std::vector<std::string>& args, std::string& error);
};
