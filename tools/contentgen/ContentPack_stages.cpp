// The stages of the pack: every stage of stage.txt is built from one of a few kinds of place (field,
// forest, village, fort, river, night) in a palette of colours. A stage gets a fixed sky, two
// scrolling backdrops and a tiled ground, each composed in a workspace of its own from a picture of
// lmi_data/bg.lmi; props standing on the ground (rocks, trees, houses ...) as deep layers with the
// obstacle outlines of their feet; and on army maps the regions, key points, team plans and the
// buildings of every army. The pictures are drawn once per kind and palette and shared by the
// stages that use them.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ContentPack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/LimbInfoFile.h"
#include "Game/C.h"
#include "StageArt.h"

namespace contentgen {

namespace fs = std::filesystem;
using namespace Data;

namespace {

// Picture pixels per stage unit of the stage pictures: layers are cut at half their stage size, so
// finer pictures would only make the pack larger.
constexpr double kPictureScale = 0.5;
constexpr int kFringe = 70;      // the ground picture starts this far above the walkable ground
constexpr int kMaxRegions = 12;  // entries of every region table, as many regions as a map can have
// A mission or a training match walks its bars far beyond the stage's own width (a bar's bounds may
// reach 28,000 world units, 14,000 stage units), and the camera follows. The scenery (sky, backdrops,
// ground) therefore lies in a group of its own that is never culled, and its rows repeat to this far
// whatever the stage's width, so that the view finds the stage's art wherever the walk takes it.
constexpr int kSceneryReach = 16000;
const std::string kSceneryGroup = "scenery";

std::string spacedName(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::uint32_t rgb(const SourceLine& line, const std::string& text) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        line.fail("colour is RRGGBB: " + text);
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// What stands on the ground: its picture size, the part of its width its feet take, how deep its
// footprint is, how high it is to jump on (9999: not at all) and whether its top can be stood on.
struct PropKind {
    const char* name;
    int w, h;
    double foot1, foot2;
    int depth, height;
    bool stand;
};
constexpr PropKind kProps[] = {
    {"rock", 150, 110, 0.08, 0.94, 40, 80, true},
    {"tree", 240, 400, 0.38, 0.62, 24, 9999, false},
    {"bush", 140, 80, 0, 0, 0, 0, false},
    {"house", 380, 330, 0.06, 0.94, 110, 9999, false},
    {"crate", 100, 100, 0.05, 0.81, 40, 75, true},
    {"pillar", 100, 320, 0.06, 0.94, 36, 9999, false},
    {"tent", 240, 190, 0.06, 0.94, 70, 9999, false},
    {"well", 140, 160, 0.06, 0.94, 40, 9999, false},
};
const PropKind& propKind(const std::string& name) {
    for (const auto& k : kProps)
        if (name == k.name) return k;
    return kProps[0];
}

// The props each kind of place is furnished with, most common first.
std::vector<std::string> propsOf(const std::string& kind) {
    if (kind == "forest" || kind == "night") return {"tree", "tree", "rock", "bush"};
    if (kind == "village") return {"house", "crate", "well", "bush"};
    if (kind == "fort") return {"pillar", "crate", "rock"};
    if (kind == "river") return {"rock", "bush", "tree"};
    return {"rock", "bush", "tree", "crate"};  // field
}

struct StagePicture {
    std::string path;
    int w = 0, h = 0;
};

// Deterministic choices of a stage, from its seed.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
    double next() {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) / double(1 << 24);
    }
    int in(int a, int b) { return a + static_cast<int>(next() * (b - a)); }

  private:
    std::uint32_t s_;
};

std::shared_ptr<Bg_obsPt> vertex(int x, int y) {
    auto p = std::make_shared<Bg_obsPt>();
    p->x = x;
    p->y = y;
    return p;
}

// A convex outline through the corners, clockwise on the ground (x right, depth down), closed.
// The edges listed in walkThrough (edge k runs from corner k to the next) are never the one an object
// inside is pushed out across.
std::shared_ptr<Bg_obsEdit> outline(const std::string& id, const std::vector<std::pair<int, int>>& corners,
                                    int height, bool stand,
                                    const std::vector<std::size_t>& walkThrough = {}) {
    auto e = std::make_shared<Bg_obsEdit>();
    e->id = id;
    e->h = height;
    e->stand = stand;
    for (std::size_t k = 0; k <= corners.size(); ++k) {
        const auto& [x, y] = corners[k % corners.size()];
        auto v = vertex(x, y);
        // A vertex carries the kind of the edge that ends at it.
        if (k > 0 && std::find(walkThrough.begin(), walkThrough.end(), k - 1) != walkThrough.end()) v->t = 3;
        e->AddPt(v);
    }
    return e;
}

class StageBuilder {
  public:
    explicit StageBuilder(Bg& bg) : bg_(bg) {}

    // A workspace holding the picture and one capture of all of it, for the layers of this id.
    void workspace(const std::string& id, const StagePicture& pic, bool placesLayer, double ss, double ssy) {
        auto ws = std::make_shared<Bg_workspace>();
        ws->id = id;
        ws->w = pic.w;
        ws->h = pic.h;
        auto p = std::make_shared<Bg_workspacePic>();
        p->name = id;
        p->bitmapPath = pic.path;
        ws->pic.push_back(p);
        auto cap = std::make_shared<Bg_workspaceCap>();
        cap->layerId = id;
        cap->initLayerAttributes = placesLayer;
        cap->sx = pic.w;
        cap->sy = pic.h;
        cap->ss = ss;
        cap->ssy = ssy;
        cap->trans = true;
        ws->cap.push_back(cap);
        bg_.workspace.push_back(ws);
        caps_[id] = cap;
    }

    Bg_layer& layer(const std::string& id, const StagePicture& pic, double ss, double ssy) {
        auto l = std::make_shared<Bg_layer>();
        l->id = id;
        l->groupId = "0";
        l->w = pic.w;
        l->h = pic.h;
        l->ss = ss;
        l->ssy = ssy;
        bg_.layer.push_back(l);
        return *l;
    }

    // A backdrop placed by its capture: at (x, y), tiled every `step` (0: one copy).
    Bg_layer& backdrop(const std::string& id, const StagePicture& pic, int x, int y, int step, double ss,
                       double ssy) {
        workspace(id, pic, true, ss, ssy);
        Bg_layer& l = layer(id, pic, ss, ssy);
        auto& cap = *caps_.at(id);
        l.x = cap.layerX = x;
        l.y = cap.layerY = y;
        l.xDiv = cap.layerXDiv = step;
        return l;
    }

    // A part of the scenery: a backdrop of the scenery group, its row repeated to the scenery's reach
    // (a row ends `xEnd` before the stage's width, so a reach beyond the width is a negative xEnd).
    void scenery(const std::string& id, const StagePicture& pic, int y, int step, double ss, double ssy) {
        Bg_layer& l = backdrop(id, pic, 0, y, step, ss, ssy);
        l.groupId = kSceneryGroup;
        if (step != 0) l.xEnd = caps_.at(id)->layerXEnd = bg_.w - kSceneryReach;
    }

    // A prop standing with its feet at (x, depth): a deep layer drawn among the characters, and the
    // outline of its feet.
    void prop(const PropKind& kind, const StagePicture& pic, int x, int depth) {
        const std::string id = std::string("prop_") + kind.name;
        if (!caps_.count(id)) workspace(id, pic, false, 1, 1);
        Bg_layer& l = layer(id, pic, 1, 1);
        l.x = x - pic.w / 2;
        l.y = depth - (pic.h - 12);
        l.z = depth;
        if (kind.depth <= 0) return;
        const int x1 = l.x + static_cast<int>(pic.w * kind.foot1),
                  x2 = l.x + static_cast<int>(pic.w * kind.foot2);
        bg_.obsEdit.push_back(
            outline(id + "_" + std::to_string(bg_.obsEdit.size()),
                    {{x1, depth - kind.depth}, {x2, depth - kind.depth}, {x2, depth + 4}, {x1, depth + 4}},
                    kind.height, kind.stand));
    }

    // A building or flag of an army map: an item layer deep in the scene.
    void item(const std::string& id, int kindCode, int x, int depth, int team, int facing) {
        auto l = std::make_shared<Bg_layer>();
        l->id = id;
        l->isItem = true;
        l->x = x;
        l->y = 0;
        l->z = depth;
        l->xDiv = team;
        l->yCenter = facing;
        l->xOffset = kindCode;
        bg_.layer.push_back(l);
    }

  private:
    Bg& bg_;
    std::map<std::string, std::shared_ptr<Bg_workspaceCap>> caps_;
};

// The regions of an army map: a grid of cols x rows over the walkable ground (world units), each
// region a neighbour of those beside it.
struct ArmyMap {
    int cols = 3, rows = 2;
    std::vector<int> homes;  // home region of each army team

    int count() const { return cols * rows; }
    int at(int col, int row) const { return row * cols + col; }
    std::vector<int> neighbours(int r) const {
        const int c = r % cols, w = r / cols;
        std::vector<int> out;
        if (c > 0) out.push_back(r - 1);
        if (c + 1 < cols) out.push_back(r + 1);
        if (w > 0) out.push_back(r - cols);
        if (w + 1 < rows) out.push_back(r + cols);
        return out;
    }
    // The regions from `from` to `to`, both included, by a shortest way.
    std::vector<int> path(int from, int to) const {
        std::vector<int> previous(static_cast<std::size_t>(count()), -1);
        std::deque<int> todo{from};
        previous[static_cast<std::size_t>(from)] = from;
        while (!todo.empty()) {
            const int r = todo.front();
            todo.pop_front();
            for (int n : neighbours(r))
                if (previous[static_cast<std::size_t>(n)] < 0) {
                    previous[static_cast<std::size_t>(n)] = r;
                    todo.push_back(n);
                }
        }
        std::vector<int> way{to};
        while (way.back() != from) way.push_back(previous[static_cast<std::size_t>(way.back())]);
        std::reverse(way.begin(), way.end());
        return way;
    }
};

rt::Value number(int v) {
    return rt::Value(static_cast<double>(v));
}

void addArmyMap(Bg& bg, StageBuilder& build, int teams, std::vector<std::pair<int, int>>& keepOut) {
    ArmyMap map;
    map.cols = teams == 2 ? 3 : 4;
    // Team 0 bottom left, team 1 top right, then the other two corners.
    map.homes = {map.at(0, 1), map.at(map.cols - 1, 0), map.at(map.cols - 1, 1), map.at(0, 0)};
    map.homes.resize(static_cast<std::size_t>(teams));
    const int w2 = 2 * bg.w, top2 = 2 * bg.topY, depth2 = 2 * (bg.botY - bg.topY);
    const int rw = w2 / map.cols, rh = depth2 / map.rows;
    for (int r = 0; r < map.count(); ++r) {
        auto reg = std::make_shared<Bg_region>();
        reg->i = r;
        reg->x = (r % map.cols) * rw;
        reg->z = top2 + (r / map.cols) * rh;
        reg->w = rw;
        reg->h = rh;
        reg->x2 = reg->x + rw;
        reg->z2 = reg->z + rh;
        reg->mx = reg->x + rw / 2;
        reg->mz = reg->z + rh / 2;
        reg->near.assign(kMaxRegions, rt::Value(false));
        reg->near[static_cast<std::size_t>(r)] = rt::Value(true);
        for (int n : map.neighbours(r)) reg->near[static_cast<std::size_t>(n)] = rt::Value(true);
        reg->to1.assign(kMaxRegions, number(-1));
        reg->to2.assign(kMaxRegions, number(-1));
        for (int to = 0; to < map.count(); ++to) {
            // Key point k is the centre of region k: the first and second regions on the way.
            const auto way = map.path(r, to);
            reg->to1[static_cast<std::size_t>(to)] = number(way[std::min<std::size_t>(1, way.size() - 1)]);
            reg->to2[static_cast<std::size_t>(to)] = number(way[std::min<std::size_t>(2, way.size() - 1)]);
        }
        bg.region.push_back(reg);
        auto kp = std::make_shared<Bg_keypoint>();
        kp->i = r;
        kp->x = reg->mx;
        kp->z = reg->mz;
        bg.keypoint.push_back(kp);
    }
    for (int t = 0; t < teams; ++t) {
        const int home = map.homes[static_cast<std::size_t>(t)];
        const bool left = home % map.cols == 0;
        const int rowMid = (bg.region[static_cast<std::size_t>(home)]->z + rh / 2) / 2;  // stage units
        const int edge = left ? 0 : bg.w, inward = left ? 1 : -1, facing = left ? 0 : 1;
        // The army gathers in front of its castle.
        auto start = std::make_shared<Bg_keypoint>();
        start->i = static_cast<int>(bg.keypoint.size());
        start->x = 2 * (edge + inward * 700);
        start->z = 2 * rowMid;
        bg.keypoint.push_back(start);
        auto plan = std::make_shared<Bg_team_ai>();
        plan->i = t;
        plan->start_pt = start->i;
        plan->wait_pt.assign(kMaxRegions, number(home));
        for (int r = 0; r < map.count(); ++r) {
            const auto way = map.path(home, r);  // wait in the region before it
            plan->wait_pt[static_cast<std::size_t>(r)] = number(way.size() > 1 ? way[way.size() - 2] : home);
        }
        for (int target = 0; target < teams; ++target) {
            const auto way = map.path(home, map.homes[static_cast<std::size_t>(target)]);
            auto order = std::make_shared<rt::Array>();
            order->dense.assign(kMaxRegions, number(-1));
            for (std::size_t k = 0; k < way.size() && k + 1 < order->dense.size(); ++k)
                order->dense[k] = number(way[k]);
            plan->invade_order.push_back(rt::Value(order));
        }
        bg.team_ai.push_back(plan);

        // The castle near the edge with its flag, a camp, a gate ahead and fences along the row.
        static constexpr const char* kFlags[] = {"flaga", "flagb", "flagc", "flagd"};
        build.item("castle", Game::C::_itemType_castle, edge + inward * 260, rowMid, t, facing);
        build.item(kFlags[t], Game::C::_itemType_flag, edge + inward * 120, rowMid + 60, t, facing);
        build.item("camp", Game::C::_itemType_camp, edge + inward * 560, rowMid - rh / 6, t, facing);
        build.item("gate", Game::C::_itemType_gate, edge + inward * 1000, rowMid, t, facing);
        const int rowTop = bg.region[static_cast<std::size_t>(home)]->z / 2, rowBottom = rowTop + rh / 2;
        build.item("fence", Game::C::_itemType_fence, edge + inward * 900, rowTop + 40, t, facing);
        build.item("fence", Game::C::_itemType_fence, edge + inward * 900, rowBottom - 30, t, facing);
        for (int x : {260, 560, 1000, 900}) keepOut.emplace_back(edge + inward * x, rowMid);
    }
    bg.battleteamno = teams;
    // Gold mines, free for the taking, in the regions between the homes.
    for (int c = 1; c + 1 < map.cols; ++c)
        for (int row = 0; row < map.rows; ++row) {
            if ((c + row) % 2 == 1 && map.cols > 3) continue;
            const auto& reg = *bg.region[static_cast<std::size_t>(map.at(c, row))];
            build.item("goldmine", Game::C::_itemType_mine, reg.mx / 2, reg.mz / 2, -1, 0);
            keepOut.emplace_back(reg.mx / 2, reg.mz / 2);
        }
}

}  // namespace

StageArt::Palette ContentPack::readPalette(const SourceLine& line) {
    StageArt::Palette p;
    auto two = [&](const std::string& key, std::uint32_t& a, std::uint32_t& b) {
        const std::string v = line.text(key);
        const auto comma = v.find(',');
        if (comma == std::string::npos) line.fail(key + "= takes two colours");
        a = rgb(line, v.substr(0, comma));
        b = rgb(line, v.substr(comma + 1));
    };
    two("sky", p.skyTop, p.skyLow);
    two("ground", p.ground, p.groundDark);
    p.far = rgb(line, line.text("far"));
    p.mid = rgb(line, line.text("mid"));
    p.edge = rgb(line, line.text("edge"));
    p.stone = rgb(line, line.text("stone", "8c8880"));
    p.wood = rgb(line, line.text("wood", "7a5230"));
    p.roof = rgb(line, line.text("roof", "a0483a"));
    p.water = rgb(line, line.text("water", "3a78b0"));
    p.night = line.integer("night", 0) != 0;
    return p;
}

void ContentPack::writeStages(const fs::path& outDir, std::vector<std::string>& written) {
    std::map<std::string, StageArt::Palette> palettes;
    // The pictures the stages use, each drawn once: recorded while the stages are built, drawn
    // afterwards on a few threads, and written in the order first used.
    struct PictureJob {
        std::string path, kind, palette, part;
        int w, h;
        const SourceLine* line;
        std::vector<std::uint8_t> bytes;
        std::string fault;
    };
    std::map<std::string, StagePicture> pictures;  // by path
    std::vector<PictureJob> jobs;
    auto picture = [&](const std::string& kind, const std::string& palette, const std::string& part, int w,
                       int h, const SourceLine& line) {
        const std::string path = "png_bg/" + kind + "_" + palette + "_" + part +
                                 (part == "ground" || part == "river" ? "_" + std::to_string(h) : "") +
                                 ".png";
        auto found = pictures.find(path);
        if (found != pictures.end()) return found->second;
        jobs.push_back({path, kind, palette, part, w, h, &line, {}, {}});
        return pictures[path] = StagePicture{path, w, h};
    };

    auto file = std::make_shared<BgInfoFile>();
    std::set<std::string> ids;
    for (const auto& line : stages_) {
        if (line.keyword == "palette") {
            palettes[line.word(0)] = readPalette(line);
            continue;
        }
        if (line.keyword != "stage") line.fail("expected stage or palette");
        auto bg = std::make_shared<Bg>();
        const std::string id = line.word(0);
        if (!ids.insert(id).second) line.fail("stage named twice: " + id);
        bg->id = id;
        bg->name = spacedName(line.text("name", id));
        const std::string kind = line.text("kind", "field");
        if (kind != "field" && kind != "forest" && kind != "village" && kind != "fort" && kind != "river" &&
            kind != "night")
            line.fail("kind is field, forest, village, fort, river or night");
        const std::string palette = line.text("palette", kind == "night" ? "night" : "grass");
        if (!palettes.count(palette)) line.fail("no palette " + palette + " above");
        const int teams = line.integer("teams", 0);
        if (teams != 0 && (teams < 2 || teams > 4)) line.fail("teams is 2, 3 or 4");
        bg->w = line.integer("w", teams ? 2400 + 800 * teams : 2400);
        bg->h = line.integer("h", teams ? 1100 : 640);
        bg->topY = line.integer("top", teams ? 360 : 380);
        bg->botY = line.integer("bottom", teams ? 1060 : 620);
        if (bg->w < 1200 || bg->w > 12000 || bg->h < 540 || bg->h > 2400 || bg->topY < 200 ||
            bg->topY + 120 > bg->botY || bg->botY > bg->h)
            line.fail("stage size or ground band out of range");
        Dice dice(static_cast<std::uint32_t>(line.integer("seed", static_cast<int>(ids.size()))));

        StageBuilder build(*bg);
        // Sky fixed on the screen, two backdrops scrolling slower than the ground, then the ground.
        // The backdrops reach well below the horizon, so they meet the ground at any zoom. The
        // scenery's group, never culled, comes first so that it lies under the stage's own layers.
        bg->group.insert(bg->group.begin(), std::make_shared<Bg_layerGroup>(kSceneryGroup));
        build.scenery("sky", picture(kind, palette, "sky", 1400, 540, line), 0, 0, 0, 0);
        build.scenery("far", picture(kind, palette, "far", 1600, 440, line), bg->topY - 330, 1600, 0.35, 1);
        build.scenery("mid", picture(kind, palette, "mid", 1200, 330, line), bg->topY - 230, 1200, 0.7, 1);
        const int groundH = bg->h - bg->topY + kFringe;
        build.scenery("ground", picture(kind, palette, "ground", 800, groundH, line), bg->topY - kFringe, 800,
                      1, 1);

        std::vector<std::pair<int, int>> keepOut;  // places props keep away from (x, depth)
        if (kind == "river") {
            // A stream from behind the hedge to the front, with a bridge; the water on either side of
            // the bridge blocks.
            const int y0 = bg->topY - 30, riverH = bg->h - y0, rx = line.integer("river", bg->w * 2 / 3);
            const StagePicture river = picture(kind, palette, "river", 300, riverH, line);
            build.backdrop("river", river, rx, y0, 0, 1, 1);
            const double lean = 300 * 0.2, in = 300 * 0.18;
            auto left = [&](double y) { return rx + static_cast<int>(in + lean * (1 - y / riverH)); };
            auto right = [&](double y) { return rx + static_cast<int>(300 - in - lean * (y / riverH)); };
            const double bridgeTop = riverH * 0.42, bridgeBottom = riverH * 0.58;
            // The stream's far ends lie beyond the walking ground: water is left across its banks or
            // onto the bridge, never across an end the ground's bounds would push it back from.
            for (auto [a, b] : {std::pair{0.0, bridgeTop}, std::pair{bridgeBottom, riverH + 0.0}}) {
                const int ya = y0 + static_cast<int>(a), yb = y0 + static_cast<int>(b);
                const std::size_t end = a == 0 ? 0 : 2;  // the edge along the top, or the bottom
                bg->obsEdit.push_back(outline("river",
                                              {{left(a), ya}, {right(a), ya}, {right(b), yb}, {left(b), yb}},
                                              9999, false, {end}));
            }
            for (int d = bg->topY; d <= bg->botY; d += 60) keepOut.emplace_back(rx + 150, d);
        }
        if (teams) addArmyMap(*bg, build, teams, keepOut);

        // Props, in depth order so that the list reads front to back; none in the middle of a small
        // stage, where a duel starts. On a small stage a prop too high to jump on stands behind the
        // walking ground: computer control walks straight at its foe and never around an obstacle,
        // so two fighters on the same line with a house or a tree between them would face each other
        // for ever (the few fighters of a small stage never change their targets). Army maps keep
        // their tall props on the ground, where the crowd always finds other targets.
        const auto kinds = propsOf(kind);
        const int count = line.integer("props", teams ? 10 : 7);
        if (count < 0 || count > 60) line.fail("props is 0..60");
        std::vector<std::array<int, 3>> placed;  // depth, x, kind index
        for (int tries = 0; static_cast<int>(placed.size()) < count && tries < count * 40; ++tries) {
            const int k = static_cast<int>(dice.next() * dice.next() * kinds.size());
            const PropKind& pk = propKind(kinds[static_cast<std::size_t>(k)]);
            const int x = dice.in(pk.w / 2 + 60, bg->w - pk.w / 2 - 60);
            const bool behind = !teams && !pk.stand && pk.depth > 0;
            // Behind: the footprint ends on or before the back line (the obstacle test is strict).
            const int depth = behind ? dice.in(bg->topY - 40, bg->topY - 4)
                                     : dice.in(bg->topY + pk.depth + 20, bg->botY - 10);
            if (!teams && std::abs(x - bg->w / 2) < 420) continue;
            bool free = true;
            for (const auto& [kx, kz] : keepOut)
                if (std::abs(x - kx) < 260 && std::abs(depth - kz) < 200) free = false;
            for (const auto& p : placed)
                if (std::abs(x - p[1]) < 220 && std::abs(depth - p[0]) < 120) free = false;
            if (!free) continue;
            placed.push_back({depth, x, k});
        }
        if (line.integer("open", 0) != 0) placed.clear();
        std::sort(placed.begin(), placed.end());
        for (const auto& [depth, x, k] : placed) {
            const PropKind& pk = propKind(kinds[static_cast<std::size_t>(k)]);
            build.prop(pk, picture(kind, palette, pk.name, pk.w, pk.h, line), x, depth);
        }
        if (!bg->Problem().empty()) line.fail("stage " + id + ": " + bg->Problem());
        file->bg.push_back(bg);
    }

    std::atomic<std::size_t> nextJob{0};
    auto work = [&] {
        for (std::size_t i; (i = nextJob++) < jobs.size();) {
            PictureJob& j = jobs[i];
            std::uint32_t seed = 0;
            for (char c : j.path) seed = seed * 31 + static_cast<unsigned char>(c);
            try {
                j.bytes =
                    StageArt::draw(j.part, j.kind, palettes.at(j.palette), j.w, j.h, kPictureScale, seed);
            } catch (const std::exception& e) {
                j.fault = e.what();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    // The pictures, in lmi_data/bg.lmi; a picture's scale tells the workspaces its stage size.
    LimbInfoFile lmi;
    for (auto& j : jobs) {
        if (!j.fault.empty()) j.line->fail(j.fault);
        auto pic = std::make_shared<LimbPic>(j.path);
        pic->index = static_cast<std::int32_t>(lmi.limbPics.size());
        pic->embeded = true;
        pic->r0 = kPictureScale;
        pic->ba = std::make_shared<rt::ByteArray>(std::move(j.bytes));
        lmi.limbPics.push_back(pic);
    }
    const std::string lmiRel = GameContent::lmiPath("bg");
    fs::create_directories((outDir / lmiRel).parent_path());
    DataFile::WriteFile(outDir / lmiRel, lmi.SaveBytes());
    written.push_back(lmiRel);

    const std::string rel(GameContent::kBgiPath);
    fs::create_directories((outDir / rel).parent_path());
    DataFile::WriteFile(outDir / rel, BgInfoFile::SaveBytes(file));
    written.push_back(rel);
}

}  // namespace contentgen
