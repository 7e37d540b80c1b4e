// World: the full-screen story effects, drawn over everything else from the overlay pool. The world
// tick starts an effect by setting storyEffect to a range base plus a count and lowers it by one
// per tick; here each picture shows the effect for the count it reads: fades to and from black,
// the title card, the clear mark, the red and white flash and the blinking line. The black and
// yellow covers stay while their switches are set.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Game/world/World.h"
#include "Storys/Story.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Game {

using Data::G;
using Data::Global;

namespace {

constexpr int kBlack = 0, kWhite = 1, kTitle = 4, kYellow = 5, kRed = 6, kBlink = 7;

std::string storyTitle() {
    const auto& story = Global::storyChosen;
    if (!story || !story->storyname) return {};
    const auto found = story->storyname->find(Global::lang.value_or(""));
    return found == story->storyname->end() ? std::string() : found->second;
}

// A picture of the text field as it lies, drawn with smoothing.
std::shared_ptr<rt::BitmapData> pictureOf(rt::TextField& field) {
    const int w = std::max(1, rt::toInt32(field.width()));
    const int h = std::max(1, rt::toInt32(field.height()));
    auto pic = std::make_shared<rt::BitmapData>(w, h, true, 0);
    pic->draw(field, nullptr, nullptr, rt::BlendMode::Normal, nullptr, true);
    return pic;
}

}  // namespace

void World::DrawStoryEffects() {
    if (dark) FullScreen(BmpSlot(kBlack), 1);
    if (yellowEffect) FullScreen(BmpSlot(kYellow), 1);
    const int e = storyEffect;
    if (e <= 0) return;
    const double D = effectdur, F = effectdurfast;
    const auto black = BmpSlot(kBlack);
    if (e >= 1000 && e <= 1999) {
        FullScreen(black, (D + 1000 - e) / D);
        if (e == 1001) dark = true;
    } else if (e >= 1 && e <= 999) {
        dark = false;
        FullScreen(black, e / D);
    } else if (e >= 3000 && e <= 3099) {
        FullScreen(black, (D + 3000 - e) / D);
        if (e == 3001) {
            yellowEffect = false;
            dark = true;
        }
    } else if (e >= 2000 && e <= 2099) {
        dark = false;
        FullScreen(black, (e - 2000) / D);
    } else if (e >= 3100 && e <= 3199) {
        FullScreen(black, (F + 3100 - e) / F);
        if (e == 3101) dark = true;
    } else if (e >= 2100 && e <= 2199) {
        dark = false;
        FullScreen(black, (e - 2100) / F);
    } else if (e >= 4000 && e <= 4999) {
        DrawTitleCard(e);
    } else if (e >= 5000 && e <= 5999) {
        DrawClearMark(e);
    } else if (e >= 6000 && e <= 6999) {
        DrawFlash(e);
    } else if (e >= 7000 && e <= 7999) {
        DrawBlinkText(e);
    }
}

void World::DrawTitleCard(int e) {
    // Each part fades in over 15 ticks from its start: the middle band and the title first, the
    // black bands above and below ten ticks later.
    const auto fadeIn = [e](int start) { return e < start + 16 ? (e - start) / 15.0 : 1.0; };
    const auto black = BmpSlot(kBlack);
    const auto white = BmpSlot(kWhite);
    const double blackScale = black && black->height() > 0 ? stageH * 0.3 / black->height() : 0;
    if (e > 4010) Band(black, 0, blackScale, fadeIn(4010));
    if (white && white->height() > 0) Band(white, stageH * 0.3, stageH * 0.4 / white->height(), fadeIn(4000));
    if (e > 4010) Band(black, stageH * 0.7, blackScale, fadeIn(4010));
    auto& title = BmpSlot(kTitle);
    if (!title) {
        auto field = G::GenTextA(rt::toInt32(stageW * 0.8), rt::toInt32(stageH * 0.11), storyTitle(), "Arial",
                                 0, std::nullopt, true, false);
        title = pictureOf(*field);
    }
    if (rt::Bitmap* b = TakePicture(true, title)) {
        b->setX(stageW * 0.5 - title->width() * 0.5);
        b->setY(stageH * 0.5 - title->height() * 0.5);
        b->setAlpha(fadeIn(4000));
    }
}

void World::DrawClearMark(int e) {
    // The count runs down, so the mark steps from the fifth picture to the first, 25 ticks each.
    const auto& pic = e <= 5024   ? clear1Bm
                      : e <= 5049 ? clear2Bm
                      : e <= 5074 ? clear3Bm
                      : e <= 5099 ? clear4Bm
                                  : clear5Bm;
    rt::Bitmap* b = TakePicture(true, pic);
    if (!b) return;
    const double k = (stageW / 960.0 + stageH / 540.0) * 0.5;
    b->setScaleX(k);
    b->setScaleY(k);
    b->setX(stageW * 0.5 - pic->width() * k * 0.5);
    b->setY(stageH * 5 / 540.0);
}

void World::DrawFlash(int e) {
    auto& red = BmpSlot(kRed);
    if (!red)
        red = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(stageW * 0.1)),
                                               std::max(1, rt::toInt32(stageH * 0.1)), false, 0xFFFF0000);
    if (e < 6010) FullScreen(BmpSlot(kBlack), 1);
    FullScreen(red, e < 6005 ? (e - 6000) / 5.0 : e > 6020 ? (6025 - e) / 5.0 : 1.0);
    if (e > 6005 && e < 6020)
        FullScreen(BmpSlot(kWhite), e < 6010 ? (e - 6005) / 5.0 : e > 6015 ? (6020 - e) / 5.0 : 1.0);
    if (e == 6001) dark = true;
}

void World::DrawBlinkText(int e) {
    auto& pic = BmpSlot(kBlink);
    if (!pic) {
        const std::string text = blinkhtml ? "<font color='#FFFFFF'>" + blinktext + "</font>" : blinktext;
        // A notice that shows for long gets a box twice as high.
        const double h = e < 7251 ? 0.1 : 0.2;
        auto field = G::GenTextA(rt::toInt32(stageW * 0.8), rt::toInt32(stageH * h), text, "Arial",
                                 blinkcolor, std::nullopt, true, blinkhtml);
        pic = Outlined(*field, stageH / 200.0);
    }
    rt::Bitmap* b = TakePicture(true, pic);
    if (!b) return;
    b->setX(stageW * 0.5 - pic->width() * 0.5);
    b->setY(Global::storyMode ? stageH * 5 / 540.0 : stageH * 0.35);
}

}  // namespace Game
