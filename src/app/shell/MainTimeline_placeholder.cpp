// The placeholder screen: what a page shows while its own screen is not built. It names the page
// and goes back to the page before it on a tap, so that every page can be reached and left.
#include "app/shell/MainTimeline.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/text/TextFormat.h"

namespace Tollvane_fla {

namespace {

std::shared_ptr<rt::TextField> centredLine(const std::string& text, double size, std::uint32_t colour,
                                           double width, double y) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format(std::string("Arial"), size, colour, true);
    format.align = rt::TextFormatAlign::CENTER;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setWidth(width);
    field->setHeight(size * 1.6);
    field->setText(text);
    field->setY(y);
    return field;
}

}  // namespace

void MainTimeline::PagePlaceholderRun() {
    if (placeholder_page != page || !placeholder || resized) {
        RemovePlaceholder();
        placeholder_page = page;
        // Back to the page before, never into a battle that has ended; the map, the hub of the
        // screens, goes back to the title, and the title on to the map.
        placeholder_return = previous_page;
        if (placeholder_return == 0 || placeholder_return == page || placeholder_return == c_play ||
            placeholder_return == c_to_play)
            placeholder_return = c_gamemap;
        if (page == c_gamemap) placeholder_return = c_cover;
        const Page* entry = FindPage(page);
        auto sprite = std::make_shared<rt::Sprite>();
        auto back = std::make_shared<rt::Shape>();
        back->graphics().beginFill(0x1B2430);
        back->graphics().drawRect(0, 0, stageW, stageH);
        back->graphics().endFill();
        sprite->addChild(back);
        const double w = stageW;
        sprite->addChild(centredLine(entry ? entry->name : "Page " + std::to_string(page), stageH * 0.08,
                                     0xFFFFFF, w, stageH * 0.36));
        sprite->addChild(centredLine("This screen is not built yet. Tap to go back.", stageH * 0.035,
                                     0xB8C4D0, w, stageH * 0.52));
        placeholder = sprite;
    }
    AddChildIfNotContains(placeholder);
    if (!released) return;
    // The release is taken here, so that it does not act on the page it leads to.
    released = false;
    touchcount0 = touchcount;
    if (page == c_tutorial || tutorial_p > 0) {
        // A tutorial without pages is over at once.
        tutorial_p = 0;
        if (page != c_tutorial) return;
        placeholder_return = tutorial_exit;
    }
    const int back = placeholder_return;
    RemovePlaceholder();
    SetPage(back);
}

void MainTimeline::RemovePlaceholder() {
    if (placeholder && stage && placeholder->parent() == stage.get()) stage->removeChild(placeholder);
    placeholder.reset();
    placeholder_page = 0;
}

}  // namespace Tollvane_fla
