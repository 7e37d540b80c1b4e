// tollvane_battle: one match of the campaign table, set up by the game and run headless.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "BattleLoopDriver.h"
#include "BattleSim.h"
#include "BattleSimOptions.h"
#include "ScratchFolder.h"
#include "rt/system/Log.h"
#include "rt/system/Quote.h"

namespace {

// Opens the debug log for writing. A file that takes nothing (a full disk, /dev/full) is found at
// once, by a first line written and flushed: a plain file is emptied again after it, so the log
// holds the game's lines only.
bool openDebugLog(const std::string& path, std::ofstream& log) {
    log.open(path, std::ios::trunc);
    if (!log || !(log << '\n' << std::flush)) return false;
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::resize_file(path, 0, ec);
        if (ec || !log.seekp(0)) return false;
    }
    return true;
}

std::string cannotWrite(const std::string& path) {
    return "tollvane_battle: --debug-log: cannot write " + rt::quoteForMessage(path, 200);
}

}  // namespace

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
    if (!options.debugLog.empty() && !openDebugLog(options.debugLog, debugLog)) {
        std::cerr << cannotWrite(options.debugLog) << "\n";
        return BattleSim::kExitUsage;
    }
    rt::Log::setSink([&debugLog](const std::string& line) {
        if (debugLog.is_open()) debugLog << line << '\n' << std::flush;
    });
    battlesim::StopSignals::install();
    // A log that stops taking lines during the run (the disk filled up) fails the run, as a log that
    // takes none is refused at the start.
    auto logLost = [&](int code) {
        if (!debugLog.is_open() || debugLog) return code;
        std::cerr << cannotWrite(options.debugLog) << "\n";
        return code == BattleSim::kExitOk ? BattleSim::kExitFailed : code;
    };
    if (options.window || options.loop)
        return logLost(battlesim::BattleLoopDriver(options).run(std::cout, std::cerr));
    BattleSim sim(options);
    std::string error;
    int code = BattleSim::kExitOk;
    if (!sim.setUp(error, code)) {
        std::cerr << "tollvane_battle: " << error << "\n";
        return logLost(code);
    }
    return logLost(sim.run(std::cout, std::cerr));
}
