// Global: the key tables and their lookups.
#include "Data/Global.h"

namespace Data {

void Global::InitKeyDefaults() {
    defaultKeys = {
        {87, 83, 65, 68, 74, 75, 73, 67, 72, 85, 78, 77, 80, 70},
        {104, 98, 100, 102, 101, 96, 107, 109, 1, 2, 3, 4, 9, 11},
        {38, 40, 37, 39, 66, 78, 77, 188, 5, 6, 7, 8, 10, 12},
    };
    keys.reset();
    keysP.reset();
    keysB.reset();
    keysOccupied.reset();
    keysOccupiedHappened = false;
    playerNames.reset();
    computerName.clear();
    connectionMethod = 0;
    roomIP.clear();
    roomPort = 0;
    connectionRequested = false;
    serverSomeonePause = false;
    manlistNumChanged = false;
}

void Global::CopyKeys(KeyRows& target, const KeyRows& source) {
    if (target.size() < 3) target.resize(3);
    for (std::size_t row = 0; row < 3; ++row) {
        std::vector<int>& to = target[row];
        if (to.size() < 14) to.resize(14, 0);
        const std::vector<int>* from = row < source.size() ? &source[row] : nullptr;
        // A missing code copies as 0, which no key sends.
        for (std::size_t col = 0; col < 14; ++col) to[col] = from && col < from->size() ? (*from)[col] : 0;
    }
}

void Global::KeysChanged() {
    if (!keys) return;
    const KeyRows& k = *keys;
    auto code = [&k](std::size_t row, std::size_t col) -> const int* {
        if (row >= k.size() || col >= k[row].size()) return nullptr;
        return &k[row][col];
    };

    keysOccupied = std::vector<std::vector<bool>>(3);
    keysOccupiedHappened = false;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 8; ++j) {
            (*keysOccupied)[i].push_back(false);
            const int* here = code(i, j);
            if (!here) continue;
            // Every earlier place: all buttons of earlier rows, earlier buttons of this row.
            for (std::size_t r = 0; r <= i; ++r) {
                const std::size_t end = r < i ? 8 : j;
                for (std::size_t c = 0; c < end; ++c) {
                    const int* earlier = code(r, c);
                    if (earlier && *earlier == *here) {
                        (*keysOccupied)[i][j] = true;
                        keysOccupiedHappened = true;
                    }
                }
            }
        }
    }

    keysB = std::unordered_map<int, int>();
    keysP = std::unordered_map<int, int>();
    // Later writes win, so a repeated code keeps its first place in row-major order.
    for (int p = 2; p >= 0; --p) {
        for (int n = 7; n >= 0; --n) {
            const int* c = code(static_cast<std::size_t>(p), static_cast<std::size_t>(n));
            if (!c) continue;
            (*keysP)[*c] = p;
            (*keysB)[*c] = n;
        }
    }
}

}  // namespace Data
