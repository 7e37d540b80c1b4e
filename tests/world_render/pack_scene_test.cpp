// The renderer over the content pack's effect sprite: effects of the pack drawn limb by limb through
// the main pool take their place in depth among the scene objects and over them from the effect list.
#include <filesystem>
#include <memory>
#include <string>

#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Game/effects/ObjE.h"
#include "support/Golden.h"
#include "support/LoadedData.h"
#include "world_render/RenderFixture.h"

namespace world_render {
namespace {

class PackSceneTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        testsupport::resetLoadedData();
        namespace fs = std::filesystem;
        const fs::path pack = fs::path(TOLLVANE_BINARY_DIR) / "content";
        ASSERT_TRUE(fs::exists(pack / Data::GameContent::sptPath("global"))) << "build the content pack";
        Data::Global::bitmapData.clear();
        Data::G::pic_r = Data::G::ren_r = 1;
        rt::ByteArray global = Data::DataFile::ReadFile(pack / Data::GameContent::kGlobalDatPath);
        Data::Global::LoadGlobalDatFromCompressedBytes(global);
        Data::Spt::InitStaticData();
        Data::Spt::RegisterRequiredClasses();
        rt::ByteArray bytes = Data::DataFile::ReadFile(pack / Data::GameContent::sptPath("global"));
        spt = Data::Spt::LoadFromCompressedBytes(bytes, "global");
        ASSERT_TRUE(spt);
        for (const std::string& lmi : spt->lmiFiles) {
            auto file = Data::LimbInfoFile::LoadFromFile((pack / lmi).string(), pack.string());
            ASSERT_TRUE(file) << lmi;
            Data::Global::DecodeLimbPictures(*file);
        }
        spt->MatchSpriteLimb();
        Data::Global::sptHash["global"] = spt;
    }
    void TearDown() override {
        Data::Global::bitmapData.clear();
        Data::Global::bmp_need_halved.clear();
        testsupport::resetLoadedData();
        RenderTest::TearDown();
    }
    int firstFrame(const std::string& action) const {
        for (const auto& a : spt->action)
            if (a && a->name == action) return a->frameIndex;
        ADD_FAILURE() << "no effect action " << action;
        return 0;
    }
    std::shared_ptr<Data::Spt> spt;
};

TEST_F(PackSceneTest, PackEffectsAmongAndOverTheSceneObjects) {
    world.scale = 1;
    Block& back = block("back", 0xFF3060C0, 160, 200, 160, 120);
    Block& front = block("front", 0xFFC04030, 300, 280, 140, 120);
    // A puff of dust between the two blocks in depth, a hit spark over everything.
    const std::string add = "add";
    world.objZ = {&front};
    ObjE& dust = *world.AddObjT(firstFrame("DUST") + 1, 230, 240, 0, 0, 1.5, nullptr, true);
    world.objZ.push_back(&back);
    world.AddObjT(firstFrame("HIT") + 1, 320, 281, -60, 1, 1, &add, false);
    ASSERT_EQ(world.objZ[1], &dust);
    world.DrawOnStage();
    EXPECT_GT(G::bm_i, 3);
    EXPECT_TRUE(golden::matches(*shoot(), "world_render", "pack_scene"));
}

}  // namespace
}  // namespace world_render
