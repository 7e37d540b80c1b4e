// The screen toolkit's slots, display-list helpers, pictures of art symbols and fitted texts.
//
// Every screen builds its widgets lazily in numbered slots and frees them by clearing slot ranges;
// all widgets stand directly on the stage, the last one shown on top.
#include <cmath>
#include <vector>

#include "Data/G.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/System.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

constexpr int kFullFrom = 0;
constexpr int kFullTo = 99999;

bool isFullRange(int from, int to) {
    return from == kFullFrom && to == kFullTo;
}

// The occupied slots of a table within from..to; taken before the table is changed.
template <class Table>
std::vector<int> slotsIn(const Table& table, int from, int to) {
    std::vector<int> slots;
    for (const auto& [k, v] : table)
        if (v && from <= k && k <= to) slots.push_back(k);
    return slots;
}

}  // namespace

// ---- Display list -------------------------------------------------------------------------------

void MainTimeline::thisAddChild(const std::shared_ptr<rt::DisplayObject>& child, int /*index*/) {
    if (stage && child) stage->addChild(child);
}

void MainTimeline::AddChildIfNotContains(const std::shared_ptr<rt::DisplayObject>& object, int /*depth*/) {
    if (!stage || !object) return;
    if (!stage->contains(object)) thisAddChild(object, 0);
    // Only the stage's own children can be restacked there: an object inside another widget (or the
    // stage itself) stays where it is instead of failing the frame.
    if (object->parent() != stage.get()) {
        rt::trace("AddChildIfNotContains: the object stands inside another object; it stays there");
        return;
    }
    // Raised even when it was there already: the widget shown last lies on top.
    stage->setChildIndex(object, stage->numChildren() - 1);
}

void MainTimeline::RemoveChildIfContainsBitmap(const std::shared_ptr<rt::Bitmap>& bitmap) {
    if (stage && bitmap && bitmap->parent() == stage.get()) stage->removeChild(bitmap);
}

void MainTimeline::RemoveChildIfContainsTextField(const std::shared_ptr<rt::TextField>& field) {
    if (stage && field && field->parent() == stage.get()) stage->removeChild(field);
}

std::shared_ptr<rt::Bitmap> MainTimeline::RemoveAndNullBitmap(const std::shared_ptr<rt::Bitmap>& bitmap) {
    RemoveChildIfContainsBitmap(bitmap);
    return nullptr;
}

std::shared_ptr<rt::TextField> MainTimeline::RemoveAndNullTextField(
    const std::shared_ptr<rt::TextField>& field) {
    RemoveChildIfContainsTextField(field);
    return nullptr;
}

// Pictures and fields are freed when their last holder lets go of them; the collection gives the pages
// they stood on back to the system. The art library's decoded bitmap symbols that no screen holds go
// first: each picture ever shown (the cover, the tutorial pages, avatars) would otherwise stay for the
// whole session.
void MainTimeline::System_gc() {
    gc_last = static_cast<unsigned>(rt::getTimer());
    rt::SymbolLibrary::releaseUnusedPictures();
    rt::System::gc();
}

// ---- Range clears -------------------------------------------------------------------------------

void MainTimeline::ButtonsClear(int from, int to) {
    for (int k : slotsIn(buttons_bm, from, to)) {
        RemoveChildIfContainsBitmap(buttons_bm[k]);
        buttons_bm.erase(k);
        buttons_on_bmp.erase(k);
        buttons_bmp.erase(k);
    }
    // Pictures made without a display bitmap go too.
    for (int k : slotsIn(buttons_bmp, from, to)) buttons_bmp.erase(k);
    for (int k : slotsIn(buttons_on_bmp, from, to)) buttons_on_bmp.erase(k);
    if (isFullRange(from, to)) {
        buttons_bm.clear();
        buttons_on_bmp.clear();
        buttons_bmp.clear();
    }
}

void MainTimeline::UIClear(int from, int to) {
    for (int k : slotsIn(ui_bm, from, to)) {
        RemoveChildIfContainsBitmap(ui_bm[k]);
        ui_bm.erase(k);
        ui_bmp.erase(k);
    }
    for (int k : slotsIn(ui_bmp, from, to)) ui_bmp.erase(k);
    if (isFullRange(from, to)) {
        ui_bm.clear();
        ui_bmp.clear();
    }
}

void MainTimeline::UITextClear(int from, int to) {
    for (int k : slotsIn(ui_texts, from, to)) {
        RemoveChildIfContainsTextField(ui_texts[k]);
        ui_texts.erase(k);
    }
    if (isFullRange(from, to)) ui_texts.clear();
}

// ---- Pictures of art symbols --------------------------------------------------------------------

rt::Rectangle MainTimeline::GetMCbounds(rt::MovieClip& clip, const std::string& label) {
    clip.gotoAndPlay(label);
    // The application object stands at the stage's origin untransformed, so its space is the space
    // above the clip's own transform, whether or not the clip is on the stage.
    const rt::Sprite applicationSpace;
    return clip.getBounds(&applicationSpace);
}

MainTimeline::Pictures MainTimeline::GetMCbmps(rt::MovieClip& clip, const std::string& label,
                                               const rt::Matrix& matrix, int width, int height,
                                               rt::MovieClip* overlay) {
    Pictures list;
    if (width < 1 || height < 1) {
        rt::trace("GetMCbmps: no pictures of " + clip.className() + " at " + std::to_string(width) + " x " +
                  std::to_string(height));
        return list;
    }
    // One pass over the run that starts at the label; an empty frame (or the end of the timeline,
    // where the runtime stays on the last frame) ends it.
    auto pass = [&](rt::MovieClip* over) {
        clip.gotoAndStop(label);
        for (int i = 0;;) {
            if (clip.height() <= 2) break;
            if (store_mod_2 < 0 || i % 2 == store_mod_2) {
                auto picture = std::make_shared<rt::BitmapData>(width, height, true, 0);
                picture->draw(clip, &matrix);
                if (over) picture->draw(*over, &matrix);
                list.push_back(picture);
            }
            const int before = clip.currentFrame();
            clip.nextFrame();
            if (clip.currentFrame() <= before) break;
            ++i;
            if (i > 200) {
                rt::trace("WARNING!!! more than 200 frames generated!!!  " + clip.className());
                break;
            }
        }
    };
    pass(nullptr);
    if (overlay) pass(overlay);
    return list;
}

// ---- Texts --------------------------------------------------------------------------------------

std::shared_ptr<rt::TextField> MainTimeline::GenTextA(int width, int height, const std::string& text,
                                                      const std::string& font, unsigned colour,
                                                      const std::optional<std::string>& bold, bool centred) {
    auto field = Data::G::GenTextA(width, height, text, font, colour, bold, centred);
    gtr = width;
    gts = height;
    return field;
}

std::shared_ptr<rt::TextField> MainTimeline::GenText(double w, double h, const std::string& text,
                                                     const std::string& font, unsigned colour,
                                                     const std::optional<std::string>& bold, bool centred) {
    return GenTextA(rt::toInt32(stageW * w / 100), rt::toInt32(stageH * h / 100), text, font, colour, bold,
                    centred);
}

std::shared_ptr<rt::TextField> MainTimeline::GenTextByTF(const rt::TextFormat& format) {
    temptext = std::make_shared<rt::TextField>();
    temptext->setDefaultTextFormat(format);
    temptext->setTextFormat(format);
    temptext->setEmbedFonts(format.font.value_or("") != "Arial");
    temptext->setAutoSize(rt::TextFieldAutoSize::LEFT);
    temptext->setMouseEnabled(false);
    return temptext;
}

void MainTimeline::ShowUIText(int index, const std::string& text, unsigned colour, double x, double y,
                              double w, double h, const std::string& align) {
    auto& field = ui_texts[index];
    if (!field) {
        field = GenTextA(rt::toInt32(w), rt::toInt32(h), text, langtext["font"], colour, std::nullopt,
                         align == "c");
        field->setX(align == "l" ? x : x + w / 2 - field->width() / 2);
        field->setY(y + h / 2 - field->height() / 2);
    }
    AddChildIfNotContains(field);
}

void MainTimeline::ShowLoading() {
    if (!loadingtext)
        loadingtext = GenText(35, 11, langtext["loading"], langtext["font"], 0xffffff, std::nullopt, true);
    AddChildIfNotContains(loadingtext);
    loadingtext->setText(langtext["loading"]);
    loadingtext->setX((stageW - loadingtext->width()) / 2);
    loadingtext->setY((stageH - loadingtext->height()) / 2);
    loadingtext->setVisible(true);
}

std::shared_ptr<rt::TextField> MainTimeline::FittedParagraph(const std::string& text, const std::string& font,
                                                             unsigned colour, double w, double h) {
    // The size a short sample line gets in the box is the size to start from.
    auto field =
        GenTextA(rt::toInt32(w), rt::toInt32(h), "this is a test to test", font, colour, std::nullopt, false);
    const int size = rt::toInt32(field->defaultTextFormat().size.value_or(Data::G::kSmallestTextSize));
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(rt::TextFieldAutoSize::LEFT);
    field->setMouseEnabled(false);
    rt::TextFormat format(font, size, colour & 0xFFFFFF);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
    field->setWidth(w);
    field->setHeight(h);
    field->setText(text);
    Data::G::ShrinkToHeight(*field, format, size - 1, h, 2);
    return field;
}

}  // namespace Tollvane_fla
