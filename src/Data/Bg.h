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
#include "rt/value/Value.h"

namespace rt {
class BitmapData;
}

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

    // Sets the doubled sizes and rebuilds obs and obsCam from the obstacle outlines (Bg_obs.cpp).
    void GenObs();
    // Refills every group's layer list; group "0" spans the whole stage (Bg.cpp).
    void ReallocateLayersToGroup();

    // --- world renderer's call into the stage drawing (stand-in in Render_pending.cpp)
    // Draws the stage layers for a view of w x h pixels whose top-left corner is (x, y) in stage
    // units, at scale pixels per stage unit.
    void DrawOnStage(int w, int h, int x, int y, double scale, bool flag, double ratio);
};

}  // namespace Data
