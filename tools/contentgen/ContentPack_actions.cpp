// ContentPack: reading a sprite's actions file into its action groups, actions and frames.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ContentPack.h"
#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/Global.h"
#include "Data/KeyTgr.h"
#include "Data/Spt.h"

namespace contentgen {

using namespace Data;

namespace {

int actionType(const SourceLine& line, const std::string& name) {
    if (name == "basic") return 0;
    if (name == "hurt") return 1;
    if (name == "attack") return 2;
    if (name == "custom") return 3;
    line.fail("unknown action type " + name);
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A box is written as ranges around its joint (x=left,right y=top,bottom z=near,far) and stored in
// the edit form the game resolves: centre offset and width along x and y, depth along z (the game
// centres the depth on the object).
template <class B>
void readBox(const SourceLine& line, B& box) {
    box.l = line.integer("l", box.l);
    box.j = line.integer("j", box.j);
    auto range = [&line](const char* key, std::int32_t& centre, std::int32_t& size) {
        if (!line.hasKey(key)) return;
        auto [a, b] = line.pairOf(line.text(key));
        if (!(b > a)) line.fail(std::string(key) + " range must run from low to high");
        centre = static_cast<std::int32_t>(std::trunc((a + b) / 2));
        size = static_cast<std::int32_t>(std::lround(b - a));
    };
    range("x", box.x1, box.x2);
    range("y", box.y1, box.y2);
    std::int32_t unused = 0;
    range("z", unused, box.z1);
    box.z2 = 0;
}

// The native names of a group kind; the further kinds (5 to 9) name their actions as the normal kind.
// Item kinds (202 and up) number their basic actions as item states, blasts by their own states.
const std::vector<std::vector<std::string>>& nativeNames(int kind) {
    static const std::vector<std::vector<std::string>> items = {
        Action::ActionOriginNameHeavyAndColumn, {}, {}};
    static const std::vector<std::vector<std::string>> blasts = {Action::ActionOriginNameBlast, {}, {}};
    if (kind == 250) return blasts;
    if (kind >= 202) return items;
    const auto& table = Action::ActionOriginName;
    return table[kind >= 0 && static_cast<std::size_t>(kind) < table.size() ? static_cast<std::size_t>(kind)
                                                                            : 0];
}

// One limb's setting of a pose or hold line: <degrees>[/<picture>|/off][*<scale>].
void setPose(LimbPose& pose, const SourceLine& l, const std::string& alias, const std::string& value,
             const ContentPack::LimbSlot& slot) {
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
        } else if (!pic.empty() && !(pic[0] >= '0' && pic[0] <= '9')) {  // a picture named by its alias
            std::int32_t k = -1;
            for (std::size_t i = 0; i < slot.pictures.size(); ++i)
                if (slot.pictures[i].alias == pic) k = static_cast<std::int32_t>(i);
            if (k < 0) l.fail("no picture " + pic + " of limb " + alias);
            pose.limbPicIndex = k;
        } else {
            const double k = l.toNumber(pic);
            if (k != std::floor(k) || k < 0 || k >= static_cast<double>(slot.pictures.size()))
                l.fail("no picture " + pic + " of limb " + alias);
            pose.limbPicIndex = static_cast<std::int32_t>(k);
        }
    }
    const double degrees = l.toNumber(v);
    if (degrees != std::floor(degrees) || std::fabs(degrees) > 360) l.fail("rotation is whole degrees");
    pose.rotation = static_cast<std::int32_t>(degrees);
}

// Where computer control starts a move that a key trigger leads to: reach=near,far across in front
// of the character and reachz=back,front in depth, as distances to the target. Without them the
// reach is empty and computer control never starts the move.
void readComputerReach(const SourceLine& l, Action& action) {
    if (l.hasKey("reach")) {
        auto [nearX, farX] = l.pairOf(l.text("reach"));
        if (!(farX > nearX)) l.fail("reach must run from near to far");
        action.aix1 = static_cast<std::int32_t>(nearX);
        action.aix2 = static_cast<std::int32_t>(farX);
        // Facing left the target lies at the mirrored distances.
        action.aix1b = static_cast<std::int32_t>(-farX);
        action.aix2b = static_cast<std::int32_t>(-nearX);
    }
    if (l.hasKey("reachz")) {
        auto [back, front] = l.pairOf(l.text("reachz"));
        if (!(front > back)) l.fail("reachz must run from back to front");
        action.aiz1 = static_cast<std::int32_t>(back);
        action.aiz2 = static_cast<std::int32_t>(front);
    }
}

// items: the item sprite's groups by kind name, for item= (the item a creation point makes).
std::shared_ptr<Pt> readPoint(const SourceLine& l, const std::map<std::string, int>& items) {
    auto pt = std::make_shared<Pt>();
    pt->l = l.integer("l", pt->l);
    pt->j = l.integer("j", pt->j);
    pt->sx = l.integer("x", 0);  // offsets from the joint; the position is worked out after posing
    pt->sy = l.integer("y", 0);
    pt->z = l.integer("z", 0);
    pt->o = l.number("o", 0);
    pt->ai = l.integer("ai", 0);
    pt->facing = l.integer("facing", 0);
    pt->vx = l.number("vx", 0);
    pt->vy = l.number("vy", 0);
    pt->vz = l.number("vz", 0);
    pt->int1 = l.integer("int1", 0);
    if (l.hasKey("item")) {
        auto it = items.find(l.text("item"));
        if (it == items.end()) l.fail("no item kind " + l.text("item"));
        pt->int1 = it->second;
    }
    pt->int2 = l.integer("int2", 0);
    pt->int3 = l.integer("int3", 0);
    if (l.hasKey("ref")) {
        auto ref = Global::ptHash.find(l.text("ref"));
        if (ref == Global::ptHash.end()) l.fail("no global point " + l.text("ref"));
        pt->refName = l.text("ref");
        pt->ref = ref->second;
    }
    return pt;
}

std::vector<std::string> commaListOf(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text + ",") {
        if (c != ',') {
            item += c;
        } else if (!item.empty()) {
            out.push_back(item);
            item.clear();
        }
    }
    return out;
}

// Puts a point on a frame; `onlyIfMissing` keeps a point the frame already has.
void putPoint(Frame& frame, const SourceLine& l, bool onlyIfMissing,
              const std::map<std::string, int>& items) {
    const std::string& which = l.word(0);
    std::shared_ptr<Pt>* slot = which == "cat"   ? &frame.cat
                                : which == "rid" ? &frame.rid
                                : which == "ite" ? &frame.ite
                                                 : nullptr;
    if (slot) {
        if (!onlyIfMissing || !*slot) *slot = readPoint(l, items);
        return;
    }
    if (which != "cre") l.fail("point is cat, rid, ite or cre");
    if (onlyIfMissing) l.fail("a group's points are cat, rid or ite");
    if (!frame.cre) frame.cre.emplace();
    frame.cre->push_back(readPoint(l, items));
}

}  // namespace

void ContentPack::readActions(Spt& spt, const std::vector<std::string>& actionsFiles, const Look& look) {
    const auto& slots = look.slots;
    const std::set<int> known = knownSlots(look.set);
    const std::int32_t slotCount = Limb::NumType(spt.type);
    std::map<std::string, const LimbSlot*> byAlias;  // every picture alias names its slot
    std::map<int, const LimbSlot*> bySlot;
    for (const auto& s : slots) {
        bySlot[s.slot] = &s;
        for (const auto& p : s.pictures) byAlias[p.alias] = &s;
    }
    // Poses may name any limb of the skeleton, also one this look replaces or lacks.
    for (const auto& s : limbSets_.at(look.set))
        for (const auto& p : s.pictures)
            if (!byAlias.count(p.alias)) byAlias[p.alias] = &s;
    for (const auto& [alias, part] : parts_)
        if (part.first == look.set && !byAlias.count(alias)) byAlias[alias] = &part.second;
    auto slotOf = [&byAlias](const SourceLine& l, const std::string& alias) -> const LimbSlot& {
        auto it = byAlias.find(alias);
        if (it == byAlias.end()) l.fail("no limb " + alias + " in this skeleton");
        return *it->second;
    };

    // A "for <sprite>[,<sprite>...]" line keeps the lines after it, up to the next "for" or the end of
    // its file, for those sprites only; "for *" gives them to every sprite again.
    std::vector<SourceLine> lines;
    for (const auto& file : actionsFiles) {
        bool kept = true;
        for (auto& l : SourceLine::readFile(pack_ / ("actions_" + file + ".txt"))) {
            if (l.keyword == "for") {
                const auto ids = commaListOf(l.word(0));
                kept = l.word(0) == "*" || std::find(ids.begin(), ids.end(), spt.id) != ids.end();
                continue;
            }
            if (kept) lines.push_back(std::move(l));
        }
    }
    if (lines.empty()) throw std::runtime_error(spt.id + ": no actions");
    std::vector<const SourceLine*> triggers;
    struct GroupExtras {
        std::vector<std::pair<const SourceLine*, std::string>> hold;  // the held limbs (see applyHold)
        std::vector<const SourceLine*> points;                        // points of every frame lacking one
    };
    struct PendingAction {
        std::shared_ptr<Action> action;
        int group = 0;
        int type = 0;
        std::size_t firstFrame = 0;
        std::size_t frames = 0;
        std::vector<const SourceLine*> body;  // its frame, pose, box and point lines, to copy from
        bool copied = false;                  // made with like=
    };
    std::vector<GroupExtras> extras;
    std::vector<PendingAction> actions;
    std::map<std::string, std::size_t> actionByName;
    std::shared_ptr<Frame> frame;
    std::shared_ptr<Frame> previous;
    std::string frameName;
    bool copying = false;  // replaying the lines of another action (like=)

    // The group's hold poses: laid over every limb of a copied frame, and given to the limbs that a
    // written pose line leaves out.
    auto applyHold = [&](Frame& f, const SourceLine* poseLine) {
        for (const auto& [line, setting] : extras[static_cast<std::size_t>(actions.back().group)].hold) {
            const auto eq = setting.find('=');
            const std::string alias = setting.substr(0, eq);
            if (poseLine && !copying && poseLine->hasKey(alias)) continue;
            const LimbSlot& slot = slotOf(*line, alias);
            setPose(*f.limbPose[static_cast<std::size_t>(slot.slot)], *line, alias, setting.substr(eq + 1),
                    slot);
        }
    };

    // The lines that make up frames, shared by written actions and copies.
    auto frameLine = [&](const SourceLine& l) {
        PendingAction& pa = actions.back();
        if (l.keyword == "frame") {
            frame = std::make_shared<Frame>(slotCount);
            frame->index = static_cast<std::int32_t>(spt.frame.size());
            frame->name = pa.frames == 0 ? frameName : "";
            frame->duration = l.integer("dur", 1);
            frame->vx = l.number("vx", 0);
            frame->vy = l.number("vy", 0);
            frame->dx = l.number("dx", 0);
            frame->onGround = l.integer("ground", 1) != 0;
            frame->newAttack = l.integer("newattack", 0) != 0;
            frame->allowKeyTrigger = l.integer("key", 0) != 0;
            frame->sfx = l.integer("sfx", -1);
            frame->rootDx = l.integer("rootdx", 0);
            frame->fSpec = l.integer("fspec", 0);
            frame->upLimbs = Spt::defaultLimbOrder[spt.type];
            if (l.integer("split", 0) != 0) {
                // Drawn in two halves: the legs (with hips, shoes and leg guards) below, the rest above.
                if (spt.type != Spt::HUMAN) l.fail("only human frames split into halves");
                static const std::set<std::int32_t> kLower = {3, 14, 15, 16, 17, 18, 19, 34, 37, 38, 39, 40};
                frame->ULseparate = true;
                frame->lowAtBottom = true;
                frame->lowLimbs.clear();
                std::vector<std::int32_t> upper;
                for (std::int32_t s : Spt::defaultLimbOrder[spt.type])
                    (kLower.count(s) ? frame->lowLimbs : upper).push_back(s);
                frame->upLimbs = upper;
            }
            for (std::int32_t i = 0; i < slotCount; ++i) {
                auto& pose = *frame->limbPose[static_cast<std::size_t>(i)];
                if (previous) {
                    LimbPose::CopyLimbPose(pose, *previous->limbPose[static_cast<std::size_t>(i)]);
                } else {
                    pose.limbPicIndex = known.count(i) ? 0 : -1;
                    pose.rotation = 0;
                }
            }
            if (!previous) applyHold(*frame, nullptr);
            if (pa.frames == 0) {
                pa.action->frame = frame.get();
                pa.firstFrame = spt.frame.size();
            }
            if (previous) previous->last = false;
            frame->last = true;
            spt.frame.push_back(frame);
            previous = frame;
            ++pa.frames;
            return;
        }
        if (pa.frames == 0) l.fail("a " + l.keyword + " belongs to a frame");
        if (l.keyword == "pose") {
            for (std::int32_t i = 0; i < slotCount; ++i) {  // a pose line states the whole pose
                auto& pose = *frame->limbPose[static_cast<std::size_t>(i)];
                pose.rotation = 0;
                pose.xScale = pose.yScale = 1;
                pose.limbPicIndex = known.count(i) ? 0 : -1;
            }
            for (const auto& [alias, value] : l.pairs) {
                const LimbSlot& slot = slotOf(l, alias);
                setPose(*frame->limbPose[static_cast<std::size_t>(slot.slot)], l, alias, value, slot);
            }
            applyHold(*frame, &l);
        } else if (l.keyword == "attack") {
            auto box = std::make_shared<Box>();
            readBox(l, *box);
            box->refName = l.word(0);
            auto ref = Global::attackHash.find(l.word(0));
            if (ref == Global::attackHash.end()) l.fail("no global attack " + l.word(0));
            box->ref = ref->second;
            frame->editAttack.push_back(box);
            frame->attack.push_back(std::make_shared<Box>(*box));
        } else if (l.keyword == "body") {
            auto body = std::make_shared<Body>();
            readBox(l, *body);
            frame->editBody.push_back(body);
            frame->body.push_back(std::make_shared<Body>(*body));
            frame->UseDefBody = false;
        } else if (l.keyword == "point") {
            putPoint(*frame, l, false, itemGroups_);
        } else {
            l.fail("unknown keyword " + l.keyword);
        }
    };

    for (const auto& l : lines) {
        if (l.keyword == "group") {
            if (!actions.empty() && actions.back().frames == 0) l.fail("the action before has no frame");
            auto g = std::make_shared<ActionGroup>();
            g->index = static_cast<std::int32_t>(spt.actionGroup.size());
            if (l.integer("index", g->index) != g->index || l.toNumber(l.word(0)) != g->index)
                l.fail("groups are numbered 0, 1, 2 ... in order");
            g->name = l.text("name", g->name);
            g->type = l.integer("kind", 0);
            if ((g->type < 0 || g->type > 9) && (g->type < 202 || g->type > 404))
                l.fail("group kind is 0..9, or an item kind 202..404");
            // Guard values against blows from the front and from behind: any value above 0 turns a
            // blow into a guarded one (a tenth of the harm), so the guard group needs one.
            g->shield0 = l.number("shield0", g->shield0);
            g->shield1 = l.number("shield1", g->shield1);
            // An item kind's behaviour values.
            g->ite_dura = l.integer("dura", g->ite_dura);
            g->ite_duraD = l.integer("duraD", g->ite_duraD);
            g->ite_lifeTime = l.integer("life", g->ite_lifeTime);
            g->ite_weight = l.number("weight", g->ite_weight);
            g->ite_gr = l.number("gravity", g->ite_gr);
            g->ite_sfx1 = l.integer("sfx1", g->ite_sfx1);
            g->ite_sfx2 = l.integer("sfx2", g->ite_sfx2);
            g->ite_standable = l.integer("standable", g->ite_standable) != 0;
            g->ite_reboundable = l.integer("reboundable", g->ite_reboundable) != 0;
            g->ite_landBreak = l.integer("landbreak", g->ite_landBreak) != 0;
            g->ite_blastBreak = l.integer("blastbreak", g->ite_blastBreak) != 0;
            g->ite_hitable = l.integer("hitable", g->ite_hitable) != 0;
            g->ite_obstacle = l.integer("obstacle", g->ite_obstacle) != 0;
            g->ite_screen = l.integer("screen", g->ite_screen) != 0;
            for (auto [key, index, name] : {std::tuple{"atk1", &g->ite_atk1, &g->ite_atkName1},
                                            std::tuple{"atk2", &g->ite_atk2, &g->ite_atkName2}}) {
                if (!l.hasKey(key)) continue;
                auto ref = Global::attackHash.find(l.text(key));
                if (ref == Global::attackHash.end()) l.fail("no global attack " + l.text(key));
                *index = ref->second;
                *name = l.text(key);
            }
            spt.actionGroup.push_back(g);
            extras.emplace_back();
        } else if (l.keyword == "trigger") {
            triggers.push_back(&l);
        } else if (l.keyword == "hold" || l.keyword == "holdpoint") {
            if (extras.empty() ||
                (!actions.empty() && actions.back().group + 1 == static_cast<int>(extras.size())))
                l.fail(l.keyword + " follows its group line, before the group's actions");
            if (l.keyword == "hold") {
                for (const auto& [alias, value] : l.pairs) {
                    slotOf(l, alias);
                    extras.back().hold.emplace_back(&l, alias + "=" + value);
                }
            } else {
                readPoint(l, itemGroups_);  // reports a bad line here rather than at its first use
                extras.back().points.push_back(&l);
            }
        } else if (l.keyword == "action") {
            if (!actions.empty() && actions.back().frames == 0) l.fail("the action before has no frame");
            PendingAction pa;
            pa.group = l.integer("group", 0);
            if (pa.group < 0 || pa.group >= static_cast<int>(spt.actionGroup.size())) l.fail("no such group");
            pa.type = actionType(l, l.text("type"));
            pa.action = std::make_shared<Action>(l.word(0), !l.has("once"));
            pa.action->index = static_cast<std::int32_t>(spt.action.size());
            pa.action->type = pa.type;
            readComputerReach(l, *pa.action);
            if (l.hasKey("next")) pa.action->nextActionName = l.text("next");
            if (l.hasKey("land")) pa.action->landActionName = l.text("land");
            if (auto twice = actionByName.find(pa.action->name);
                twice != actionByName.end() && actions[twice->second].group == pa.group)
                l.fail("action named twice in one group: " + pa.action->name);
            actionByName[pa.action->name] = actions.size();  // like= copies the latest of a name
            spt.action.push_back(pa.action);
            frameName = lower(pa.action->name);
            if (pa.group > 0)
                frameName = spt.actionGroup[static_cast<std::size_t>(pa.group)]->name + "_" + frameName;
            previous.reset();
            actions.push_back(std::move(pa));
            if (l.hasKey("like")) {
                // A copy of an earlier action's frames, with the group's hold poses laid over them.
                auto from = actionByName.find(l.text("like"));
                if (from == actionByName.end() || from->second + 1 == actions.size())
                    l.fail("like= names an action written above: " + l.text("like"));
                const auto source = actions[from->second].body;
                copying = true;
                for (const SourceLine* b : source) frameLine(*b);
                copying = false;
                actions.back().body = source;
                actions.back().copied = true;
            }
        } else {
            if (actions.empty()) l.fail("a " + l.keyword + " belongs to an action");
            if (actions.back().copied) l.fail("an action copied with like= has no lines of its own");
            frameLine(l);
            actions.back().body.push_back(&l);
        }
    }
    if (actions.empty() || actions.back().frames == 0)
        throw std::runtime_error(spt.id + ": every action needs a frame");

    // The group's points go on every frame of its actions that has none of that kind.
    for (const auto& pa : actions)
        for (const SourceLine* p : extras[static_cast<std::size_t>(pa.group)].points)
            for (std::size_t i = 0; i < pa.frames; ++i)
                putPoint(*spt.frame[pa.firstFrame + i], *p, true, itemGroups_);

    // Each group lists its actions by type in the order of its kind's native action names; custom
    // actions follow in the order written.
    for (auto& g : spt.actionGroup) {
        const auto& names = nativeNames(g->type);
        g->action.assign(4, {});
        for (std::size_t t = 0; t < 3; ++t) g->action[t].assign(names[t].size(), nullptr);
    }
    struct Place {
        int group, type, number;
    };
    std::map<std::string, std::vector<Place>> places;  // by name, in group order
    for (const auto& pa : actions) {
        auto& g = *spt.actionGroup[static_cast<std::size_t>(pa.group)];
        auto& list = g.action[static_cast<std::size_t>(pa.type)];
        if (pa.type == 3) {
            places[pa.action->name].push_back({pa.group, 3, static_cast<int>(list.size())});
            list.push_back(pa.action.get());
            continue;
        }
        const auto& names = nativeNames(g.type)[static_cast<std::size_t>(pa.type)];
        std::size_t n = 0;
        while (n < names.size() && !(names[n] == pa.action->name && names[n][0] != '/' && names[n][0] != '-'))
            ++n;
        if (n == names.size())
            throw std::runtime_error(spt.id + ": " + pa.action->name +
                                     " is no native action of its type in group " + std::to_string(pa.group));
        if (list[n]) throw std::runtime_error(spt.id + ": " + pa.action->name + " given twice in one group");
        list[n] = pa.action.get();
        places[pa.action->name].push_back({pa.group, pa.type, static_cast<int>(n)});
    }
    // Follow-up actions are named in the sources and numbered in the file, as the game reads them. A
    // name shared by several groups means the action of the same group, else the first group's.
    for (const auto& pa : actions) {
        auto place = [&](const std::optional<std::string>& name, const char* what) -> std::optional<Place> {
            if (!name) return std::nullopt;
            auto it = places.find(*name);
            if (it == places.end())
                throw std::runtime_error(spt.id + ": " + pa.action->name + " " + what + " unknown " + *name);
            for (const Place& p : it->second)
                if (p.group == pa.group) return p;
            return it->second.front();
        };
        Action& a = *pa.action;
        if (auto p = place(a.nextActionName, "is followed by"))
            a.nextAgi = p->group, a.nextAti = p->type, a.nextAi = p->number;
        if (auto p = place(a.landActionName, "lands in"))
            a.landAgi = p->group, a.landAti = p->type, a.landAi = p->number;
    }

    // Key triggers: trigger <keys> from=<NAME>[,<NAME>...] to=<NAME> [group=<n>] [togroup=<n>] [mp= hp=
    // pollhp=] [req=1] [turn=1]. The rule goes into the sprite's list as written; each action it starts
    // from gets its entry with the target's group, type and number.
    for (const SourceLine* l : triggers) {
        const std::string keys = l->word(0);
        if (keys.empty() || keys.size() > 5) l->fail("a key sequence has 1 to 5 keys");
        // A and J are the attack and jump the game pad's special-move buttons send.
        for (char c : keys)
            if (std::string("udlrajgAJ").find(c) == std::string::npos) l->fail("keys are u d l r a j g (A J)");
        const int fromGroup = l->integer("group", 0);
        const int toGroup = l->integer("togroup", fromGroup);
        const int groups = static_cast<int>(spt.actionGroup.size());
        if (fromGroup < 0 || fromGroup >= groups || toGroup < 0 || toGroup >= groups)
            l->fail("no such group");
        auto at = [&](const std::string& name, int group) -> Place {
            auto it = places.find(name);
            if (it != places.end())
                for (const Place& p : it->second)
                    if (p.group == group) return p;
            l->fail("no action " + name + " in group " + std::to_string(group));
        };
        const Place to = at(l->text("to"), toGroup);
        auto rule = std::make_shared<KeyTgr>();
        rule->fromGroupFlag = spt.actionGroup[static_cast<std::size_t>(fromGroup)]->name;
        rule->fromActionName = l->text("from");
        rule->toGroupFlag = spt.actionGroup[static_cast<std::size_t>(toGroup)]->name;
        rule->toActionName = l->text("to");
        rule->keys = keys;
        rule->reqKeyTgr = l->integer("req", 0) != 0;
        rule->autoTurnFace = l->integer("turn", 0) != 0;
        rule->mp = l->integer("mp", 0);
        rule->hp = l->integer("hp", 0);
        rule->pollhp = l->integer("pollhp", 0);
        spt.keyTgr.push_back(rule);
        for (const auto& fromName : commaListOf(l->text("from"))) {
            const Place from = at(fromName, fromGroup);
            auto& g = *spt.actionGroup[static_cast<std::size_t>(from.group)];
            Action* a = g.action[static_cast<std::size_t>(from.type)][static_cast<std::size_t>(from.number)];
            auto entry = std::make_shared<A_KeyTgr>();
            entry->SetAttributes(keys, static_cast<std::int32_t>(keys.size()), to.number, to.type, to.group,
                                 rule->mp, rule->hp, rule->pollhp, rule->reqKeyTgr, rule->autoTurnFace);
            entry->kr = A_KeyTgr::Mirror(keys);
            if (!a->a_keyTgr) a->a_keyTgr.emplace();
            a->a_keyTgr->push_back(entry);
        }
    }

    // Limbs that turn with another limb (weapons, hair, helmets, capes) take its rotation on every frame.
    if (auto rules = follows_.find(look.set); rules != follows_.end())
        for (auto& f : spt.frame)
            for (const Follow& r : rules->second) {
                if (static_cast<std::size_t>(std::max(r.slot, r.parentSlot)) >= f->limbPose.size())
                    throw std::runtime_error(spt.id + ": a follow rule names a slot its skeleton lacks");
                auto& pose = *f->limbPose[static_cast<std::size_t>(r.slot)];
                const auto own = bySlot.find(r.slot);
                const int extra = own != bySlot.end() && own->second->turn ? *own->second->turn : r.turn;
                int turn = f->limbPose[static_cast<std::size_t>(r.parentSlot)]->rotation + extra;
                while (turn > 180) turn -= 360;
                while (turn <= -180) turn += 360;
                pose.rotation = turn;
            }
}

}  // namespace contentgen
