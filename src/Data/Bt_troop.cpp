/*
 * Builds troops from a sprite id and translates the one-letter troop notation into sprite ids,
 * mounts and prices. The letter functions keep no state; the constructor depends on
 * Global::sptHash already holding the sprite.
 */
#include "Data/Bt_troop.h"

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"

namespace Data {

// The object is usable even when the lookup fails: spt_id keeps the requested id while spt stays
// null, so test spt before using it.
Bt_troop::Bt_troop(const std::string& id_) : spt_id(id_) {
    const auto it = Global::sptHash.find(id_);
    if (it != Global::sptHash.end()) spt = it->second;
    if (!spt) G::logOrTrace("Error! Spt:'" + id_ + "' not found.");
    num = 0;
    reserved = 0;
    obj_list.clear();
    // Troops built from an id start selected and refilling, unlike default-constructed ones, where
    // both flags are false.
    selected = true;
    refill = true;
    born_time = 0;
}

void Bt_troop::ReleaseAll() {
    spt.reset();
    obj_list.clear();
}

bool IsTroopChar(char c) {
    // Mount letters go first because the a to z range below would accept them.
    if (c == 'h' || c == 'm' || c == 't') return false;
    return (c >= 'a' && c <= 'z') || c == '!' || c == '@' || c == '^';
}

TroopKind TroopKindOf(char c) {
    switch (c) {
        case 'v':
            return {"z_villager01", 40};
        case 'd':
            return {"z_dagger01", 40};
        case 'b':
            return {"z_bandit01", 40};
        case 'c':
            return {"z_cavalry01", 50};
        case 'i':
            return {"z_infantry01", 50};
        case 'a':
            return {"z_archer01", 50};
        case 'w':
            return {"z_wrestler", 150};
        case 's':
            return {"z_sorcerer01", 300};
        case 'k':
            return {"z_sickle01", 70};
        case 'z':
            return {"z_swordsman01", 150};
        case '!':
            return {"z_iceman", 100};
        case '@':
            return {"z_skull", 100};
        case 'x':
            return {"z_axeman", 150};
        case '^':
            return {"z_woman01", 100};
        default:
            // For example 'e' passes IsTroopChar but has no case, so it ends here with price 321.
            return {"z_villager01", 321};
    }
}

std::string MountOfModifier(char c) {
    switch (c) {
        // Either letter case gives the lower-case code that MountPrice compares with: 'H' becomes
        // "h", which costs 50.
        case 'H':
        case 'h':
            return "h";
        case 'M':
        case 'm':
            return "m";
        case 'T':
        case 't':
            return "t";
        default:
            return "";
    }
}

int MountPrice(std::string_view mount) {
    if (mount == "h") return 50;
    if (mount == "m" || mount == "t") return 150;
    return 0;
}

}  // namespace Data
