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

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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

int actionType(const SourceLine& line, const std::string& name) {
    if (name == "basic") return 0;
    if (name == "hurt") return 1;
    if (name == "attack") return 2;
    if (name == "custom") return 3;
    line.fail("unknown action type " + name);
}

// Reads x=a,b style ranges of a box line.
template <class B>
void readBox(const SourceLine& line, B& box) {
    box.l = line.integer("l", box.l);
    box.j = line.integer("j", box.j);
    if (line.hasKey("x")) {
        auto [a, b] = line.pairOf(line.text("x"));
        box.x1 = static_cast<std::int32_t>(a);
        box.x2 = static_cast<std::int32_t>(b);
    }
    if (line.hasKey("y")) {
        auto [a, b] = line.pairOf(line.text("y"));
        box.y1 = static_cast<std::int32_t>(a);
        box.y2 = static_cast<std::int32_t>(b);
    }
    if (line.hasKey("z")) {
        auto [a, b] = line.pairOf(line.text("z"));
        box.z1 = static_cast<std::int32_t>(a);
        box.z2 = static_cast<std::int32_t>(b);
    }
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
    std::map<std::string, const LimbSlot*> byAlias;  // every picture alias names its slot
    std::map<int, const LimbSlot*> bySlot;
    for (const auto& s : slots) {
        bySlot[s.slot] = &s;
        for (const auto& p : s.pictures) byAlias[p.alias] = &s;
    }
    for (std::int32_t i = 0; i < slotCount; ++i) {
        auto sl = std::make_shared<SpriteLimb>();
        sl->limbType = i;
        if (auto it = bySlot.find(i); it != bySlot.end()) sl->limbName = lmiName + "_" + it->second->alias;
        spt->spriteLimb.push_back(sl);
    }

    // Actions, from the sprite's actions file.
    const auto lines = SourceLine::readFile(pack_ / ("actions_" + line.text("actions") + ".txt"));
    struct PendingAction {
        std::shared_ptr<Action> action;
        int group = 0;
        int type = 0;
    };
    std::vector<PendingAction> actions;
    std::shared_ptr<Frame> frame;
    std::shared_ptr<Frame> previous;
    int framesInAction = 0;
    std::string frameName;
    for (const auto& l : lines) {
        if (l.keyword == "group") {
            auto g = std::make_shared<ActionGroup>();
            g->index = static_cast<std::int32_t>(spt->actionGroup.size());
            if (l.integer("index", g->index) != g->index || l.toNumber(l.word(0)) != g->index)
                l.fail("groups are numbered 0, 1, 2 ... in order");
            g->name = l.text("name", g->name);
            g->type = l.integer("kind", 0);
            if (g->type < 0 || g->type > 9) l.fail("group kind is 0..9");
            spt->actionGroup.push_back(g);
        } else if (l.keyword == "action") {
            if (!actions.empty() && framesInAction == 0) l.fail("the action before has no frame");
            PendingAction pa;
            pa.group = l.integer("group", 0);
            if (pa.group < 0 || pa.group >= static_cast<int>(spt->actionGroup.size()))
                l.fail("no such group");
            pa.type = actionType(l, l.text("type"));
            pa.action = std::make_shared<Action>(l.word(0), !l.has("once"));
            pa.action->index = static_cast<std::int32_t>(spt->action.size());
            pa.action->type = pa.type;
            if (l.hasKey("next")) pa.action->nextActionName = l.text("next");
            if (l.hasKey("land")) pa.action->landActionName = l.text("land");
            spt->action.push_back(pa.action);
            actions.push_back(pa);
            frameName = lower(pa.action->name);
            if (pa.group > 0)
                frameName = spt->actionGroup[static_cast<std::size_t>(pa.group)]->name + "_" + frameName;
            framesInAction = 0;
            previous.reset();
        } else if (l.keyword == "frame") {
            if (actions.empty()) l.fail("a frame belongs to an action");
            frame = std::make_shared<Frame>(slotCount);
            frame->index = static_cast<std::int32_t>(spt->frame.size());
            frame->name = framesInAction == 0 ? frameName : "";
            frame->duration = l.integer("dur", 1);
            frame->vx = l.number("vx", 0);
            frame->vy = l.number("vy", 0);
            frame->dx = l.number("dx", 0);
            frame->onGround = l.integer("ground", 1) != 0;
            frame->newAttack = l.integer("newattack", 0) != 0;
            frame->allowKeyTrigger = l.integer("key", 0) != 0;
            frame->sfx = l.integer("sfx", -1);
            frame->rootDx = l.integer("rootdx", 0);
            frame->upLimbs = Spt::defaultLimbOrder[spt->type];
            for (std::int32_t i = 0; i < slotCount; ++i) {
                auto& pose = *frame->limbPose[static_cast<std::size_t>(i)];
                if (previous) {
                    LimbPose::CopyLimbPose(pose, *previous->limbPose[static_cast<std::size_t>(i)]);
                } else {
                    pose.limbPicIndex = bySlot.count(i) ? 0 : -1;
                    pose.rotation = 0;
                }
            }
            if (framesInAction == 0) actions.back().action->frame = frame.get();
            if (previous) previous->last = false;
            frame->last = true;
            spt->frame.push_back(frame);
            previous = frame;
            ++framesInAction;
        } else if (l.keyword == "pose") {
            if (!frame || framesInAction == 0) l.fail("a pose belongs to a frame");
            for (std::int32_t i = 0; i < slotCount; ++i) {  // a pose line states the whole pose
                auto& pose = *frame->limbPose[static_cast<std::size_t>(i)];
                pose.rotation = 0;
                pose.xScale = pose.yScale = 1;
                pose.limbPicIndex = bySlot.count(i) ? 0 : -1;
            }
            for (const auto& [alias, value] : l.pairs) {
                auto it = byAlias.find(alias);
                if (it == byAlias.end()) l.fail("no limb " + alias + " in this skeleton");
                auto& pose = *frame->limbPose[static_cast<std::size_t>(it->second->slot)];
                std::string v = value;
                if (auto star = v.find('*'); star != std::string::npos) {
                    pose.xScale = pose.yScale = l.toNumber(v.substr(star + 1));
                    v.erase(star);
                }
                if (auto slash = v.find('/'); slash != std::string::npos) {
                    const std::string pic = v.substr(slash + 1);
                    v.erase(slash);
                    if (pic == "off") {
                        pose.limbPicIndex = -1;
                    } else {
                        const double k = l.toNumber(pic);
                        if (k != std::floor(k) || k < 0 ||
                            k >= static_cast<double>(it->second->pictures.size()))
                            l.fail("no picture " + pic + " of limb " + alias);
                        pose.limbPicIndex = static_cast<std::int32_t>(k);
                    }
                }
                const double degrees = l.toNumber(v);
                if (degrees != std::floor(degrees) || std::fabs(degrees) > 360)
                    l.fail("rotation is whole degrees");
                pose.rotation = static_cast<std::int32_t>(degrees);
            }
        } else if (l.keyword == "attack") {
            if (!frame) l.fail("an attack belongs to a frame");
            auto box = std::make_shared<Box>();
            readBox(l, *box);
            box->refName = l.word(0);
            auto ref = Global::attackHash.find(l.word(0));
            if (ref == Global::attackHash.end()) l.fail("no global attack " + l.word(0));
            box->ref = ref->second;
            frame->editAttack.push_back(box);
            frame->attack.push_back(std::make_shared<Box>(*box));
        } else if (l.keyword == "body") {
            if (!frame) l.fail("a body belongs to a frame");
            auto body = std::make_shared<Body>();
            readBox(l, *body);
            frame->editBody.push_back(body);
            frame->body.push_back(std::make_shared<Body>(*body));
            frame->UseDefBody = false;
        } else if (l.keyword == "point") {
            if (!frame) l.fail("a point belongs to a frame");
            auto pt = std::make_shared<Pt>();
            pt->l = l.integer("l", pt->l);
            pt->j = l.integer("j", pt->j);
            pt->x = l.integer("x", 0);
            pt->y = l.integer("y", 0);
            if (l.hasKey("ref")) {
                auto ref = Global::ptHash.find(l.text("ref"));
                if (ref == Global::ptHash.end()) l.fail("no global point " + l.text("ref"));
                pt->refName = l.text("ref");
                pt->ref = ref->second;
            }
            const std::string& which = l.word(0);
            if (which == "cat")
                frame->cat = pt;
            else if (which == "rid")
                frame->rid = pt;
            else if (which == "ite")
                frame->ite = pt;
            else if (which == "cre") {
                if (!frame->cre) frame->cre.emplace();
                frame->cre->push_back(pt);
            } else
                l.fail("point is cat, rid, ite or cre");
        } else {
            l.fail("unknown keyword " + l.keyword);
        }
    }
    if (actions.empty() || framesInAction == 0)
        throw std::runtime_error(spt->id + ": every action needs a frame");

    // Each group lists its actions by type in the order of the native action names; custom actions
    // follow in the order written.
    for (auto& g : spt->actionGroup) {
        g->action.assign(4, {});
        for (int t = 0; t < 3; ++t)
            g->action[static_cast<std::size_t>(t)].assign(
                Action::ActionOriginName[0][static_cast<std::size_t>(t)].size(), nullptr);
    }
    for (const auto& pa : actions) {
        auto& list =
            spt->actionGroup[static_cast<std::size_t>(pa.group)]->action[static_cast<std::size_t>(pa.type)];
        if (pa.type == 3) {
            list.push_back(pa.action.get());
            continue;
        }
        const auto& names = Action::ActionOriginName[0][static_cast<std::size_t>(pa.type)];
        std::size_t n = 0;
        while (n < names.size() && names[n] != pa.action->name) ++n;
        if (n == names.size())
            throw std::runtime_error(spt->id + ": " + pa.action->name + " is no native action of its type");
        if (list[n]) throw std::runtime_error(spt->id + ": " + pa.action->name + " given twice in one group");
        list[n] = pa.action.get();
    }
    // Follow-up actions must exist in the sprite.
    std::set<std::string> names;
    for (const auto& a : spt->action) names.insert(a->name);
    for (const auto& a : spt->action)
        for (const auto* follow : {&a->nextActionName, &a->landActionName})
            if (*follow && !names.count(**follow))
                throw std::runtime_error(spt->id + ": " + a->name + " is followed by unknown " + **follow);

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
