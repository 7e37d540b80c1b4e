// The world map's strip of act pictures: the rebuild after a resize, the pictures, the first opening
// of the stages of the acts reached, the scale and the title bars, the strip's position with its
// limits, the preselection of the suggested mode and stage, and the title bars over everything.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Data/G.h"
#include "Data/G_Assets.h"
#include "Data/Global.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
#include "rt/storage/Paths.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

std::shared_ptr<rt::BitmapData> MainTimeline::MapPicture(int act) {
    // The pictures are only shown, never drawn on, so one decoded copy serves every visit.
    if (map_pics_data.size() < map_pics.size()) map_pics_data.resize(map_pics.size());
    if (act < 0 || act >= static_cast<int>(map_pics.size())) return nullptr;
    auto& data = map_pics_data[static_cast<std::size_t>(act)];
    if (data) return data;
    const std::string path = Data::G_Assets::contentPath(map_pics[static_cast<std::size_t>(act)]);
    const std::string file = rt::Paths::contentDir() + "/" + path;
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(file, ec)) {
        try {
            data = rt::Png::readFile(file);
        } catch (const std::exception& e) {
            G::log("World map: " + std::string(e.what()));
        }
    }
    if (!data) {
        // Without its picture an act page still works: a plain page of the usual size.
        G::log("World map: act picture " + map_pics[static_cast<std::size_t>(act)] + " cannot be read");
        data = std::make_shared<rt::BitmapData>(1300, 720, false, 0xFF2A3A2A);
    }
    return data;
}

void MainTimeline::MapLayout() {
    if (map_pics.empty())
        map_pics = {Data::G_Assets::_map0, Data::G_Assets::_map1, Data::G_Assets::_map2,
                    Data::G_Assets::_map3, Data::G_Assets::_map4, Data::G_Assets::_map5,
                    Data::G_Assets::_map6, Data::G_Assets::_map7};
    // 1. Rebuild on resize.
    if (resized) {
        gamemap_x = gamemap_w = gamemap_h = -10;
        ClearGameMap();
        RemoveIcons();
        RemoveBox();
        RemoveBoxContent();
        RemoveBoxContentText();
        RemoveBoxStageIconsBmps();
        UITextClear(0, 99999);
        ButtonsClear(0, 99999);
        UIClear(0, 99999);
    }
    // 2 and 3. The pictures, and the stages that open without a condition on every act reached.
    if (map_bm.size() < static_cast<std::size_t>(gamemap_max_act_no)) map_bm.resize(gamemap_max_act_no);
    for (int i = 0; i < gamemap_max_act_no; ++i) {
        auto& bm = map_bm[static_cast<std::size_t>(i)];
        if (!bm) {
            drawing = true;
            bm = std::make_shared<rt::Bitmap>(MapPicture(i), rt::PixelSnapping::Auto, false);
            if (run_on_Mac) bm->setSmoothing(true);
            gamemap_w0 = bm->bitmapData()->width();
            gamemap_h0 = bm->bitmapData()->height();
            AddChildIfNotContains(bm);
        }
        MapLocks::OpenStartingStages(i, icon_no, so);
    }
    // 4. Scale and title bars.
    if (gamemap_w < 0 && map_bm[0]) {
        gamemap_border_h = std::ceil(stageH * gamemap_border_h_r);
        gamemap_border_bmp =
            std::make_shared<rt::BitmapData>(stageW, static_cast<int>(gamemap_border_h), false, 0xFF000000);
        gamemap_border_bm.assign(2, nullptr);
        for (int k = 0; k < 2; ++k) {
            gamemap_border_bm[k] =
                std::make_shared<rt::Bitmap>(gamemap_border_bmp, rt::PixelSnapping::Auto, false);
            gamemap_border_bm[k]->setY(k == 0 ? 0 : stageH - gamemap_border_h);
            AddChildIfNotContains(gamemap_border_bm[k]);
        }
        gamemap_r = stageH * 7.8 / 8 / gamemap_h0;
        if (gamemap_w0 * gamemap_r < stageW) gamemap_r = stageW / gamemap_w0;
        gamemap_w = gamemap_w0 * 1250 / 1300 * gamemap_r;
        gamemap_h = gamemap_h0 * gamemap_r;
    }
    // 5. The strip's position, held inside its two ends.
    gamemap_x = -gamemap_i * gamemap_w;
    const double c = MapPageCentring();
    map_strip_x = gamemap_x + gamemap_drag_x + gamemap_draged_x + c;
    if (map_strip_x > 0) {
        map_strip_x = 0;
        if (gamemap_drag_x == 0) gamemap_draged_x = map_strip_x - (gamemap_x + gamemap_drag_x + c);
    } else {
        const double r = -(gamemap_max_act_no - 1) * gamemap_w - (gamemap_w - stageW);
        if (map_strip_x < r) {
            map_strip_x = r;
            if (gamemap_drag_x == 0) gamemap_draged_x = map_strip_x - (gamemap_x + gamemap_drag_x + c);
        }
    }
    // 6. The mode and stage the last battle suggested, when nothing is chosen and it is open.
    if (const auto choice = MapLocks::SuggestedStage(); icon_chosen == -1 && choice) {
        icon_chosen_map = choice->act;
        icon_chosen = choice->mode;
        icon_stage_chosen = choice->stage;
        playing_act = icon_chosen_map;
        playing_mode = icon_chosen;
        playing_round = icon_stage_chosen;
        SetPlayingBg();
    }
}

double MainTimeline::MapPageCentring() const {
    return gamemap_w > stageW ? (stageW - gamemap_w) / 2 : 0;
}

bool MainTimeline::MapPlaceAct(int i) {
    const auto& bm = map_bm[static_cast<std::size_t>(i)];
    bm->setScaleX(gamemap_r);
    bm->setScaleY(gamemap_r);
    bm->setY(stageH / 2.0 - gamemap_h / 2);
    bm->setX(map_strip_x + i * gamemap_w);
    if (bm->x() < -bm->width() || bm->x() > stageW) {
        bm->setVisible(false);
        return false;
    }
    bm->setVisible(true);
    AddChildIfNotContains(bm);
    return true;
}

void MainTimeline::MapBarsToFront() {
    for (const auto& bar : gamemap_border_bm)
        if (bar) AddChildIfNotContains(bar);
}

}  // namespace Tollvane_fla
