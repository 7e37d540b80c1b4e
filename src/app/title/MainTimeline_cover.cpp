// MainTimeline: the title screen. The title picture, a veil, the logo, the tap-to-start line and a
// caption; the sound and music switches at the bottom left and the language button with its drop list
// at the bottom right. A short tap anywhere else loads the sound effects and opens the world map. A
// waiting message is shown over it first.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

std::shared_ptr<rt::Bitmap> Wrap(const std::shared_ptr<rt::BitmapData>& picture) {
    return std::make_shared<rt::Bitmap>(picture, rt::PixelSnapping::Auto, false);
}

}  // namespace

std::shared_ptr<rt::BitmapData> MainTimeline::SymbolPicture(const std::string& symbol) {
    auto cls = rt::SymbolLibrary::find(symbol);
    if (!cls) {
        rt::trace("art symbol " + symbol + " is missing");
        return nullptr;
    }
    return cls->createBitmapData();
}

std::shared_ptr<rt::MovieClip> MainTimeline::SymbolClip(const std::string& symbol) {
    auto cls = rt::SymbolLibrary::find(symbol);
    if (!cls) {
        rt::trace("art symbol " + symbol + " is missing");
        return nullptr;
    }
    return cls->createMovieClip();
}

std::shared_ptr<rt::BitmapData> MainTimeline::BlackSheetPicture(int w, int h, bool transparent) {
    auto picture = std::make_shared<rt::BitmapData>(w, h, transparent, transparent ? 0u : 0xFF000000u);
    if (auto black = SymbolClip("black"); black && black->width() > 0 && black->height() > 0) {
        matrix = rt::Matrix();
        matrix.scale(w / black->width() * 1.1, h / black->height() * 1.1);
        picture->draw(*black, &matrix);
    } else {
        picture->fillRect(rt::Rectangle(0, 0, w, h), 0xFF000000);
    }
    return picture;
}

void MainTimeline::SaveSwitch(const std::string& key, bool on) {
    if (!so) return;
    so->data.set(key, rt::Value(on));
    so->flush();
}

void MainTimeline::SaveLanguage() {
    if (!so) return;
    so->data.set("current_lang", rt::Value(current_lang));
    so->flush();
}

void MainTimeline::ToggleSfx(bool clickFirst) {
    sfx_on = !sfx_on;
    // The click goes out before the sound player hears of the new state on the title (heard when
    // switching off) and after it on the options screen (heard when switching on).
    if (clickFirst) G::PlaySfx(G::_sfx_click);
    G::sfx_on = sfx_on;
    SaveSwitch("sfx_on", sfx_on);
}

void MainTimeline::ToggleMusic() {
    music_on = !music_on;
    G::music_on = music_on;
    SaveSwitch("music_on", music_on);
    if (music_on)
        G::PlayBGM("06.mp3", 0);
    else
        G::StopBGM();
    if (rt::Random::random() > 0.8 && Global::tutorial_done > 0) G::bgm_looped = 5;
}

void MainTimeline::CoverRun() {
    // 1. The first frame shows the loading text only.
    if ((!loadingtext || !loadingtext->visible()) && !ui_bm[103]) {
        ShowLoading();
        return;
    }
    // 2. Title picture, covering the stage.
    if (!ui_bmp[100]) {
        ui_bmp[100] = SymbolPicture("cover_bg");
        if (ui_bmp[100]) {
            auto bm = Wrap(ui_bmp[100]);
            const double pw = ui_bmp[100]->width(), ph = ui_bmp[100]->height();
            double sx = stageW / pw, sy = sx;
            if (ph * sx < stageH) sx = sy = stageH / ph;
            bm->setScaleX(sx);
            bm->setScaleY(sy);
            bm->setSmoothing(true);
            ui_bm[100] = bm;
        }
        G::PlayBGM("06.mp3", 0);
        if (rt::Random::random() > 0.16 && Global::tutorial_done > 0) G::bgm_looped = 5;
    }
    if (auto& bm = ui_bm[100]) {
        AddChildIfNotContains(bm);
        bm->setX(stageW * 0.5 - bm->width() * 0.5);
        bm->setY(stageH * 0.5 - bm->height() * 0.5);
    }
    // 3. Veil: a tenth of the stage, stretched over it.
    if (!ui_bmp[99]) {
        ui_bmp[99] = BlackSheetPicture(rt::toInt32(std::ceil(stageW * 0.1)),
                                       rt::toInt32(std::ceil(stageH * 0.1)), false);
        ui_bm[99] = Wrap(ui_bmp[99]);
    }
    if (auto& veil = ui_bm[99]) {
        if (veil->alpha() < 0.19 || veil->alpha() > 0.21) veil->setAlpha(0.2);
        veil->setVisible(true);
        veil->setX(0);
        veil->setY(0);
        veil->setScaleX(stageW / static_cast<double>(ui_bmp[99]->width()) * 1.05);
        veil->setScaleY(stageH / static_cast<double>(ui_bmp[99]->height()) * 1.05);
        AddChildIfNotContains(veil);
    }
    // 4. Logo.
    if (!ui_bmp[101]) {
        ui_bmp[101] = SymbolPicture("cover_logo");
        if (ui_bmp[101]) {
            auto bm = Wrap(ui_bmp[101]);
            const double pw = ui_bmp[101]->width(), ph = ui_bmp[101]->height();
            double s = stageH / ph * 0.68;
            if (s * pw > stageW * 0.84) s = stageW * 0.84 / pw;
            bm->setScaleX(s);
            bm->setScaleY(s);
            bm->setSmoothing(true);
            ui_bm[101] = bm;
        }
    }
    double logoBottom = stageH * 0.5;
    if (auto& logo = ui_bm[101]) {
        AddChildIfNotContains(logo);
        logo->setX(stageW * 0.5 - logo->width() * 0.5);
        logo->setY(stageH * 0.5 + stageH * 0.03 - (logo->height() + stageH * 0.31) * 0.5);
        logoBottom = logo->y() + logo->height();
    }
    // 5. Tap to start.
    if (!ui_texts[102])
        ui_texts[102] = GenText(80, 9, langtext["taptostart"], "Arial", 0xFFFFFF, std::nullopt, false);
    if (auto& line = ui_texts[102]) {
        AddChildIfNotContains(line);
        line->setX(stageW * 0.5 - line->width() * 0.5);
        line->setY(logoBottom + (stageH * 0.93 - logoBottom) * 0.55 - line->height() * 0.5);
    }
    // 6. Caption.
    if (!ui_bmp[103]) {
        auto clip = SymbolClip("cover_copy");
        const double ch = clip ? clip->height() : 0;
        if (clip && ch > 0) {
            const double s = stageH * 0.028 / ch;
            ui_bmp[103] = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(clip->width() * s)),
                                                           rt::toInt32(std::ceil(ch * s)), true, 0);
            if (stage) stage->quality = rt::StageQuality::HIGH;
            matrix = rt::Matrix();
            matrix.scale(s, s);
            ui_bmp[103]->draw(*clip, &matrix);
            if (stage) stage->quality = rt::StageQuality::LOW;
        } else {
            // Without its art the caption is an empty picture: the screen goes on.
            ui_bmp[103] = std::make_shared<rt::BitmapData>(1, 1, true, 0);
        }
        ui_bm[103] = Wrap(ui_bmp[103]);
        G::PlaySfx(G::_sfx_resume);
    }
    if (auto& caption = ui_bm[103]) {
        AddChildIfNotContains(caption);
        caption->setX(stageW * 0.5 - caption->width() * 0.5);
        caption->setY(stageH * 0.95);
    }
    if (loadingtext && loadingtext->visible()) loadingtext->setVisible(false);
    // 7. Switches.
    CoverSwitches();
    // 8. Language button and list.
    RunLangList(false);
    // 9.
    Global::fastskip = -1;
    // A message from the start-up (a damaged save mended or lost, a save that failed) shows over the
    // title, which waits until it is closed: a new player would otherwise not see it before the world
    // map, three duels later.
    if (!alertmsg.empty()) {
        AlertRun();
        // OK closes the message as the finger goes down; its lifting is no tap to start (which would
        // lead a new player whose duel could not be loaded straight back into it).
        if (alertmsg.empty()) cover_alert_closed_by = begin_touch_time;
        released = false;
        touched = false;
        return;
    }
    if (released && cover_alert_closed_by == begin_touch_time) released = false;
    // 10. Switch taps.
    if (released && button_sfx_bm && button_bgm_bm && touchy > button_sfx_bm->y() - stageH * 0.02 &&
        touchx < button_bgm_bm->x() + button_bgm_bm->width() + stageW * 0.02) {
        if (touchx < button_sfx_bm->x() + button_sfx_bm->width() + stageW * 0.01)
            ToggleSfx(true);
        else
            ToggleMusic();
    } else if (released && rt::getTimer() < static_cast<std::int32_t>(begin_touch_time) + 2900) {
        // 11. Start.
        RemoveLangBut();
        RemoveChildIfContainsBitmap(button_sfx_bm);
        RemoveChildIfContainsBitmap(button_bgm_bm);
        button_sfx_bm.reset();
        button_bgm_bm.reset();
        button_sfx_bmp.reset();
        button_bgm_bmp.reset();
        G::PlaySfx(G::_sfx_click);
        SetPage(c_gamemap);
        touchcount = 0;
        G::LoadSfx();
        System_gc();
    }
    // 13.
    if (page != c_cover) {
        ButtonsClear();
        UIClear();
        UITextClear();
    }
    released = false;
    touched = false;
}

void MainTimeline::CoverSwitches() {
    if (!button_sfx_bmp) {
        if (stage) stage->quality = rt::StageQuality::HIGH;
        for (auto [symbol, picture] :
             {std::pair{"button_sfx", &button_sfx_bmp}, std::pair{"button_bgm", &button_bgm_bmp}}) {
            auto clip = SymbolClip(symbol);
            if (!clip || !(clip->height() > 0)) {
                *picture = std::make_shared<rt::BitmapData>(1, 1, true, 0);
                continue;
            }
            const double s = stageH * 0.09 / clip->height();
            *picture = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(clip->width() * s)),
                                                        rt::toInt32(std::ceil(clip->height() * s)), true, 0);
            matrix = rt::Matrix();
            matrix.scale(s, s);
            (*picture)->draw(*clip, &matrix);
        }
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    if (!button_sfx_bm) button_sfx_bm = std::make_shared<rt::Bitmap>();
    if (!button_bgm_bm) button_bgm_bm = std::make_shared<rt::Bitmap>();
    button_sfx_bm->setBitmapData(button_sfx_bmp);
    button_bgm_bm->setBitmapData(button_bgm_bmp);
    const double w = button_sfx_bm->width(), h = button_sfx_bm->height();
    button_sfx_bm->setX(w * 0.1);
    button_sfx_bm->setY(stageH - w * 0.1 - h);
    button_bgm_bm->setX(button_sfx_bm->x() + w * 1.1);
    button_bgm_bm->setY(button_sfx_bm->y());
    AddChildIfNotContains(button_sfx_bm);
    AddChildIfNotContains(button_bgm_bm);
    button_sfx_bm->setAlpha(sfx_on ? 1 : 0.3);
    button_bgm_bm->setAlpha(music_on ? 1 : 0.3);
}

}  // namespace Tollvane_fla
