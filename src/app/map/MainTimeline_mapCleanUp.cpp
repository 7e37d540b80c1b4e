// The world map's clean-ups: each takes its widgets off the stage and drops them, so that the map
// builds them again the next time it needs them. Each may run any number of times, also before the
// map was ever shown.
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

void MainTimeline::LeaveGameMap() {
    gamemap_w = -10;
    if (stage) stage->frameRate = defaultFrameRate;
    ClearGameMap();
    RemoveIcons();
    RemoveBox();
    RemoveBoxContent();
    RemoveBoxContentText();
    RemoveBoxStageIconsBmps();
    // The hero and card lists keep the top bar's slots.
    const int from = page == c_cardlist || page == c_herolist ? 10 : 0;
    UITextClear(from, 99999);
    ButtonsClear(from, 99999);
    UIClear(from, 99999);
}

void MainTimeline::ClearGameMap() {
    for (std::size_t i = 0; i < map_bm.size() && i < static_cast<std::size_t>(gamemap_max_act_no); ++i)
        map_bm[i] = RemoveAndNullBitmap(map_bm[i]);
    for (auto& bar : gamemap_border_bm) bar = RemoveAndNullBitmap(bar);
    gamemap_border_bmp = nullptr;
}

void MainTimeline::RemoveIcons() {
    act_dots_bm = RemoveAndNullBitmap(act_dots_bm);
    act_dots_bmps.reset();
    RemoveActText();
    RemoveBoxText();
    RemoveBoxContent();
    RemoveBoxContentText();
    RemoveBoxStageIconsBmps();
    if (icon_bms)
        for (auto& b : *icon_bms) b = RemoveAndNullBitmap(b);
    if (icon_text_bms)
        for (auto& b : *icon_text_bms) b = RemoveAndNullBitmap(b);
    icon_bms.reset();
    icon_bmps.reset();
    icon_text_bms.reset();
    icon_text_bmps.reset();
}

void MainTimeline::RemoveBox() {
    box_bm = RemoveAndNullBitmap(box_bm);
    box_bmp = nullptr;
}

void MainTimeline::RemoveBoxContent() {
    box_content_bm = RemoveAndNullBitmap(box_content_bm);
    box_content_bmp = nullptr;
}

void MainTimeline::RemoveBoxContentText() {
    box_content_text = RemoveAndNullTextField(box_content_text);
}

void MainTimeline::RemoveBoxText() {
    box_text = RemoveAndNullTextField(box_text);
}

void MainTimeline::RemoveActText() {
    act_text = RemoveAndNullTextField(act_text);
}

void MainTimeline::RemoveBoxStageIconsBmps() {
    box_stage_icons_bmps.reset();
}

}  // namespace Tollvane_fla
