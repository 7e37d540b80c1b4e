// Global: the saved marks of the screens around the battle: the furthest tutorial page shown, the
// finished world-map intro and the card stock after a card is used. Each is written and flushed at
// once, so a page shown or a card spent is never shown or spent twice after a crash.
#include <memory>
#include <string>

#include "Data/Global.h"
#include "rt/storage/SharedObject.h"
#include "rt/value/Value.h"

namespace Data {

namespace {

bool put(const std::shared_ptr<rt::SharedObject>& store, const std::string& key, rt::Value value) {
    if (!store) return false;
    if (!store->data.isObject()) store->data = rt::Value::newObject();
    store->data.set(key, std::move(value));
    return Global::FlushStore(store, key);
}

}  // namespace

void Global::SetTutorial_done(int value) {
    tutorial_done = value;
    put(so, "tutorial_done", rt::Value(value));
}

void Global::SetIntro_done() {
    intro_done = true;
    put(so, "intro_done", rt::Value(true));
}

bool Global::SaveCardNum(const std::shared_ptr<rt::SharedObject>& store) {
    rt::Value a = rt::Value::newArray();
    for (int v : cards_num) a.array()->dense.emplace_back(v);
    return put(store, "cards_num", std::move(a));
}

}  // namespace Data
