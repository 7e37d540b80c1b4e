#pragma once
// G_Assets: the registry of the pictures and sound clips the game shows and plays outside its data
// files: stage-background snapshots, character avatars, the 106 battle sound clips, the go-on
// arrows, the clear pictures and the world-map pictures of the eight acts.
//
// An asset class is its name (the field name, such as "_bg_forest_mud", "_ava_z_infantry01__0",
// "mp3_007", "clear1Cls"); making an instance loads a new picture or clip from the content pack
// file that contentPath() names. The registry itself decodes and keeps nothing. The fields with
// fixed names are members below; the snapshot, avatar and sound fields are reached by name
// through fields() (in field order) and has(), since their names follow the background ids, the
// avatar keys and the sound numbers.
#include <string>
#include <vector>

namespace Data {

class G_Assets {
  public:
    using Class = std::string;  // an asset class: its name; empty for none

    G_Assets() = default;

    // Sets every field, in field order. Call once at start-up, before G::init().
    static void init();

    // Every asset name in field order: 58 snapshots, 77 avatars, 106 sounds, 2 arrows, 5 clear
    // pictures, 8 map pictures.
    static const std::vector<std::string>& fields();
    static bool has(const std::string& name);
    static bool isSound(const std::string& name);
    // The asset's file relative to the content folder; "" for a name that is not in the registry.
    static std::string contentPath(const std::string& name);

    // The sound class of battle sound i (0..105): "mp3_" and i in three digits.
    static Class SoundClass(int i);

    static Class goGoGo_LeftCls, goGoGo_RightCls;
    static Class clear1Cls, clear2Cls, clear3Cls, clear4Cls, clear5Cls;
    static Class _map0, _map1, _map2, _map3, _map4, _map5, _map6, _map7;
};

}  // namespace Data
