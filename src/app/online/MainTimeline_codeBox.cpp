// Pieces the online screens share: the code box (a player's referral code in a row of cells on the
// code_back art, drawn into a picture by the refer-a-friend page, the share picture and the referral
// banner), pictures of art symbols, and buttons with a label drawn on their faces.
#include <algorithm>
#include <cmath>

#include "app/shell/MainTimeline.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageQuality.h"
#include "rt/display/SymbolClass.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/display/TextField.h"
#include "rt/value/Number.h"

namespace Tollvane_fla {

// Turns a code, an art symbol or a label into pixels for the pages that ask. CodeBarStretch
// chooses a bar stretch from the code's length, CodeBackClip applies it to a new clip, and
// DrawCodeBox paints that clip, the separators and then the characters into the caller's bitmap.
// ArtPicture and DrawArtCentred look a symbol up by name, while AddFaceButton paints a label on a
// slot's button faces. DrawCodeBox can leave the stage at HIGH quality, so its caller sets the
// quality back.
std::optional<double> MainTimeline::CodeBarStretch(int n, CodeStretch table) {
    if (n < 4) return std::nullopt;
    // The stretch for 4, 5 and 6 characters, and per character from 7 on.
    struct Row {
        double four, five, six, perChar;
    };
    static constexpr Row kPage{1, 1.1, 1.2, 1 / 4.5}, kShare{1.1, 1.25, 1.4, 0.25}, kBanner{1, 1.1, 1.2, 0.2};
    const Row& r = table == CodeStretch::Page ? kPage : table == CodeStretch::SharePicture ? kShare : kBanner;
    // From seven characters on the length sets the stretch, until the cap below cuts it. Seven
    // characters give 7 / 4.5, about 1.56, on the page and 1.75 in the share picture, both cut to
    // 1.45; the banner gets 1.4 for seven and reaches the cap at eight.
    const double s = n == 4 ? r.four : n == 5 ? r.five : n == 6 ? r.six : n * r.perChar;
    return std::min(s, 1.45);
}

// Without a stretch, as for a code under four characters, the bar keeps the scale of the art, but
// the cap of 1.45 still applies to it.
std::shared_ptr<rt::MovieClip> MainTimeline::CodeBackClip(std::optional<double> stretch) {
    auto box = NewSymbol("code_back");
    if (!box) return nullptr;
    if (auto bar = box->getChildByName("b")) {
        if (stretch) bar->setScaleX(*stretch);
        if (bar->scaleX() > 1.45) bar->setScaleX(1.45);
    }
    return box;
}

void MainTimeline::DrawCodeBox(rt::BitmapData& into, const std::string& code, std::optional<double> stretch,
                               double f, double left, double top) {
    auto box = CodeBackClip(stretch);
    if (!box || !(box->height() > 0)) return;
    const double w = box->width(), h = box->height();
    matrix = rt::Matrix();
    matrix.scale(f, f);
    matrix.translate(left, top);
    into.draw(*box, &matrix);
    const int n = static_cast<int>(code.size());
    if (n < 1) return;
    // The cells fill the box inside a margin of a tenth of its height.
    const double x0 = left + h * f * 0.1, S = (w * f - h * f * 0.2) / n;
    // A box 500 by 100 at f = 1 with five characters has margins of 10, cells (500 - 20) / 5 = 96
    // wide and a cell height C of 80.
    const double y0 = top + h * f * 0.1, C = h * f * 0.8;
    // One text serves for the whole code, sized on an 8; its width is measured again after each
    // setText to centre the character in its cell.
    auto digit = GenTextA(rt::toInt32(S), rt::toInt32(C * 0.8), "8", "Arial", 0xFFFFFF, std::nullopt);
    if (auto sep = NewSymbol("code_backs"); sep && sep->height() > 0) {
        const double s = C / sep->height();
        if (stage) stage->quality = rt::StageQuality::HIGH;
        for (int i = 0; i + 1 < n; ++i) {
            rt::Matrix m;
            m.scale(2 * s, s);
            // The separator is drawn 2 * s times its width, so moving it back by one s * width
            // puts its middle on the border between two cells.
            m.translate(x0 + S * (i + 1) - sep->width() * s, y0);
            into.draw(*sep, &m);
        }
    }
    for (int i = 0; i < n; ++i) {
        digit->setText(code.substr(static_cast<std::size_t>(i), 1));
        rt::Matrix m;
        m.translate(x0 + S * (i + 0.5) - digit->width() * 0.5, y0 + C * 0.5 - digit->height() * 0.5);
        into.draw(*digit, &m);
    }
}

std::shared_ptr<rt::BitmapData> MainTimeline::ArtPicture(const std::string& symbol) {
    auto cls = rt::SymbolLibrary::find(symbol);
    if (!cls) {
        ReportMissingOnce("art:" + symbol, "art symbol " + symbol + " is missing");
        return nullptr;
    }
    if (auto picture = cls->createBitmapData()) return picture;
    auto clip = cls->createMovieClip();
    if (!clip || !(clip->width() > 0) || !(clip->height() > 0)) return nullptr;
    const rt::Sprite space;
    const rt::Rectangle b = clip->getBounds(&space);
    auto picture = std::make_shared<rt::BitmapData>(std::max(1, rt::toInt32(std::ceil(b.width))),
                                                    std::max(1, rt::toInt32(std::ceil(b.height))), true, 0);
    rt::Matrix m;
    // Art may reach left of or above its own origin: bounds from -20 to 30 give a picture 50 wide,
    // and the shift by 20 brings the left edge to 0.
    m.translate(-b.x, -b.y);
    picture->draw(*clip, &m);
    return picture;
}

void MainTimeline::DrawArtCentred(rt::BitmapData& into, const std::string& symbol, double cx, double cy,
                                  double widthFactor) {
    // Vector art is drawn at its final size, so that it stays sharp however far it is scaled.
    auto cls = rt::SymbolLibrary::find(symbol);
    if (auto clip = cls ? cls->createMovieClip() : nullptr) {
        const rt::Sprite space;
        const rt::Rectangle b = clip->getBounds(&space);
        if (!(b.width > 0) || !(b.height > 0)) return;
        const double f = into.width() / b.width * widthFactor;
        rt::Matrix m;
        m.translate(-b.x, -b.y);
        m.scale(f, f);
        m.translate(cx - b.width * f / 2, cy - b.height * f / 2);
        into.draw(*clip, &m);
        return;
    }
    auto picture = ArtPicture(symbol);
    if (!picture || picture->width() < 1) return;
    const double f = into.width() / static_cast<double>(picture->width()) * widthFactor;
    rt::Matrix m;
    m.scale(f, f);
    m.translate(cx - picture->width() * f / 2, cy - picture->height() * f / 2);
    into.draw(*picture, &m);
}

void MainTimeline::AddFaceButton(int slot, const std::string& symbol, double widthShare, double heightShare,
                                 double glow, const std::string& label, double labelW, double labelH,
                                 double xShare) {
    // A page may call this on every frame, so the label is drawn just on the call that fills the
    // slot; otherwise it would be painted over itself again and again.
    const bool made = SlotOf(buttons_bm, slot) != nullptr;
    AddButton(slot, symbol, widthShare, heightShare, glow);
    if (made) return;
    auto normal = SlotOf(buttons_bmp, slot);
    if (!normal) return;
    auto pressed = SlotOf(buttons_on_bmp, slot);
    const double bw = normal->width(), bh = normal->height();
    auto text = GenTextA(rt::toInt32(bw * labelW), rt::toInt32(bh * labelH), label, "Arial", 0xFFFFFF,
                         std::nullopt, false);
    if (stage) stage->quality = rt::StageQuality::HIGH;
    rt::Matrix m;
    m.translate(bw * xShare - text->width() * 0.5, bh * 0.46 - text->height() * 0.46);
    normal->draw(*text, &m);
    if (pressed) pressed->draw(*text, &m);
    if (stage) stage->quality = rt::StageQuality::LOW;
}

}  // namespace Tollvane_fla
