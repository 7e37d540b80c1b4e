// HireCard: a troop kind's hire-bar pictures, drawn once when an army battle is set up (and by the
// content pack for the tutorial's page on hiring).
#include "app/hud/HireCard.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "Data/G.h"
#include "Data/Global.h"
#include "rt/display/TextField.h"
#include "rt/geom/Matrix.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

std::shared_ptr<rt::BitmapData> pictureAt(const HireCard::Pictures& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

void drawOn(rt::BitmapData& target, const std::shared_ptr<rt::BitmapData>& picture) {
    if (picture) target.draw(*picture);
}

// Draws an avatar centred across a card, scaled to share x the card's height, with the top cut share
// of its own height cut off above the card's upper edge.
void drawAvatar(rt::BitmapData& target, const rt::BitmapData& avatar, double cut, double share) {
    const double w = avatar.width(), h = avatar.height();
    if (w <= 0 || h <= 0) return;
    const double f = share * target.height() / h;
    rt::Matrix m;
    m.translate(-0.5 * w, -cut * h);
    m.scale(f, f);
    m.translate(target.width() / 2.0, 0);
    target.draw(avatar, &m);
}

// The price line centred on the card's lower strip.
void drawPrice(rt::BitmapData& target, const std::string& html, const std::string& font) {
    const int w = target.width(), h = target.height();
    auto text = Data::G::GenTextA(w, rt::toInt32(0.3 * h), "$999", font, 0xffffff, std::nullopt, false);
    if (!text) return;
    text->setText("");
    text->setHtmlText(html);
    rt::Matrix m;
    m.translate(w / 2.0 - text->width() / 2, 0.865 * h - text->height() / 2);
    target.draw(*text, &m);
}

}  // namespace

HireCard::Pictures HireCard::Frames(rt::MovieClip& clip, double scale) {
    // One picture per frame of the run that starts at "bounds"; an empty frame, or the end of the
    // timeline, ends it.
    clip.setScaleX(scale);
    clip.setScaleY(scale);
    const int w = rt::toInt32(std::ceil(clip.width())), h = rt::toInt32(std::ceil(clip.height()));
    Pictures frames;
    if (w < 1 || h < 1) return frames;
    rt::Matrix m;
    m.scale(scale, scale);
    clip.gotoAndStop("bounds");
    for (int i = 0; i <= 200 && clip.height() > 2; ++i) {
        auto picture = std::make_shared<rt::BitmapData>(w, h, true, 0);
        picture->draw(clip, &m);
        frames.push_back(picture);
        const int before = clip.currentFrame();
        clip.nextFrame();
        if (clip.currentFrame() <= before) break;
    }
    return frames;
}

HireCard HireCard::Compose(const Pictures& frames, const rt::BitmapData* troop, const rt::BitmapData* mount,
                           const std::string& priceHtml, const std::string& font) {
    const auto first = pictureAt(frames, 0);
    if (!first || first->width() <= 0 || first->height() <= 0) return {};
    const int w = first->width(), h = first->height();
    HireCard card{std::make_shared<rt::BitmapData>(w, h, true, 0),
                  std::make_shared<rt::BitmapData>(w, h, true, 0)};
    drawOn(*card.onHand, pictureAt(frames, kBack));
    for (const auto& [avatar, cut, share] : {std::tuple{mount, 0.24, 0.9}, std::tuple{troop, 0.16, 0.85}}) {
        if (!avatar) continue;
        drawAvatar(*card.onHand, *avatar, cut, share);
        drawAvatar(*card.runOut, *avatar, cut, share);
    }
    drawOn(*card.onHand, pictureAt(frames, kFront));
    drawOn(*card.runOut, pictureAt(frames, kFrontOut));
    if (!priceHtml.empty()) drawPrice(*card.runOut, priceHtml, font);
    return card;
}

std::shared_ptr<rt::BitmapData> HireCard::Ally(const Pictures& frames, const std::string& priceHtml,
                                               const std::string& font) {
    const auto first = pictureAt(frames, 0);
    if (!first || first->width() <= 0 || first->height() <= 0) return nullptr;
    auto ally = std::make_shared<rt::BitmapData>(first->width(), first->height(), true, 0);
    drawOn(*ally, pictureAt(frames, kAllyBack));
    drawPrice(*ally, priceHtml, font);
    return ally;
}

std::string HireCard::PriceHtml(const std::string& amount) {
    using Data::Global;
    return Global::GetWord("font0").value_or("") + "$" + amount + Global::GetWord("fontc").value_or("");
}

std::string HireCard::MountAvatarKey(const std::string& mount) {
    if (mount.empty()) return "";
    return mount == "h" ? "horse__1" : mount == "m" ? "horse_monster__1" : "horse_triceratops__1";
}

}  // namespace Tollvane_fla
