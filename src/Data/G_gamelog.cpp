// G: the battle log, shown over a running battle for a while after each new line.
#include "Data/G.h"

#include "Data/Global.h"

namespace Data {

void G::AddGameLog(const std::string& line, int /*number*/) {
    const std::size_t n = gameLogs.size();
    if ((n < 8 && !Global::battleMode) || n <= 4) {
        gameLogs.push_back(line);
        gameLog += line + "<br/>\n";
    } else {
        gameLogs.erase(gameLogs.begin());
        gameLogs.push_back(line);
        gameLog.clear();
        for (const auto& l : gameLogs) gameLog += l + "<br/>\n";
    }
    // A showing log returns to full opacity without fading in again; a hidden one fades in anew.
    if (gameLogc <= gameLogc0 - 10) gameLogc = gameLogc > 0 ? gameLogc0 - 10 : gameLogc0;
    gameLogUpdated = true;
}

void G::AddGameLogLater(const std::string& line, int number) {
    gameLogLater_s.push_back(line);
    gameLogLater_p.push_back(number);
}

void G::GameLogLater_Go() {
    for (gi = 0; gi < static_cast<int>(gameLogLater_s.size()); ++gi) {
        const auto i = static_cast<std::size_t>(gi);
        AddGameLog(gameLogLater_s[i], i < gameLogLater_p.size() ? gameLogLater_p[i] : 1);
    }
    ClearAddGameLogLater();
}

void G::ClearAddGameLogLater() {
    gameLogLater_s = {};
    gameLogLater_p = {};
}

void G::ClearGameLog() {
    gameLog.clear();
    gameLogs = {};
    gameLogc = 0;
    gameLogUpdated = false;
}

}  // namespace Data
