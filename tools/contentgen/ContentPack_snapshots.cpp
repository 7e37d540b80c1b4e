// The stage snapshots of the pack (_bg_<stage>): each stage the game has a preview picture for, drawn
// by the game's own world renderer from the stage file and pictures just written, so a preview always
// shows its stage as the battle will.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ContentPack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Game/objects/Obj.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

namespace contentgen {

namespace fs = std::filesystem;
using Data::G;
using Data::Global;

namespace {

constexpr int kShotW = 480, kShotH = 320;

// The placed pictures of the display pool, in stacking order, on a picture of the shot's size.
std::shared_ptr<rt::BitmapData> composePool() {
    auto out = std::make_shared<rt::BitmapData>(kShotW, kShotH, true, 0xFF000000);
    for (int i = 0; i < G::bm_i; ++i) {
        const rt::Bitmap& b = *G::bm[static_cast<std::size_t>(i)];
        if (!b.visible() || !b.bitmapData()) continue;
        rt::Matrix m = b.matrix();
        out->draw(*b.bitmapData(), &m, nullptr, b.blendMode(), nullptr, b.smoothing());
    }
    return out;
}

}  // namespace

void ContentPack::writeSnapshots(const fs::path& outDir, std::vector<std::string>& written) {
    Data::BgInfoFile::RegisterRequiredClasses();
    rt::ByteArray bytes = Data::DataFile::ReadFile(outDir / Data::GameContent::kBgiPath);
    auto file = Data::BgInfoFile::LoadFromCompressedBytes(bytes, std::string(Data::GameContent::kBgiPath));
    auto pictures = Data::LimbInfoFile::LoadFromFile((outDir / "lmi_data/bg.lmi").string(), outDir.string());
    if (!file || !pictures)
        throw std::runtime_error("snapshots: the stage file or its pictures cannot be read");
    Global::DecodeLimbPictures(*pictures);
    G::init();
    const double savedBgR = G::bg_r;
    G::bg_r = 2;
    Game::World::stageW = kShotW;
    Game::World::stageH = kShotH;

    std::set<std::string> done;
    for (const auto& [key, picture] : G::bg_snapshot) {
        if (!done.insert(picture).second) continue;
        const std::string id = picture.substr(4);  // "_bg_" + stage id
        std::shared_ptr<Data::Bg> stage;
        for (const auto& bg : file->bg)
            if (bg && bg->id && *bg->id == id) stage = bg;
        if (!stage) throw std::runtime_error("snapshots: stage " + id + " is not in the stage file");
        Game::World world;
        world.sw = kShotW;
        world.sh = kShotH;
        world.SetBg(stage);
        stage->GenObjBg(world);
        std::stable_sort(world.objZ.begin(), world.objZ.end(),
                         [](const Game::Obj* a, const Game::Obj* b) { return a->z > b->z; });
        // A view a quarter of the stage's size from near its left end, where the place opens.
        world.scale = 0.25;
        const int left = std::clamp(stage->w / 10, 0, 400);
        world.sclX = 2 * left;
        world.sclY = 0;
        world.sclX2 = world.sclX + kShotW / 0.25;
        world.sclY2 = world.sclY + kShotH / 0.25;
        G::bm.clear();
        for (int i = 0; i < 1000; ++i) {
            auto b = std::make_shared<rt::Bitmap>();
            b->setVisible(false);
            G::bm.push_back(b);
        }
        G::bm_i = 0;
        world.playingDrama = true;  // the place alone, no bars
        world.DrawOnStage();
        auto shot = composePool();
        const std::string rel = "art/" + picture + ".png";
        fs::create_directories(outDir / "art");
        if (!rt::Png::writeFile(*shot, (outDir / rel).string()))
            throw std::runtime_error("cannot write " + rel);
        written.push_back(rel);
        stage->CleanCache();
        G::bm.clear();
        G::bm_i = 0;
    }
    G::bg_r = savedBgR;
}

}  // namespace contentgen
