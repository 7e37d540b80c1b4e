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
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"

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
    Spt::CropBox u = halves.front();
    for (const auto& h : halves) {
        u.x1 = std::min(u.x1, h.x1);
        u.y1 = std::min(u.y1, h.y1);
        u.x2 = std::max(u.x2, h.x2);
        u.y2 = std::max(u.y2, h.y2);
    }
    const double k = f.r * f.r1;
    const double lift = f.onGround ? f.footY : 0;
    auto edge = [](double v, bool low) {
        const auto e = static_cast<std::int32_t>(low ? std::floor(v) : std::ceil(v));
        return e != 0 ? e : low ? -1 : 1;
    };
    f.dbx1 = edge((u.x1 - Game::C::rfW_2) * k, true);
    f.dbx2 = edge((u.x2 + 1 - Game::C::rfW_2) * k, false);
    f.dby1 = edge((u.y1 - Game::C::rfH_2 - lift) * k, true);
    f.dby2 = edge((u.y2 + 1 - Game::C::rfH_2 - lift) * k, false);
}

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
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

std::int32_t spriteType(const SourceLine& line, const std::string& name) {
    if (name == "human") return Spt::HUMAN;
    if (name == "horse") return Spt::HORSE;
    if (name == "item") return Spt::ITEM;
    if (name == "effect") return Spt::EFFECT;
    line.fail("unknown sprite type " + name);
}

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
    const double d = line.toNumber(value);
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
    if (key == "walkSpeedX") return void(spt.walkSpeedX = d);
    if (key == "runSpeedX") return void(spt.runSpeedX = d);
    if (key == "jumpSpeedX") return void(spt.jumpSpeedX = d);
    if (key == "jumpSpeedY") return void(spt.jumpSpeedY = d);
    if (key == "weight") return void(spt.weight = d);
    line.fail("unknown sprite attribute " + key);
}

}  // namespace

ContentPack::ContentPack(const fs::path& srcDir) : pack_(srcDir / "pack") {
    for (const auto& line : SourceLine::readFile(pack_ / "schemes.txt")) {
        if (line.keyword != "scheme") line.fail("expected scheme");
        auto& scheme = schemes_[line.word(0)];
        for (const auto& [role, colour] : line.pairs) scheme[role] = parseColour(line, colour);
        if (!scheme.count("line")) line.fail("a scheme needs line=");
    }
    for (const auto& line : SourceLine::readFile(pack_ / "limbs.txt")) {
        if (line.keyword != "limb") line.fail("expected limb");
        Picture pic;
        const std::string& set = line.word(0);
        const double slotNumber = line.toNumber(line.word(1));
        if (slotNumber != std::floor(slotNumber) || slotNumber < 0 || slotNumber > 44) line.fail("bad slot");
        const int slot = static_cast<int>(slotNumber);
        pic.alias = line.word(2);
        pic.width = line.integer("w", 0);
        pic.height = line.integer("h", 0);
        pic.shape = line.text("shape");
        pic.fill = line.text("fill");
        if (!LimbArt::knownShape(pic.shape)) line.fail("unknown shape " + pic.shape);
        if (pic.width < 1 || pic.height < 1 || pic.width > 1024 || pic.height > 1024) line.fail("bad size");
        for (const auto& j : line.all("j")) pic.joints.push_back(line.pairOf(j));
        if (pic.joints.empty()) line.fail("a limb picture needs at least joint 0");
        auto& slots = limbSets_[set];
        LimbSlot* target = nullptr;
        for (auto& s : slots)
            if (s.slot == slot) target = &s;
        if (!target) {
            slots.push_back(LimbSlot{slot, pic.alias, {}});
            target = &slots.back();
        }
        for (const auto& s : slots)
            for (const auto& p : s.pictures)
                if (p.alias == pic.alias) line.fail("alias used twice: " + pic.alias);
        target->pictures.push_back(std::move(pic));
    }
    lmi_ = SourceLine::readFile(pack_ / "lmi.txt");
    sprites_ = SourceLine::readFile(pack_ / "sprites.txt");
    global_ = SourceLine::readFile(pack_ / "global.txt");
    stages_ = SourceLine::readFile(pack_ / "stage.txt");
}

const std::vector<ContentPack::LimbSlot>& ContentPack::limbSet(const SourceLine& line,
                                                               const std::string& set) const {
    auto it = limbSets_.find(set);
    if (it == limbSets_.end()) line.fail("no limbs of set " + set);
    return it->second;
}

const SourceLine& ContentPack::lmiLine(const SourceLine& from, const std::string& name) const {
    for (const auto& line : lmi_)
        if (line.word(0) == name) return line;
    from.fail("no limb-picture file " + name);
}

std::vector<std::string> ContentPack::write(const fs::path& outDir) {
    Spt::InitStaticData();
    std::vector<std::string> written;
    writeGlobalDat(outDir, written);
    for (const auto& line : lmi_) {
        if (line.keyword != "lmi") line.fail("expected lmi");
        writeLmi(line, outDir, written);
    }
    for (const auto& line : sprites_) {
        if (line.keyword != "sprite") line.fail("expected sprite");
        writeSprite(line, outDir, written);
    }
    writeStages(outDir, written);
    return written;
}

void ContentPack::writeGlobalDat(const fs::path& outDir, std::vector<std::string>& written) {
    Global::attack.clear();
    Global::attackHash.clear();
    Global::pt.clear();
    Global::ptHash.clear();
    for (const auto& line : global_) {
        if (line.keyword == "attack") {
            auto a = std::make_shared<Attack>();
            a->name = line.word(0);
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

void ContentPack::writeLmi(const SourceLine& line, const fs::path& outDir,
                           std::vector<std::string>& written) {
    const std::string& name = line.word(0);
    const auto& slots = limbSet(line, line.text("set"));
    auto scheme = schemes_.find(line.text("scheme"));
    if (scheme == schemes_.end()) line.fail("unknown scheme " + line.text("scheme"));
    LimbInfoFile file;
    for (const auto& slot : slots) {
        auto limb = std::make_shared<Limb>();
        limb->index = static_cast<std::int32_t>(file.limbs.size());
        limb->name = name + "_" + slot.alias;
        limb->limbType = slot.slot;
        for (const auto& p : slot.pictures) {
            auto fill = scheme->second.find(p.fill);
            if (fill == scheme->second.end()) line.fail("scheme has no colour " + p.fill);
            auto pic = std::make_shared<LimbPic>(name + "/" + p.alias + ".png");
            pic->index = static_cast<std::int32_t>(file.limbPics.size());
            pic->embeded = true;
            pic->ba = std::make_shared<rt::ByteArray>(
                LimbArt::draw(p.shape, p.width, p.height, fill->second, scheme->second.at("line")));
            pic->j.clear();
            for (auto [x, y] : p.joints) pic->j.push_back(JointPt{x, y});
            limb->limbPic.push_back(pic);
            limb->limbPicIndex.emplace_back(pic->index);
            file.limbPics.push_back(pic);
        }
        file.limbs.push_back(limb);
    }
    writtenLimbs_[name] = file.limbs;
    const std::string rel = GameContent::lmiPath(name);
    ensureParent(outDir / rel);
    DataFile::WriteFile(outDir / rel, file.SaveBytes());
    written.push_back(rel);
}

void ContentPack::writeSprite(const SourceLine& line, const fs::path& outDir,
                              std::vector<std::string>& written) {
    auto spt = std::make_shared<Spt>();
    spt->id = line.word(0);
    spt->type = spriteType(line, line.text("type"));
    spt->name = spaced(line.text("name", spt->id));
    const std::string lmiName = line.text("lmi");
    const SourceLine& lmi = lmiLine(line, lmiName);
    if (lmi.text("set") != setOfType(spt->type))
        line.fail("limb-picture file " + lmiName + " is of another skeleton");
    spt->lmiFiles = {GameContent::lmiPath(lmiName)};
    for (const auto& [key, value] : line.pairs)
        if (key != "type" && key != "name" && key != "lmi" && key != "actions")
            setAttribute(*spt, line, key, value);

    // Limb slots: each slot of the skeleton binds the limb of the same slot in the sprite's file.
    const std::int32_t slotCount = Limb::NumType(spt->type);
    const auto& slots = limbSet(line, setOfType(spt->type));
    std::map<int, const LimbSlot*> bySlot;
    for (const auto& s : slots) bySlot[s.slot] = &s;
    for (std::int32_t i = 0; i < slotCount; ++i) {
        auto sl = std::make_shared<SpriteLimb>();
        sl->limbType = i;
        if (auto it = bySlot.find(i); it != bySlot.end()) sl->limbName = lmiName + "_" + it->second->alias;
        spt->spriteLimb.push_back(sl);
    }

    // Actions, from the sprite's actions file.
    readActions(*spt, line.text("actions"), slots);

    // Derived drawing data, so a frame is drawn without measuring first: with every slot bound to
    // its limb and every picture decoded, each frame's crop boxes and drawing box are measured and
    // its placements, joints, foot height, boxes and draw lists computed. The binding is undone before
    // writing, since sprite files name their limbs and the game binds them when the limb file is read.
    const auto& limbs = writtenLimbs_.at(lmiName);
    for (std::int32_t i = 0; i < slotCount; ++i)
        for (const auto& limb : limbs)
            if (limb->limbType == i) spt->spriteLimb[static_cast<std::size_t>(i)]->limb = limb;
    for (const auto& limb : limbs)
        for (const auto& pic : limb->limbPic) pic->bitmap = rt::Png::decode(pic->ba->data());
    for (std::size_t fi = 0; fi < spt->frame.size(); ++fi) {
        spt->MeasureFrameCrop(static_cast<std::int32_t>(fi), true);
        spt->MeasureFrameCrop(static_cast<std::int32_t>(fi), false);  // split frames only
        storeDrawingBox(*spt->frame[fi]);
        spt->frame[fi]->ResetPoints(spt.get());  // points sit at their joints of the posed frame
    }
    for (auto& sl : spt->spriteLimb) sl->limb = nullptr;

    const std::string rel = GameContent::sptPath(spt->id);
    ensureParent(outDir / rel);
    Spt::Save2(spt, outDir / rel);
    written.push_back(rel);
    written.push_back(rel + "0");
    written.push_back(rel + "o");
}

void ContentPack::writeStages(const fs::path& outDir, std::vector<std::string>& written) {
    auto file = std::make_shared<BgInfoFile>();
    for (const auto& line : stages_) {
        if (line.keyword != "stage") line.fail("expected stage");
        auto bg = std::make_shared<Bg>();
        bg->id = line.word(0);
        bg->name = spaced(line.text("name", line.word(0)));
        bg->w = line.integer("w", 2000);
        bg->h = line.integer("h", 640);
        bg->topY = line.integer("top", bg->topY);
        bg->botY = line.integer("bottom", bg->botY);
        if (bg->w <= 0 || bg->h <= 0 || bg->topY >= bg->botY) line.fail("stage size or ground band is empty");
        file->bg.push_back(bg);
    }
    const std::string rel(GameContent::kBgiPath);
    ensureParent(outDir / rel);
    DataFile::WriteFile(outDir / rel, BgInfoFile::SaveBytes(file));
    written.push_back(rel);
}

}  // namespace contentgen
