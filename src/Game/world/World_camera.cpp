// World: the camera. Frames the characters of this device's players (leading in the direction they
// face and move), widens the frame for the other characters up to a fixed size, turns it into a
// zoom and a centre target, eases towards them, keeps the view inside the stage and pushes its centre
// out of the stage's camera-forbidden areas.
//
// Degenerate stages (no size, smaller than the screen) and damaged values never leave the view at an
// infinite or undefined place: a zoom that cannot be reached in steps is taken at once, a push out
// of an area that is not a number is not made, and a view that has lost its place starts over as on
// the camera's first run.
#include <cmath>

#include "Data/Bg.h"
#include "Data/Bg_obs.h"
#include "Data/Bg_obsPt.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/objects/Obj.h"
#include "Game/characters/ObjH.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "rt/value/Number.h"

namespace Game {

using Data::Global;
using rt::toInt32;

namespace {

bool finite(double v) {
    return std::isfinite(v);
}

}  // namespace

void World::Camera() {
    // A view without pixels frames nothing.
    if (sw == 0 || sh == 0) return;
    const double W = sw, H = sh;
    const double widest = 1080.0 * W / H;  // half width of the widest view

    // Widens the working frame by the box of a framed object.
    auto frame = [this](const Obj& o, double lead) {
        const Obj* src = o.rid ? o.rid : o.cau ? o.cau : &o;
        tempVx6 = 4 * src->vx;
        tempVy6 = 4 * (src->vy + src->vz);
        const int T = o.rid ? 250 : 300, B = o.rid ? 150 : 100;
        const double x1 = o.ix - 300 + tempVx6 + lead, x2 = o.ix + 300 + tempVx6 + lead;
        const double y1 = o.iz + o.iy - T + tempVy6, y2 = o.iz + B + tempVy6;
        if (sclx1 == -999) {
            sclx1 = toInt32(x1);
            scly1 = toInt32(y1);
            sclx2 = toInt32(x2);
            scly2 = toInt32(y2);
            return;
        }
        if (sclx1 > x1) sclx1 = toInt32(x1);
        if (sclx2 < x2) sclx2 = toInt32(x2);
        if (scly1 > y1) scly1 = toInt32(y1);
        if (scly2 < y2) scly2 = toInt32(y2);
    };

    // A. The players of this device, leading where they face.
    sclx1 = -999;
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        Obj& o = *obj[static_cast<std::size_t>(r0)];
        if (!(o.con == -2 || (o.con >= 0 && o.cid == Global::cid))) continue;
        ro = &o;
        const double s = scale / (W / 1600);
        const int plain = toInt32(600 - 375 * s);
        if (o.con == -2)
            tempi = 0;
        else if (ViewRight && !ViewLeft)
            tempi = o.facing == 0 ? toInt32(2 * (600 - 375 * s)) : 0;
        else if (ViewLeft && !ViewRight)
            tempi = o.facing == 1 ? toInt32(2 * (600 - 375 * s)) : 0;
        else
            tempi = plain;
        const int goal = o.facing != 0 ? -tempi : tempi;
        facing_camera_dx = toInt32((goal - facing_camera_dx) / 12.0 + facing_camera_dx);
        frame(o, facing_camera_dx);
    }
    // Nobody of this device in play: the characters near the last view, else every character.
    if (sclx1 == -999 && !playingDrama && sclX != NotDefined) {
        const double mx = W * H / 540, mz = H * H / 540;
        for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
            Obj& o = *obj[static_cast<std::size_t>(r0)];
            if (o.type != Data::Spt::HUMAN) continue;
            if (o.ix > sclX - mx - 150 && o.ix < sclX2 + mx + 150 && o.iz > sclY2 - mz - 240 &&
                o.iz < sclY2 + mz + 80) {
                ro = &o;
                frame(o, 0);
            }
        }
    }
    if (sclx1 == -999 && !playingDrama) {
        for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
            Obj& o = *obj[static_cast<std::size_t>(r0)];
            if (o.type != Data::Spt::HUMAN) continue;
            ro = &o;
            frame(o, 0);
        }
    }
    ro = nullptr;
    // A tick that frames nobody keeps the view where it is.
    if (sclx1 == -999) return;

    // B. The working frame, into the stage, grown about its centre for the other characters.
    if (sclx1 < left) sclx1 = left;
    if (scly1 < 0) scly1 = 0;
    if (bgh2 != 0 && bgh2 < scly2) scly2 = bgh2;
    if (right < sclx2) sclx2 = right;
    sclW_2 = toInt32((static_cast<double>(sclx2) - sclx1) / 2);
    sclH_2 = toInt32((static_cast<double>(scly2) - scly1) / 2);
    sclcx = sclx1 + sclW_2;
    sclcy = scly1 + sclH_2;
    tdistx = -999;
    ViewLeft = ViewRight = true;
    oh1 = nullptr;
    if (!Global::manlist.empty() && Global::manlist[0] && Global::manlist[0]->mlo &&
        Global::manlist[0]->mlo->hp != 0)
        oh1 = Global::manlist[0]->mlo;
    for (r0 = static_cast<int>(obj.size()) - 1; r0 >= 0; --r0) {
        Obj& o = *obj[static_cast<std::size_t>(r0)];
        if (!((o.type == Data::Spt::HUMAN && o.con == -1) || (o.con >= 0 && o.cid != Global::cid))) continue;
        tdistx = toInt32(std::abs(static_cast<double>(o.ix) - sclcx) + 150);
        if (sclW_2 < tdistx) sclW_2 = tdistx;
        tdisty = o.iz > sclcy + 160 ? toInt32(static_cast<double>(o.iz) - sclcy + 80)
                                    : toInt32(static_cast<double>(sclcy) - o.iz + 240);
        if (sclH_2 < tdisty) sclH_2 = tdisty;
        if (oh1 && o.iz > oh1->iz - 900 && o.iz < oh1->iz + 900) {
            if (o.ix > oh1->ix - 300) ViewLeft = false;
            if (o.ix < oh1->ix + 300) ViewRight = false;
        }
    }
    if (tdistx == -999 && Global::storyMode) {
        sclW_2 = toInt32(widest);
        sclH_2 = 1080;
    }
    oh1 = nullptr;
    if (sclW_2 < widest) {
        sclx1 = sclcx - sclW_2;
        sclx2 = sclcx + sclW_2;
    } else {
        sclx1 = toInt32(sclcx - widest);
        sclx2 = toInt32(sclcx + widest);
    }
    if (sclH_2 > 1079) {
        scly1 = sclcy - 1080;
        scly2 = sclcy + 1080;
    } else {
        scly1 = sclcy - sclH_2;
        scly2 = sclcy + sclH_2;
    }

    // C. Zoom and centre targets. A stage of no height sets no limit on the zoom.
    const double stageLimit = bg && bg->h > 0 ? H / (bg->h * 2.0) : 0;
    scaleX = W / (static_cast<double>(sclx2) - sclx1);
    scaleY = H / (static_cast<double>(scly2) - scly1);
    targetScale = scaleX < scaleY ? scaleX : scaleY;
    if (!Global::autoZoom || playingDrama) {
        targetScale = (W / 1920 + H / 1080) / 2;
        if (targetScale < stageLimit) targetScale = stageLimit;
        scale = targetScale;
    } else {
        const double widestZoom = W / 1600 * 0.666 + H / 920 / 3;
        const double closestZoom = W / 1060 * 0.666 + H / 600 / 3;
        if (!(targetScale >= widestZoom)) targetScale = widestZoom;  // a frame of no size: the widest
        if (targetScale < stageLimit) targetScale = stageLimit;
        if (targetScale > closestZoom) targetScale = closestZoom;
    }
    targetSclCX = (static_cast<double>(sclx2) + sclx1) / 2;
    targetSclCY = (static_cast<double>(scly2) + scly1) / 2;

    // D. Motion.
    if (sclX == NotDefined || !finite(sclCX) || !finite(sclCY) || !finite(scale) || !(scale > 0)) {
        sclCX = targetSclCX;
        sclCY = targetSclCY;
        scale = H / 1080;
        sclX = targetSclCX - W / scale / 2;
        sclY = targetSclCY - H / scale / 2;
    }
    if (Global::battleMode) {
        if (std::abs(targetSclCX - sclCX) < widest)
            sclCX += (targetSclCX - sclCX) / 9;
        else
            sclCX = targetSclCX;
        if (std::abs(targetSclCY - sclCY) < 1080)
            sclCY += (targetSclCY - sclCY) / 9;
        else
            sclCY = targetSclCY;
    } else {
        sclCX += (targetSclCX - sclCX) / 9;
        sclCY += (targetSclCY - sclCY) / 9;
    }
    if (storyEffect == 0 || storyEffect > 9999) {
        const double steps = scale * 35 - 10;
        // Below a zoom of 2/7 the steps would lead away from the target: it is taken at once.
        if (steps > 0)
            scale += (targetScale - scale) / steps;
        else
            scale = targetScale;
    }
    sclX = sclCX - W / scale / 2;
    sclY = sclCY - H / scale / 2;
    if (sclX < left) sclX = left;
    if (sclY < 0) sclY = 0;
    if (bgh2 != 0 && sclY + H / scale > bgh2) sclY = bgh2 - H / scale;
    if (sclX + W / scale > right) sclX = right - W / scale;

    // E. Out of the camera-forbidden areas.
    if (bg) {
        bgcx = toInt32(sclX + W / scale / 2);
        bgcy = toInt32(sclY + H / scale / 2);
        for (int pass = 0; pass < 2; ++pass) {
            for (r2 = static_cast<int>(bg->obsCam.size()) - 1; r2 >= 0; --r2) {
                obs = bg->obsCam[static_cast<std::size_t>(r2)].get();
                if (!obs || !(obs->x < bgcx && bgcx < obs->x2 && obs->y < bgcy && bgcy < obs->y2)) continue;
                pIn = true;
                mLen = -9999;
                minPt = nullptr;
                for (pi = 1; pi < static_cast<int>(obs->pt.size()); ++pi) {
                    pt0 = obs->pt[static_cast<std::size_t>(pi)].get();
                    if (!pt0) continue;
                    plen = pt0->a * bgcx + pt0->b * bgcy + pt0->c;
                    if (plen > 0) {
                        pIn = false;
                        break;
                    }
                    if (plen > mLen) {
                        minPt = pt0;
                        mLen = plen;
                    }
                }
                if (!pIn || !minPt) continue;
                const double nx = bgcx - mLen * minPt->ra, ny = bgcy - mLen * minPt->rb;
                if (!finite(nx) || !finite(ny)) continue;
                bgcx = toInt32(nx);
                bgcy = toInt32(ny);
                if (minPt->xro) {
                    if (bgcx > obs->x2)
                        bgcx = obs->x2;
                    else if (bgcx < obs->x)
                        bgcx = obs->x;
                }
            }
        }
        obs = nullptr;
        pt0 = minPt = nullptr;
        sclX = bgcx - W / scale / 2;
        sclY = bgcy - H / scale / 2;
    }
    sclX2 = W / scale + sclX;
    sclY2 = H / scale + sclY;
    sclCX = (sclX2 + sclX) / 2;
    sclCY = (sclY2 + sclY) / 2;
}

}  // namespace Game
