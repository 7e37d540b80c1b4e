#pragma once
// One drawn step of an action: duration and motion, attack and body boxes, points, and the limb
// drawing data (poses, draw lists, placement matrices, crop boxes) the renderers use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Data/Body.h"
#include "Data/Box.h"
#include "Data/LP.h"
#include "Data/LZ.h"
#include "Data/LimbPose.h"
#include "Data/Pt.h"
#include "rt/geom/Matrix.h"
#include "rt/value/SlotList.h"
#include "rt/value/Value.h"

namespace Data {

class Spt;

class Frame {
  public:
    static constexpr const char* kAlias = "Data.Frame";

    // A frame with slotCount default limb poses.
    explicit Frame(std::int32_t slotCount = 0);

    // Grouped by kind (doubles, owners and pointers, integers, flags) so that no padding falls
    // between members: every byte of the few thousand frames a sprite holds is one the system
    // clears when it is first written. Files store the members in visit() order, not this one.
    double vx = 0;
    double vy = 0;
    double dx = 0;
    double r = 0.5;
    double r1 = 2;
    std::string name;
    std::vector<std::shared_ptr<Box>> attack;
    std::vector<std::shared_ptr<Body>> body;
    std::vector<std::shared_ptr<Box>> editAttack;
    std::vector<std::shared_ptr<Body>> editBody;
    std::vector<std::shared_ptr<Box>> editAttackB;
    std::vector<std::shared_ptr<Box>> attackB;
    // Draw lists of the whole or upper picture (uz) and of the lower one (lz). Slot lists like the
    // poses below: a file stores a repeated entry once, and the lists of its frames share it.
    std::optional<rt::SlotList<LZ>> uz;
    std::optional<rt::SlotList<LZ>> lz;
    std::shared_ptr<LP> lp1;
    std::shared_ptr<LP> lp3;
    // Placement matrix per limb slot; null where the slot has nothing to place.
    std::optional<rt::SlotList<rt::Matrix>> lmat;
    // Pose per limb slot. The lists of a sprite's frames share their poses and matrices (a file
    // stores each distinct one once); see rt/SlotList.h for who keeps them alive.
    rt::SlotList<LimbPose> limbPose;
    std::vector<std::int32_t> upLimbs;
    std::vector<std::int32_t> lowLimbs;
    std::string rsn;
    Frame* ref = nullptr;    // frame whose upper (or whole) drawing this one reuses; same sprite
    Frame* ref_2 = nullptr;  // frame whose lower drawing this one reuses
    // Appearance keys this frame was drawn under; kept by the drawing code, never stored.
    std::unordered_set<std::string> rendered;
    std::shared_ptr<Pt> cat;
    std::shared_ptr<Pt> rid;
    std::shared_ptr<Pt> ite;
    std::optional<std::vector<std::shared_ptr<Pt>>> cre;
    std::int32_t index = -1;
    std::int32_t attackMany = 5;
    std::int32_t bx1 = 0;
    std::int32_t bx2 = 0;
    std::int32_t by1 = 0;
    std::int32_t by2 = 0;
    std::int32_t bz1 = 0;
    std::int32_t bz2 = 0;
    std::int32_t upPicIndex = -1;
    std::int32_t lowPicIndex = -1;
    std::int32_t topPicIndex = -1;
    std::int32_t botPicIndex = -1;
    std::int32_t upPicReuse = -1;
    std::int32_t lowPicReuse = -1;
    std::int32_t topPicReuse = -1;
    std::int32_t botPicReuse = -1;
    std::int32_t upPicReuseRotate = 0;
    std::int32_t footY = 0;
    std::int32_t footDy = 0;
    std::int32_t rootDx = 0;
    std::int32_t duration = 0;
    std::int32_t rsi = -1;
    std::int32_t refIndex = 0;
    std::int32_t refIndex_2 = 0;
    std::int32_t cx1 = -1;
    std::int32_t cy1 = -1;
    std::int32_t cx2 = -1;
    std::int32_t cy2 = -1;
    std::int32_t cx1_2 = -1;
    std::int32_t cy1_2 = -1;
    std::int32_t cx2_2 = -1;
    std::int32_t cy2_2 = -1;
    std::int32_t dbx1 = 0;
    std::int32_t dby1 = 0;
    std::int32_t dbx2 = 0;
    std::int32_t dby2 = 0;
    std::int32_t sfx = -1;
    std::int32_t fSpec = 0;
    std::int32_t effect = 0;
    bool faceFlip = false;
    bool newAttack = false;
    bool atkXMirror = false;
    bool lowAtBottom = false;
    bool ULseparate = false;
    bool footA = false;
    bool allowKeyTrigger = false;
    bool last = false;
    bool onGround = true;
    bool UseDefBody = true;

    // Display summaries (null while a writer runs); their setters ignore the value.
    rt::Value at() const;
    rt::Value sf() const;
    rt::Value pt() const;
    rt::Value PT() const;

    template <class V>
    void visit(V& v) {
        v("index", index);
        v("name", name);
        v("faceFlip", faceFlip);
        v("vx", vx);
        v("vy", vy);
        v("dx", dx);
        v("newAttack", newAttack);
        v("attackMany", attackMany);
        v("atkXMirror", atkXMirror);
        v("attack", attack);
        v("body", body);
        v("editAttack", editAttack);
        v("editBody", editBody);
        v("editAttackB", editAttackB);
        v("attackB", attackB);
        v("bx1", bx1);
        v("bx2", bx2);
        v("by1", by1);
        v("by2", by2);
        v("bz1", bz1);
        v("bz2", bz2);
        v("uz", uz);
        v("lz", lz);
        v("lp1", lp1);
        v("lp3", lp3);
        v("lmat", lmat);
        v("limbPose", limbPose);
        v("upLimbs", upLimbs);
        v("lowLimbs", lowLimbs);
        v("lowAtBottom", lowAtBottom);
        v("ULseparate", ULseparate);
        v("upPicIndex", upPicIndex);
        v("lowPicIndex", lowPicIndex);
        v("topPicIndex", topPicIndex);
        v("botPicIndex", botPicIndex);
        v("upPicReuse", upPicReuse);
        v("lowPicReuse", lowPicReuse);
        v("topPicReuse", topPicReuse);
        v("botPicReuse", botPicReuse);
        v("upPicReuseRotate", upPicReuseRotate);
        v("footY", footY);
        v("footA", footA);
        v("footDy", footDy);
        v("rootDx", rootDx);
        v("duration", duration);
        v("allowKeyTrigger", allowKeyTrigger);
        v("rsi", rsi);
        v("rsn", rsn);
        v("refIndex", refIndex);
        v.accessor("ref", [] { return rt::Value::null(); });  // restored from refIndex
        v("refIndex_2", refIndex_2);
        v.accessor("ref_2", [] { return rt::Value::null(); });
        v("last", last);
        v("onGround", onGround);
        v.accessor("rendered", [] { return rt::Value::newArray(); });
        v("cx1", cx1);
        v("cy1", cy1);
        v("cx2", cx2);
        v("cy2", cy2);
        v("cx1_2", cx1_2);
        v("cy1_2", cy1_2);
        v("cx2_2", cx2_2);
        v("cy2_2", cy2_2);
        v("dbx1", dbx1);
        v("dby1", dby1);
        v("dbx2", dbx2);
        v("dby2", dby2);
        v("r", r);
        v("r1", r1);
        v("UseDefBody", UseDefBody);
        v("sfx", sfx);
        v("fSpec", fSpec);
        v("effect", effect);
        v("cat", cat);
        v("rid", rid);
        v("ite", ite);
        v("cre", cre);
        v.accessor("at", [this] { return at(); });
        v.accessor("sf", [this] { return sf(); });
        v.accessor("pt", [this] { return pt(); });
        v.accessor("PT", [this] { return PT(); });
    }

    // Geometry: joints of the frame's poses relative to its root, resolved points and boxes.
    // GetLimbJointCoordinates leaves its results in Global::gL, gJ, gX, gY.
    void GetLimbJointCoordinates(std::int32_t l, std::int32_t j);
    void ResetPoint(Pt& pt);
    void ResetPoints(const Spt* spt);
    void ResetBoxes(const Spt& spt);
};

}  // namespace Data
