// The message of the detail box when it has no stage content to show: choose a mode, the act is
// locked, the chosen mode is locked (and what opens it), or the chosen stage waits for progress in
// another mode. The box contents are dropped whenever the choice changes.
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using Data::Global;
using Game::C;

std::shared_ptr<rt::TextField> MainTimeline::MapLockText(const std::string& message, int height) {
    // The size is chosen for a fixed sentence, so every lock message reads alike; the message wraps.
    auto field = GenTextA(static_cast<int>(box_bm->width() * 0.85), height, "This mode is locked until",
                          langtext["font"], 0x000000, std::nullopt, false);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setText(message);
    return field;
}

void MainTimeline::MapModeText() {
    if (gamemap_i0 != gamemap_i || icon_chosen0 != icon_chosen || icon_chosen_map0 != icon_chosen_map) {
        RemoveBoxContent();
        RemoveBoxContentText();
    }
    if (!box_content_text && box_bm && box_bm->visible()) {
        if (icon_chosen_map != gamemap_i || icon_chosen == -1) {
            const char* key = Global::act_reached < gamemap_i ? "thisactislocked" : "choosegamemode";
            box_content_text =
                GenTextA(static_cast<int>(box_bm->width() * 0.8), static_cast<int>(box_bm->height() * 0.25),
                         langtext[key], langtext["font"], 0x000000, std::nullopt, true);
        } else if (MapLocks::ModeLockedWithMessage(gamemap_i, icon_chosen)) {
            box_content_text = MapLockText(MapLocks::ModeLockMessage(langtext, gamemap_i, icon_chosen),
                                           static_cast<int>(box_bm->height() * 0.25));
        }
        if (box_content_text) {
            box_content_text->setX(box_bm->x() + box_bm->width() / 2 - box_content_text->width() / 2);
            box_content_text->setY(box_bm->y() + box_bm->height() / 2 - box_content_text->height() / 2);
        }
    }
    if (box_content_text && box_bm) {
        AddChildIfNotContains(box_content_text);
        box_content_text->setVisible(box_bm->visible());
    }
}

void MainTimeline::MapStageStep() {
    if (icon_stage_chosen != icon_stage_chosen0) {
        RemoveBoxContent();
        RemoveBoxContentText();
    }
    if (icon_chosen == C::mode_story || icon_chosen == C::mode_tournament ||
        icon_chosen == C::mode_training) {
        // No stage buttons: the panel starts near the top of the box, bounded as one row of icons.
        map_box_y = box_bm ? static_cast<int>(box_bm->y() + box_bm->height() * 0.15) : 0;
        map_icon_h = box_stage_icons_bmps && !box_stage_icons_bmps->empty()
                         ? static_cast<int>((*box_stage_icons_bmps)[0]->height())
                         : 0;
        map_icon_scale = 1;
    }
    const bool build = !box_content_bm && box_bm && box_bm->visible() && icon_chosen_map == gamemap_i &&
                       icon_chosen >= 0 && map_box_y != 0 && buttons_bm[50];
    if (build && !MapLocks::StageLockedByPrerequisite(gamemap_i, icon_chosen, icon_stage_chosen)) {
        MapDetailsPanel();
    } else if (build) {
        if (!box_content_text) {
            box_content_text =
                MapLockText(MapLocks::StageLockMessage(langtext, gamemap_i, icon_chosen, icon_stage_chosen),
                            static_cast<int>(box_bm->y() + box_bm->height() * 0.95 - map_box_y));
            box_content_text->setX(box_bm->x() + box_bm->width() / 2 - box_content_text->width() / 2);
            box_content_text->setY(map_box_y);
        }
        AddChildIfNotContains(box_content_text);
        box_content_text->setVisible(box_bm->visible());
    }
    MapPlaceDetailsPanel();
}

}  // namespace Tollvane_fla
