// G: the avatar table.
#include "Data/G.h"
#include "Data/G_Assets.h"

namespace Data {

// One key per avatar picture of the asset registry, in the registry's order: "_ava_" + key.
void G::BuildCharAvatar() {
    char_avatar.clear();
    static const std::string prefix = "_ava_";
    for (const auto& field : G_Assets::fields())
        if (field.compare(0, prefix.size(), prefix) == 0) char_avatar.set(field.substr(prefix.size()), field);
}

}  // namespace Data
