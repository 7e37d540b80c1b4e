// The avatar pictures of the characters: each drawn from the character's own sprite file, written
// just before, by the game's frame renderer (the first frame of its standing action under the
// avatar's appearance), fitted into a picture of fixed size, standing on its lower edge. So an
// avatar always shows its character as the battle draws it.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "ContentPack.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/geom/Matrix.h"

namespace contentgen {

namespace fs = std::filesystem;
using namespace Data;

namespace {

constexpr const char* kPrefix = "_ava_";

// Where an avatar's figure stands in its picture. The screens cut an avatar from the top to a share
// of its height (the set-up's slots cut a tenth, the stage previews up to a sixth when they draw it
// as wide as the preview), so the figure leaves room above its head and the picture is square,
// which keeps a preview's cut above the head. The battle's hire pictures (a soldier's "__0" look, a
// mount's "__1") are drawn for their narrow buttons: they keep their tall picture and larger figure.
//
// The roster lays its pictures out around a figure standing a little left of the middle: a locked
// hero's lock is centred at 0.48 of the avatar's width in the grid and at 0.49 in the panel, whose
// picture is the avatar's right 70 % (from 0.3 of its width on), with the cover's fading edge over
// it from 0.65 of the width on. So a figure, about a third of the picture wide at most, is centred
// at 0.485 of it: the lock lies on its body, the panel's cut leaves it whole and the cover clears
// it. Heroes 11 and 21 stand further right by the 1.25 % of the width that the roster moves them
// back left.
struct AvatarLayout {
    int w, h;
    double fill;     // the figure's greatest share of the picture's height
    double centreX;  // where the middle of the figure stands, as a share of the picture's width
};

AvatarLayout layoutOf(const std::string& key) {
    const bool soldierLook = key.rfind("z_", 0) == 0 && key.size() > 3 && key.substr(key.size() - 3) == "__0";
    const bool mount = key.rfind("horse", 0) == 0;
    if (soldierLook || mount) return {150, 200, 0.9, 0.58};
    const bool offCentre = key == GameContent::heroId(11) || key == GameContent::heroId(21);
    return {200, 200, 0.84, offCentre ? 0.485 + 0.0125 : 0.485};
}

// The appearance an avatar key's suffix names: "__0" a (the player's army, as on the hire bar), "__3"
// d, "__4" e; none is the character's own look. "__1", the look the summary and the stage lists show
// a soldier in, is its own look too: the one it fights in on the computer's side of a duel, a team
// fight or an army battle.
std::pair<std::string, std::string> splitKey(const std::string& key) {
    static const std::map<std::string, std::string> kLooks = {
        {"__0", "a"}, {"__1", "0"}, {"__3", "d"}, {"__4", "e"}};
    if (key.size() > 3)
        if (auto it = kLooks.find(key.substr(key.size() - 3)); it != kLooks.end())
            return {key.substr(0, key.size() - 3), it->second};
    return {key, "0"};
}

}  // namespace

ContentPack::AvatarKey ContentPack::avatarKey(const std::string& key) {
    auto [sprite, app] = splitKey(key);
    return {sprite, app};
}

std::vector<std::string> ContentPack::writeAvatars(const fs::path& outDir) {
    std::vector<std::string> written;
    // Frames name their attacks and points in the global table, read before any sprite.
    rt::ByteArray dat = DataFile::ReadFile(outDir / Global::globalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(dat);
    const double picR = G::pic_r, renR = G::ren_r;
    G::pic_r = G::ren_r = 1;
    std::map<std::string, std::shared_ptr<Spt>> sprites;
    std::set<std::string> lmiRead;
    fs::create_directories(outDir / "art");
    for (const std::string& field : G_Assets::fields()) {
        if (field.rfind(kPrefix, 0) != 0) continue;
        const auto [id, wantedApp] = splitKey(field.substr(std::string(kPrefix).size()));
        auto& spt = sprites[id];
        if (!spt) {
            rt::ByteArray bytes = DataFile::ReadFile(outDir / ("spt_data/" + id + ".spt"));
            spt = Spt::LoadFromCompressedBytes(bytes, id);
            if (!spt) throw std::runtime_error("avatar " + field + ": sprite " + id + " cannot be read");
            for (const std::string& lmi : spt->lmiFiles)
                if (lmiRead.insert(lmi).second) {
                    auto file = LimbInfoFile::LoadFromFile((outDir / lmi).string(), outDir.string());
                    if (!file) throw std::runtime_error("avatar " + field + ": " + lmi + " cannot be read");
                    Global::DecodeLimbPictures(*file);
                }
            spt->MatchSpriteLimb();
        }
        std::shared_ptr<Action> stand;
        for (const auto& a : spt->action)
            if (a && a->name == "STAND") {
                stand = a;
                break;
            }
        if (!stand) throw std::runtime_error("avatar " + field + ": sprite " + id + " has no STAND action");
        // A look the sprite does not have shows its own look.
        std::string app = wantedApp;
        auto picture = spt->ComposeFrame(app, stand->frameIndex, false);
        if ((!picture || !picture->bitmap) && app != "0") {
            app = "0";
            picture = spt->ComposeFrame(app, stand->frameIndex, false);
        }
        if (!picture || !picture->bitmap || picture->bitmap->width() <= 0 || picture->bitmap->height() <= 0)
            throw std::runtime_error("avatar " + field + ": the standing frame of " + id +
                                     " cannot be drawn");
        const rt::BitmapData& figure = *picture->bitmap;
        // Fitted to its share of the height (wide mounts to 90 % of the width), feet near the lower
        // edge, its middle where the layout puts it.
        const AvatarLayout L = layoutOf(field.substr(std::string(kPrefix).size()));
        const double s = std::min(L.fill * L.h / figure.height(), 0.9 * L.w / figure.width());
        rt::BitmapData avatar(L.w, L.h, true, 0);
        rt::Matrix m;
        m.scale(s, s);
        m.translate(std::round(L.centreX * L.w - figure.width() * s / 2),
                    std::round(0.96 * L.h - figure.height() * s));
        avatar.draw(figure, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
        const std::string rel = "art/" + field + ".png";
        if (!rt::Png::writeFile(avatar, (outDir / rel).string()))
            throw std::runtime_error("avatar " + field + ": cannot write " + rel);
        written.push_back(rel);
    }
    G::pic_r = picR;
    G::ren_r = renR;
    return written;
}

}  // namespace contentgen
