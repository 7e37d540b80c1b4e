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

#include "Game/objects/Obj.h"

namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt
namespace Data {
struct Body;
class Pt;
struct Piece;
struct LP;
struct RenderedPic;
class Frame;
}  // namespace Data

namespace Game {

class ObjE;
class ObjH;

class ObjI : public Obj {
  public:
    using Obj::Obj;

    ObjI* AsObjI() override { return this; }
    using Obj::AsObjI;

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

    // --- item states, tick, blasts and break-up (ObjI.cpp, ObjI_tick.cpp, ObjI_states.cpp,
    // ObjI_blast.cpp, ObjI_pieces.cpp)
    // A state handler; funcs holds one per state number (element ai handles state ai).
    using Handler = void (ObjI::*)();

    void SetSpt(std::shared_ptr<Data::Spt> sprite) override;
    // Leaves play: out of the world's lists, every link to it cleared, then released.
    void Delete() override;
    void ReleaseAll() override;
    void Run() override;
    // The action switch, then the body box and shadow width of the new frame.
    void SetA(int agi, int ati, int ai) override;
    // As the base, except that an item whose life has run out (lifeTime 1) keeps aEnd set.
    void CheckClearAedList() override;

    // Takes the kind's behaviour values from the current action group, then builds the handler
    // table. Called after the first SetA of a new item.
    void setAGProperties();
    void AssignFunc();
    // Motion, gravity, ground friction and landing (only while no character holds the item).
    void Physics();
    // The landing puff at the item's feet.
    void MakeDustNow();
    // The first body box of the current frame, and the shadow width from it.
    void ResetRepelW();
    // The break sound and the debris of the kind's pieces, then a puff of dust.
    void CreatePieces();

    // States of every kind but blasts and effect items.
    void A_ground();
    void A_drop();
    void A_hea_sky();
    void A_throw();
    void A_held();
    void A_45();
    void A_90();
    // Blast states, and the one state of effect items.
    void A_bla_explodeGround();
    void A_bla_effect();
    void A_bla_explodeAttack();
    void A_bla_sky();
    void A_bla_breakGround();
    void A_bla_breakAttack();
    void A_bla_breakHit();
    // End of a blast's flight (connected, out of life or broken), before its motion.
    void CheckBlastBreakAndExplode();
    // A flying blast reaches the ground.
    void Bla_HitLand();

    int nextAgi = 0, nextAti = 0, nextAi = 0;  // the state asked for at the end of the tick; -1 none
    double repelVx = 0;                        // x push of the last obstacle that pushed it
    // An exploding blast: the victim it sticks to. A gate or fence: the building it belongs to.
    Obj* attachO = nullptr;
    int attachOf = 0;  // the victim's facing when the explosion stuck
    // An exploding blast: its facing when it stuck. A gate or fence: the frame of its first picture.
    int attachf = 0;
    int attachor = 0;                  // rotation relative to the victim's limb turn
    double bvx = 0, bvz = 0;           // the spread of a steered arrow
    double dir = -1;                   // side of the next piece of debris
    double px = 0;                     // x where the debris starts
    double scale = 1;                  // size of the picture
    std::optional<std::string> blend;  // "screen" or none
    std::vector<Handler> funcs;        // element ai: the handler of state ai; null: none
    Handler aFunc = nullptr;
    Data::Body* body = nullptr;  // first body box of the current frame
    Data::Pt* cre = nullptr;     // creation point being made
    int creI = 0;
    Data::Box* newAb = nullptr;    // attack box of the item just made from a creation point
    Data::Body* newB = nullptr;    // and its first body box
    Data::Piece* piece = nullptr;  // debris kind being thrown out
    int pi = 0, pj = 0;
    ObjE* newObj = nullptr;  // last piece made
    Obj* standedO = nullptr;
    Data::Body* attachBody = nullptr;  // first body box of the victim an explosion sticks to
    int zz = 0;                        // depth shift of an explosion onto its victim
    ObjH* aOwnerH = nullptr;           // the character owning a steered or homing blast

    // Shared scratch: one item is worked on at a time.
    static int tgx, tgz;   // target point of a steered or homing blast
    static ObjI* newObjI;  // item last made from a creation point
    static Data::LP* lp;   // a limb turn being read
    static int tempi;      // a height being compared

  private:
    void FreeFromHolder();
    void LifeTimeStep(bool piecesAtEnd);
    void RotateInAir();
    void BuildingSky();
    void MakeFromCreationPoints();
    void BreakRules();
    void ExplodeAround(const int (*offsets)[2], int count, double sign);
    // Blasts.
    bool HasBasic(int n) const;
    void PlayOwn(int sfx);
    void LeaveObjList();
    void Tumble();
    void BreakAway(int state);
    void ExplodeOnVictim(bool broken);
    void Follow();
    void SteerArrow();
    void Boomerang();
    // The owner of a homing blast while it still homes (life above the limit, a target, durability).
    ObjH* HomingOwner(int lifeLimit);
    void GrowingBall();
    void HomingBall();
    void HomingBat();
    void AlternateLastFrames();
    bool ActionEnded() const;
    // Shows frame index of the sprite; false (and a log line) when there is none.
    bool GoToFrame(int index);

  public:
    // --- drawing (ObjI_draw.cpp, Obj_boxes.cpp); the picture's size and blend are scale and blend
    // above, the limb-pose adjustment being placed is lp
    void Draw(rt::BitmapData& bm) override;
    void DrawH(rt::BitmapData& bm) override;
    void DrawCombinedOnStage() override;
    void DrawBoxes(rt::BitmapData& bm);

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
