// Global: the key part of the key set-up, through the settings store.
#include "Data/Global.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

rt::Value rowsToValue(const Global::KeyRows& rows) {
    rt::Value list = rt::Value::newArray();
    for (const auto& row : rows) {
        rt::Value codes = rt::Value::newArray();
        for (int code : row) codes.array()->dense.push_back(rt::Value(code));
        list.array()->dense.push_back(codes);
    }
    return list;
}

// The stored layout as rows of 14 codes; null when it is not three lists of key codes.
std::optional<Global::KeyRows> rowsFromValue(const rt::Value& stored) {
    if (!stored.isArray() || stored.length() < 3) return std::nullopt;
    Global::KeyRows rows(3);
    for (std::size_t row = 0; row < 3; ++row) {
        rt::Value codes = stored.at(row);
        if (!codes.isArray()) return std::nullopt;
        for (std::size_t col = 0; col < 14; ++col) {
            rt::Value code = codes.at(col);
            if (!code.isNumber()) return std::nullopt;
            rows[row].push_back(code.toInt());
        }
    }
    return rows;
}

}  // namespace

void Global::InitKeyTables() {
    if (keys) return;
    // The layout of a run always starts from the defaults: they are written over whatever the
    // store held, then read back, so the store and memory agree.
    try {
        auto store = rt::SharedObject::getLocal("tollvane", "/");
        KeyRows fresh;
        CopyKeys(fresh, defaultKeys);
        store->data.set("keys", rowsToValue(fresh));
        if (auto stored = rowsFromValue(store->data.get("keys"))) {
            KeyRows copy;
            CopyKeys(copy, *stored);
            keys = copy;
        }
        store->flush();
    } catch (const std::exception& e) {
        rt::trace(std::string("Key set-up: settings store unavailable: ") + e.what());
    }
    if (!keys) {
        // Without a store the keys still work for this run.
        KeyRows copy;
        CopyKeys(copy, defaultKeys);
        keys = copy;
    }
    KeysChanged();
}

void Global::InitKeys() {
    if (keys) return;
    InitKeyTables();
    InitPow();
}

}  // namespace Data
