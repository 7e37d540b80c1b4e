// Stand-in for reading the saved profile at start-up; the save-store work replaces this definition
// (and removes this file). Until then the game starts from the profile's starting values each run,
// while everything the battle books is still written to the store.
#include "Data/Global.h"
#include "rt/system/Log.h"

namespace Data {

void Global::LoadGameSaveData(const std::shared_ptr<rt::SharedObject>& store) {
    if (!store) rt::trace("Save store: not open");
}

}  // namespace Data
