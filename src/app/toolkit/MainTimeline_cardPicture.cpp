// Pictures of cards and hero avatars for the pop-ups and the screens that list them. A symbol or a
// picture the content pack lacks gives an empty frame of the usual size and one line in the debug log.
#include <cmath>

#include "Data/G.h"
#include "Data/Global.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/SymbolClass.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/system/Log.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

namespace {

// A card face in its own units: 268 wide, 435 (tall face) or 305 (short face) high.
constexpr double kFaceW = 268;

}  // namespace

// The result is null both when no class has this name and when the class gives no clip, so a
// caller must test it before use, as CardPicture does for the card and for the star.
std::shared_ptr<rt::MovieClip> MainTimeline::NewSymbol(const std::string& name) {
    auto cls = rt::SymbolLibrary::find(name);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip) ReportMissingOnce(name, "art symbol " + name + " is missing; its widget stays empty");
    return clip;
}

void MainTimeline::ReportMissingOnce(const std::string& key, const std::string& line) {
    // The insert tells of a new key only the first time, so a pop-up that asks for the same
    // missing art frame after frame logs it once per key.
    if (missing_reported.insert(key).second) rt::trace(line);
}

std::shared_ptr<rt::BitmapData> MainTimeline::HeroAvatarPicture(const std::string& id) {
    const auto* name = Data::G::char_avatar.find(id);
    // A hero with no entry gets an empty name, which skips the symbol lookup and ends in the
    // report below. GetHeroRun turns the null result into an empty frame.
    const std::string picture = name ? *name : std::string();
    auto cls = picture.empty() ? nullptr : rt::SymbolLibrary::find(picture);
    if (!cls) {
        ReportMissingOnce("avatar:" + id,
                          "no avatar picture for hero " + id + "; the pop-up shows an empty frame");
        return nullptr;
    }
    // A bitmap symbol is returned directly; a clip has to be drawn into a transparent bitmap
    // first.
    if (auto bd = cls->createBitmapData()) return bd;
    auto clip = cls->createMovieClip();
    if (!clip || !(clip->width() > 0) || !(clip->height() > 0)) return nullptr;
    const rt::Sprite space;
    const rt::Rectangle b = clip->getBounds(&space);
    auto bd = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(b.width)),
                                               rt::toInt32(std::ceil(b.height)), true, 0);
    rt::Matrix m;
    // Moves the art's top-left corner to 0,0. With bounds starting at -20,-30 the shift is 20,30;
    // without it, all that lies left of or above the registration point would be cut off.
    m.translate(-b.x, -b.y);
    bd->draw(*clip, &m);
    return bd;
}

// Draws the card, its name and its stars into one bitmap. The description is not part of it:
// GetCardRun lays that over the card as a text field.
std::shared_ptr<rt::BitmapData> MainTimeline::CardPicture(int id, const CardFace& face) {
    auto clip = NewSymbol(CardSymbol(id));
    if (clip) {
        if (auto back = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName("back")))
            back->gotoAndStop(face.backFrame);
        else
            ReportMissingOnce(CardSymbol(id) + ".back", "card symbol " + CardSymbol(id) + " has no back");
    }
    // A missing or zero-sized clip falls back to the face's units, so a 435-unit face gives a
    // frame of 269 by 436 pixels, counting the extra pixel each way.
    const double symW = clip && clip->width() > 0 ? clip->width() : kFaceW;
    const double symH = clip && clip->height() > 0 ? clip->height() : face.unitH;
    auto picture = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(symW) + 1),
                                                    rt::toInt32(std::ceil(symH) + 1), true, 0);
    if (!clip) return picture;  // an empty frame of a card's size
    const rt::Sprite space;
    const rt::Rectangle bounds = clip->getBounds(&space);
    rt::Matrix m;
    m.translate(rt::toInt32(1 - bounds.x), rt::toInt32(1 - bounds.y));
    picture->draw(*clip, &m);

    // From here on, positions are shares of the finished picture, in units of 268 by face.unitH,
    // so the name and stars keep their places whatever the symbol's size.
    const double w = picture->width(), h = picture->height();
    auto name = GenTextA(rt::toInt32(w * 217 / kFaceW), rt::toInt32(h * face.nameH / face.unitH),
                         Data::Global::GetWord("card_" + std::to_string(id)).value_or(""), face.font,
                         0xffffff, std::nullopt, false);
    rt::Matrix at;
    at.translate(w * 0.5 - 0.5 * name->width(), h * face.nameY / face.unitH - 0.5 * name->height());
    picture->draw(*name, &at);

    if (auto star = NewSymbol("card_star"); star && star->height() > 0) {
        const double s = h * face.starH / face.unitH / star->height();
        // An id outside the table gets no stars instead of an out-of-range read.
        const int count = id >= 0 && id < static_cast<int>(card_stars.size()) ? card_stars[id] : 0;
        for (int i = 0; i < count; ++i) {
            rt::Matrix sm;
            sm.scale(s, s);
            // Left edges fall at 33, 64, 95 and so on of the 268 units. Taking off half the scaled
            // height centres each star on starY.
            sm.translate(w * (33 + 31 * i) / kFaceW, h * face.starY / face.unitH - star->height() * s * 0.5);
            picture->draw(*star, &sm);
        }
    }
    return picture;
}

}  // namespace Tollvane_fla
