// Global: the display names of the three local players and the network settings, kept in the
// settings store. Every write to the store is flushed at once; a store entry of the wrong kind stops
// the operation where it stands and the game goes on.
#include <array>

#include "Data/Global.h"
#include "NetworkData/Client.h"
#include "NetworkData/ManList.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

const std::array<const char*, 3> kDefaultNames = {"Player 1", "Player 2", "Player 3"};
const std::array<const char*, 3> kComputerSuffix = {" P1", " P2", " P3"};

std::shared_ptr<rt::SharedObject> settingsStore() {
    return rt::SharedObject::getLocal("tollvane", "/");
}

NetworkData::Client* localClient() {
    const int c = Global::cid;
    if (c < 0 || c >= static_cast<int>(Global::client.size())) return nullptr;
    return Global::client[static_cast<std::size_t>(c)].get();
}

}  // namespace

void Global::CopyNames(const rt::Value& names) {
    playerNames = std::vector<std::string>();
    NetworkData::Client* local = localClient();
    for (std::size_t i = 0; i < 3; ++i) {
        const rt::Value name = names.at(i);
        std::string text;
        if (name.isString()) {
            text = name.stringValue();
        } else {
            // A damaged entry gives the player the default name rather than a stray value.
            text = kDefaultNames[i];
            rt::trace("Player names: stored name " + std::to_string(i) + " is no text; using \"" + text +
                      "\"");
        }
        playerNames->push_back(text);
        if (local) local->p[i] = text;
    }
}

void Global::SetPlayerName(int n, const std::string& name) {
    if (n < 0 || n > 2 || !playerNames || playerNames->size() <= static_cast<std::size_t>(n)) return;
    (*playerNames)[static_cast<std::size_t>(n)] = name;

    NetworkData::Client* local = localClient();
    if (!local) return;
    local->p[static_cast<std::size_t>(n)] = name;

    const int k = n + 3 * cid;
    if (k < 0 || k >= static_cast<int>(manlist.size()) || !manlist[static_cast<std::size_t>(k)]) return;
    manlist[static_cast<std::size_t>(k)]->name = name;

    auto store = settingsStore();
    const rt::Value names = store->data.get("names");
    if (!names.isArray()) return;  // the name stays in memory only
    auto& dense = names.array()->dense;
    if (dense.size() <= static_cast<std::size_t>(n)) dense.resize(static_cast<std::size_t>(n) + 1);
    dense[static_cast<std::size_t>(n)] = rt::Value(name);
    store->flush();
}

void Global::ResetPlayerNames() {
    auto store = settingsStore();
    rt::Value names = rt::Value::newArray();
    for (const char* name : kDefaultNames) names.array()->dense.push_back(rt::Value(std::string(name)));
    store->data.set("names", names);
    CopyNames(store->data.get("names"));
    store->flush();
}

void Global::SaveNetworkSetting() {
    auto store = settingsStore();
    const rt::Value names = store->data.get("names");
    const rt::Value stored = store->data.get("computerName");
    if (names.isArray()) {
        for (int n = 0; n < 3; ++n) {
            const rt::Value name = names.at(static_cast<std::size_t>(n));
            if (!name.isString()) continue;
            const std::string& text = name.stringValue();
            const bool plain = text == kDefaultNames[static_cast<std::size_t>(n)];
            const bool derived = stored.isString() &&
                                 text == stored.stringValue() + kComputerSuffix[static_cast<std::size_t>(n)];
            if (plain || derived)
                SetPlayerName(n, computerName + kComputerSuffix[static_cast<std::size_t>(n)]);
        }
    }
    store->data.set("computerName", rt::Value(computerName));
    store->data.set("location", rt::Value(location));
    store->data.set("connectionMethod", rt::Value(connectionMethod));
    store->data.set("roomIP", rt::Value(roomIP));
    store->data.set("roomPort", rt::Value(roomPort));
    store->flush();
}

void Global::goURL(const std::string& /*url*/, const std::string& /*target*/, int /*a*/, int /*b*/) {}

}  // namespace Data
