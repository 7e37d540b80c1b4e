// The record classes: defaults, display accessors, small operations, and the round trip of every
// record kind through the AMF3 writer and reader.
#include <algorithm>

#include "Data/AttackWithName.h"
#include "Data/Bg.h"
#include "SpriteDataFixture.h"

namespace sprite_data {
namespace {

// Gives every serialised member of a record a value other than its default, recursing into records
// and lists (one element each) down to a fixed depth.
struct Perturb {
    // Running number built into most values, so that two members of the same type get different
    // ones and a swap between them would show.
    int k = 0;
    // Record levels above the current one; at 3 the lists stay empty and pointers null, which ends
    // the recursion for records that can contain their own kind.
    int depth = 0;

    // A flag has just one other value, so it is flipped and takes no number.
    void operator()(const char*, bool& b) { b = !b; }
    void operator()(const char*, std::int32_t& i) { i = 1000 + k++; }
    void operator()(const char*, std::uint32_t& u) { u = 2000u + static_cast<std::uint32_t>(k++); }
    // The quarter keeps the value off whole numbers, so a double cut to an integer would be
    // noticed.
    void operator()(const char*, double& d) { d = 0.25 + k++; }
    void operator()(const char*, std::string& s) { s = "s" + std::to_string(k++); }
    void operator()(const char*, rt::Value& v) { v = rt::Value("v" + std::to_string(k++)); }
    // Byte arrays are no records and have no members to visit; this exact overload is preferred to
    // the shared_ptr template below.
    void operator()(const char*, std::shared_ptr<rt::ByteArray>& b) {
        b = std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{1, 2, static_cast<std::uint8_t>(k++)});
    }
    template <class T>
    void operator()(const char* n, std::optional<T>& o) {
        // The value must exist before it can be changed; the second call then picks the overload
        // for its type.
        o.emplace();
        (*this)(n, *o);
    }
    template <class E>
    void operator()(const char* n, std::vector<E>& v) {
        v.clear();
        if (depth >= 3) return;
        v.emplace_back();
        (*this)(n, v.back());
    }
    template <class E, std::size_t N>
    void operator()(const char* n, rt::InlineList<E, N>& v) {
        v.clear();
        if (depth >= 3) return;
        // The element is filled outside the list and then added, so the list receives a finished
        // value.
        E e{};
        (*this)(n, e);
        v.push_back(e);
    }
    template <class R>
    void operator()(const char* n, rt::SlotList<R>& v) {
        v.clear();
        if (depth >= 3) return;
        // Starts as null; the shared_ptr overload creates the record and fills it.
        std::shared_ptr<R> p;
        (*this)(n, p);
        v.push_back(std::move(p));
    }
    template <class R>
    void operator()(const char*, std::shared_ptr<R>& p) {
        if (depth >= 3) {
            p = nullptr;
            return;
        }
        p = std::make_shared<R>();
        // The nested visitor continues from the current number and hands its count back
        // afterwards, so numbers do not repeat between a record and the records inside it.
        Perturb sub{k, depth + 1};
        p->visit(sub);
        k = sub.k;
    }
    template <class R>
    requires requires(R& r, Perturb& v) { r.visit(v); }
    // For records held by value, chosen only for types that have visit(). No depth check is
    // needed: a type cannot contain itself by value, and lists or pointers inside it have their
    // own check.
    void operator()(const char*, R& r) {
        Perturb sub{k, depth + 1};
        r.visit(sub);
        k = sub.k;
    }
    template <class F>
    void accessor(const char*, F&&) {}
};

template <class R>
class RecordRoundTrip : public SpriteDataTest {};

using RecordKinds =
    ::testing::Types<Spt, ActionGroup, Action, Frame, LimbPose, Limb, LimbPic, SpriteLimb, LP, LZ,
                     RenderedPic, Body, Attack, AttackWithName, Box, Pt, PtWithName, Piece, Cad, KeyTgr,
                     A_KeyTgr, BgInfoFile, Bg, Bg_layer, Bg_layerGroup, Bg_workspace, Bg_workspaceCap,
                     Bg_workspacePic, Bg_obsEdit, Bg_obsPt, Bg_obs, Bg_region, Bg_keypoint, Bg_team_ai>;
// The test below is instantiated once for each kind in the list; a new record class is covered by
// adding it there.
TYPED_TEST_SUITE(RecordRoundTrip, RecordKinds);

// Every member, set away from its default, comes back under its name: the decoded record encodes to
// the same bytes as the original.
TYPED_TEST(RecordRoundTrip, EveryMemberSurvivesWriterAndReader) {
    // The reader needs the class aliases to turn the bytes back into typed records, nested ones
    // included.
    Spt::RegisterRequiredClasses();
    BgInfoFile::RegisterRequiredClasses();
    auto original = std::make_shared<TypeParam>();
    Perturb p;
    original->visit(p);
    // Guards against an empty pass: a record whose visit() reached no numbered member would leave
    // k at 0.
    ASSERT_GT(p.k, 0);

    auto bytes = AMF_util::ObjectToAMFbytes(original);
    auto decoded = AMF_util::AMFbytesToObject<TypeParam>(*bytes).template as<TypeParam>();
    ASSERT_TRUE(decoded) << TypeParam::kAlias;
    EXPECT_NE(decoded, original);
    // Comparing encodings works for any record kind without an equality operator. A member lost on
    // the way would come back with its default and encode differently.
    EXPECT_EQ(AMF_util::ObjectToAMFbytes(decoded)->data(), bytes->data()) << TypeParam::kAlias;
}

TEST_F(SpriteDataTest, MissingMembersKeepTheirDefaults) {
    AMF_util::RegisterClassAlias<Frame>();
    AMF_util::RegisterClassAlias<PtWithName>();
    // Builds an object by hand with a class alias and a single sealed member, then writes and
    // reads it, as if the stream came from a class that had only that member.
    auto typed = [](const char* alias, const char* member, rt::Value v) {
        rt::Value o = rt::Value::newObject();
        auto obj = o.object();
        obj->alias = alias;
        obj->dynamic = false;
        obj->sealed = {member};
        obj->members[member] = std::move(v);
        rt::ByteArray b;
        b.writeObject(o);
        // Writing left the position at the end; reading has to begin at the start.
        b.setPosition(0);
        return b.readObject();
    };
    auto f = typed("Data.Frame", "index", rt::Value(7)).as<Frame>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->index, 7);
    EXPECT_TRUE(f->onGround);
    EXPECT_EQ(f->attackMany, 5);
    EXPECT_EQ(f->r, 0.5);
    EXPECT_FALSE(f->uz.has_value());

    auto p = typed("Data.PtWithName", "i", rt::Value(3)).as<PtWithName>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "no name");
    EXPECT_EQ(p->l, 1);
    // The member that was in the stream is set, while name and l above keep what the constructor
    // gave them.
    EXPECT_EQ(p->i, 3);
    // A named point is a point too.
    EXPECT_TRUE(typed("Data.PtWithName", "i", rt::Value(3)).as<Pt>());
}

TEST_F(SpriteDataTest, NewRecordsHaveTheirDefaults) {
    Spt s;
    EXPECT_EQ(s.type, Spt::HUMAN);
    EXPECT_EQ(s.name, "NoName");
    EXPECT_EQ(s.id, "NoID");
    EXPECT_EQ(s.refSpt, "model0");
    EXPECT_EQ(s.horseApp, "0");
    EXPECT_EQ(s.cropApp, "0");
    EXPECT_EQ(s.auraColor, 16777215u);
    EXPECT_EQ(s.sfxHurt, -1);
    EXPECT_TRUE(s.frame.empty() && s.action.empty() && s.renderedPic.empty() && s.all_limb_loaded.empty());

    Frame f0(0), f3(3);
    EXPECT_TRUE(f0.limbPose.empty());
    ASSERT_EQ(f3.limbPose.size(), 3u);
    // The poses are separate objects, so changing one leaves the others alone.
    EXPECT_NE(f3.limbPose[0], f3.limbPose[1]);
    EXPECT_EQ(f3.limbPose[2]->xScale, 1);
    EXPECT_TRUE(f3.limbPose[2]->j.empty());

    Box b;
    Body body;
    EXPECT_EQ(std::tie(b.x2, b.y2, b.z1, b.ref), std::make_tuple(150, 150, 60, -1));
    // A new body has the size that a new sprite gives as its default body.
    EXPECT_EQ(std::tie(body.x2, body.y2, body.z1), std::make_tuple(s.defBodyW, s.defBodyH, s.defBodyT));

    LimbPic pic;
    EXPECT_EQ(pic.filename, "untitled");
    // A new picture already has one joint; the list becomes empty only when it is cleared.
    EXPECT_EQ(pic.Jlen(), 1u);
    pic.j.clear();
    EXPECT_EQ(pic.Jlen(), 0u);
    Global::nowSaving = true;
    EXPECT_EQ(pic.Jlen(), 0u);  // not a display accessor: it counts while saving too
}

TEST_F(SpriteDataTest, FrameDisplayAccessors) {
    Frame f;
    EXPECT_EQ(f.pt().toString(), "-");
    EXPECT_EQ(f.PT().toString(), "");
    EXPECT_EQ(f.sf().toString(), "");
    EXPECT_EQ(f.at().toString(), "");
    // Sound 0 is a real number and must be shown, unlike the default, which gives empty text.
    f.sfx = 0;
    EXPECT_EQ(f.sf().toString(), "0");

    struct Case {
        double vx;
        int int1;
        const char* pt;
        const char* PT;
    };
    // With vx and int1 both 0 the point shows as a small c in pt(); if either is set, it moves to
    // PT() as a capital C.
    for (const Case& c : {Case{0, 0, "-c", ""}, Case{15, 0, "-", "C"}, Case{0, 2, "-", "C"}}) {
        f.cat = std::make_shared<Pt>();
        f.cat->vx = c.vx;
        f.cat->int1 = c.int1;
        EXPECT_EQ(f.pt().toString(), c.pt) << c.vx << " " << c.int1;
        EXPECT_EQ(f.PT().toString(), c.PT) << c.vx << " " << c.int1;
    }
    f.rsi = 4;
    f.rid = std::make_shared<Pt>();
    f.ite = std::make_shared<Pt>();
    // The last case left int1 at 2, which would keep the c out of pt().
    f.cat->int1 = 0;
    // The letters come in a fixed order: M for rsi, which takes the place of the dash, then c, i
    // and r for cat, ite and rid.
    EXPECT_EQ(f.pt().toString(), "Mcir");
    auto box = std::make_shared<Box>();
    box->refName = "kick";
    f.attack.push_back(box);
    EXPECT_EQ(f.at().toString(), "kick");

    // From here on the same frame must give null from these accessors, although its fields are
    // still set.
    Global::nowSaving = true;
    EXPECT_TRUE(f.at().isNull());
    EXPECT_TRUE(f.sf().isNull());
    EXPECT_TRUE(f.pt().isNull());
    EXPECT_TRUE(f.PT().isNull());
}

TEST_F(SpriteDataTest, KeyTriggers) {
    struct Case {
        const char* k;
        const char* kr;
    };
    // The mirrored keys swap l and r and leave other characters alone. "lr" must become "rl",
    // which needs one pass per character: replacing l by r and then r by l would give "ll".
    for (const Case& c : {Case{"rra", "lla"}, Case{"ddA", "ddA"}, Case{"lr", "rl"}, Case{"", ""}}) {
        A_KeyTgr t;
        // The numbers differ where it matters, so a shifted argument would show: the 5 must land
        // in mp.
        t.SetAttributes(c.k, 3, 1, 2, 0, 5, 6, 0, true, false);
        EXPECT_EQ(t.k, c.k);
        EXPECT_EQ(t.kr, c.kr);
        EXPECT_TRUE(t.rkt);
        EXPECT_EQ(t.mp, 5);
    }
    KeyTgr rule;
    // Numbers without a name, here -1 and 13, give empty text instead of an error.
    for (auto [flag, text] : {std::pair{6, "jump + dash_back + dash(+air)"}, std::pair{-1, ""},
                              std::pair{13, ""}, std::pair{12, "Attack1,2,3,4"}}) {
        rule.fromActionFlag = flag;
        EXPECT_EQ(rule.fromActionFlagName().toString(), text) << flag;
    }
    Global::nowSaving = true;
    EXPECT_TRUE(rule.fromActionFlagName().isNull());
}

TEST_F(SpriteDataTest, LimbTypeNamesAndHalves) {
    struct Case {
        int id;
        int type;
        const char* name;
    };
    // A known slot has its number padded to two digits, as in "04 left shoulder". An unknown one
    // is printed as it is, so type 401 gives "0 unknown" where type 1 gives "00 head".
    for (const Case& c :
         {Case{0, 1, "00 head"}, Case{0, 401, "0 unknown"}, Case{44, 1, "44 weapon effect2"},
          Case{-1, 1, "-1 unknown"}, Case{4, 1, "04 left shoulder"}, Case{5, 1, "05 left upper arm"},
          Case{12, 1, "12 right fist"}, Case{45, 1, "45 unknown"}, Case{3, 401, "3 unknown"}})
        EXPECT_EQ(Limb::TypeIDToTypeName(c.id, c.type), c.name);

    const std::vector<int> lower = {3, 14, 15, 16, 17, 18, 19, 29, 34, 37, 38, 39, 40};
    // The loop goes one step past both ends of the 0 to 44 range; -1 and 45 count as lower body.
    // Of the 45 real slots 13 are lower and 32 upper, and both functions must agree on each.
    for (int slot = -1; slot <= 45; ++slot) {
        const bool isLower =
            slot < 0 || slot > 44 || std::find(lower.begin(), lower.end(), slot) != lower.end();
        EXPECT_EQ(Limb::LimbIsUpperBody(slot), !isLower) << slot;
        EXPECT_EQ(LimbPose::IsLowerBody(slot), isLower) << slot;
    }
    EXPECT_EQ(Limb::NumType(), 45);
    EXPECT_EQ(Limb::NumType(2), 1);
    EXPECT_EQ(Limb::NumType(Spt::HORSE), 29);

    Limb limb;
    limb.limbType = 1;
    SpriteLimb slot;
    slot.limbType = 0;
    EXPECT_EQ(limb.limbTypeName().toString(), "01 chest");
    EXPECT_EQ(slot.limbTypeName().toString(), "00 head");
    Global::nowSaving = true;
    EXPECT_TRUE(limb.limbTypeName().isNull());
    EXPECT_TRUE(slot.limbTypeName().isNull());
}

TEST_F(SpriteDataTest, NativeActionNameTable) {
    const auto& t = Action::ActionOriginName;
    // The table is indexed by kind, then type, then action. The entries are compared literally,
    // with their leading underscores, slashes and dashes.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0][0].size(), 31u);
    EXPECT_EQ(t[0][1].size(), 58u);
    EXPECT_EQ(t[0][2].size(), 19u);
    EXPECT_EQ(t[0][1][33], "LIE");
    // Kind 1 is the exception in shape: its hurt list is a single message, so an action number
    // must not be used as an index there.
    EXPECT_EQ(t[1][1], std::vector<std::string>{"No hurt actions in this action group."});
    EXPECT_EQ(t[1][2].size(), 1u);
    EXPECT_EQ(t[1][0][0], "_GUA_STAND");
    EXPECT_EQ(t[1][0][2], "//WALK_UP");
    EXPECT_EQ(t[1][0][17], "//DASH_AIR");
    EXPECT_EQ(t[1][0][20], "------ROLL");
    EXPECT_EQ(t[2][2][17], "_CAT_ROTATE");
    EXPECT_EQ(t[2][1][14], "//FALL9");
    EXPECT_EQ(t[2][1][6], "------FALL1");
    EXPECT_EQ(t[3][1][45], "_HEA_BREAKGUARD");
    EXPECT_EQ(t[3][2][18], "------BACK_ATTACK");
    EXPECT_EQ(t[4][0][7], "//_RID_ROLL");
    EXPECT_EQ(t[4][0][24], "_RID_GET_ON");
    EXPECT_EQ(t[4][1][49], "_RID_DIZZY");
    EXPECT_EQ(t[4][2][11], "_RID_RUN_ATTACK");
    EXPECT_EQ(t[4][2][18], "_RID_BACK_ATTACK");
    EXPECT_EQ(t[4][2][15], "------DASH_BACK_ATTACK");
    // Kinds 2 to 4 have lists as long as those of kind 0 (31, 58 and 19), so the same action
    // number is a valid index in each of them.
    for (std::size_t kind = 2; kind < 5; ++kind)
        for (std::size_t type = 0; type < 3; ++type) EXPECT_EQ(t[kind][type].size(), t[0][type].size());
}

TEST_F(SpriteDataTest, CopyOperationsTakeOnlyTheirFields) {
    LimbPose from, to;
    from.limbPicIndex = 3;
    from.rotation = 90;
    from.blurX = 2;
    from.matrix = matrix(2, 0, 0);
    from.j = {{1, 1}};
    to.j = {{5, 5}, {6, 6}};
    // The destination comes first and the source second.
    LimbPose::CopyLimbPose(to, from);
    EXPECT_EQ(std::tie(to.limbPicIndex, to.rotation, to.blurX),
              std::tie(from.limbPicIndex, from.rotation, from.blurX));
    // The matrix and the joints are not part of the copy: the target stays without a matrix and
    // keeps its own two joints.
    EXPECT_FALSE(to.matrix);
    EXPECT_EQ(to.j.size(), 2u);

    Pt src, dst;
    src.facing = 1;
    src.vx = 15;
    src.int3 = 9;
    src.x = 77;
    src.o = 3;
    dst.x = 5;
    dst.sx = 6;
    dst.l = 7;
    LimbPose::CopyLimbPose(to, from);
    Pt::CopyRefAttributes(dst, src);
    EXPECT_EQ(std::tie(dst.facing, dst.vx, dst.int3), std::tie(src.facing, src.vx, src.int3));
    // Position, offset, limb and o belong to the target point: src has x = 77 and o = 3, and
    // neither arrives.
    EXPECT_EQ(std::make_tuple(dst.x, dst.sx, dst.l, dst.o), std::make_tuple(5, 6, 7, 0.0));

    // Registers atk0 to atk3, so the valid attack numbers are 0 to 3.
    for (int i = 0; i < 4; ++i) addGlobalAttack("atk" + std::to_string(i));
    Attack a;
    a.x2 = 99;
    Box box;
    Box::CopyAttackAttributes(box, a);
    EXPECT_EQ(box.x2, 99);
    // A new attack refers to no global attack, so the box gets its values but no name.
    EXPECT_FALSE(box.refName);
    a.ref = 3;
    Box::CopyAttackAttributes(box, a);
    EXPECT_EQ(box.refName, "atk3");
    a.ref = 40;  // past the table: names nothing
    Box::CopyAttackAttributes(box, a);
    // The box still carried "atk3" from the copy before; a number that names nothing must clear it
    // and not leave the old name.
    EXPECT_FALSE(box.refName);

    AttackWithName wn;
    wn.name = "slash";
    wn.hp = 77;
    wn.refName = "other";
    wn.dxMirror = true;
    Attack copy;
    copy.AttackWN(wn);
    // The cast cuts the named attack down to its Attack part, which has no name of its own, and
    // the copy must encode exactly like that part. This compares the attack fields without listing
    // them.
    EXPECT_EQ(AMF_util::ObjectToAMFbytes(std::make_shared<Attack>(copy))->data(),
              AMF_util::ObjectToAMFbytes(std::make_shared<Attack>(static_cast<Attack&>(wn)))->data());
}

TEST_F(SpriteDataTest, AmfUtilRegistersOnceAndClonesDeeply) {
    AMF_util::RegisterClassAlias<Frame>();
    // Registering is repeated on purpose: neither the utility's own list nor the runtime's alias
    // list may gain a second entry.
    AMF_util::RegisterClassAlias<Frame>();
    EXPECT_EQ(
        std::count(AMF_util::registeredClasses.begin(), AMF_util::registeredClasses.end(), "Data.Frame"), 1);
    const auto aliases = rt::registeredClassAliases();
    EXPECT_EQ(std::count(aliases.begin(), aliases.end(), "Data.Frame"), 1);

    auto body = std::make_shared<Body>();
    body->x1 = 12;
    body->g1 = 0.5;
    auto bytes = AMF_util::ObjectToAMFbytes(body);
    EXPECT_EQ(bytes->position(), bytes->length());  // left at the end, decoded from the start anyway
    auto back = AMF_util::AMFbytesToObject<Body>(*bytes).as<Body>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x1, 12);

    // A frame holds points and poses: the sprite reader registers their classes before any clone.
    Spt::RegisterRequiredClasses();
    auto frame = std::make_shared<Frame>(1);
    frame->cat = std::make_shared<Pt>();
    auto clone = AMF_util::Clone(frame);
    ASSERT_TRUE(clone && clone->cat);
    // The objects inside the frame must be new ones too. A shallow copy would share them, and the
    // edits below would reach the original frame.
    EXPECT_NE(clone->cat, frame->cat);
    EXPECT_NE(clone->limbPose[0], frame->limbPose[0]);
    clone->cat->x = 40;
    clone->limbPose[0]->rotation = 30;
    EXPECT_EQ(frame->cat->x, 0);
    EXPECT_EQ(frame->limbPose[0]->rotation, 0);
}

TEST_F(SpriteDataTest, SkeletonTables) {
    // The tables are static, so a second call finds them filled; it has to produce equal contents
    // and not append to them.
    Spt::InitStaticData();
    auto sizes = [](int type) {
        return std::make_tuple(Spt::limbLinkage[type].size(), Spt::defaultLimbOrder[type].size(),
                               Spt::defaultLimbPic[type].size());
    };
    // make_tuple copies the tables, so this is a snapshot that the second call cannot change.
    const auto once = std::make_tuple(Spt::limbLinkage, Spt::defaultLimbOrder, Spt::defaultLimbPic);
    Spt::InitStaticData();
    EXPECT_EQ(std::make_tuple(Spt::limbLinkage, Spt::defaultLimbOrder, Spt::defaultLimbPic), once);
    // Of the 45 human slots 44 are linked, because slot 2 has no link.
    EXPECT_EQ(sizes(Spt::HUMAN), std::make_tuple(44u, 45u, 45u));
    EXPECT_EQ(sizes(Spt::HORSE), std::make_tuple(16u, 16u, 29u));
    EXPECT_EQ(sizes(Spt::ITEM), std::make_tuple(1u, 1u, 1u));
    EXPECT_EQ(sizes(Spt::EFFECT), std::make_tuple(1u, 1u, 1u));
    // Asked with count(), because indexing would create the missing entry.
    EXPECT_EQ(Spt::limbLinkage.count(Spt::OBJBG), 0u);
    EXPECT_EQ(Spt::limbLinkage[Spt::HUMAN][0], (LimbLink{1, 0, 1, 0}));
    EXPECT_EQ(Spt::limbLinkage[Spt::HORSE][0].toLimb, 1);

    // Every human slot but the reserved belly is placed exactly once, after the limb it hangs on.
    std::vector<int> placed;
    for (const LimbLink& l : Spt::limbLinkage[Spt::HUMAN]) {
        EXPECT_EQ(l.toJ, 0);
        // The first link has no earlier limb to hang on, so the check for a placed parent starts
        // with the second.
        if (!placed.empty()) {
            EXPECT_NE(std::find(placed.begin(), placed.end(), l.fromLimb), placed.end());
        }
        // A limb linked twice would be positioned twice, with the later link winning.
        EXPECT_EQ(std::find(placed.begin(), placed.end(), l.toLimb), placed.end());
        placed.push_back(l.toLimb);
    }
    EXPECT_EQ(std::find(placed.begin(), placed.end(), 2), placed.end());
    // Slot 2 is never placed but still has a default picture, so the picture table keeps one entry
    // per slot.
    EXPECT_EQ(Spt::defaultLimbPic[Spt::HUMAN][2], 4);
    EXPECT_EQ(Spt::defaultLimbPic[Spt::HUMAN][22], -1);
    EXPECT_EQ(Spt::defaultLimbOrder[Spt::HUMAN].front(), 30);
}

}  // namespace
}  // namespace sprite_data
