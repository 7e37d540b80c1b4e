/*
 * Turns the text sources of a content pack into the game's data files. The constructor parses and
 * checks the sources into colour schemes, limb pictures and looks, and keeps the sprite, global,
 * stage, sound and music lines for later. write() then works from that state in a fixed order: the
 * global records, the limb files with their drawn pictures, the sprites that use both, and after
 * them the other outputs. Bad input is reported through the source line it came from. The
 * file-local helpers parse single values and measure each posed frame, so that sprites are saved
 * with their crop and drawing boxes filled in.
 */
#include "ContentPack.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "LimbArt.h"
#include "SharedRecords.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/geom/Matrix.h"

namespace contentgen {

namespace fs = std::filesystem;
using namespace Data;

namespace {

// The frame's drawing box, which the game culls it with: the measured boxes of the halves the frame
// draws itself, placed as the game places their pictures (around the root, lifted by the foot
// height on the ground) and scaled from composition units to stage units. The pack's frames borrow
// no half from another frame. A box left at 0 reads as "not measured", so a measured edge of 0
// moves out by one.
void storeDrawingBox(Frame& f) {
    // Up to two boxes are gathered here, the upper half's and, for a split frame, the lower
    // half's. A half taken from another frame through ref or ref_2 adds none.
    std::vector<Spt::CropBox> halves;
    auto add = [&halves](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        if (x1 < 0 || (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0)) return;  // not measured, or empty
        halves.push_back({x1, y1, x2, y2});
    };
    if (!f.ref) add(f.cx1, f.cy1, f.cx2, f.cy2);
    if (f.ULseparate && !f.ref_2) add(f.cx1_2, f.cy1_2, f.cx2_2, f.cy2_2);
    if (halves.empty()) {  // draws nothing: a token box at the root
        f.dbx1 = f.dby1 = -1;
        f.dbx2 = f.dby2 = 1;
        return;
    }
    // The union starts from a real box and not from zeros, which would pull the result towards the
    // corner of the composition area.
    Spt::CropBox u = halves.front();
    for (const auto& h : halves) {
        u.x1 = std::min(u.x1, h.x1);
        u.y1 = std::min(u.y1, h.y1);
        u.x2 = std::max(u.x2, h.x2);
        u.y2 = std::max(u.y2, h.y2);
    }
    // The foot lift counts only for frames on the ground, and it is subtracted before scaling
    // because it is in composition units like the boxes.
    const double k = f.r * f.r1;
    const double lift = f.onGround ? f.footY : 0;
    // Rounds outwards so that the stored box never cuts into the drawing: a low edge of -15.5
    // becomes -16 and a high edge of 15.5 becomes 16. A low edge of 0.3 floors to 0 and is stored
    // as -1, and a high edge of -0.3 rounds up to 0 and is stored as 1.
    auto edge = [](double v, bool low) {
        const auto e = static_cast<std::int32_t>(low ? std::floor(v) : std::ceil(v));
        return e != 0 ? e : low ? -1 : 1;
    };
    f.dbx1 = edge((u.x1 - Game::C::rfW_2) * k, true);
    // The far edges add 1 because x2 and y2 are taken as the last pixels inside the box: x1 = 10
    // and x2 = 19 span ten units, not nine.
    f.dbx2 = edge((u.x2 + 1 - Game::C::rfW_2) * k, false);
    f.dby1 = edge((u.y1 - Game::C::rfH_2 - lift) * k, true);
    f.dby2 = edge((u.y2 + 1 - Game::C::rfH_2 - lift) * k, false);
}

// Measures one half of a frame exactly as the game's MeasureFrameCrop does, but draws it on a canvas
// just big enough for the half's pictures instead of the whole composition area: the same pixels at
// the same places (shifted by whole pixels), far fewer to clear and scan. The poses are laid out
// again afterwards for the stored box, as the game does.
void measureHalf(Spt& spt, std::int32_t fi, bool upper) {
    Frame& f = *spt.frame[static_cast<std::size_t>(fi)];
    // A half borrowed from another frame is not measured, nor is the lower half of a frame that is
    // not split; their stored boxes are left as they are.
    if (upper ? f.ref != nullptr : (!f.ULseparate || f.ref_2 != nullptr)) return;
    // The half is marked as not measured before its poses are laid out, so that a box left from
    // before does not count in the measuring. storeDrawingBox skips a half whose first edge is
    // still negative.
    if (upper)
        f.cx1 = f.cy1 = f.cx2 = f.cy2 = -1;
    else
        f.cx1_2 = f.cy1_2 = f.cx2_2 = f.cy2_2 = -1;
    spt.CalculatePoses(fi, Game::C::rfW_2, Game::C::rfH_2);
    struct Draw {
        const rt::BitmapData* bitmap;
        rt::Matrix m;
    };
    // Each entry holds its own copy of the matrix, so the shift onto the small canvas further down
    // leaves the frame's placements alone.
    std::vector<Draw> draws;
    // The extents start inside out, with the low edges at the far side and the high edges at 0, so
    // that the corners of the pictures pull them into place.
    double x1 = Game::C::rfW, y1 = Game::C::rfH, x2 = 0, y2 = 0;
    if (const auto& limbs = upper ? f.uz : f.lz) {
        for (const auto& z : *limbs) {
            // A placement without a matrix, or whose limb or picture index leads nowhere, is
            // passed over. Slots the look has no limb for end up here, since their limb stays
            // unbound.
            if (!z || !z->m || z->i < 0 || static_cast<std::size_t>(z->i) >= spt.spriteLimb.size()) continue;
            const auto& sl = spt.spriteLimb[static_cast<std::size_t>(z->i)];
            if (!sl || !sl->limb || z->p < 0 || static_cast<std::size_t>(z->p) >= sl->limb->limbPic.size())
                continue;
            const auto& pic = sl->limb->limbPic[static_cast<std::size_t>(z->p)];
            if (!pic || !pic->bitmap) continue;
            draws.push_back({pic->bitmap.get(), *z->m});
            const double w = pic->bitmap->width(), h = pic->bitmap->height();
            // All four corners are needed because a turned picture reaches past its first and last
            // corner. A 10 by 4 picture turned by 90 degrees has corners at (0,0), (0,10), (-4,0)
            // and (-4,10), so it covers x from -4 to 0 and y from 0 to 10.
            for (auto [px, py] :
                 {std::pair{0.0, 0.0}, std::pair{w, 0.0}, std::pair{0.0, h}, std::pair{w, h}}) {
                const auto p = z->m->transformPoint({px, py});
                x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x),
                y2 = std::max(y2, p.y);
            }
        }
    }
    Spt::CropBox box;
    // The game's canvas is the composition area: what falls outside it is not measured.
    const int ox = std::max(0, static_cast<int>(std::floor(x1)) - 2);
    // The margin of two pixels on each side leaves room for smoothed edges. Extents of 100.4 to
    // 140.2 give a canvas from 98 to 143, which is 45 pixels wide.
    const int oy = std::max(0, static_cast<int>(std::floor(y1)) - 2);
    const int ex = std::min(Game::C::rfW, static_cast<int>(std::ceil(x2)) + 2);
    const int ey = std::min(Game::C::rfH, static_cast<int>(std::ceil(y2)) + 2);
    // With no pictures, or with all of them outside the composition area, no canvas is made and
    // the box keeps its default value.
    if (!draws.empty() && ex > ox && ey > oy) {
        rt::BitmapData canvas(ex - ox, ey - oy, true, 0);
        for (auto& d : draws) {
            d.m.translate(-ox, -oy);
            canvas.draw(*d.bitmap, &d.m, nullptr, rt::BlendMode::Normal, nullptr, Spt::smoothing);
        }
        box = Spt::MeasureDrawnBox(canvas);
        // The canvas offset is added to bring the box back to composition coordinates. An all-zero
        // box means that nothing was drawn and must stay all zero, since storeDrawingBox knows an
        // empty half by it; with the offset it would pass for a one-pixel box.
        if (!(box.x1 == 0 && box.y1 == 0 && box.x2 == 0 && box.y2 == 0))
            box = {box.x1 + ox, box.y1 + oy, box.x2 + ox, box.y2 + oy};
    }
    if (upper) {
        f.cx1 = box.x1, f.cy1 = box.y1, f.cx2 = box.x2, f.cy2 = box.y2;
    } else {
        f.cx1_2 = box.x1, f.cy1_2 = box.y1, f.cx2_2 = box.x2, f.cy2_2 = box.y2;
    }
    spt.CalculatePoses(fi, Game::C::rfW_2, Game::C::rfH_2);
}

// Reads #rrggbb, in either letter case, into 0xRRGGBB. The length is checked first, so the loop
// can read the six digits without testing for the end of the text.
std::uint32_t parseColour(const SourceLine& line, const std::string& text) {
    if (text.size() != 7 || text[0] != '#') line.fail("colour must be #rrggbb: " + text);
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) line.fail("colour must be #rrggbb: " + text);
        // Each digit moves the earlier ones up by four bits: after "ff" the value is 0xff, and
        // "#ff8000" ends as 0xff8000.
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// Maps the type word of a sprite line to the game's constant. The function ends on fail without
// returning a value, so it counts, as the callers in this code do, on fail never coming back.
std::int32_t spriteType(const SourceLine& line, const std::string& name) {
    if (name == "human") return Spt::HUMAN;
    if (name == "horse") return Spt::HORSE;
    if (name == "item") return Spt::ITEM;
    if (name == "effect") return Spt::EFFECT;
    line.fail("unknown sprite type " + name);
}

// The reverse of spriteType, used to check that a look was built on the skeleton of the sprite's
// type. Limb sets therefore have to carry these same four names.
std::string setOfType(std::int32_t type) {
    switch (type) {
        case Spt::HUMAN:
            return "human";
        case Spt::HORSE:
            return "horse";
        case Spt::ITEM:
            return "item";
        default:
            return "effect";
    }
}

// Lets a one-word value stand for a name with spaces: "Old_Guard" becomes "Old Guard".
std::string spaced(std::string text) {
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

void ensureParent(const fs::path& file) {
    fs::create_directories(file.parent_path());
}

// The sprite attributes a sources line may set, by their member names.
void setAttribute(Spt& spt, const SourceLine& line, const std::string& key, const std::string& value) {
    // The value is parsed before the key is looked at, so every attribute has to be a number, and
    // a bad number is reported even when the key is unknown too.
    const double d = line.toNumber(value);
    // The limit of 1e9 keeps the value well inside 32 bits, since casting a double that does not
    // fit has no defined result.
    auto whole = [&](std::int32_t& member) {
        if (d != std::floor(d) || std::fabs(d) > 1e9) line.fail(key + " must be a whole number");
        member = static_cast<std::int32_t>(d);
    };
    if (key == "mHp") return whole(spt.mHp);
    if (key == "mMp") return whole(spt.mMp);
    if (key == "mSt") return whole(spt.mSt);
    if (key == "attack") return whole(spt.attack);
    if (key == "defense") return whole(spt.defense);
    if (key == "wisdom") return whole(spt.wisdom);
    if (key == "leadership") return whole(spt.leadership);
    // The cast to void lets an assignment be returned from a function that has no result, which
    // keeps each key to one line.
    if (key == "walkSpeedX") return void(spt.walkSpeedX = d);
    if (key == "runSpeedX") return void(spt.runSpeedX = d);
    if (key == "jumpSpeedX") return void(spt.jumpSpeedX = d);
    if (key == "jumpSpeedY") return void(spt.jumpSpeedY = d);
    if (key == "weight") return void(spt.weight = d);
    if (key == "isSoldier") {
        if (d != 0 && d != 1) line.fail("isSoldier is 0 or 1");
        return void(spt.isSoldier = d == 1);
    }
    line.fail("unknown sprite attribute " + key);
}

}  // namespace

namespace {

// Reads the picture of a limb or part line: <set> <slot> <alias> w= h= shape= fill= j=...
ContentPack::Picture readPicture(const SourceLine& line, int& slot) {
    ContentPack::Picture pic;
    // Slots are read as plain numbers and must be whole and within 0 to 44. The constructor
    // applies the same limits to follow lines, so a change here belongs there as well.
    const double slotNumber = line.toNumber(line.word(1));
    if (slotNumber != std::floor(slotNumber) || slotNumber < 0 || slotNumber > 44) line.fail("bad slot");
    slot = static_cast<int>(slotNumber);
    pic.alias = line.word(2);
    // A missing w or h reads as 0 and is then refused by the size check, so both are required in
    // practice.
    pic.width = line.integer("w", 0);
    pic.height = line.integer("h", 0);
    pic.shape = line.text("shape");
    pic.fill = line.text("fill");
    if (!LimbArt::knownShape(pic.shape)) line.fail("unknown shape " + pic.shape);
    if (pic.width < 1 || pic.height < 1 || pic.width > 1024 || pic.height > 1024) line.fail("bad size");
    for (const auto& j : line.all("j")) pic.joints.push_back(line.pairOf(j));
    if (pic.joints.empty()) line.fail("a limb picture needs at least joint 0");
    return pic;
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // The test allows from to equal the length, which happens after a trailing comma; substr then
    // gives an empty item, which is dropped. "a,,b," yields a and b, and an empty text yields an
    // empty list.
    while (from <= text.size()) {
        const auto comma = text.find(',', from);
        const std::string item =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!item.empty()) out.push_back(item);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// The human limbs a build widens or lengthens: torso, hips, arms and legs (head, fists and feet keep
// their size, so every build shares one pose set).
bool builtSlot(const std::string& set, int slot) {
    // Sets other than human have no fixed slots, so build= and height= scale all of their limbs.
    if (set != "human") return true;
    for (int s : {1, 3, 5, 6, 10, 11, 14, 15, 17, 18})
        if (s == slot) return true;
    return false;
}

}  // namespace

// The reading order matters: looks need the schemes, limbs and parts, so lmi.txt comes after them,
// and readItemGroups goes over the sprite lines and so comes last.
ContentPack::ContentPack(const fs::path& srcDir) : pack_(srcDir / "pack") {
    for (const auto& line : SourceLine::readFile(pack_ / "schemes.txt")) {
        if (line.keyword != "scheme") line.fail("expected scheme");
        // Two scheme lines with the same name add up to one scheme, where a role given twice keeps
        // the later colour.
        auto& scheme = schemes_[line.word(0)];
        for (const auto& [role, colour] : line.pairs) scheme[role] = parseColour(line, colour);
    }
    // Follow lines are put aside until all limbs are known, so they may name a limb that is listed
    // further down. The pointers lead into limbLines, which is not changed while they are in use.
    std::vector<const SourceLine*> followLines;
    const auto limbLines = SourceLine::readFile(pack_ / "limbs.txt");
    for (const auto& line : limbLines) {
        if (line.keyword == "follow") {
            followLines.push_back(&line);
            continue;
        }
        if (line.keyword != "limb" && line.keyword != "part") line.fail("expected limb, part or follow");
        int slot = 0;
        Picture pic = readPicture(line, slot);
        const std::string& set = line.word(0);
        // An alias names one picture of its skeleton (limbs and parts alike).
        if (auto part = parts_.find(pic.alias); part != parts_.end() && part->second.first == set)
            line.fail("alias used twice: " + pic.alias);
        if (auto same = limbSets_.find(set); same != limbSets_.end())
            for (const auto& s : same->second)
                for (const auto& p : s.pictures)
                    if (p.alias == pic.alias) line.fail("alias used twice: " + pic.alias);
        // Parts stay out of the set's own slots. They reach a look only when its line names them
        // in parts=, and turn stays empty unless the line gives it.
        if (line.keyword == "part") {
            LimbSlot part{slot, pic.alias, {pic}, std::nullopt};
            if (line.hasKey("turn")) part.turn = line.integer("turn", 0);
            parts_[pic.alias] = {set, part};
            continue;
        }
        auto& slots = limbSets_[set];
        // Several limb lines for one slot become the pictures of a single limb, in file order, and
        // the limb is called by the alias of its first picture.
        LimbSlot* target = nullptr;
        for (auto& s : slots)
            if (s.slot == slot) target = &s;
        if (!target) {
            slots.push_back(LimbSlot{slot, pic.alias, {}, std::nullopt});
            // The pointer is taken after the push, because a growing vector may move its elements.
            target = &slots.back();
        }
        target->pictures.push_back(std::move(pic));
    }
    for (const SourceLine* line : followLines) {
        // follow <set> <slot> <parent alias> turn=<degrees>
        Follow f;
        const double slot = line->toNumber(line->word(1));
        if (slot != std::floor(slot) || slot < 0 || slot > 44) line->fail("bad slot");
        f.slot = static_cast<int>(slot);
        f.turn = line->integer("turn", 0);
        bool found = false;
        // Any picture of the parent limb may be named, and the follow keeps that limb's slot. Only
        // limb lines are searched, so a part cannot be a parent.
        for (const auto& s : limbSet(*line, line->word(0)))
            for (const auto& p : s.pictures)
                if (p.alias == line->word(2)) f.parentSlot = s.slot, found = true;
        if (!found) line->fail("no limb " + line->word(2) + " of set " + line->word(0));
        follows_[line->word(0)].push_back(f);
    }
    lmi_ = SourceLine::readFile(pack_ / "lmi.txt");
    for (const auto& line : lmi_) {
        if (line.keyword != "lmi") line.fail("expected lmi");
        readLook(line);
    }
    sprites_ = SourceLine::readFile(pack_ / "sprites.txt");
    global_ = SourceLine::readFile(pack_ / "global.txt");
    stages_ = SourceLine::readFile(pack_ / "stage.txt");
    sounds_ = SourceLine::readFile(pack_ / "sounds.txt");
    music_ = SourceLine::readFile(pack_ / "music.txt");
    readItemGroups();
}

void ContentPack::readLook(const SourceLine& line) {
    // The look is put together in steps that build on each other: a copy of the skeleton's limbs,
    // the build, the parts, the appearances, and last the colour check. It joins looks_ only when
    // all of them have passed.
    Look lk;
    lk.name = line.word(0);
    lk.file = line.text("file", lk.name);
    lk.set = line.text("set");
    for (const auto& other : looks_)
        if (other.name == lk.name) line.fail("look named twice: " + lk.name);
    auto scheme = schemes_.find(line.text("scheme"));
    if (scheme == schemes_.end()) line.fail("unknown scheme " + line.text("scheme"));
    lk.colours = scheme->second;
    if (!lk.colours.count("line")) line.fail("a scheme needs line=");
    // This is a copy, so widening one look's limbs leaves the set unchanged for the next look.
    lk.slots = limbSet(line, lk.set);
    // The build: limbs wider (build=) and longer (height=) than the skeleton's own pictures.
    const double wide = line.number("build", 1), tall = line.number("height", 1);
    if (wide < 0.3 || wide > 3 || tall < 0.3 || tall > 3) line.fail("build and height are 0.3..3");
    for (auto& slot : lk.slots) {
        if (!builtSlot(lk.set, slot.slot)) continue;
        for (auto& p : slot.pictures) {
            // Joints follow the rounded size and not the bare factor, so they keep their place in
            // the picture as it is drawn. A width of 10 with build=1.25 becomes 13, and a joint at
            // x = 10 moves to 13, not 12.5. The old width is still needed for this, so it is
            // replaced only after the joints.
            const int w = std::max(1, static_cast<int>(std::lround(p.width * wide)));
            const int h = std::max(1, static_cast<int>(std::lround(p.height * tall)));
            for (auto& [x, y] : p.joints) {
                x = std::round(x * w / p.width);
                y = std::round(y * h / p.height);
            }
            p.width = w;
            p.height = h;
        }
    }
    // Parts come after the build and so keep their own size. A part takes the place of the limb in
    // its slot, or is added if the slot is free; of two parts for one slot the later one wins.
    for (const auto& alias : commaList(line.text("parts", ""))) {
        auto part = parts_.find(alias);
        if (part == parts_.end() || part->second.first != lk.set)
            line.fail("no part " + alias + " of " + lk.set);
        bool replaced = false;
        for (auto& slot : lk.slots)
            if (slot.slot == part->second.second.slot) slot = part->second.second, replaced = true;
        if (!replaced) lk.slots.push_back(part->second.second);
    }
    // An appearance starts from the look's own colours and replaces just the roles its scheme
    // names, so it always has at least the roles of the look.
    for (const char* key : {"a", "b", "c", "d", "e", "f"}) {
        const std::string app = std::string("app_") + key;
        if (!line.hasKey(app)) continue;
        auto over = schemes_.find(line.text(app));
        if (over == schemes_.end()) line.fail("unknown scheme " + line.text(app));
        auto colours = lk.colours;
        for (const auto& [role, colour] : over->second) colours[role] = colour;
        lk.apps.emplace_back(key, std::move(colours));
    }
    // Checking the look's colours covers its appearances too, as they hold the same roles.
    // writeLmiFile relies on this when it fetches colours with at().
    for (const auto& slot : lk.slots)
        for (const auto& p : slot.pictures)
            if (!lk.colours.count(p.fill)) line.fail("scheme has no colour " + p.fill);
    looks_.push_back(std::move(lk));
}

const ContentPack::Look& ContentPack::look(const SourceLine& from, const std::string& name) const {
    // The reference leads into looks_ and holds only as long as no look is added.
    for (const auto& lk : looks_)
        if (lk.name == name) return lk;
    from.fail("no look " + name + " in lmi.txt");
}

std::set<int> ContentPack::knownSlots(const std::string& set) const {
    // Collects the slots of a set from limbs and parts together; a slot that has both counts once,
    // and an unknown set gives an empty result.
    std::set<int> slots;
    if (auto it = limbSets_.find(set); it != limbSets_.end())
        for (const auto& s : it->second) slots.insert(s.slot);
    for (const auto& [alias, part] : parts_)
        if (part.first == set) slots.insert(part.second.slot);
    return slots;
}

void ContentPack::readItemGroups() {
    // Maps the group names in the item sprites' actions files to their numbers. A name met again
    // keeps the last number, and groups without a name share the key NoName. Lines that are not
    // item sprites are passed over here and are checked when they are written.
    for (const auto& line : sprites_) {
        if (line.keyword != "sprite" || line.text("type", "") != "item") continue;
        for (const auto& file : commaList(line.text("actions")))
            for (const auto& l : SourceLine::readFile(pack_ / ("actions_" + file + ".txt")))
                if (l.keyword == "group")
                    itemGroups_[l.text("name", "NoName")] = static_cast<int>(l.toNumber(l.word(0)));
    }
}

const std::vector<ContentPack::LimbSlot>& ContentPack::limbSet(const SourceLine& line,
                                                               const std::string& set) const {
    auto it = limbSets_.find(set);
    if (it == limbSets_.end()) line.fail("no limbs of set " + set);
    return it->second;
}

// Returns the written paths relative to outDir. The global records come first because blows= looks
// up attacks in them, and the limb files come before the sprites because writeSprite measures
// frames with the limbs kept from there.
std::vector<std::string> ContentPack::write(const fs::path& outDir) {
    Spt::InitStaticData();
    std::vector<std::string> written;
    writeGlobalDat(outDir, written);
    // Looks may share a file. The set makes sure each file is written once, at its first look,
    // with all of its looks inside.
    std::set<std::string> files;
    for (const auto& lk : looks_)
        if (files.insert(lk.file).second) writeLmiFile(lk.file, outDir, written);
    for (const auto& line : sprites_) {
        if (line.keyword != "sprite") line.fail("expected sprite");
        writeSprite(line, outDir, written);
    }
    writeStages(outDir, written);
    for (auto& rel : writeAvatars(outDir)) written.push_back(std::move(rel));
    writeMaps(outDir, written);
    for (auto& rel : writeStories(outDir)) written.push_back(std::move(rel));
    for (auto& rel : writeSounds(outDir)) written.push_back(std::move(rel));
    for (auto& rel : writePictures(outDir)) written.push_back(std::move(rel));
    return written;
}

void ContentPack::writeGlobalDat(const fs::path& outDir, std::vector<std::string>& written) {
    // The records live in static members of Global, so they are emptied first; otherwise entries
    // already there would be saved too and would shift the indices.
    Global::attack.clear();
    Global::attackHash.clear();
    Global::pt.clear();
    Global::ptHash.clear();
    for (const auto& line : global_) {
        if (line.keyword == "attack") {
            auto a = std::make_shared<Attack>();
            a->name = line.word(0);
            // The index is the record's position in Global::attack, taken before the push.
            // attackHash holds the same number, and writeSprite stores it in boxes, so the order
            // of the lines in global.txt decides the saved references.
            a->i = static_cast<std::int32_t>(Global::attack.size());
            a->hp = line.integer("hp", a->hp);
            a->fall = line.integer("fall", a->fall);
            a->dizzy = line.integer("dizzy", a->dizzy);
            a->stun = line.integer("stun", a->stun);
            a->vx = line.number("vx", a->vx);
            a->vy = line.number("vy", a->vy);
            a->effect = line.integer("effect", a->effect);
            const std::string type = line.text("type", "fist");
            if (type != "fist" && type != "sword") line.fail("attack type is fist or sword");
            a->type = type == "fist" ? Attack::typeFist : Attack::typeSword;
            if (Global::attackHash.count(a->name)) line.fail("attack named twice: " + a->name);
            Global::attackHash[a->name] = a->i;
            Global::attack.push_back(a);
        } else if (line.keyword == "point") {
            // Points follow the same scheme as attacks: numbered by position, found by name
            // through ptHash, and refused when a name comes twice.
            auto p = std::make_shared<PtWithName>();
            p->name = line.word(0);
            p->i = static_cast<std::int32_t>(Global::pt.size());
            p->x = line.integer("x", 0);
            p->y = line.integer("y", 0);
            p->z = line.integer("z", 0);
            // What a frame point naming this one takes from it (a throw's speeds and codes).
            p->facing = line.integer("facing", 0);
            p->vx = line.number("vx", 0);
            p->vy = line.number("vy", 0);
            p->vz = line.number("vz", 0);
            p->int1 = line.integer("int1", 0);
            p->int2 = line.integer("int2", 0);
            p->int3 = line.integer("int3", 0);
            if (Global::ptHash.count(p->name)) line.fail("point named twice: " + p->name);
            Global::ptHash[p->name] = p->i;
            Global::pt.push_back(p);
        } else {
            line.fail("expected attack or point");
        }
    }
    const std::string rel(GameContent::kGlobalDatPath);
    ensureParent(outDir / rel);
    Global::SaveGlobalDat((outDir / rel).string());
    written.push_back(rel);
}

void ContentPack::writeLmiFile(const std::string& fileName, const fs::path& outDir,
                               std::vector<std::string>& written) {
    LimbInfoFile file;
    for (const auto& lk : looks_) {
        if (lk.file != fileName) continue;
        // The look's own limbs, then the same limbs in the colours of each of its appearances.
        std::vector<std::pair<std::string, const std::map<std::string, std::uint32_t>*>> variants = {
            {"", &lk.colours}};
        // The variants hold pointers to the colour maps inside the look, which stay valid because
        // looks_ does not change during the loop.
        for (const auto& [key, colours] : lk.apps) variants.emplace_back(key, &colours);
        for (const auto& [key, colours] : variants) {
            // For a look "guard" and an alias "head" this gives the limb guard_head with picture
            // guard/head.png, and for appearance a guard_a_head with guard/a/head.png. writeSprite
            // builds the same limb names on its own, so both places have to change together.
            const std::string prefix = key.empty() ? lk.name + "_" : lk.name + "_" + key + "_";
            const std::string folder = key.empty() ? lk.name + "/" : lk.name + "/" + key + "/";
            for (const auto& slot : lk.slots) {
                auto limb = std::make_shared<Limb>();
                // Limbs and pictures are numbered by their position in the file's lists, across
                // all looks and appearances in it, so each number is taken just before its record
                // is pushed.
                limb->index = static_cast<std::int32_t>(file.limbs.size());
                limb->name = prefix + slot.alias;
                limb->limbType = slot.slot;
                for (const auto& p : slot.pictures) {
                    auto pic = std::make_shared<LimbPic>(folder + p.alias + ".png");
                    pic->index = static_cast<std::int32_t>(file.limbPics.size());
                    pic->embeded = true;
                    pic->ba = std::make_shared<rt::ByteArray>(
                        LimbArt::draw(p.shape, p.width, p.height, colours->at(p.fill), colours->at("line")));
                    // The joint list is emptied first, so that the picture has exactly the joints
                    // of its source line and joint 0 is the first of them.
                    pic->j.clear();
                    for (auto [x, y] : p.joints) pic->j.push_back(JointPt{x, y});
                    limb->limbPic.push_back(pic);
                    limb->limbPicIndex.emplace_back(pic->index);
                    file.limbPics.push_back(pic);
                }
                file.limbs.push_back(limb);
                // Only the look's own colours are kept for measuring. The appearances have the
                // same shapes, sizes and joints, so boxes measured on these limbs hold for them as
                // well.
                if (key.empty()) writtenLimbs_[lk.name].push_back(limb);
            }
        }
    }
    const std::string rel = GameContent::lmiPath(fileName);
    ensureParent(outDir / rel);
    DataFile::WriteFile(outDir / rel, file.SaveBytes());
    written.push_back(rel);
}

void ContentPack::writeSprite(const SourceLine& line, const fs::path& outDir,
                              std::vector<std::string>& written) {
    auto spt = std::make_shared<Spt>();
    spt->id = line.word(0);
    if (writtenSprites_.count(spt->id)) line.fail("sprite named twice: " + spt->id);
    spt->type = spriteType(line, line.text("type"));
    spt->name = spaced(line.text("name", spt->id));
    const Look& lk = look(line, line.text("lmi"));
    if (lk.set != setOfType(spt->type)) line.fail("look " + lk.name + " is of another skeleton");
    spt->lmiFiles = {GameContent::lmiPath(lk.file)};
    double size = 1;
    std::string borrowFrom, blows;
    // Any key not handled here is taken as a sprite attribute, so a misspelt key ends in the error
    // of setAttribute and is not ignored.
    for (const auto& [key, value] : line.pairs) {
        if (key == "type" || key == "name" || key == "lmi" || key == "actions") continue;
        if (key == "size") {
            size = line.toNumber(value);
            if (size < 0.2 || size > 4) line.fail("size is 0.2..4");
        } else if (key == "borrow") {
            borrowFrom = value;
        } else if (key == "blows") {
            blows = value;
        } else {
            setAttribute(*spt, line, key, value);
        }
    }

    // Limb slots: each slot of the skeleton binds the look's limb of the same slot, and under each
    // appearance key the same limb in that appearance's colours.
    const std::int32_t slotCount = Limb::NumType(spt->type);
    // The entries point into the look's slots. Slots the skeleton has but the look lacks still get
    // a SpriteLimb below, without a name, so that the list index always equals the slot number.
    std::map<int, const LimbSlot*> bySlot;
    for (const auto& s : lk.slots) bySlot[s.slot] = &s;
    for (std::int32_t i = 0; i < slotCount; ++i) {
        auto sl = std::make_shared<SpriteLimb>();
        sl->limbType = i;
        if (auto it = bySlot.find(i); it != bySlot.end()) {
            sl->limbName = lk.name + "_" + it->second->alias;
            for (const auto& [key, colours] : lk.apps)
                sl->limbNames.set(key, rt::Value(lk.name + "_" + key + "_" + it->second->alias));
        }
        spt->spriteLimb.push_back(sl);
    }

    // Actions, from the sprite's actions files.
    readActions(*spt, commaList(line.text("actions")), lk);
    // The size multiplies the scale each frame already has. It must come before the measuring
    // below, because storeDrawingBox scales by r.
    if (size != 1)
        for (auto& f : spt->frame) f->r *= size;

    // A set of blows of its own: where global.txt has an attack named <blow>_<set>, the sprite's
    // frames strike with it instead of the shared one, so foot soldiers and plain horses can hit
    // lighter than heroes and beasts while sharing their moves.
    if (!blows.empty()) {
        // With blows=foot a box naming "punch" switches to "punch_foot" if global.txt has it, and
        // otherwise keeps the shared attack. Name and index are changed together, in the edit
        // lists as well as the plain ones. If nothing was switched, the set name is taken as a
        // mistake.
        std::size_t swapped = 0;
        for (auto& f : spt->frame) {
            for (auto* boxes : {&f->attack, &f->editAttack, &f->attackB, &f->editAttackB}) {
                for (auto& box : *boxes) {
                    if (!box || !box->refName) continue;
                    auto own = Global::attackHash.find(*box->refName + "_" + blows);
                    if (own == Global::attackHash.end()) continue;
                    box->refName = own->first;
                    box->ref = own->second;
                    ++swapped;
                }
            }
        }
        if (swapped == 0) line.fail("blows=" + blows + ": global.txt names no attack of that set");
    }

    // Borrowed frames: the hurt frames of the normal group name the same frames of another sprite of
    // the skeleton by key, and the game takes their poses from it. The poses are the same, so the
    // measured boxes below hold for both.
    if (!borrowFrom.empty()) {
        // Only sprites written earlier can be found, so the lender has to stand above the borrower
        // in sprites.txt.
        auto from = writtenSprites_.find(borrowFrom);
        if (from == writtenSprites_.end()) line.fail("borrow= names a sprite written above: " + borrowFrom);
        if (from->second->type != spt->type) line.fail("borrow= names a sprite of another skeleton");
        spt->refSpt = borrowFrom;
        // Both frame tables are generated before fn and fh are read, since frames of the two
        // sprites are matched by key and not by position.
        spt->GenFH();
        from->second->GenFH();
        std::size_t borrowed = 0;
        const auto& hurt = spt->actionGroup.at(0)->action.at(1);
        for (const Action* a : hurt) {
            if (!a || !a->frame) continue;
            // Walks from the action's first frame to the one marked last, which is included
            // because the test comes after the match. A frame whose key the other sprite lacks
            // keeps its own pose.
            for (auto fi = static_cast<std::size_t>(a->frame->index); fi < spt->frame.size(); ++fi) {
                auto key = from->second->fh.find(spt->fn[fi]);
                if (key != from->second->fh.end()) {
                    spt->frame[fi]->rsn = key->first;
                    spt->frame[fi]->rsi = key->second;
                    ++borrowed;
                }
                if (spt->frame[fi]->last) break;
            }
        }
        if (borrowed == 0) line.fail("no frame of " + borrowFrom + " to borrow");
    }

    // Derived drawing data, so a frame is drawn without measuring first: with every slot bound to
    // its limb and every picture decoded, each frame's crop boxes and drawing box are measured and
    // its placements, joints, foot height, boxes and draw lists computed. The binding is undone before
    // writing, since sprite files name their limbs and the game binds them when the limb file is read.
    const auto& limbs = writtenLimbs_.at(lk.name);
    for (std::int32_t i = 0; i < slotCount; ++i)
        for (const auto& limb : limbs)
            if (limb->limbType == i) spt->spriteLimb[static_cast<std::size_t>(i)]->limb = limb;
    // Decoded bitmaps stay on the shared limb pictures, so further sprites with the same look do
    // not decode them again.
    for (const auto& limb : limbs)
        for (const auto& pic : limb->limbPic)
            if (!pic->bitmap) pic->bitmap = rt::Png::decode(pic->ba->data());
    // The order inside the loop counts: both halves have to be measured before storeDrawingBox
    // joins them, and the points are reset last, on the poses laid out for the final boxes.
    for (std::size_t fi = 0; fi < spt->frame.size(); ++fi) {
        measureHalf(*spt, static_cast<std::int32_t>(fi), true);
        measureHalf(*spt, static_cast<std::int32_t>(fi), false);  // split frames only
        storeDrawingBox(*spt->frame[fi]);
        spt->frame[fi]->ResetPoints(spt.get());  // points sit at their joints of the posed frame
    }
    for (auto& sl : spt->spriteLimb) sl->limb = nullptr;
    // Runs after the frames have their measured data and before saving, so it works on the records
    // as they will be written.
    shareRepeatedRecords(*spt);

    const std::string rel = GameContent::sptPath(spt->id);
    ensureParent(outDir / rel);
    Spt::Save2(spt, outDir / rel);
    // Kept for later lines, which may borrow from this sprite and must not use its id again.
    writtenSprites_[spt->id] = spt;
    written.push_back(rel);
    written.push_back(rel + "0");
    written.push_back(rel + "o");
}

}  // namespace contentgen
