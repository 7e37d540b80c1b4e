#pragma once
// One stage: drawing workspaces, layers and their groups, obstacle outlines and the obstacles made
// from them, and the regions, key points and team plans of army battles. Stage units are workspace
// pixels; world units are twice as large.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Bg_keypoint.h"
#include "Data/Bg_layer.h"
#include "Data/Bg_layerGroup.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsEdit.h"
#include "Data/Bg_region.h"
#include "Data/Bg_team_ai.h"
#include "Data/Bg_workspace.h"
#include "rt/geom/Matrix.h"
#include "rt/value/Value.h"

namespace rt {
class Bitmap;
class BitmapData;
}  // namespace rt
namespace Game {
class World;
class ObjI;
}  // namespace Game

namespace Data {

class Bg {
  public:
    static constexpr const char* kAlias = "Data.Bg";

    Bg() { group.push_back(std::make_shared<Bg_layerGroup>("0")); }

    std::optional<std::string> name;
    std::optional<std::string> id;
    std::int32_t w = 0;
    std::int32_t w2 = 0;
    std::int32_t h = 0;
    double snapshot_scale = std::numeric_limits<double>::quiet_NaN();
    std::int32_t topY = 0;
    std::int32_t botY = 800;
    std::int32_t topY2 = 0;
    std::int32_t botY2 = 1600;
    std::shared_ptr<rt::BitmapData> snapshot;  // run-time: the preview picture
    std::int32_t snapshot_x = -1142;
    std::int32_t snapshot_y = 0;
    std::int32_t snapshot_w = 1142;
    std::int32_t snapshot_num = 1;
    std::int32_t snapshot_x2 = -1142;
    std::int32_t snapshot_y2 = 0;
    std::int32_t snapshot_w2 = -1;
    std::int32_t snapshot_x3 = -1142;
    std::int32_t snapshot_y3 = 0;
    std::int32_t snapshot_w3 = -1;
    std::int32_t snapshot_x4 = -1142;
    std::int32_t snapshot_y4 = 0;
    std::int32_t snapshot_w4 = -1;
    std::vector<std::shared_ptr<Bg_workspace>> workspace;
    std::vector<std::shared_ptr<Bg_layer>> layer;
    std::vector<std::shared_ptr<Bg_layerGroup>> group;
    std::vector<std::shared_ptr<Bg_obsEdit>> obsEdit;
    std::vector<std::shared_ptr<Bg_obs>> obsCam;
    std::vector<std::shared_ptr<Bg_obs>> obs;
    std::vector<std::shared_ptr<Bg_region>> region;
    std::vector<std::shared_ptr<Bg_keypoint>> keypoint;
    std::vector<std::shared_ptr<Bg_team_ai>> team_ai;
    std::int32_t battleteamno = -1;

    template <class V>
    void visit(V& v) {
        v("name", name);
        v("id", id);
        v("w", w);
        v("w2", w2);
        v("h", h);
        v("snapshot_scale", snapshot_scale);
        v("topY", topY);
        v("botY", botY);
        v("topY2", topY2);
        v("botY2", botY2);
        v.accessor("snapshot", [] { return rt::Value::null(); });
        v("snapshot_x", snapshot_x);
        v("snapshot_y", snapshot_y);
        v("snapshot_w", snapshot_w);
        v("snapshot_num", snapshot_num);
        v("snapshot_x2", snapshot_x2);
        v("snapshot_y2", snapshot_y2);
        v("snapshot_w2", snapshot_w2);
        v("snapshot_x3", snapshot_x3);
        v("snapshot_y3", snapshot_y3);
        v("snapshot_w3", snapshot_w3);
        v("snapshot_x4", snapshot_x4);
        v("snapshot_y4", snapshot_y4);
        v("snapshot_w4", snapshot_w4);
        v("workspace", workspace);
        v("layer", layer);
        v("group", group);
        v("obsEdit", obsEdit);
        v("obsCam", obsCam);
        v("obs", obs);
        v("region", region);
        v("keypoint", keypoint);
        v("team_ai", team_ai);
        v("battleteamno", battleteamno);
    }

    // Preview scales and the extra preview pictures (not used by the battle).
    static constexpr double snapshot_r = 1.42857142857;
    static constexpr double snapshot_r2 = 0.71428571428;
    static std::shared_ptr<rt::BitmapData> snapshot2, snapshot3, snapshot4;
    // Scratch references: the display object being configured and the item object just made.
    static rt::Bitmap* tempBitmap;
    static Game::ObjI* tempItem;

    // Paints the shallow layers of every group, and the stage's decorative items, through the main
    // display pool (Bg_draw.cpp). camX, camY: top-left corner of the view in stage units; zoom:
    // pixels per stage unit of a layer that moves with the ground; base: of one that stays put.
    void DrawOnStage(double viewW, double viewH, int camX, int camY, double zoom, bool battle,
                     double base = 1);

    // Layers and workspaces (Bg_layers.cpp).
    // Creates or updates the layers placed by the captures that define their layer.
    void CreateUnfinishedLayerFromCap();
    // Links every layer to the first capture with its id.
    void AssignCapToLayer();
    // True when every capture has its picture; else traces the first capture still missing one.
    bool AllLayersReady() const;
    // Composes workspaces and cuts the captures still missing their pictures; false while a picture
    // is not loaded yet (ask again later).
    bool GenLayers();
    // Once every capture is cut, adds one background piece per deep picture layer to the world's
    // depth list and returns true; false (nothing made) while pictures are missing.
    bool GenObjBg(Game::World& world);
    // Makes the item objects of the deep item layers in the world; always true.
    bool GenRealObjBg(Game::World& world);
    // Refills every group's layer list; group "0" spans the whole stage (Bg.cpp).
    void ReallocateLayersToGroup();
    // Sets the doubled sizes and rebuilds obs and obsCam from the obstacle outlines (Bg_obs.cpp).
    void GenObs();
    // Drops the captured pictures and item objects of the layers in the groups.
    void CleanCache();

    // What makes the stage unusable, as the reader checks it before entering the stage: an empty
    // string when nothing does (Bg_check.cpp). Paste cycles span stages and are checked by the
    // reader separately (PasteCycle).
    std::string Problem() const;
    // Leaves out every obstacle outline, layer and workspace that Problem would name; the result
    // says what was left out, one problem each.
    std::vector<std::string> DropFaultyPieces();
    // A workspace of this stage that pastes, directly or through other workspaces, from itself; the
    // stages are looked up in Global::bg. Null when there is none.
    const Bg_workspace* PasteCycle() const;
    // The workspace a paste picture copies from: the first workspace with the picture's workspace id
    // in the stage Global::bg[pasteWS_bgId]. Null when there is none (also for a file picture).
    static Bg_workspace* PasteSource(const Bg_workspacePic& pic);

  private:
    // Drawing scratch, overwritten at every picture.
    rt::Matrix matrix_;
    int dx2_ = 0, dy2_ = 0;
    int gx_ = 0, gy_ = 0, gx2_ = 0, gy2_ = 0;
    int gxS_ = 0, gx2S_ = 0, gyS_ = 0, gy2S_ = 0;
    double sss_ = 1;
    double drawX_ = 0, drawY_ = 0;

    // One copy of a picture layer at (drawX_, drawY_) when it reaches the view (Bg_draw.cpp).
    void ShowCopy(const Bg_layer& l, const std::shared_ptr<rt::BitmapData>& picture, double viewW,
                  double viewH);
    // Whether a repeated copy leaves the group's screen rectangle (ends the layer's row).
    bool LeavesGroup(const rt::BitmapData& picture) const;
    void DrawItemLayer(Bg_layer& l, double viewW, double viewH, int camX, int camY, double zoom);
};

}  // namespace Data
