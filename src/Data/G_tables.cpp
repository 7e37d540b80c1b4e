// G: the avatar table.
#include "Data/G.h"

namespace Data {

void G::BuildCharAvatar() {
    char_avatar.clear();
    for (const char* kind : {"z_iceman", "z_skull", "z_sorcerer01", "z_swordsman01", "z_infantry01",
                             "z_sickle01", "z_axeman", "z_archer01", "z_villager01", "z_bandit01",
                             "z_cavalry01", "z_dagger01", "z_woman01", "z_wrestler"}) {
        for (const char* app : {"__0", "__1"}) {
            std::string key = std::string(kind) + app;
            char_avatar.set(key, "_ava_" + key);
        }
    }
    for (const char* mount : {"horse_triceratops__1", "horse__1", "horse_monster__1"})
        char_avatar.set(mount, std::string("_ava_") + mount);
}

}  // namespace Data
