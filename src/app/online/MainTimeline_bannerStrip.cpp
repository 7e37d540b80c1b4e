// The banner strip: which pages keep a strip along the bottom of the screen for the game's own
// banners, how tall it is on each screen size, how much height it leaves to the page, and which
// banner a page wants as the player moves between pages.
#include <cmath>
#include <utility>

#include "Data/Global.h"
#include "Game/C.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/storage/SharedObject.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::Global;

namespace {

// One rating flag, true, written to the save store and flushed (a failed flush is told the player).
void StoreFlagIn(const std::shared_ptr<rt::SharedObject>& store, const char* key) {
    if (store) {
        if (!store->data.isObject()) store->data = rt::Value::newObject();
        store->data.set(key, rt::Value(true));
    }
    Global::FlushStore(store, key);
}

}  // namespace

bool MainTimeline::PageHasAd(int p) {
    if (p != c_gamesetup) gamesetup_page_removed_ad = false;
    if (gamesetup_page_removed_ad) return false;
    // The set-up page gives its strip up once every hero slot of the player is filled.
    if (p == c_gamesetup && Global::playing_hero_no > 0) {
        bool filled = true;
        for (int k = 0; k < Global::playing_hero_no; ++k)
            if (SetupSlotHero(k).empty()) filled = false;
        if (filled) {
            gamesetup_page_removed_ad = true;
            return false;
        }
    }
    return p == c_herolist || p == c_cardlist || p == c_gamemap || p == c_gamesetup || p == c_options;
}

int MainTimeline::AdStripHeight(int W, int H, bool tablet, bool android) {
    double h;
    if (W < H) {
        if (W % 320 == 0)
            h = W / 320.0 * 50;
        else if (W % 768 == 0 || tablet)
            h = W / 768.0 * 66;
        else
            h = W / 320.0 * 50;
    } else if (W % 480 == 0) {
        h = W / 480.0 * 32;
    } else if (W % 1136 == 0) {
        h = W / 1136.0 * 64;
    } else if (W % 1024 == 0 || tablet) {
        h = W / 1024.0 * 66;
    } else if (android) {
        h = W / 480.0 * 32;
    } else {
        h = W / 1136.0 * 64;
    }
    return rt::toInt32(h);
}

int MainTimeline::FullStageW() const {
    if (!stage) return stageW;
    const int w = stage->stageWidth(), h = stage->stageHeight();
    return (w < h && !vertical_screen_game) ? h : w;
}

int MainTimeline::FullStageH() const {
    if (!stage) return stageH;
    const int w = stage->stageWidth(), h = stage->stageHeight();
    return (w < h && !vertical_screen_game) ? w : h;
}

void MainTimeline::AdSize() {
    // Without a stage there is no screen to share with a strip.
    if (!stage) return;
    const int W = FullStageW(), H = FullStageH();
    ad_w = W;
    ad_h = AdStripHeight(W, H, ipad, android_version);
    ad_y = H - ad_h;
    stageTop = 0;
    stageH = PageHasAd(page) ? H - ad_h : H;
}

void MainTimeline::CreateAdSquareIfNull() {
    if (!ad_square_bmp) {
        auto black = NewSymbol("black");
        if (!black || !(black->width() > 0) || !(black->height() > 0) || ad_w < 1 || ad_h < 1) return;
        if (stage) stage->quality = rt::StageQuality::HIGH;
        const double sx = ad_w / black->width(), sy = ad_h / black->height();
        ad_square_bmp =
            std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(black->width() * sx)),
                                             rt::toInt32(std::ceil(black->height() * sy)), true, 0);
        matrix = rt::Matrix();
        matrix.scale(sx, sy);
        ad_square_bmp->draw(*black, &matrix);
        if (stage && !run_on_Mac) stage->quality = rt::StageQuality::LOW;
    }
    if (!ad_square_bm)
        ad_square_bm = std::make_shared<rt::Bitmap>(ad_square_bmp, rt::PixelSnapping::Auto, false);
}

void MainTimeline::showBannerAdBottom() {
    if (!BannersEarned()) return;
    if (show_rate_ad)
        ShowRateAd();
    else if (show_referral_ad)
        ShowReferralAd();
}

void MainTimeline::destroyBannerAd() {
    if (showing_referral_ad) DestroyReferralAd();
    if (showing_rate_ad) DestroyRateAd();
}

void MainTimeline::DidRate() {
    rated_already_v100 = true;
    StoreFlagIn(so, "rated_already_v100");
}

void MainTimeline::WillNeverRate() {
    rate_never = true;
    StoreFlagIn(so, "rate_never");
}

}  // namespace Tollvane_fla
