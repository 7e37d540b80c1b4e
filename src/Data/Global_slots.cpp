// Global: the player slots and the client list of a match, and the start state of this device.
#include <array>
#include <memory>

#include "Data/Global.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"
#include "rt/storage/SharedObject.h"

namespace Data {

namespace {

constexpr int kClients = 4;
constexpr int kControllers = 3;
constexpr int kComputerSlots = 12;
constexpr int kComputerTeam = 3;

const std::array<const char*, 3> kDefaultNames = {"Player 1", "Player 2", "Player 3"};
const std::array<const char*, 3> kComputerSuffix = {" P1", " P2", " P3"};

}  // namespace

// A slot's position equals its first argument, and the functions below rely on it: controller j of
// client c sits at 3 * c + j, so client 2 with controller 1 is slot 7. The computer slots follow
// at 12 to 23, with -1 for client and controller.
void Global::CreateManList() {
    manlist.clear();
    int k = 0;
    for (int c = 0; c < kClients; ++c) {
        for (int j = 0; j < kControllers; ++j) {
            manlist.push_back(
                std::make_shared<NetworkData::ManList>(k, c, j, c, "random", true, false, -1, 4, 8));
            ++k;
        }
    }
    for (int n = 0; n < kComputerSlots; ++n)
        manlist.push_back(std::make_shared<NetworkData::ManList>(
            kClients * kControllers + n, -1, -1, kComputerTeam, "random", true, false, -1, 4, 8));
}

// Does nothing when the list exists, so pointers to its clients stay good; NotConnectVariablesInit
// resets the objects in place instead.
void Global::CreateClientList() {
    if (!client.empty()) return;
    for (int c = 0; c < kClients; ++c)
        client.push_back(
            std::make_shared<NetworkData::Client>("", false, "", "", "", false, false, "", 0, "", -1));
}

// Order matters: the saved names are repaired before playerNames is read, and cid becomes 0 before
// it picks the local client and its slots.
void Global::NotConnectVariablesInit() {
    // Names that an earlier room session derived from the computer name become the plain defaults.
    {
        auto store = rt::SharedObject::getLocal("tollvane", "/");
        const rt::Value names = store->data.get("names");
        const rt::Value stored = store->data.get("computerName");
        if (names.isArray() && stored.isString()) {
            for (int n = 0; n < 3; ++n) {
                const rt::Value name = names.at(static_cast<std::size_t>(n));
                // Only an exact match is replaced: with the computer name "Den", a second name
                // "Den P2" becomes "Player 2", while "Den P1" in that position stays.
                if (name.isString() && name.stringValue() == stored.stringValue() + kComputerSuffix[n])
                    SetPlayerName(n, kDefaultNames[n]);
            }
        }
    }

    ssf = -1;
    connectionRequested = false;
    connecting = false;
    serverSomeonePause = false;
    latency = 0;
    cid = 0;

    for (const auto& c : client)
        if (c) c->ClearAll();
    // Follows the loop above because that loop covers the local client too. A name missing from
    // playerNames becomes an empty string.
    if (cid < static_cast<int>(client.size()) && client[cid]) {
        NetworkData::Client& local = *client[cid];
        local.online = true;
        for (std::size_t n = 0; n < 3; ++n)
            local.p[n] = playerNames && n < playerNames->size() ? (*playerNames)[n] : std::string();
    }

    // The list is always whole here (the loader makes it first); a short one is filled as far as it goes.
    auto slot = [](int k) -> NetworkData::ManList* {
        return k >= 0 && k < static_cast<int>(manlist.size()) ? manlist[static_cast<std::size_t>(k)].get()
                                                              : nullptr;
    };
    int k = 0;
    for (int c = 0; c < kClients; ++c) {
        for (int j = 0; j < kControllers; ++j) {
            // Resets the existing object rather than making a new one, so pointers to the slot
            // held elsewhere remain valid.
            if (auto* s = slot(kControllers * c + j)) s->Init(k, c, j, c, "random", true, false, 1, -1);
            ++k;
        }
    }
    for (int n = 0; n < kComputerSlots; ++n) {
        const int at = kClients * kControllers + n;
        if (auto* s = slot(at)) s->Init(at, -1, -1, kComputerTeam, "random", true, false, 1, -1);
    }
    for (int n = 0; n < 3; ++n) {
        // Comes after the Init passes, which cover these slots as well; with cid at 0 they are
        // slots 0 to 2.
        if (auto* s = slot(kControllers * cid + n))
            s->name = playerNames && static_cast<std::size_t>(n) < playerNames->size()
                          ? (*playerNames)[static_cast<std::size_t>(n)]
                          : std::string();
    }

    manlistNumChanged = true;
    storyChosen_i = 0;
}

// Reaches slots 0 to 11 at most, so computer slots keep their names, as do the slots of a client
// that is null or beyond the list.
void Global::SetManlistNameAccordingToClient() {
    for (int c = 0; c < kClients && c < static_cast<int>(client.size()); ++c) {
        if (!client[static_cast<std::size_t>(c)]) continue;
        for (int j = 0; j < kControllers; ++j) {
            const std::size_t k = static_cast<std::size_t>(kControllers * c + j);
            if (k < manlist.size() && manlist[k])
                manlist[k]->name = client[static_cast<std::size_t>(c)]->p[j];
        }
    }
}

}  // namespace Data
