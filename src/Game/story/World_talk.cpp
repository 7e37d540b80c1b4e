// World: the drama talk box. While a drama action is performed, a dark panel lies across the bottom
// of the screen with the speaker's portrait at its left, the line beside it and the speaker's name
// under the portrait. The line and the name are laid out and rasterised with an outline only when
// they change; every other picture just places the cached pictures. The portrait is the speaker's
// sprite standing in the spare world, so it is drawn with a camera of its own.
#include <algorithm>
#include <cmath>
#include <string>

#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/DramaAction.h"
#include "Storys/DramaTalk.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/display/TextFieldAutoSize.h"
#include "rt/filters/GlowFilter.h"
#include "rt/value/Number.h"

namespace Game {

using Data::G;
using Data::Global;

std::unique_ptr<ObjH> World::dummyObj;

namespace {

// The line whose size sets the font of every talk line: 64 characters of ordinary text.
const std::string kSampleLine = "When the river rises at night the old keepers ring the few bells";

constexpr int kPanel = 2, kLine = 3, kName = 13;

rt::TextFormat talkFormat(int size, std::uint32_t colour) {
    rt::TextFormat f;
    f.font = "Arial";
    f.size = size;
    f.color = colour;
    return f;
}

void setFormat(rt::TextField& field, const rt::TextFormat& format) {
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

std::string lineIn(const Storys::DramaTalk& talk, const std::string& lang) {
    const auto found = talk.txt.find(lang);
    return found == talk.txt.end() ? std::string() : found->second;
}

// Font sizes step down by two points; a size this small is as far as a shrinking text goes.
constexpr int kSmallestSize = 2;

}  // namespace

void World::DrawTalkBox() {
    // Upkeep of the spare talk picture: renewed with its size or after a language file came in.
    if (!talkBm || talkBm->height() != 270 || Global::loadingLang_justdone) {
        Global::loadingLang_justdone = false;
        talkBm = std::make_shared<rt::BitmapData>(960, 270, true, 0);
        talkString.clear();
    }
    if (!dummyWorld) {
        dummyWorld = std::make_unique<World>();
        dummyWorld->scale = 1;
        dummyWorld->sclX = dummyWorld->sclY = 0;
        dummyWorld->sclX2 = dummyWorld->sclY2 = 9999;
    }
    if (!dramaAction || !dramaAction->t) return;

    tempTalk = dramaAction->t;
    tempSpt = nullptr;
    if (tempTalk->s) {
        const auto found = Global::sptHash.find(*tempTalk->s);
        if (found != Global::sptHash.end()) tempSpt = found->second;
    }
    const bool withSprite = tempSpt != nullptr;

    // The panel.
    if (const auto& panel = BmpSlot(kPanel); panel && panel->width() > 0 && panel->height() > 0) {
        if (rt::Bitmap* b = TakePicture(false, panel)) {
            b->setY(stageH * 0.78);
            b->setScaleX(stageW * 1.01 / panel->width());
            b->setScaleY(stageH * 0.23 / panel->height());
        }
    }

    // The portrait: a fresh character standing at the panel's left, in the spare world's camera.
    if (withSprite) {
        World& dw = *dummyWorld;
        dw.scale = (stageW / 960.0 + stageH / 540.0) * 0.5;
        dw.sclX = dw.sclY = 0;
        dw.sclX2 = dw.sclY2 = 99999;
        dummyObj = std::make_unique<ObjH>("dummy", &dw, "", tempTalk->team, -1, -1);
        ObjH& d = *dummyObj;
        d.Bind(tempSpt);
        d.x = stageW * 0.09375 / dw.scale;
        d.ix = rt::toInt32(d.x);
        d.facing = 0;
        d.isSoldier = true;
        d.LabelBig = -1;
        d.y = 0;
        d.iy = 0;
        d.z = stageH * 1.07 / dw.scale;
        d.con = -2;
        d.SetA(C::_nor, C::_basic, C::_stand);
        d.SetApp(tempTalk->a);
        d.DrawCombinedOnStage();
    }

    const std::string lang = Global::lang.value_or("");
    talkLang = lang;
    talkSpt = tempSpt;
    talkString = lineIn(*tempTalk, lang);
    talkApp = tempTalk->a;
    talkTeam = tempTalk->team;
    talkHalfRes = Global::halfres;

    if (talktextsize == -1) {
        const int boxW = rt::toInt32(stageW * 0.74 * (static_cast<double>(stageH) / stageW / 0.56 + 1) * 0.5);
        const int boxH = rt::toInt32(stageH * 0.1);
        auto sample = G::GenTextA(boxW, boxH, kSampleLine, "Arial", 0xFFFFFF, std::nullopt, true, false);
        talktextsize = rt::toInt32(sample->defaultTextFormat().size.value_or(12));
    }

    if (!BmpSlot(kLine) || talktext != talkString) {
        RenderTalkLine(withSprite);
    }
    // The name picture follows the speaker: the same line said by someone else gets their name.
    if (withSprite) {
        const std::string name = tempTalk->n ? Global::GetWord(*tempTalk->n).value_or("") : std::string();
        if (!BmpSlot(kName) || talkName != name) RenderTalkName();
    }

    if (const auto& line = BmpSlot(kLine)) {
        if (rt::Bitmap* b = TakePicture(true, line)) {
            const double cx = withSprite ? stageW * 0.535 : stageW * 0.5;
            b->setX(cx - line->width() * 0.5);
            b->setY(stageH * 0.89 - line->height() * 0.5);
        }
    }
    if (withSprite) {
        if (const auto& name = BmpSlot(kName)) {
            if (rt::Bitmap* b = TakePicture(true, name)) {
                b->setX(stageW * 0.09 - name->width() * 0.5);
                b->setY(stageH * 535 / 540.0 - name->height());
            }
        }
    }
}

std::shared_ptr<rt::BitmapData> World::Outlined(rt::TextField& field, double k) {
    field.setFilters({std::make_shared<rt::GlowFilter>(0x000000, 0.75, k, k, 6, 2, false, false)});
    const int w = std::max(1, rt::toInt32(field.width() + 3 * k));
    const int h = std::max(1, rt::toInt32(field.height() + 3 * k));
    auto pic = std::make_shared<rt::BitmapData>(w, h, true, 0);
    rt::Matrix m;
    m.translate(1.5 * k, 1.5 * k);
    pic->draw(field, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
    field.setFilters({});
    return pic;
}

void World::RenderTalkLine(bool withSprite) {
    ff = false;
    const double k = stageH / 300.0;
    rt::TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setAutoSize(rt::TextFieldAutoSize::LEFT);
    field.setMouseEnabled(false);
    rt::TextFormat format = talkFormat(talktextsize, withSprite ? 0xFFFFFF : 0xFFFF44);
    setFormat(field, format);
    field.setWidth(withSprite ? stageW * 0.65 : stageW * 0.72);
    field.setText(talkString);
    talktext = talkString;
    // A narrator's short line sits in the middle.
    if (!withSprite && (field.numLines() == 1 || field.textWidth() < stageW * 0.37)) {
        format.align = rt::TextFormatAlign::CENTER;
        setFormat(field, format);
    }
    int size = talktextsize;
    while (field.height() > stageH * 0.21 && size > kSmallestSize) {
        size -= 2;
        format.size = size;
        setFormat(field, format);
    }
    BmpSlot(kLine) = Outlined(field, k);
}

void World::RenderTalkName() {
    const double k = stageH / 300.0;
    rt::TextField field;
    field.setMouseEnabled(false);
    field.setAutoSize(rt::TextFieldAutoSize::LEFT);
    rt::TextFormat format = talkFormat(talktextsize, 0xFFFFFF);
    format.align = rt::TextFormatAlign::CENTER;
    setFormat(field, format);
    const std::string name = tempTalk->n ? Global::GetWord(*tempTalk->n).value_or("") : std::string();
    field.setText(name);
    talkName = name;
    int size = talktextsize;
    while (field.width() > stageW * 0.15 && size > kSmallestSize) {
        size -= 2;
        format.size = size;
        setFormat(field, format);
    }
    BmpSlot(kName) = Outlined(field, k);
}

}  // namespace Game
