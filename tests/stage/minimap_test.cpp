// The mini-map: its empty pictures, the background of a stage (ground, camera obstacles, markers of
// the stage's buildings, band and frame), and publishing a tick's picture.
#include "Data/MapGadget.h"
#include "rt/display/BitmapData.h"
#include "stage/StageFixture.h"
#include "support/Golden.h"

namespace stage {
namespace {

class MiniMap : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        MapGadget::OnLoad();
    }
    static std::shared_ptr<Bg_layer> item(const std::string& id, int x, int z) {
        auto l = std::make_shared<Bg_layer>();
        l->id = id;
        l->isItem = true;
        l->x = x;
        l->z = z;
        return l;
    }
    static std::uint32_t at(const rt::BitmapData& bd, int x, int y) { return bd.getPixel32(x, y); }
};

TEST_F(MiniMap, TheEmptyMapHasALightTopAndLeftEdge) {
    for (const auto& bd : {MapGadget::bm, MapGadget::bmNew, MapGadget::bm0}) {
        ASSERT_NE(bd, nullptr);
        EXPECT_EQ(std::make_pair(bd->width(), bd->height()), std::make_pair(340, 120));
        EXPECT_EQ(at(*bd, 100, 0) >> 24, 0x99u);  // top row
        EXPECT_EQ(at(*bd, 0, 60) >> 24, 0x99u);   // left column
        EXPECT_EQ(at(*bd, 100, 60) >> 24, 0x33u);
        EXPECT_EQ(at(*bd, 339, 60) >> 24, 0x33u);  // right column and bottom row are dark
        EXPECT_EQ(at(*bd, 100, 119) >> 24, 0x33u);
    }
}

TEST_F(MiniMap, MarkersOfTheStagesBuildings) {
    struct Case {
        const char* id;
        int x, z;
        int h;              // stage height
        int px, py;         // a pixel inside the marker
        std::uint32_t rgb;  // its colour
        int outX, outY;     // a pixel just outside it
    };
    const Case cases[] = {
        {"gate", 600, 400, 0, 170, 75, 0x572900, 174, 78},  // plus sign centred at (170, 75)
        {"gate", 600, 400, 0, 173, 75, 0x572900, 172, 72},
        {"fence", 600, 400, 0, 170, 71, 0x572900, 166, 71},
        {"goldmine", 600, 400, 0, 166, 72, 0xffff00, 166, 81},
        {"camp", 600, 400, 0, 177, 80, 0xff8cfb, 178, 80},
        {"castle", 600, 400, 0, 164, 75, 0xa3a3a3, 164, 91},
        {"castle", 600, 400, 2296, 164, 73, 0xa3a3a3, 164, 89},  // a tall stage: 2 pixels higher
    };
    for (const Case& c : cases) {
        auto bg = stage("field", 1200, c.h);
        bg->botY = 800;
        bg->layer = {item(c.id, c.x, c.z), item("tree", 300, 100)};
        MapGadget::InitMiniMapBg(*bg);
        EXPECT_EQ(at(*MapGadget::bm0, c.px, c.py), 0xFF000000u | c.rgb) << c.id << " " << c.h;
        EXPECT_NE(at(*MapGadget::bm0, c.outX, c.outY) & 0xFFFFFF, c.rgb) << c.id << " " << c.h;
        EXPECT_EQ(golden::differentPixels(*MapGadget::bm, *MapGadget::bm0), 0);
        EXPECT_EQ(golden::differentPixels(*MapGadget::bmNew, *MapGadget::bm0), 0);
    }
}

// The battle2 stages show two bands instead of their camera obstacles; a camera obstacle that can
// be stood on is not drawn.
TEST_F(MiniMap, GroundShapes) {
    auto withCamera = [](const std::string& id, bool stand) {
        auto bg = stage(id, 1000, 600);
        auto cam = square(200, 200, 200);
        cam->forCamera = true;
        cam->stand = stand;
        bg->obsEdit.push_back(cam);
        bg->GenObs();
        return bg;
    };
    MapGadget::InitMiniMapBg(*withCamera("field", false));
    // The outline (400..800 world units across, 400..800 deep) fills (68..136, 60..90).
    const std::uint32_t ground = at(*MapGadget::bm0, 20, 100);
    EXPECT_NE(at(*MapGadget::bm0, 100, 75), ground);
    MapGadget::InitMiniMapBg(*withCamera("field", true));
    EXPECT_EQ(at(*MapGadget::bm0, 100, 75), ground);
    MapGadget::InitMiniMapBg(*withCamera("battle2_ridge", false));
    EXPECT_EQ(at(*MapGadget::bm0, 100, 75), ground);
    EXPECT_EQ(at(*MapGadget::bm0, 200, 40) >> 24, 0xadu);  // the upper band reaches 42 pixels down
    EXPECT_EQ(at(*MapGadget::bm0, 200, 117) >> 24, 0xadu);
    EXPECT_EQ(at(*MapGadget::bm0, 200, 60) >> 24, 0x33u);
}

TEST_F(MiniMap, ATicksPictureIsPublishedAndTheNextStartsFromTheBackground) {
    auto bg = stage("field", 1200, 600);
    MapGadget::InitMiniMapBg(*bg);
    MapGadget::bmNew->fillRect({100, 60, 3, 3}, 0xFFFF0000);
    MapGadget::ClearMap0();
    EXPECT_EQ(at(*MapGadget::bm, 101, 61), 0xFFFF0000u);
    EXPECT_EQ(golden::differentPixels(*MapGadget::bmNew, *MapGadget::bm0), 0);
    MapGadget::ClearMap0();
    MapGadget::ClearMap0();
    EXPECT_EQ(golden::differentPixels(*MapGadget::bm, *MapGadget::bm0), 0);
    MapGadget::ClearMap();
    EXPECT_EQ(at(*MapGadget::bm0, 0, 60) >> 24, 0x99u);
}

// A stage without size draws no outlines or markers instead of dividing by zero.
TEST_F(MiniMap, AStageWithoutSizeDrawsOnlyItsBandAndFrame) {
    auto bg = stage("field", 0, 0);
    bg->botY = 0;
    auto cam = square(0, 0, 10);
    cam->forCamera = true;
    bg->obsEdit.push_back(cam);
    bg->GenObs();
    bg->layer = {item("castle", 10, 10)};
    MapGadget::InitMiniMapBg(*bg);
    EXPECT_EQ(at(*MapGadget::bm0, 170, 75), at(*MapGadget::bm0, 20, 100));
    EXPECT_EQ(at(*MapGadget::bm0, 170, 75) >> 24, 0x33u);
}

// The background of an army stage: camera obstacles pushed out by their corner kinds, a gate, two
// mines, a camp and two castles, under the band and the frame.
TEST_F(MiniMap, TheBackgroundOfAnArmyStage) {
    auto bg = stage("plain_war", 3000, 1200);
    bg->botY = 1100;
    auto cam = outline({{0, 0}, {3000, 0}, {3000, 600}, {0, 600}, {0, 0}});
    const int kinds[] = {7, 9, 3, 1, 7};
    for (std::size_t k = 0; k < cam->pt.size(); ++k) cam->pt[k]->t = kinds[k];
    cam->forCamera = true;
    bg->obsEdit.push_back(cam);
    auto hill = outline({{1200, 900}, {1800, 900}, {1500, 1150}, {1200, 900}});
    hill->forCamera = true;
    bg->obsEdit.push_back(hill);
    bg->GenObs();
    bg->layer = {item("castle", 200, 700),    item("castle", 2750, 700),    item("gate", 900, 650),
                 item("goldmine", 1500, 400), item("goldmine", 1500, 1000), item("camp", 2200, 800)};
    MapGadget::InitMiniMapBg(*bg);
    EXPECT_TRUE(golden::matches(*MapGadget::bm, "stage", "minimap"));
}

}  // namespace
}  // namespace stage
