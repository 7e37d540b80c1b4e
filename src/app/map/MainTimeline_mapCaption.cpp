// The caption under the details panel of the modes without stage buttons: the story's episode
// title, the size of the tournament, or the training countdown and, once it has run out, the
// training's description.
#include "Data/Global.h"
#include "Data/StageEntry.h"
#include "Game/C.h"
#include "Storys/Story.h"
#include "app/map/MapLocks.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/TextField.h"

namespace Tollvane_fla {

using Data::Global;
using Game::C;

// Runs on each map frame that gets this far, but keeps its text field between calls. Only the
// training text is renewed in an existing field; a story or tournament caption changes only after
// the field has been reset to null.
void MainTimeline::MapCaption() {
    const bool captioned =
        icon_chosen == C::mode_story || icon_chosen == C::mode_tournament || icon_chosen == C::mode_training;
    // Returning here leaves an existing caption as it is, neither hidden nor removed. The story
    // entry of the act is required for all three modes, and the size test must come before the
    // indexing.
    if (!captioned || !box_content_bm || gamemap_i != icon_chosen_map || !box_bm ||
        gamemap_i >= static_cast<int>(Global::story.size()) ||
        !Global::story[static_cast<std::size_t>(gamemap_i)])
        return;
    std::string training;
    if (icon_chosen == C::mode_training) {
        const long long left = MapTrainingSecondsLeft();
        // Seconds are rounded down, so with 999 ms left the count is 0 and the description already
        // shows.
        training = left > 0 ? langtext["trainingmodeleft1"] + MapLocks::CountdownText(left) +
                                  langtext["trainingmodeleft2"]
                            : langtext["training_desc"];
        if (box_content_text) {
            box_content_text->setText(training);
            // Centred after the text is set, since the width may follow the new text.
            box_content_text->setX(box_bm->x() + box_bm->width() / 2 - box_content_text->width() / 2);
            // Too wide for the box: the field is taken off the display before its pointer is
            // dropped, and the block below makes a new one in the same call.
            if (box_content_text->width() > box_bm->width() * 0.85) {
                RemoveChildIfContainsTextField(box_content_text);
                box_content_text = nullptr;
            }
        }
    }
    if (!box_content_text) {
        const int width = static_cast<int>(box_bm->width() * 0.85);
        // For a box 500 high this gives 35 for an English story title, 80 for training and 50
        // otherwise.
        const int height =
            icon_chosen == C::mode_story && current_lang == "en"
                ? static_cast<int>(box_bm->height() * 0.07)
                : static_cast<int>(box_bm->height() * 0.1 * (icon_chosen == C::mode_training ? 1.6 : 1));
        std::string text = training;
        if (icon_chosen == C::mode_story) {
            const auto& story = *Global::story[static_cast<std::size_t>(gamemap_i)];
            std::string title;
            // Without a name in the current language the title stays empty and only the episode
            // word shows.
            if (story.storyname) {
                const auto found = story.storyname->find(current_lang);
                if (found != story.storyname->end()) title = found->second;
            }
            text = langtext["episode"] + title;
        } else if (icon_chosen == C::mode_tournament) {
            const Data::StageEntry* e0 = MapLocks::Entry(gamemap_i, icon_chosen, 0);
            // Three heroes against five listed enemies reads "3 vs 5".
            text = e0 ? std::to_string(e0->hero_no) + " vs " + std::to_string(e0->enemy_ids.size())
                      : std::string();
        }
        box_content_text = GenTextA(width, height, text, langtext["font"], 0x000000, std::nullopt, true);
        box_content_text->setX(box_bm->x() + box_bm->width() / 2 - box_content_text->width() / 2);
        box_content_text->setY(box_content_bm->y() + box_content_bm->height() + box_bm->height() * 0.02);
    }
    AddChildIfNotContains(box_content_text);
    // Repeated on every call so that the caption appears and disappears with the box.
    box_content_text->setVisible(box_bm->visible());
}

}  // namespace Tollvane_fla
