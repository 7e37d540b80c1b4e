// tollvane_battle: one match of the campaign table, set up by the game and run headless.
#include <iostream>

#include "BattleLoopDriver.h"
#include "BattleSim.h"
#include "BattleSimOptions.h"
#include "ScratchFolder.h"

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
