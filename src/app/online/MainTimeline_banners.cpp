// The rate and referral banners: one picture each, drawn once at the strip's size, kept at the top
// edge of the strip and raised over everything every frame. A tap on the rate banner opens the
// store's rating page; a tap on the referral banner opens the page that explains referrals.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/device/navigateToURL.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"
#include "rt/system/Random.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

using Data::G;
using Data::Global;

namespace {

// The list with 100 random swaps of two entries.
std::vector<std::string> shuffled(std::vector<std::string> ids) {
    const int n = static_cast<int>(ids.size());
    // With no entries the index limit n - 1 would be -1 and the swap would read outside the list;
    // one entry has nothing to swap.
    if (n < 2) return ids;
    for (int k = 0; k < 100; ++k) {
        // With n = 19, a random value of 0.5 gives floor(9.5) = 9. The limit of n - 1 keeps the
        // index valid even for a value of 1. Both indices may be equal, which leaves the list as
        // it was.
        const int i = std::min(n - 1, static_cast<int>(std::floor(rt::Random::random() * n)));
        const int j = std::min(n - 1, static_cast<int>(std::floor(rt::Random::random() * n)));
        std::swap(ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(j)]);
    }
    return ids;
}

// Past the end it returns a reference to a static empty string, which stays valid after the call
// and which DrawBannerAvatar takes as nothing to draw.
const std::string& entry(const std::vector<std::string>& ids, std::size_t k) {
    static const std::string none;
    return k < ids.size() ? ids[k] : none;
}

}  // namespace

// The order matters: the rate banner draws from the whole list, the referral banner only from the
// first nine numbers, 3, 7, 12, 1, 5, 9, 14, 18 and 2.
std::vector<std::string> MainTimeline::BannerHeroes() {
    static constexpr int kHeroes[] = {3, 7, 12, 1, 5, 9, 14, 18, 2, 4, 6, 8, 10, 11, 13, 15, 16, 17, 19};
    std::vector<std::string> ids;
    for (int n : kHeroes) ids.push_back(Data::GameContent::heroId(n));
    return ids;
}

// Pop-ups and the intro hide both banners. This also switches off their taps, because BannerTapped
// requires a visible banner.
bool MainTimeline::BannerVisible() const {
    return getcard_card_id.empty() && gethero_hero_id.empty() && alertmsg.empty() && intro < 1;
}

// ---- Show, hide, discard -------------------------------------------------------------------------

void MainTimeline::ShowRateAd() {
    // AdSize returns early without a stage, so the sizes can still be zero afterwards; the test
    // before drawing catches that.
    if (ad_w == 0 || ad_h == 0) AdSize();
    // The picture is drawn only when none is kept, at the strip size of that moment. A later
    // change of ad_w or ad_h shows only after CleanRateAd has dropped it.
    if (!rate_ad_bmp) {
        if (ad_w < 1 || ad_h < 1) return;
        if (stage) stage->quality = rt::StageQuality::HIGH;
        rate_ad_bmp = GenRateBanner(ad_w, ad_h);
        rate_ad_bm = std::make_shared<rt::Bitmap>(rate_ad_bmp, rt::PixelSnapping::Auto, false);
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    rate_ad_bm->setY(ad_y);
    AddChildIfNotContains(rate_ad_bm);
    // destroyBannerAd reads this flag to decide whether there is a banner to take down.
    showing_rate_ad = true;
    rate_ad_bm->setVisible(BannerVisible());
}

void MainTimeline::ShowReferralAd() {
    if (ad_w == 0 || ad_h == 0) AdSize();
    if (!referral_ad_bmp) {
        if (ad_w < 1 || ad_h < 1) return;
        if (stage) stage->quality = rt::StageQuality::HIGH;
        // May set referral_banner_without_code, which later makes ReferralAdRun replace the
        // picture.
        referral_ad_bmp = GenReferralBanner(ad_w, ad_h);
        referral_ad_bm = std::make_shared<rt::Bitmap>(referral_ad_bmp, rt::PixelSnapping::Auto, false);
        if (stage) stage->quality = rt::StageQuality::LOW;
    }
    referral_ad_bm->setY(ad_y);
    AddChildIfNotContains(referral_ad_bm);
    showing_referral_ad = true;
    referral_ad_bm->setVisible(BannerVisible());
}

// Takes the banner off the screen but keeps its picture, so the next ShowRateAd puts the same
// heroes back without drawing again.
void MainTimeline::DestroyRateAd() {
    RemoveChildIfContainsBitmap(rate_ad_bm);
    showing_rate_ad = false;
}

void MainTimeline::DestroyReferralAd() {
    RemoveChildIfContainsBitmap(referral_ad_bm);
    showing_referral_ad = false;
}

// Drops the picture as well, so the next ShowRateAd draws a new one with a fresh choice of heroes.
void MainTimeline::CleanRateAd() {
    RemoveChildIfContainsBitmap(rate_ad_bm);
    rate_ad_bm.reset();
    rate_ad_bmp.reset();
}

void MainTimeline::CleanReferralAd() {
    RemoveChildIfContainsBitmap(referral_ad_bm);
    referral_ad_bm.reset();
    referral_ad_bmp.reset();
}

// ---- Per frame and taps --------------------------------------------------------------------------

void MainTimeline::RateAdRun() {
    if (!rate_ad_bmp) ShowRateAd();
    // ShowRateAd makes no bitmap while the strip has no size, so the pointer can still be null
    // here.
    if (!rate_ad_bm) return;
    AddChildIfNotContains(rate_ad_bm);
    rate_ad_bm->setVisible(BannerVisible());
}

void MainTimeline::ReferralAdRun() {
    // Drawn without the code while the account or the name was missing: drawn again once both exist.
    if (referral_banner_without_code && !Global::invite_code.empty() && !Global::player_name.empty()) {
        referral_banner_without_code = false;
        // Emptying the picture makes the test below draw the new banner in this same frame.
        CleanReferralAd();
    }
    if (!referral_ad_bmp) ShowReferralAd();
    if (!referral_ad_bm) return;
    AddChildIfNotContains(referral_ad_bm);
    referral_ad_bm->setVisible(BannerVisible());
}

bool MainTimeline::BannerTapped(const std::shared_ptr<rt::Bitmap>& banner) {
    // Anywhere across the strip, strictly below its top edge, on a banner that shows.
    if (!(touchcount > 0 && touchcount0 == 0 && touchy > ad_y) || !banner || !banner->visible()) return false;
    // Marks the touch as taken, so the same touch cannot pass the test above a second time.
    touchcount0 = touchcount;
    G::PlaySfx(G::_sfx_click2, 1);
    return true;
}

void MainTimeline::RateAdCheckPress() {
    if (!BannerTapped(rate_ad_bm)) return;
    OpenStorePage();
}

void MainTimeline::OpenStorePage() {
    urlReq = Global::store_url;
    if (urlReq.empty()) {
        rt::trace("store page: no address set (TOLLVANE_STORE_URL); nothing opened");
        return;
    }
    rt::navigateToURL(urlReq);
}

void MainTimeline::ReferralAdCheckPress() {
    if (!BannerTapped(referral_ad_bm)) return;
    // This test and the roster test read the page being left, so both must come before SetPage.
    if (page == c_gamemap) LeaveGameMap();
    // The roster forgets its highlighted hero on every way out, so that the next roster a set-up
    // opens starts with nobody highlighted (or the hero of the slot tapped).
    if (page == c_herolist) hero_chosen.reset();
    SetPage(c_referhowitworks);
    ButtonsClear();
    UIClear();
    UITextClear();
    // The choices made for a game set-up are dropped whichever page the tap came from.
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to = {};
    gamesetup_card = -1;
}

// ---- Drawing -------------------------------------------------------------------------------------

void MainTimeline::DrawBannerBackground(rt::BitmapData& into, const std::string& symbol) {
    DrawArtCentred(into, symbol, into.width() / 2.0, into.height() / 2.0, 1.05);
}

// Returns the drawn width, or 0 when there is no picture, so a caller can subtract a share of it
// without a test. The share moves the avatar by a part of its own width from the given x.
double MainTimeline::DrawBannerAvatar(rt::BitmapData& into, const std::string& id, double at,
                                      double widthShare, bool mirrored) {
    auto avatar = id.empty() ? nullptr : HeroAvatarPicture(id);
    if (!avatar || avatar->height() < 1) return 0;
    // The avatar is drawn 2.5 times as high as the strip and moved up by 0.17 of that. On a strip
    // 50 high it is 125 high and starts at -21.25, so the strip shows the part from 0.17 to 0.57
    // of its height.
    const double a = into.height() / static_cast<double>(avatar->height()) * 2.5;
    const double drawnW = avatar->width() * a;
    rt::Matrix m;
    // A negative x scale makes the picture run left from its anchor. Unmirrored with -0.38 it
    // covers 0.38 of its width left of the given x and 0.62 right; mirrored with 0.38 it covers
    // the reverse.
    m.scale(mirrored ? -a : a, a);
    m.translate(at + widthShare * drawnW, -0.17 * avatar->height() * a);
    into.draw(*avatar, &m);
    return drawnW;
}

std::shared_ptr<rt::BitmapData> MainTimeline::GenRateBanner(int w, int h) {
    if (stage) stage->quality = rt::StageQuality::HIGH;
    auto picture = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000);
    DrawBannerBackground(*picture, "cover_back2");
    const auto ids = shuffled(BannerHeroes());
    // Counts down so that the outermost hero is drawn last and lies on top: k = 3 stands at 0.188
    // of the width, k = 0 at 0.008. The left group uses entries 0 to 3 and the right group 4 to 7,
    // so no hero appears twice.
    for (int k = 3; k >= 0; --k)
        DrawBannerAvatar(*picture, entry(ids, k), w * (0.008 + 0.06 * k), -0.38, false);
    for (int c = 3; c >= 0; --c)
        DrawBannerAvatar(*picture, entry(ids, c + 4), w * (0.992 - 0.06 * c), 0.38, true);
    // Leaves the middle for the text: at a width of 640 it starts at 158.72 and is 322.56 wide.
    const double x0 = 0.248 * w, w0 = w - 2 * x0;
    auto text = GenTextA(rt::toInt32(w0), rt::toInt32(0.75 * h), langtext["ratenow"], "Arial", 0xFFFFFF,
                         std::nullopt, false);
    rt::Matrix m;
    m.translate(x0 + w0 / 2 - text->width() / 2, h / 2.0 - text->height() / 2);
    picture->draw(*text, &m);
    if (stage) stage->quality = rt::StageQuality::LOW;
    return picture;
}

std::shared_ptr<rt::BitmapData> MainTimeline::GenReferralBanner(int w, int h) {
    if (stage) stage->quality = rt::StageQuality::HIGH;
    const bool withCode = !Global::invite_code.empty() && !Global::player_name.empty();
    if (!withCode) referral_banner_without_code = true;
    auto picture = std::make_shared<rt::BitmapData>(w, h, false, 0xFF000000);
    DrawBannerBackground(*picture, "cover_back");
    rt::Matrix m;

    int T;  // the running x of the left part
    if (withCode) {
        T = rt::toInt32(0.01 * w);
        auto label = GenTextA(rt::toInt32(0.12 * w), rt::toInt32(0.5 * h), langtext["referral_code"], "Arial",
                              0xFFFFFF, std::nullopt, false);
        m = rt::Matrix();
        m.translate(0.01 * w, h / 2.0 - label->height() / 2);
        picture->draw(*label, &m);
        // At a width of 640, T starts at 6; a label 70 wide moves it to 79, the whole part of 6 +
        // 70 + 3.2.
        T = rt::toInt32(T + label->width() + 0.005 * w);
        const auto stretch =
            CodeBarStretch(static_cast<int>(Global::invite_code.size()), CodeStretch::Banner);
        // Measured with the same stretch that DrawCodeBox gets, so that T moves on by the width of
        // the box actually drawn.
        if (auto box = CodeBackClip(stretch); box && box->height() > 0) {
            const double s = 0.8 * h / box->height();
            DrawCodeBox(*picture, Global::invite_code, stretch, s, T, h / 2.0 - box->height() * s / 2);
            T = rt::toInt32(T + box->width() * s + 0.015 * w);
        }
    } else {
        // Without a code the four heroes drawn later take this part of the strip.
        T = rt::toInt32(0.26 * w);
    }

    // The "How?" face at the right end.
    double faceW = 0;
    if (auto face = NewSymbol("box_orange_short_button"); face && face->height() > 0 && face->width() > 0) {
        const double fw = face->width(), fh = face->height();
        // Three limits, the smallest winning: 60% of the strip height, 30% of the room right of T,
        // and 14% of the strip width. For a face of 200 by 50 on a strip of 640 by 50 with T at
        // 166, u starts at 0.6, passes the second limit and ends at 89.6 / 200 = 0.448.
        double u = 0.6 * h / fh;
        if (u * fw > (w - T) * 0.3) u = (w - T) * 0.3 / fw;
        if (u * fw > 0.14 * w) u = 0.14 * w / fw;
        const rt::Sprite applicationSpace;
        const rt::Rectangle b = face->getBounds(&applicationSpace);
        m = rt::Matrix();
        // The clip's drawing need not begin at its own origin. Moving its top-left corner to zero
        // before scaling lets the next translation place the face by its edges.
        m.translate(-b.x, -b.y);
        m.scale(u, u);
        m.translate(0.99 * w - fw * u, h / 2.0 - fh * u / 2);
        picture->draw(*face, &m);
        auto more = GenTextA(rt::toInt32(0.9 * fw * u), rt::toInt32(0.85 * fh * u), langtext["more.."],
                             "Arial", 0xFFFFFF, std::nullopt, false);
        m = rt::Matrix();
        m.translate(0.99 * w - fw * u / 2 - more->width() / 2, h / 2.0 - more->height() / 2);
        picture->draw(*more, &m);
        faceW = fw * u;
    }

    // The text area runs from T to the face, less a margin. With a width of 640, T at 166 and a
    // face 89.6 wide, it is 371.6 wide; without a face, faceW is 0 and the text gets that room
    // too.
    double x0 = T, w0 = 0.99 * w - faceW - 0.01 * w - x0;
    const auto all = BannerHeroes();
    const auto ids =
        shuffled(std::vector<std::string>(all.begin(), all.begin() + std::min<std::size_t>(9, all.size())));
    const double first = DrawBannerAvatar(*picture, entry(ids, 0), x0, -0.38, false);
    x0 += 0.22 * first;
    w0 -= 0.22 * first;
    if (const std::string& id = entry(ids, 5); !id.empty()) {
        auto avatar = HeroAvatarPicture(id);
        if (avatar && avatar->height() > 0) {
            // Repeats the scale used in DrawBannerAvatar, because the width is needed before the
            // call to find the position. The two formulas must change together.
            const double aw = avatar->width() * (h / static_cast<double>(avatar->height()) * 2.5);
            // Mirrored with a share of 0, the avatar has its right edge at the given x, so 0.36 of
            // its width lies beyond the text area.
            DrawBannerAvatar(*picture, id, x0 + w0 + 0.36 * aw, 0, true);
            // The text stays clear of the whole figure, which reaches 0.64 of its width into the area.
            w0 -= 0.64 * aw;
        }
    }
    if (!withCode) {
        // Four more on the left, each over the one before.
        const double lefts[] = {0.2, 0.14, 0.08, 0.02};
        // Uses entries 1 to 4; 0 and 5 are already on the strip, so no hero repeats.
        for (int k = 1; k <= 4; ++k)
            DrawBannerAvatar(*picture, entry(ids, k), w * lefts[k - 1], -0.38, false);
    }
    // Made only now, when w0 has lost the room taken by the avatars, and drawn last so that it
    // lies over them.
    auto text = GenTextA(rt::toInt32(w0), rt::toInt32(0.75 * h), langtext["referral_text"], "Arial", 0xFFFFFF,
                         std::nullopt, false);
    m = rt::Matrix();
    m.translate(x0 + w0 / 2 - text->width() / 2, h / 2.0 - text->height() / 2);
    picture->draw(*text, &m);
    if (stage) stage->quality = rt::StageQuality::LOW;
    return picture;
}

}  // namespace Tollvane_fla
