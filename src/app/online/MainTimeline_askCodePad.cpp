// The number pad of the friend's-code page: a telephone keypad with the 1 at the bottom, the zero key
// two columns wide and delete beside it. A key acts once, when a touch goes down on it, and stays lit
// while the finger stays on it; sliding onto another key neither types nor lights it.
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// AskCodeBuildPad draws the keypad once and leaves its rectangle in x0, y0, w0 and h0.
// AskCodePadKeys runs each frame: it asks AskCodeKeyAt which key lies under the touch, edits
// askcode_code and moves a highlight over the held key. Hit areas and highlights are both computed
// from that rectangle, so a change to the key layout must be made in both methods.
constexpr int kPad = 2300, kKeyLight = 2301, kWideKeyLight = 2302, kField = 2200, kConfirm = 2100;
// Lies outside the digits 0 to 9 and differs from -1, which stands for no key.
constexpr int kDelete = 99;
constexpr std::size_t kMaxDigits = 9;

}  // namespace

void MainTimeline::AskCodeBuildPad() {
    auto field = SlotOf(ui_bm, kField);
    auto confirm = SlotOf(buttons_bm, kConfirm);
    auto pad = NewSymbol("numpad");
    // Leaves before any slot is filled, so the caller's empty-slot test brings it back on the next
    // frame.
    if (!field || !confirm || !pad || !(pad->height() > 0) || !(pad->width() > 0)) return;
    y0 = field->y() + field->height();
    const double available = confirm->y() - temph * 0.05 - y0;
    pad->gotoAndStop(1);
    double f = available / pad->height();
    // The pad takes the smaller of two scales. A pad of 300 by 400 with 285 available gives 0.7125
    // and a width of 213.75; over a field 180 wide, f drops to 0.6. If no height is available, f
    // is not positive and nothing is built.
    if (field->width() < pad->width() * f) f = field->width() / pad->width();
    if (!(f > 0)) return;
    h0 = pad->height() * f;
    const int PW = std::max(1, rt::toInt32(std::ceil(pad->width() * f)));
    const int PH = std::max(1, rt::toInt32(std::ceil(pad->height() * f)));
    if (stage) stage->quality = rt::StageQuality::HIGH;
    matrix = rt::Matrix();
    matrix.scale(f, f);
    auto picture = [&](int frame, int w, int h) {
        pad->gotoAndStop(frame);
        auto bd = std::make_shared<rt::BitmapData>(w, h, true, 0);
        bd->draw(*pad, &matrix);
        return bd;
    };
    ui_bmp[kPad] = picture(1, PW, PH);
    // The pressed look of one key, and of the wide key, from the top-left cells of frames 2 and 3.
    ui_bmp[kKeyLight] =
        picture(2, rt::toInt32(std::ceil(PW / 3.0)) + 1, rt::toInt32(std::ceil(PH * 0.25)) + 1);
    // The extra pixel covers rounding at the cell edges: a pad of 180 by 240 gives a wide light of
    // 121 by 61.
    ui_bmp[kWideKeyLight] =
        picture(3, rt::toInt32(std::ceil(PW / 1.5)) + 1, rt::toInt32(std::ceil(PH * 0.25)) + 1);
    if (stage) stage->quality = rt::StageQuality::LOW;
    for (int slot : {kPad, kKeyLight, kWideKeyLight})
        ui_bm[slot] = std::make_shared<rt::Bitmap>(ui_bmp[slot], rt::PixelSnapping::Auto, false);
    ui_bm[kKeyLight]->setVisible(false);
    ui_bm[kWideKeyLight]->setVisible(false);
    ui_bm[kPad]->setX(stageW * 0.5 - PW * 0.5);
    ui_bm[kPad]->setY(y0);
    x0 = ui_bm[kPad]->x();
    w0 = ui_bm[kPad]->width();
    for (int slot : {kPad, kKeyLight, kWideKeyLight}) AddChildIfNotContains(ui_bm[slot]);
}

// Digits count upwards from the third row. For 5, i is 4, so column 1 and row 1: on a pad of 300
// by 400 at the origin it covers x 100 to 200 and y 100 to 200. The comparisons are strict, so a
// touch exactly on a border hits no key.
int MainTimeline::AskCodeKeyAt(double x, double y) const {
    const double cellW = w0 / 3, rowH = h0 * 0.25;
    for (int d = 1; d <= 9; ++d) {
        const int i = d - 1;
        const double left = x0 + (i % 3) * cellW, top = y0 + h0 * 0.5 - (i / 3) * rowH;
        if (left < x && x < left + cellW && top < y && y < top + rowH) return d;
    }
    const double bottomTop = y0 + h0 * 0.75;
    if (!(bottomTop < y && y < y0 + h0)) return -1;
    if (x0 < x && x < x0 + w0 * 2 / 3) return 0;
    if (x0 + w0 * 2 / 3 < x && x < x0 + w0) return kDelete;
    return -1;
}

void MainTimeline::AskCodePadKeys() {
    auto light = SlotOf(ui_bm, kKeyLight);
    auto wideLight = SlotOf(ui_bm, kWideKeyLight);
    if (light) light->setVisible(false);
    if (wideLight) wideLight->setVisible(false);
    // Last frame's key is saved and the current one cleared before any return, so a frame without
    // an accepted touch ends with no key held.
    askcode_pressing0 = askcode_pressing;
    askcode_pressing = -1;
    if (!SlotOf(ui_bm, kPad)) return;
    if (touchcount > 0) {
        const int k = AskCodeKeyAt(touchx, touchy);
        const bool starts = touchcount0 == 0;
        // A new touch needs no key held before, or the same one. Sliding from 5 to 6 fails both
        // tests and drops the key, and sliding back does not restore it, since the touch no longer
        // starts.
        if (k != -1 && ((starts && askcode_pressing0 == -1) || askcode_pressing0 == k)) {
            if (starts) {
                if (k == kDelete) {
                    if (!askcode_code.empty()) askcode_code.pop_back();
                } else if (askcode_code.size() < kMaxDigits) {
                    // Only 0 to 9 reach this line, so 7 appends the character '7'. With nine
                    // digits typed the key adds nothing but still lights up.
                    askcode_code += static_cast<char>('0' + k);
                }
            }
            askcode_pressing = k;
            // Marks the touch as taken, so holding the finger down does not type the digit again.
            touchcount0 = touchcount;
        }
    }
    const int k = askcode_pressing;
    if (k == -1) return;
    if (k == 0) {
        if (wideLight) {
            wideLight->setX(x0);
            wideLight->setY(y0 + h0 * 0.75);
            wideLight->setVisible(true);
        }
    } else if (light) {
        if (k == kDelete) {
            light->setX(x0 + w0 * 2 / 3);
            light->setY(y0 + h0 * 0.75);
        } else {
            const int i = k - 1;
            light->setX(x0 + (i % 3) * w0 / 3);
            light->setY(y0 + h0 * 0.5 - (i / 3) * h0 * 0.25);
        }
        light->setVisible(true);
    }
}

}  // namespace Tollvane_fla
