// ObjI: drawing of an item on the stage (limb by limb through the display pool of G) and into scene
// bitmaps at full and half size: its ground shadow, the picture of its frame (its own, scaled by
// the item's size, or one borrowed from another frame), and for buildings the rising earnings
// label and the durability bar.
//
// Every item shares the item sprite's picture tables of appearance "0"; each frame's picture is
// rendered once, and its half-size copy made once and kept.
#include <cmath>
#include <cstddef>

#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LP.h"
#include "Data/RenderedPic.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/world/DrawPool.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "rt/display/BitmapData.h"
#include "rt/geom/Rectangle.h"
#include "rt/value/Number.h"

namespace Game {

// These statics are scratch space for the one draw in progress and are shared by every item.
// BeginDraw fills drawX and drawZ, a matrix builder fills matrix, and the drawing call reads them
// straight after, so two items must not be drawn in interleaved steps.
int ObjI::drawX = 0;
int ObjI::drawZ = 0;
bool ObjI::loading = false;
Data::Frame* ObjI::refF = nullptr;
int ObjI::refI = 0;
rt::Matrix ObjI::matrix;
rt::Matrix ObjI::matrixH;
rt::Matrix ObjI::matrix_2;
rt::Bitmap* ObjI::bm_shadow = nullptr;
rt::Bitmap* ObjI::bm_hpbars = nullptr;
int ObjI::bmX = 0, ObjI::bmY = 0;
double ObjI::tempf = 0, ObjI::tempf2 = 0;

namespace {

using Data::G;
using Pics = ObjI::RenderedPics;

// Rendering and placement must use the same value, because the matrices divide by it to undo the
// render size. The 0.5 fallback also keeps a zero or negative r out of that division.
double resolution(const Data::Frame& f) {
    return f.r > 0 ? f.r : 0.5;
}

// A missing table, a negative index, an index past the end and an empty slot all come back as
// null, so callers need a single test for "not made yet".
std::shared_ptr<Data::RenderedPic> entryAt(const Pics* t, int i) {
    if (!t || i < 0 || static_cast<std::size_t>(i) >= t->size()) return nullptr;
    return (*t)[static_cast<std::size_t>(i)];
}

// An entry alone is not enough for the bitmap forms. The stage form needs just an entry's root, so
// an entry may be there with no bitmap.
bool hasPicture(const Pics* t, int i) {
    const auto e = entryAt(t, i);
    return e && e->bitmap;
}

}  // namespace

ObjI::RenderedPics* ObjI::rPA() {
    return spt ? &spt->renderedPic["0"] : nullptr;
}

ObjI::RenderedPics* ObjI::rPAH() {
    return spt ? &spt->renderedPicH["0"] : nullptr;
}

// Must run before anything else in a draw: it sets wScale, drawX and drawZ, which the shadow,
// matrices, label and bar all use. False means that nothing of the item is drawn, its shadow
// included.
bool ObjI::BeginDraw() {
    if (!world || !spt || !f) return false;
    wScale = world->scale;
    // Position relative to the view, still in world units; with x 500 and sclX 200 it is 300. The
    // world scale comes in later, in the matrices.
    drawX = rt::toInt32(x - world->sclX);
    drawZ = rt::toInt32(z - world->sclY);
    // Mirroring swaps and negates the frame's bounds. With x 100, dbx1 -20 and dbx2 60 the item
    // spans 80 to 160 unmirrored and 40 to 120 mirrored.
    const double left = facing != 0 ? x - f->dbx2 : x + f->dbx1;
    const double right = facing != 0 ? x - f->dbx1 : x + f->dbx2;
    if (left > world->sclX2 || right < world->sclX) return false;
    // The shake is added after the visibility test, so it never decides whether the item is drawn.
    if (stun > 0) drawX += world->stunDx;
    // A blinking item shows on 3 ticks of every 6.
    return !(invC < 0 && World::dig6 >= 3);
}

// With skipEff set, shadows appear only on ticks whose parity matches drawdig2. The type test
// relies on the order of the item type constants: flags and everything after them cast none.
bool ObjI::ShadowAllowed() const {
    return (World::skipEff == 0 || World::di % 2 == World::drawdig2) && inObj &&
           ite_type < C::_itemType_flag && !hdr && !standOn;
}

// Tested only after the shadow is drawn, since the shadow lies at landY and can be in view while
// the item itself is above the screen.
bool ObjI::OffScreenY() const {
    return z + y + f->dby1 > world->sclY2 || z + y + f->dby2 < world->sclY;
}

// The order of steps matters: the root moves to the origin first, so that rotation and mirroring
// turn about it, and the position comes after them. With scale 1 and resolution 0.5, s is 2, which
// undoes the reduced render size. For a half copy the picture and its root are already halved, so
// just the position takes the factor half.
void ObjI::BuildOwnMatrix(const Data::RenderedPic& p, double half) {
    const double s = scale / resolution(*f);
    matrix.identity();
    matrix.translate(-p.rootX, -p.rootY);
    // Rotating before the mirroring scale makes a mirrored item turn the opposite way on screen
    // for the same o.
    if (o != 0) matrix.rotate(o * C::pi_180);
    matrix.scale(facing == 1 ? -s : s, s);
    matrix.translate(drawX * half, (drawZ + y) * half);
    matrix.scale(world->scale, world->scale);
}

// The caller must have set refF. The frame's adjustment is applied before the item's own rotation
// and mirroring, so these act on the adjusted picture as a whole.
void ObjI::BuildBorrowedMatrix(const Data::RenderedPic& p, double half) {
    // The borrowed picture keeps its own size: the item's scale is not applied.
    const double r = resolution(*refF);
    matrix = rt::Matrix();
    matrix.translate(-p.rootX, -p.rootY);
    // Each draw takes its own frame's adjustment (or none): nothing carries over from another item.
    lp = f->lp1.get();
    if (lp) {
        matrix.scale(lp->xScale, lp->yScale);
        matrix.rotate(lp->rotation * C::pi_180);
        // Multiplied by r because the scale of 1 / r below divides it out again: with r 0.5 a dpx
        // of 10 becomes 5 here and 10 after that scale.
        matrix.translate(r * lp->dpx * half, r * lp->dpy * half);
    }
    if (o != 0) matrix.rotate(o * C::pi_180);
    matrix.scale(facing == 1 ? -1 / r : 1 / r, 1 / r);
    matrix.translate(drawX * half, (drawZ + y) * half);
    matrix.scale(world->scale, world->scale);
}

// Works only from a full-size picture that already exists and returns null without one, so callers
// render the frame first.
std::shared_ptr<Data::RenderedPic> ObjI::HalfCopy(int index) {
    Pics* half = rPAH();
    if (auto h = entryAt(half, index)) return h;
    const auto full = entryAt(rPA(), index);
    if (!half || !full || !full->bitmap) return nullptr;
    auto copy = std::make_shared<Data::RenderedPic>();
    // The root is cut down while the size is rounded up: a root of 33 becomes 16, and a width of
    // 101 becomes 51, so the odd last column still has room.
    copy->rootX = rt::toInt32(full->rootX * 0.5);
    copy->rootY = rt::toInt32(full->rootY * 0.5);
    const int w = static_cast<int>(std::ceil(full->bitmap->width() * 0.5));
    const int h = static_cast<int>(std::ceil(full->bitmap->height() * 0.5));
    copy->bitmap = std::make_shared<rt::BitmapData>(w, h, true, 0);
    matrixH.identity();
    matrixH.scale(0.5, 0.5);
    copy->bitmap->draw(*full->bitmap, &matrixH, nullptr, rt::BlendMode::Normal, nullptr, true);
    // The index cannot be negative here, as the full-size entry was found under it. Slots skipped
    // by the growth stay null and read as not made.
    if (half->size() <= static_cast<std::size_t>(index)) half->resize(static_cast<std::size_t>(index) + 1);
    (*half)[static_cast<std::size_t>(index)] = copy;
    return copy;
}

// Paints from back to front: shadow, picture, then the building's label and bar. The half form
// runs the same steps with positions multiplied by 0.5 and the halved pictures.
void ObjI::DrawBitmapForm(rt::BitmapData& bm, DrawForm form) {
    if (!BeginDraw()) return;
    const bool halfForm = form == DrawForm::Half;
    const double half = halfForm ? 0.5 : 1;

    if (ShadowAllowed()) {
        const bool blast = ite_type == C::_itemType_blast;
        const auto& pic = blast ? (halfForm ? Data::Global::shadowBmBH : Data::Global::shadowBmB)
                                : (halfForm ? Data::Global::shadowBmH : Data::Global::shadowBm);
        // Worked out in halved units, as the picture is drawn at twice its size. The division by
        // shadowR offsets the horizontal stretch: with drawX 300 and shadowR 1.5 it gives 100, and
        // 100 * 2 * 1.5 is 300 again.
        const double sx = blast ? drawX * 0.5 - halfShadowWidth : drawX * 0.5 / shadowR - halfShadowWidth;
        const double sy = drawZ * 0.5 - halfShadowHeight + landY * 0.5;
        if (pic)
            Data::Global::DrawPictureBm(bm, *pic, rt::toInt32(sx * half), rt::toInt32(sy * half), nullptr,
                                        2 * wScale * (blast ? 1 : shadowR), 2 * wScale);
    }
    if (OffScreenY()) return;
    loading = false;
    rp = nullptr;

    if (!f->ref) {
        if (!f->rendered.count("0")) {
            // A true result leaves the frame unmarked, so nothing is drawn for it now and the next
            // draw asks again.
            loading = spt->RenderFrame("0", fi, true, resolution(*f));
            if (!loading) f->rendered.insert("0");
        }
        if (hasPicture(rPA(), fi) && !loading) {
            rp = halfForm ? HalfCopy(fi) : entryAt(rPA(), fi);
            if (rp) BuildOwnMatrix(*rp, half);
        } else {
            // Rendered again on the next draw.
            f->rendered.erase("0");
        }
    } else {
        refLoading = false;
        refF = f->ref;
        refI = refF->index;
        if (!refF->rendered.count("0")) {
            // At the borrowed frame's own resolution, the one its placement divides by.
            refLoading = spt->RenderFrame("0", refI, true, resolution(*refF));
            if (!refLoading) refF->rendered.insert("0");
        }
        if (hasPicture(rPA(), refI) && !refLoading) {
            rp = halfForm ? HalfCopy(refI) : entryAt(rPA(), refI);
            if (rp) BuildBorrowedMatrix(*rp, half);
        }
    }
    // Without a picture the draw still goes on to the building's label and bar.
    if (rp && rp->bitmap) {
        const rt::BlendMode mode = blend ? rt::blendModeFromString(*blend) : rt::BlendMode::Normal;
        bm.draw(*rp->bitmap, &matrix, nullptr, mode, nullptr, false);
    }
    DrawBuildingBitmap(bm, half);
}

// The label shows for the first 50 ticks of each period, in step with the payment in BuildingSky
// and under the same team rule. With a period of 1000 it is up from 1001 to 1049, then from 2000
// to 2049. Testing period first keeps zero out of the modulo.
bool ObjI::EarningsShown() const {
    const int period = World::bt_earn_time;
    if (period <= 0 || (ite_type != C::_itemType_mine && ite_type != C::_itemType_castle)) return false;
    return world->clock > period && world->clock % period < 50 && bt_team >= 0 &&
           (bt_team > 0 || !Data::Global::player_fix_money);
}

void ObjI::DrawBuildingBitmap(rt::BitmapData& bm, double half) {
    // A building without a normal durability (a fallen castle) has no bar and no label.
    if (ite_type < C::_itemType_castle || dura0 < 1) return;
    const bool castle = ite_type == C::_itemType_castle;
    const double k = facing != 0 ? 330 : -330;
    if (EarningsShown()) {
        const int t = world->clock % World::bt_earn_time;
        const double amount = (castle ? World::bt_castle_earn : World::bt_mine_earn) * World::bt_battle_scale;
        const double lx = castle ? wScale * (drawX + k) - 35 : drawX * wScale - 35;
        // Subtracting t lifts the label by one pixel a tick at full size.
        const double ly = wScale * (drawZ - (castle ? 50 : 200)) - t;
        const bool h = half < 1;
        Data::Global::DrawText(bm, rt::toInt32(lx * half), rt::toInt32(ly * half), h ? 35 : 70, h ? 18 : 35,
                               "+$" + rt::numberToString(amount), "c", "c", 0xFFFFFF, h ? 10 : 20, 0, 0, 0,
                               true, false, 0xFFCCFF);
    }
    // 50 is half the bar's full width of 100, which centres it; flooring puts it on whole pixels.
    const double X = std::floor((wScale * (castle ? drawX + k : drawX) - 50) * half);
    const double Y = std::floor(wScale * (drawZ + landY + (castle ? 420 : 90)) * half);
    const double W = 100 * half, H = 4 * half, d = half < 1 ? 0 : 1;
    auto fill = [&](double w, double h, double dy, std::uint32_t rgb) {
        bm.fillRect(rt::Rectangle(X, Y + dy, w, h), 0xFF000000u | rgb);
    };
    // Each multiple of dura0 fills the bar once, over the colour of the one before. With dura0
    // 200, a dura of 100 is half red on dark red, 300 half magenta on red, and 500 half cyan on
    // magenta.
    const double d0 = dura0;
    if (dura <= dura0) {
        const double w1 = dura * W / d0;
        fill(W, H, 0, 0x3B0000);
        fill(w1, H, 0, 0xFF0000);
        fill(w1, 1, d, 0xFF6B6B);
    } else if (dura <= 2 * dura0) {
        const double w2 = (dura - d0) * W / d0;
        fill(W, H, 0, 0xFF0000);
        fill(W, 1, d, 0xFF6B6B);
        fill(w2, H, 0, 0xFF00FF);
        fill(w2, 1, d, 0xFF80FF);
    } else {
        const double w3 = (dura - 2 * d0) * W / d0;
        fill(W, H, 0, 0xFF00FF);
        fill(W, 1, d, 0xFF6B6B);
        fill(w3, H, 0, 0x6FFFFA);
        fill(w3, 1, d, 0xB7FFFC);
    }
}

void ObjI::Draw(rt::BitmapData& bm) {
    DrawBitmapForm(bm, DrawForm::Full);
}

void ObjI::DrawH(rt::BitmapData& bm) {
    DrawBitmapForm(bm, DrawForm::Half);
}

void ObjI::DrawCombinedOnStage() {
    if (!BeginDraw()) return;
    if (ShadowAllowed() && Data::Global::shadowBm) {
        // The stage shows blasts with the ordinary shadow picture too.
        const double r = ite_type == C::_itemType_blast ? 1 : shadowR;
        // Scales the shadow to twice its picture, and by r in width, then shifts it back by half
        // the resulting size so that it is centred under the item.
        rt::Matrix m(2 * wScale * r, 0, 0, 2 * wScale, wScale * (drawX - 2 * halfShadowWidth * r),
                     wScale * (landY + drawZ - 2 * halfShadowHeight));
        bm_shadow = drawpool::place(Data::Global::shadowBm, m, std::nullopt, std::nullopt);
        bm_shadow = nullptr;
    }
    if (OffScreenY()) return;
    loading = false;
    rp = nullptr;
    Pics* table = rPA();
    if (!f->ref) {
        const double r = resolution(*f);
        // Only the root is needed here, since the limbs are placed one by one; an entry left by a
        // bitmap draw serves as well.
        if (table && !entryAt(table, fi)) spt->RenderFrameRootXYonly("0", fi, true, r);
        if ((rp = entryAt(rPA(), fi))) {
            BuildOwnMatrix(*rp, 1);
            spt->DrawCombinedFrame("0", fi, true, r, matrix, blend);
        }
    } else {
        refLoading = false;
        refF = f->ref;
        refI = refF->index;
        // The root is worked out and the limbs placed at the borrowed frame's resolution.
        const double r = resolution(*refF);
        if (table && !entryAt(table, refI)) spt->RenderFrameRootXYonly("0", refI, true, r);
        if ((rp = entryAt(rPA(), refI))) {
            BuildBorrowedMatrix(*rp, 1);
            spt->DrawCombinedFrame("0", refI, true, r, matrix, blend);
        }
    }
    PlaceBuildingOnStage();
}

// Reads bmX and bmY, so PlaceBuildingOnStage must set them first. The stretch a sets the width
// alone; the height is fixed at 1.5. A frame outside the table places nothing.
void ObjI::PlaceBarLayer(int frame, double a) {
    if (!G::hp_bars_bmps || frame < 0 || static_cast<std::size_t>(frame) >= G::hp_bars_bmps->size()) return;
    matrix_2.identity();
    matrix_2.scale(a, 1.5);
    matrix_2.translate(bmX, bmY);
    bm_hpbars = drawpool::place((*G::hp_bars_bmps)[static_cast<std::size_t>(frame)], matrix_2);
    bm_hpbars = nullptr;
}

void ObjI::PlaceBuildingOnStage() {
    const bool castle = ite_type == C::_itemType_castle, mine = ite_type == C::_itemType_mine;
    const bool camp = ite_type == C::_itemType_camp;
    if (!(mine || camp || (castle && bt_team != -1))) return;
    const double k = facing != 0 ? 330 : -330;
    const double hbw = G::hp_bars_w;
    // The bar follows the position itself, not the shake.
    if (castle) {
        bmX = rt::toInt32(wScale * (x - world->sclX + k) - hbw * 0.5 * 1.75);
        bmY = rt::toInt32(wScale * (drawZ + 410 + landY));
        // The stretch of a full bar; partly filled layers take a fraction of it.
        tempf2 = 2;
    } else {
        bmX = rt::toInt32((x - world->sclX) * wScale - hbw * 0.5 * 1.5);
        bmY = rt::toInt32(wScale * (drawZ + (mine ? 80 : 96) + landY));
        tempf2 = 1.5;
    }
    if (EarningsShown()) {
        const int amount = castle ? World::bt_castle_earn : World::bt_mine_earn;
        // Ten slots per team: an amount of 5 for team 2 is entry 25.
        const int i = amount + 10 * bt_team;
        // Only amounts and teams the table holds have a label.
        if (G::earn_bmps && i >= 0 && static_cast<std::size_t>(i) < G::earn_bmps->size() &&
            (*G::earn_bmps)[static_cast<std::size_t>(i)]) {
            const auto& pic = (*G::earn_bmps)[static_cast<std::size_t>(i)];
            const int t = world->clock % World::bt_earn_time;
            const double lx = (castle ? wScale * (drawX + k) : drawX * wScale) - pic->width() * 0.5;
            const double ly = wScale * (drawZ - 200) - t;
            drawpool::place(pic, rt::Matrix(1, 0, 0, 1, lx, ly), std::nullopt, std::nullopt);
        }
    }
    if (!G::hp_bars_bmps) return;
    // A building without a normal durability (a fallen castle) has no bar.
    if (dura0 < 1) return;
    const double d0 = dura0, du = dura;
    // The empty bar goes down first and is all that shows at zero durability.
    PlaceBarLayer(10, tempf2);
    if (dura <= 0) return;
    if (du <= d0) {
        PlaceBarLayer(0, du / d0 * tempf2);
        return;
    }
    // Above dura0 the layer just completed is laid at full width and the next one partly over it.
    // With dura0 100, dura 250 and tempf2 1.5, layer 5 is full and layer 6 is stretched 0.5 * 1.5
    // = 0.75. An exact multiple such as 200 leaves no remainder, which means a full layer and not
    // an empty one.
    PlaceBarLayer(du <= 2 * d0 ? 0 : du <= 3 * d0 ? 5 : du <= 4 * d0 ? 6 : 7, tempf2);
    tempf = (du - std::floor(du / d0) * d0) / d0 * tempf2;
    PlaceBarLayer(du <= 2 * d0 ? 5 : du <= 3 * d0 ? 6 : du <= 4 * d0 ? 7 : 8, tempf == 0 ? tempf2 : tempf);
}

}  // namespace Game
