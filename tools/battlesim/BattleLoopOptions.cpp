// The options of the frame-driven forms of the simulator: the window and the headless frame loop.
#include "BattleSimOptions.h"

namespace battlesim {

// Returns true when args[i] is one of the frame options, leaving i on the last argument used;
// false leaves both o and i unchanged, so the caller can try the argument elsewhere.
bool BattleSimOptions::parseFrameOption(BattleSimOptions& o, const std::vector<std::string>& args,
                                        std::size_t& i) {
    const std::string& a = args[i];
    // Either this flag or --loop makes BattleSim::setUp return before runSetUpSteps; both can be
    // set, as neither clears the other.
    if (a == "--window") {
        o.window = true;
        return true;
    }
    if (a == "--loop") {
        o.loop = true;
        return true;
    }
    if (a == "--frames") {
        // Keeps ++i below inside args: with --frames last of three arguments, i is 2 and 3 >= 3
        // throws.
        if (i + 1 >= args.size()) throw BattleSimOptionsError(a + " needs a value");
        // The reference a still names "--frames" after ++i has moved i to the value, so number
        // gets the option's name and its text.
        o.frames = number<int>(a, args[++i], 1, 100'000'000);
        return true;
    }
    return false;
}

// These are fixed literals, so changed constants must be carried over by hand: kLingerFrames, 90
// frames at 30.303 a second, gives the "three seconds" below.
std::string BattleSimOptions::frameUsage() {
    return "\n"
           "Through the game's frame handler (set-up steps, then the paced battle updates, 35 ms of game\n"
           "time per update at 30.303 frames a second):\n"
           "  --window             play the match in a 960 x 640 window with keyboard, mouse and touch\n"
           "                       (player 1's keys: W S A D up, down, left, right, J attack, K jump,\n"
           "                       I guard, C command); closing the window ends the run\n"
           "  --loop               the same headless, on the runtime's virtual clock\n"
           "  --frames N           stop after N frames (default: the tick limit, in frames)\n"
           "  --script FILE        in these forms a frame script of the runtime (frames count from 1):\n"
           "                       '<frame> key <code> down|up', '<frame> down|move|up <x> <y> [id]' (a "
           "touch\n"
           "                       point held from down to up), '<frame> touch <id> begin|move|end <x> <y>'\n"
           "                       (the same), '<frame> tap <x> <y> [id]', '<frame> deactivate|activate'\n"
           "  --shots DIR          with --shot-every K: the stage every K frames (frame-00030.png)\n"
           "The run ends when the battle is decided (the window stays three seconds more), at the tick\n"
           "limit or after --frames; the last line is 'winner=<team> ticks=<n> frames=<n>\n"
           "setup_frames=<n> hash=<16 hex>' (setup_frames=none when the set-up did not finish).\n";
}

}  // namespace battlesim
