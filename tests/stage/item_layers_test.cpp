// Item layers with the content pack's item sprite: the deep ones become items of the battle on
// their army side, the shallow ones are drawn by item objects of the spare world, and buildings
// stay out of the background.
#include <filesystem>

#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Spt.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/display/Bitmap.h"
#include "stage/StageFixture.h"

namespace stage {
namespace {

// Both tests lean on process-wide state: the display pool G::bm with its index G::bm_i, the item
// table Global::iteHash and the team table World::bt_team. SetUp fills or saves these and TearDown
// clears or restores them, so a test may overwrite them freely.
class ItemLayers : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path pack = fs::path(TOLLVANE_BINARY_DIR) / "content";
        ASSERT_TRUE(fs::exists(pack / GameContent::sptPath("item"))) << "build the content pack";
        Spt::InitStaticData();
        Spt::RegisterRequiredClasses();
        // The order matters: the static tables and classes are set up before the sprite is read,
        // and the sprite is stored in sptHash before GenerateIteHash, which gets no argument and
        // has to find it there.
        rt::ByteArray bytes = DataFile::ReadFile(pack / GameContent::sptPath("item"));
        auto item = Spt::LoadFromCompressedBytes(bytes, "item");
        ASSERT_TRUE(item);
        Global::sptHash["item"] = item;
        Global::GenerateIteHash();
        ASSERT_TRUE(Global::iteHash.contains("goldmine"));
        G::bm.clear();
        for (int k = 0; k < 50; ++k) G::bm.push_back(std::make_shared<rt::Bitmap>());
        G::bm_i = 0;
        // A copy, because a test may replace the whole team table.
        savedTeams = Game::World::bt_team;
    }
    void TearDown() override {
        Game::World::bt_team = savedTeams;
        G::bm.clear();
        G::bm_i = 0;
        Global::iteHash.clear();
        StageTest::TearDown();
    }
    // With z above 0 the layer becomes an item of the battle; with z 0 it is drawn through the
    // spare world.
    static std::shared_ptr<Bg_layer> item(const std::string& id, int x, int y, int z) {
        auto l = layer(id, x, y);
        l->isItem = true;
        l->z = z;
        return l;
    }
    std::vector<int> savedTeams;
};

TEST_F(ItemLayers, DeepItemLayersBecomeItemsOfTheirSide) {
    // Indexed by army side: side 3 maps to team 2, which the first mine must end up with.
    Game::World::bt_team = {0, 1, 2, 2};
    auto bg = stage("s");
    auto mine = item("goldmine", 300, -10, 200);
    mine->xDiv = 3;  // army side
    mine->yCenter = 1;
    auto neutral = item("goldmine", 500, 0, 250);
    neutral->xDiv = -1;
    auto shallow = item("goldmine", 700, 0, 0);
    bg->layer = {mine, neutral, shallow, layer("picture", 0, 0)};
    bg->layer.back()->z = 5;  // a deep picture layer is no item
    Game::World world;
    EXPECT_TRUE(bg->GenRealObjBg(world));
    ASSERT_EQ(world.objZ.size(), 2u);
    auto* first = dynamic_cast<Game::ObjI*>(world.objZ[0]);
    ASSERT_NE(first, nullptr);
    // Stage units double into world units: (300, -10, 200) becomes (600, -20, 400). The facing of
    // 1 comes from yCenter.
    EXPECT_EQ(std::make_tuple(first->x, first->y, first->z, first->facing),
              std::make_tuple(600.0, -20.0, 400.0, 1));
    EXPECT_EQ(std::make_pair(first->bt_team, first->team), std::make_pair(3, 2));
    EXPECT_EQ(first->agi, Global::iteHash["goldmine"]);
    auto* second = dynamic_cast<Game::ObjI*>(world.objZ[1]);
    // Side -1 has no entry in bt_team, so the team is -1 as well.
    EXPECT_EQ(std::make_pair(second->bt_team, second->team), std::make_pair(-1, -1));
    EXPECT_EQ(Bg::tempItem, second);
}

TEST_F(ItemLayers, ShallowItemLayersAreDrawnInTheSpareWorld) {
    auto bg = stage("s");
    auto mine = item("goldmine", 300, 10, 0);
    mine->yCenter = 1;
    auto row = item("goldmine", 100, 0, 0);
    // Three copies 50 apart stand at 100, 150 and 200. One object serves them all, moved from copy
    // to copy.
    row->xDiv = 50;
    row->xRepeatNo = 3;
    auto castle = item("goldmine", 0, 0, 0);
    castle->xOffset = 400;  // a building: never drawn with the background
    bg->layer = {mine, row, castle};
    // Puts the layers into their group's list, through which CleanCache later reaches them.
    bg->ReallocateLayersToGroup();
    bg->DrawOnStage(960, 640, 100, 20, 1, true, 1);
    ASSERT_NE(Game::World::dummyWorld, nullptr);
    const Game::World& spare = *Game::World::dummyWorld;
    // At scale 0.5 the camera (100, 20) doubles to (200, 40), and the 960 x 640 screen spans 1920
    // x 1280 world units.
    EXPECT_EQ(std::make_tuple(spare.scale, spare.sclX, spare.sclY, spare.sclX2, spare.sclY2),
              std::make_tuple(0.5, 200.0, 40.0, 200.0 + 1920, 40.0 + 1280));
    ASSERT_NE(mine->itemObj, nullptr);
    EXPECT_EQ(mine->itemObj->world, Game::World::dummyWorld.get());
    EXPECT_EQ(mine->itemObj->id, "dummy");
    EXPECT_EQ(mine->itemObj->facing, 1);
    EXPECT_EQ(mine->itemObj->agi, Global::iteHash["goldmine"]);
    // The camera offset stays out of the object's position; it is held in the spare world's view
    // alone.
    EXPECT_EQ(std::make_tuple(mine->itemObj->x, mine->itemObj->y, mine->itemObj->z),
              std::make_tuple(600.0, 20.0, 0.0));
    ASSERT_NE(row->itemObj, nullptr);
    EXPECT_EQ(row->itemObj->x, 2 * (100 + 50 * 2));  // left at the last copy
    EXPECT_EQ(castle->itemObj, nullptr);
    // The item objects stay until the cache is cleaned.
    Game::ObjI* kept = mine->itemObj;
    // Drawn from another camera position, so the same pointer shows that the object is reused when
    // the view moves.
    bg->DrawOnStage(960, 640, 0, 0, 1, true, 1);
    EXPECT_EQ(mine->itemObj, kept);
    bg->CleanCache();
    EXPECT_EQ(mine->itemObj, nullptr);
}

}  // namespace
}  // namespace stage
