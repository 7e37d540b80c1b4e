/*
 * Builds the ordered list of asset names on first use, derives a hash set from it, and answers
 * name lookups from the two. Membership in the set decides everything else: isSound() narrows it
 * to the battle clips, and contentPath() uses both tests to choose between a sound path, a picture
 * path and no path. init() only fills the named members; the lookups don't depend on it.
 */
#include "Data/G_Assets.h"

#include <algorithm>
#include <unordered_set>

#include "Data/GameContent.h"

namespace Data {

G_Assets::Class G_Assets::goGoGo_LeftCls, G_Assets::goGoGo_RightCls;
G_Assets::Class G_Assets::clear1Cls, G_Assets::clear2Cls, G_Assets::clear3Cls, G_Assets::clear4Cls,
    G_Assets::clear5Cls;
G_Assets::Class G_Assets::_map0, G_Assets::_map1, G_Assets::_map2, G_Assets::_map3, G_Assets::_map4,
    G_Assets::_map5, G_Assets::_map6, G_Assets::_map7;

namespace {

const char* const kSnapshots[] = {
    "battle2",     "battle3",         "battle4",        "story01",        "forest_mud",
    "story02a",    "forest_night_ex", "story02b",       "story02c",       "story03a",
    "story03a_ex", "story03b2",       "story03b",       "story03c",       "story03d",
    "story04a",    "story04a_ex",     "story04b",       "story04b_ex",    "story04c",
    "story05a",    "story05a_drama",  "story05b",       "story05b_drama", "story06a",
    "story06a_ex", "story06b",        "story06b2",      "story06c",       "story06c_ex",
    "story06d",    "story06d_ex",     "story06d2",      "story06d2_ex",   "story07a",
    "desert",      "desert_ex",       "story07b",       "story07b_ex",    "story07b2",
    "story07c",    "desertnight",     "desertnight_ex", "story07d",       "prison",
    "prison_ex",   "prison_drama",    "prison2",        "prison2_ex",     "room1",
    "hill_dry",    "temple",          "rock_dry",       "trees_grass",    "trees_grass_night_ex",
    "village",     "village2",        "story07d_ex",
};

std::vector<std::string> buildFields() {
    std::vector<std::string> f;
    for (const char* id : kSnapshots) f.push_back(std::string("_bg_") + id);

    // Avatars: a hero by its id and its "__3" look, other characters by their "__0" and "__1" looks.
    auto hero = [&f](int n) {
        const std::string id = GameContent::heroId(n);
        f.push_back("_ava_" + id);
        f.push_back("_ava_" + id + "__3");
    };
    // Gives two names for one id: "z_skull" becomes "_ava_z_skull__0" and "_ava_z_skull__1".
    auto kind = [&f](const char* id) {
        f.push_back(std::string("_ava_") + id + "__0");
        f.push_back(std::string("_ava_") + id + "__1");
    };
    hero(21);
    kind("z_iceman");
    hero(1);
    kind("z_skull");
    for (int n : {15, 16, 22, 5, 20, 9, 18}) hero(n);
    for (const char* k : {"z_sorcerer01", "z_swordsman01", "z_infantry01", "z_sickle01"}) kind(k);
    hero(7);
    kind("z_axeman");
    hero(10);
    kind("z_archer01");
    for (int n : {6, 12, 14, 11, 8}) hero(n);
    kind("z_villager01");
    hero(4);
    kind("z_bandit01");
    hero(3);
    kind("z_cavalry01");
    kind("z_dagger01");
    hero(2);
    // Hero 19 has four looks, the bare id, "__0", "__3" and "__4", so neither helper fits it.
    const std::string h19 = GameContent::heroId(19);
    for (const char* look : {"", "__0", "__3", "__4"}) f.push_back("_ava_" + h19 + look);
    kind("z_woman01");
    hero(13);
    kind("z_wrestler");
    hero(17);
    for (const char* mount : {"horse_triceratops__1", "horse__1", "horse_monster__1"})
        f.push_back(std::string("_ava_") + mount);

    // The bound equals G::sfxCount. A battle sound id beyond it would still get a name from
    // SoundClass(), but has() would reject that name and contentPath() would return "".
    for (int i = 0; i < 106; ++i) f.push_back(G_Assets::SoundClass(i));
    f.push_back("goGoGo_LeftCls");
    f.push_back("goGoGo_RightCls");
    for (int i = 1; i <= 5; ++i) f.push_back("clear" + std::to_string(i) + "Cls");
    for (int i = 0; i <= 7; ++i) f.push_back("_map" + std::to_string(i));
    return f;
}

const std::vector<std::string>& fieldList() {
    // Built once, at the first call, and kept: the hero ids that GameContent gives at that moment
    // stay in the list, and references returned by fields() remain valid.
    static const std::vector<std::string> list = buildFields();
    return list;
}

const std::unordered_set<std::string>& fieldSet() {
    static const std::unordered_set<std::string> set(fieldList().begin(), fieldList().end());
    return set;
}

}  // namespace

// Each value must match a name pushed in buildFields(), letter for letter, or contentPath() finds
// no file for it.
void G_Assets::init() {
    goGoGo_LeftCls = "goGoGo_LeftCls";
    goGoGo_RightCls = "goGoGo_RightCls";
    clear1Cls = "clear1Cls";
    clear2Cls = "clear2Cls";
    clear3Cls = "clear3Cls";
    clear4Cls = "clear4Cls";
    clear5Cls = "clear5Cls";
    _map0 = "_map0";
    _map1 = "_map1";
    _map2 = "_map2";
    _map3 = "_map3";
    _map4 = "_map4";
    _map5 = "_map5";
    _map6 = "_map6";
    _map7 = "_map7";
}

const std::vector<std::string>& G_Assets::fields() {
    return fieldList();
}

bool G_Assets::has(const std::string& name) {
    return fieldSet().count(name) != 0;
}

bool G_Assets::isSound(const std::string& name) {
    // Both tests are needed: the prefix alone would accept "mp3_999", and membership alone would
    // accept pictures. rfind with position 0 matches only at the start of the name.
    return has(name) && name.rfind("mp3_", 0) == 0;
}

std::string G_Assets::contentPath(const std::string& name) {
    // Unknown names stop here, so GameContent is asked only for registered ones.
    if (!has(name)) return {};
    return isSound(name) ? GameContent::soundPath(name) : GameContent::picturePath(name);
}

G_Assets::Class G_Assets::SoundClass(int i) {
    // Pads with zeros on the left to three digits: 7 gives "mp3_007", 42 gives "mp3_042", and 105
    // is left as it is. The range of i is not checked here.
    std::string digits = std::to_string(i);
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    return "mp3_" + digits;
}

}  // namespace Data
