// The busy indicator: a circle of dots shown while the game waits for the server or the sharing
// services. It is rasterised once into a picture slot and turned through its display bitmap only.
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

void MainTimeline::LoadBusyCircle(int index, const std::string& symbol) {
    HideRotateCircle(index);
    auto circle = NewSymbol(symbol);
    if (!circle || !(circle->height() > 0) || !(circle->width() > 0)) return;
    if (stage) stage->quality = rt::StageQuality::HIGH;
    const double s = stageH * 0.08 / circle->height();  // 8 % of the stage height tall
    circle->setScaleX(s);
    circle->setScaleY(s);
    auto picture =
        std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(circle->width()))),
                                         std::max(1, rt::toInt32(std::ceil(circle->height()))), true, 0);
    matrix = rt::Matrix();
    matrix.scale(s, s);
    picture->draw(*circle, &matrix);
    ui_bmp[index] = picture;
    ui_bm[index] = std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
    if (stage) stage->quality = rt::StageQuality::LOW;
    AddChildIfNotContains(ui_bm[index]);
}

void MainTimeline::ShowBusyCircle(int index, int xPercent, int yPercent, const std::string& symbol) {
    if (!SlotOf(ui_bm, index)) LoadBusyCircle(index, symbol);
    auto bm = SlotOf(ui_bm, index);
    auto picture = SlotOf(ui_bmp, index);
    if (!bm || !picture) return;
    loading_circle_count = rt::toInt32(std::fmod(loading_circle_count + 5, 360));
    // The count moves 5 degrees a call; the picture turns in steps of 30, one dot at a time.
    const int a = loading_circle_count - loading_circle_count % 30;
    rt::Matrix m;
    m.translate(-picture->width() / 2.0, -picture->height() / 2.0);
    m.rotate(a / 180.0 * std::acos(-1.0));
    m.translate(xPercent * stageW / 100.0, yPercent * stageH / 100.0);
    bm->setMatrix(m);
}

void MainTimeline::LoadRotateCircle(int index) {
    LoadBusyCircle(index, "loading_circle");
}
void MainTimeline::LoadRotateCircleW(int index) {
    LoadBusyCircle(index, "loading_circlew");
}
void MainTimeline::ShowRotateCircle(int index, int xPercent, int yPercent) {
    ShowBusyCircle(index, xPercent, yPercent, "loading_circle");
}
void MainTimeline::ShowRotateCircleW(int index, int xPercent, int yPercent) {
    ShowBusyCircle(index, xPercent, yPercent, "loading_circlew");
}

void MainTimeline::HideRotateCircle(int index) {
    if (auto bm = SlotOf(ui_bm, index)) RemoveChildIfContainsBitmap(bm);
    ui_bm.erase(index);
    ui_bmp.erase(index);
}
void MainTimeline::HideRotateCircleW(int index) {
    HideRotateCircle(index);
}

}  // namespace Tollvane_fla
