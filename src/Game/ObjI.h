#pragma once
// ObjI: an item of a battle (weapon, heavy object, potion, projectile, blast, linked item, flag,
// castle, camp, gate, fence), made from the shared item sprite. Beyond the scene object it keeps its
// durability, the timers of being taken and what the character tick sets on the items it spawns.
//
// The items' own tick, actions and drawing extend this class with the items work.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Obj.h"

namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt
namespace Data {
struct RenderedPic;
struct LP;
class Frame;
}  // namespace Data

namespace Game {

class ObjI : public Obj {
  public:
    using Obj::Obj;

    int dura = 0;   // durability; a potion's strength; 0 uses the item up
    int dura0 = 0;  // durability of the undamaged item
    int duraD = 0;  // durability lost per hit
    double duraFull = 0;
    int repair = 0;  // ticks since last hit near its attacker; a taken item waits while above 0
    int lifeTime = 0, MLifeTime = 0;  // ticks left to live (0 for none) and the full life time

    double vz0 = 0;  // depth speed given at creation
    // A linked item follows this character at the offsets (a link of the world, cleared with it).
    Obj* attachO2 = nullptr;
    int attachx = 0, attachy = 0, attachz = 0;

    // --- drawing (ObjI_draw.cpp, Obj_boxes.cpp)
    void Draw(rt::BitmapData& bm) override;
    void DrawH(rt::BitmapData& bm) override;
    void DrawCombinedOnStage() override;
    void DrawBoxes(rt::BitmapData& bm);

    double scale = 1;                       // size factor of the item's own frame picture
    std::optional<std::string> blend;       // blend mode of the picture ("screen"); none draws normally
    std::shared_ptr<Data::RenderedPic> rp;  // the picture of the last draw
    bool refLoading = false;                // the borrowed picture is still loading
    // The item sprite's rendered-picture tables of appearance "0", full and half size.
    using RenderedPics = std::vector<std::shared_ptr<Data::RenderedPic>>;
    RenderedPics* rPA();
    RenderedPics* rPAH();

    // Drawing scratch shared by all items, valid during one draw call.
    static int drawX, drawZ;
    static bool loading;
    static Data::Frame* refF;
    static int refI;
    static Data::LP* lp;
    static rt::Matrix matrix, matrixH, matrix_2;
    static rt::Bitmap* bm_shadow;
    static rt::Bitmap* bm_hpbars;
    static int bmX, bmY;
    static double tempf, tempf2;

  private:
    enum class DrawForm { Full, Half, Stage };
    // The view and blink steps shared by the three forms; false when nothing is drawn.
    bool BeginDraw();
    bool ShadowAllowed() const;
    bool OffScreenY() const;
    void BuildOwnMatrix(const Data::RenderedPic& p, double half);
    void BuildBorrowedMatrix(const Data::RenderedPic& p, double half);
    void DrawBitmapForm(rt::BitmapData& bm, DrawForm form);
    std::shared_ptr<Data::RenderedPic> HalfCopy(int index);
    void DrawBuildingBitmap(rt::BitmapData& bm, double half);
    void PlaceBuildingOnStage();
    // The earnings label shows at this clock and for this building (mine or castle).
    bool EarningsShown() const;
    void PlaceBarLayer(int frame, double a);
};

}  // namespace Game
