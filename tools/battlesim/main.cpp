// tollvane_battle: one match of the campaign table, set up by the game and run headless.
#include <fstream>
#include <iostream>

#include "BattleLoopDriver.h"
#include "BattleSim.h"
#include "BattleSimOptions.h"
#include "ScratchFolder.h"
#include "rt/system/Log.h"

int main(int argc, char** argv) {
    using battlesim::BattleSim;
    using battlesim::BattleSimOptions;
    BattleSimOptions options;
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        options = BattleSimOptions::parse(args);
    } catch (const battlesim::BattleSimOptionsError& e) {
        std::cerr << "tollvane_battle: " << e.what() << "\n";
        return BattleSim::kExitUsage;
    }
    if (options.help) {
        std::cout << BattleSimOptions::usage();
        return BattleSim::kExitOk;
    }
    // The debug log is the game's, not the player's: it goes to the file asked for, never to the
    // terminal.
    std::ofstream debugLog;
    if (!options.debugLog.empty()) {
        debugLog.open(options.debugLog, std::ios::trunc);
        if (!debugLog) {
            std::cerr << "tollvane_battle: --debug-log: cannot write " << options.debugLog << "\n";
            return BattleSim::kExitUsage;
        }
    }
    rt::Log::setSink([&debugLog](const std::string& line) {
        if (debugLog.is_open()) debugLog << line << '\n' << std::flush;
    });
    battlesim::StopSignals::install();
    if (options.window || options.loop) return battlesim::BattleLoopDriver(options).run(std::cout, std::cerr);
    BattleSim sim(options);
    std::string error;
    int code = BattleSim::kExitOk;
    if (!sim.setUp(error, code)) {
        std::cerr << "tollvane_battle: " << error << "\n";
        return code;
    }
    return sim.run(std::cout, std::cerr);
}
