// ObjH: the markers of a character on the battle stage, placed through the display pool after its
// picture: the side label over its head (pulsing when new, pinned to the screen edge with an arrow
// variant when the character is off screen), the label of the army command it gives, and under its
// feet the HP bar (a colour per further bar of HP), the MP and stamina strips and the count of its
// lives or reserves.
#include <cmath>
#include <cstddef>
#include <numbers>

#include "Data/Bt_troop.h"
#include "Data/Frame.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/world/DrawPool.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "Storys/StoryObj.h"
#include "rt/value/Number.h"

namespace Game {

namespace {

using Data::G;
constexpr double PI = std::numbers::pi;

// A picture of a marker table; null for a table not made yet or an index outside it.
std::shared_ptr<rt::BitmapData> pictureAt(const std::optional<G::BitmapList>& table, int i) {
    if (!table || i < 0 || static_cast<std::size_t>(i) >= table->size()) return nullptr;
    return (*table)[static_cast<std::size_t>(i)];
}

}  // namespace

// A null picture places nothing, so the result of pictureAt can be passed in unchecked. With a
// matrix, px and py are ignored. The shared bm_hpbars is emptied again before returning.
void ObjH::PlaceHpPicture(const std::shared_ptr<rt::BitmapData>& pic, const rt::Matrix* m, double px,
                          double py) {
    if (!pic) return;
    bm_hpbars = m ? drawpool::place(pic, *m) : drawpool::placeAt(pic, px, py);
    bm_hpbars = nullptr;
}

// Works in stages that reuse the shared scratch fields bmX, bmY, tempj, tempf and matrix_2, so
// each stage must set them before reading. The early returns further down sit after both labels: a
// dead character or a computer soldier can still get its labels without a bar.
void ObjH::DrawHpBar() {
    if (!world || !spt || !f) return;
    if (type == Data::Spt::HORSE) return;
    if (isSoldier && (Data::Global::vsMode || Data::Global::battleMode)) return;

    const double sw = world->sw, sh = world->sh;
    const double sclX = world->sclX, sclY = world->sclY;
    const double defBodyH = spt->defBodyH;
    // The group number is range-checked before it indexes grpForBoss; a character without a story
    // object counts as no boss.
    const bool bossGroup = storyO && storyO->grp >= 0 &&
                           static_cast<std::size_t>(storyO->grp) < world->grpForBoss.size() &&
                           world->grpForBoss[static_cast<std::size_t>(storyO->grp)];
    // Dying characters' labels blink.
    const bool labels = !(LabelBig < 0 || (dieCounter != 0 && World::dig6 >= 3));

    // Commands 2 to 4 put their own label over the head, so the side label gives way to it.
    // Commands 5 and 6 are drawn at a point on the field and leave the side label in place.
    if (labels && !(commanding == 2 || commanding == 3 || commanding == 4)) {
        const double plw = G::player_label_w, plh = G::player_label_h;
        bmX = rt::toInt32((x - sclX) * wScale - plw * 0.5);
        // tempj is the offset of a picture bank: 0 plain, 8 past the left edge, 16 past the right,
        // 24 above the top. With plw 100, a bmX of 5 is only pinned to 10, while -130 is pinned
        // and also switches to bank 8.
        if (bmX < plw * 0.1) {
            tempj = bmX < -1.2 * plw ? 8 : 0;
            bmX = rt::toInt32(plw * 0.1);
        } else if (bmX > sw - 1.1 * plw) {
            tempj = bmX > sw + 0.2 * plw ? 16 : 0;
            bmX = rt::toInt32(sw - 1.1 * plw);
        } else {
            tempj = 0;
        }
        if (tempj != 0) {
            // A label pinned to a side takes its height from the ground line, not from the
            // character's own y or body height.
            bmY = rt::toInt32(wScale * (drawZ + landY - 160));
        } else {
            const double h = ai == C::_lie || ai == C::_kneel ? defBodyH * 0.75
                             : f->onGround                    ? defBodyH
                                                              : defBodyH * 0.5;
            bmY = rt::toInt32((z + y - h - sclY) * wScale - 1.2 * plh);
        }
        if (bmY < 0.05 * plh) {
            // The top bank is chosen only if no side bank was, so a character beyond a corner
            // keeps the side arrow. The bottom edge pins without an arrow.
            if (tempj == 0 && bmY < -1.5 * plh) tempj = 24;
            bmY = rt::toInt32(0.05 * plh);
        } else if (bmY > sh - 1.05 * plh) {
            bmY = rt::toInt32(sh - 1.05 * plh);
        }

        tempf = 1;
        if (LabelBig == 0) {
            // Zero is the resting state: a steady label, slightly larger for a player.
            tempf = con < 0 ? 1 : 1.2;
        } else if (LabelBig >= 1) {
            LabelBig -= 1;
            // A pulse of 20 draws between 1.0 and 1.6.
            tempf = 1.3 + 0.3 * std::sin(LabelBig / 20.0 * 2 * PI + 1.5 * PI);
            if (con >= 0) tempf *= 1.3;
            const bool teamSoldier = team == 0 && isSoldier;
            if (Data::Global::storyMode && (teamSoldier || (team == 1 && storyO && !bossGroup))) {
                // In act 0 a soldier's label never runs out: each draw takes LabelBig from 40 to
                // 39 and this puts it back. The sine then sees 39 every time, so the size rests
                // near 1.01 for a computer soldier instead of pulsing. The next branch does the
                // same while the character is off screen.
                if (Data::Global::playing_act == 0 && teamSoldier && LabelBig <= 39) {
                    LabelBig = 40;
                } else if (tempj != 0 && LabelBig >= -1 && LabelBig < 40) {
                    LabelBig = 40;
                } else {
                    // Cuts a long countdown short without a jump in size: the remainder by 20
                    // keeps the phase of the pulse, so 95 becomes 55.
                    if (tempj == 0 && LabelBig > 60 && ai != C::_kneel) LabelBig = LabelBig % 20 + 40;
                    if (LabelBig <= 9) {
                        // Shrinks away, then stays hidden.
                        tempf = tempf * LabelBig / 10;
                        // The -1 makes the labels test fail on later draws. Left at 0, the label
                        // would come back at its resting size.
                        if (LabelBig == 0) LabelBig = -1;
                    }
                }
            }
        }
        const double s = tempf;
        matrix_2.identity();
        if (tempj == 8 || tempj == 16) {
            // The picture is centred on the origin first so that it turns about its middle. The
            // later shift by half of (1 - s) * plh keeps the edge nearest the screen border still
            // while the size pulses.
            matrix_2.translate(-plw / 2, -plh / 2);
            matrix_2.rotate(tempj == 8 ? PI / 2 : -PI / 2);
            matrix_2.scale(s, s);
            if (tempj == 8)
                matrix_2.translate(0.55 * plw - 0.5 * (1 - s) * plh, 0.5 * plh);
            else
                matrix_2.translate(0.45 * plw + 0.5 * (1 - s) * plh, 0.5 * plh);
        } else {
            // Grows from its bottom centre.
            matrix_2.scale(s, s);
            matrix_2.translate(0.5 * (1 - s) * plw, (1 - s) * plh);
        }
        matrix_2.translate(bmX, bmY);

        int kind;
        // kind is the picture within a bank and is added to tempj: a boss (2) past the left edge
        // (8) uses picture 10.
        if (Data::Global::battleMode && bt_team != 0)
            kind = team != 0 ? bt_team + 3 : 7;
        else if (Data::Global::battleMode || team == 0)
            kind = con >= 0 ? 0 : ai == C::_kneel && ati == C::_basic ? 3 : 1;
        else
            kind = bossGroup ? 2 : 4;
        if (auto pic = pictureAt(G::player_label_bmps, tempj + kind)) {
            bm_hpbars = drawpool::place(pic, matrix_2);
            // Only a player's label is remembered in World::playerLabel, and it must be stored
            // before bm_hpbars is cleared.
            if (con >= 0 && bm_hpbars) World::playerLabel = bm_hpbars;
            bm_hpbars = nullptr;
        }
    }

    if (labels && commanding >= 2) {
        const double clw = G::command_label_w, clh = G::command_label_h;
        // A pulse of 20 ticks between 1.0 and 1.3.
        double s = 1.15 + 0.15 * std::sin(commandcounter / 20.0 * 2 * PI + 1.5 * PI);
        if (commanding != 5 && commanding != 6) {
            const double h = f->onGround ? defBodyH : defBodyH * 0.5;
            bmX = rt::toInt32((x - sclX) * wScale - 0.5 * clw);
            bmY = rt::toInt32((z + y - h - sclY) * wScale - 1.2 * clh);
        } else {
            // Over the commanded point, shrinking away in the command's last ticks.
            bmX = rt::toInt32((G::command_label_x - sclX) * wScale - 0.5 * clw);
            bmY = rt::toInt32(wScale * (G::command_label_z - 120 - sclY) - 1.2 * clh);
            if (commandcounter <= 9) s = s * commandcounter / 10;
        }
        // Only labels over the head are kept on screen; one over a commanded point may slide out
        // of view.
        if (commanding < 5) {
            if (bmX < 0.1 * clw)
                bmX = rt::toInt32(0.1 * clw);
            else if (bmX > sw - 1.1 * clw)
                bmX = rt::toInt32(sw - 1.1 * clw);
            if (bmY < 0.05 * clh)
                bmY = rt::toInt32(0.05 * clh);
            else if (bmY > sh - 1.05 * clh)
                bmY = rt::toInt32(sh - 1.05 * clh);
        }
        matrix_2.identity();
        matrix_2.scale(s, s);
        matrix_2.translate(0.5 * (1 - s) * clw, (1 - s) * clh);
        matrix_2.translate(bmX, bmY);
        // Each base leaves room for two values of G::lang_i; commands 4, 5 and 6 share base 4.
        const int c = commanding == 2 ? 0 : commanding == 3 ? 2 : 4;
        PlaceHpPicture(pictureAt(G::command_label_bmps, G::lang_i + c), &matrix_2);
    }

    const double hbw = G::hp_bars_w, hbh = G::hp_bars_h;
    if (isSoldier && con < 0) {
        // A computer soldier shows only the count of its lives.
        if (type == Data::Spt::HUMAN && horseLife > 1) {
            // Picture index is lives minus one, so three lives use index 2 and a last life shows
            // no count.
            if (auto pic = pictureAt(G::x_num_bmps, horseLife - 1)) {
                bmX = rt::toInt32(drawX * wScale - 0.5 * pic->width());
                bmY = rt::toInt32(wScale * (drawZ + landY + 10));
                if (bmX > -hbw && bmX < sw && bmY > -hbh && bmY < sh) PlaceHpPicture(pic, nullptr, bmX, bmY);
            }
        }
        return;
    }

    // Skips the bar on alternate values of World::di while the effect is on; the labels above are
    // already placed and do not flicker.
    if (skipDrawF && World::skipEff != 0 && World::di % 2 != World::drawdig2) return;
    if (die) return;
    skipDrawBar = false;
    bmX = rt::toInt32((x - sclX) * wScale - 0.5 * hbw);
    bmY = rt::toInt32(wScale * (drawZ + 19 + landY));
    // The player's characters, and the story's own heroes, keep their bar on screen however far.
    const bool kept = con >= 0 || (Data::Global::storyMode && team == 0 && !isSoldier);
    // With hbw 100 and sh 600, a bar at -50 is pinned to 5 for everyone, but one at -700 is
    // dropped unless it is kept. The screen height serves as the margin on both sides.
    if (bmX < 0.05 * hbw) {
        if (!kept && bmX < -sh)
            skipDrawBar = true;
        else
            bmX = rt::toInt32(0.05 * hbw);
    } else if (bmX > sw - 1.05 * hbw) {
        if (!kept && bmX > sw + sh)
            skipDrawBar = true;
        else
            bmX = rt::toInt32(sw - 1.05 * hbw);
    }
    if (bmY < 1.05 * hbh) {
        // Returning here also drops the count of lives or reserves drawn at the end.
        if (!kept && bmY < -0.6 * sh) return;
        bmY = rt::toInt32(1.05 * hbh);
    } else if (bmY > sh - 2.55 * hbh) {
        if (!kept && bmY > 1.6 * sh - 2.55 * hbh) return;
        bmY = rt::toInt32(sh - 2.55 * hbh);
    }
    if (skipDrawBar) return;

    if (G::hp_bars_bmps) {
        auto layer = [this](int frame, double a) {
            // A width that is no number (a damaged maximum) leaves the layer out.
            if (!std::isfinite(a)) return;
            // Scaling before moving keeps the left end fixed, so a strip empties towards the left.
            matrix_2.identity();
            matrix_2.scale(a, 1);
            matrix_2.translate(bmX, bmY);
            PlaceHpPicture(pictureAt(G::hp_bars_bmps, frame), &matrix_2);
        };
        // The full-width backing goes first so that the strips lie over it.
        layer(9, 1);
        if (drawpool::hasRoom(2) && hp > 0) {
            // mHpRed is the HP one bar holds. With 100 and hp 250, picture 5 is drawn full for the
            // second bar and picture 6 at half width over it for the third. Above four bars the
            // pair stays 7 and 8.
            const double m = mHpRed;
            const bool healing = hp_add >= 1 && World::drawdig4 != 0;
            if (hp <= m) {
                layer(healing ? 3 : 0, hp / m);
            } else {
                layer(hp <= 2 * m ? 0 : hp <= 3 * m ? 5 : hp <= 4 * m ? 6 : 7, 1);
                // An exact multiple gives 0, which is drawn as a full bar: hp 200 shows picture 5
                // at full width, not an empty one.
                tempf = (hp - std::floor(hp / m) * m) / m;
                layer(healing       ? 3
                      : hp <= 2 * m ? 5
                      : hp <= 3 * m ? 6
                      : hp <= 4 * m ? 7
                                    : 8,
                      tempf == 0 ? 1 : tempf);
            }
        }
        // Picture 4 alternates with 1 while MP is being added.
        if (mp > 0) layer((mpu > 0 || mp_add > 0) && World::drawdig4 != 0 ? 4 : 1, mp / mMp);
        if (st > 0) layer(2, st / mSt);
    }

    if (type == Data::Spt::HUMAN) {
        std::shared_ptr<rt::BitmapData> pic;
        // Lives take precedence over reserves. Two lives and one reserve both show index 1, since
        // lives include the current one.
        if (horseLife >= 2)
            pic = pictureAt(G::x_num_bmps, horseLife - 1);
        else if (bt_troop && bt_troop->troop_type == C::_troopType_hero && bt_troop->reserved >= 1)
            pic = pictureAt(G::x_num_bmps, bt_troop->reserved);
        if (pic)
            PlaceHpPicture(pic, nullptr, bmX + 0.5 * hbw - 0.5 * pic->width(),
                           wScale * (drawZ + landY + 10) + 1.1 * hbh);
    }
}

}  // namespace Game
