// The tutorial's pictures (tutorial_<n>_en and tutorial_<n>_b5): scenes of the pack's own characters
// and army buildings on the pack's stages, drawn by the world renderer, with the game pad's art, the
// hire bar's cards (drawn by the bar's own card drawing) and pointers over them. The two editions
// differ in size and in the art that carries words (the command and hire buttons). Whatever is drawn
// over a scene must lie whole inside the picture: the pack is not written otherwise.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ContentPack.h"
#include "Data/BgInfoFile.h"
#include "Data/Bt_troop.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/characters/ObjH.h"
#include "Game/items/ObjI.h"
#include "Game/world/World.h"
#include "app/hud/HireCard.h"
#include "app/text/LangText.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Png.h"
#include "rt/display/Shape.h"
#include "rt/display/SymbolLibrary.h"
#include "rt/value/Number.h"

namespace contentgen {

namespace fs = std::filesystem;
using Data::G;
using Data::Global;
using Data::Spt;

namespace {

struct Actor {
    std::string sprite;  // "hero1" .. for heroes by number, else a sprite id
    std::string action;
    int step = 0;
    double x = 0, z = 0.5;  // x: share of the view's width; z: share of the ground's depth
    int facing = 0;
    double y = 0;
    std::string look = "";  // an army's colours ("a" the player's, "b" the enemy's); none: its own
};
// A building of an army map (an item of the item sprite): x and z as for an actor; team: its army.
struct Building {
    std::string item;
    double x, z;
    int team, facing;
};
struct Art {
    std::string symbol;            // "<name>" or "<name>@<lang>" for an edition's own art
    double x, y, h;                // centre and height (of the first frame) as shares of the picture
    std::vector<int> frames = {};  // the frames drawn one over the other, from 1; none: the first
};
struct Pointer {
    double x0, y0, x1, y1;  // an arrow, shares of the picture
};
struct Ring {
    double x, y, r;
};
// A troop kind's run-out card of the hire bar, as the battle draws it: centre and height as shares
// of the picture; kind is the formation letter of the troop (its price comes with it).
struct Card {
    char kind;
    double x, y, h;
    double autoX = -1;  // the centre of the bar's auto-hire toggle (off) beside it; none below 0
};
struct Scene {
    int number;
    std::string stage;
    double left;  // the view's left edge as a share of the stage's width
    std::vector<Actor> actors;
    std::vector<Art> art;
    std::vector<Pointer> pointers;
    std::vector<Ring> rings;
    std::vector<Card> cards = {};
    std::vector<Building> buildings = {};
    double zoom = 0.3;                  // world to picture; a whole army wants less
    std::vector<double> dividers = {};  // x (share of the width) of lines between examples side by side
};

// Picture sizes by number: English edition, then Chinese edition.
const std::map<int, std::pair<std::pair<int, int>, std::pair<int, int>>> kSizes = {
    {1, {{764, 503}, {797, 485}}},    {2, {{1066, 541}, {1030, 549}}}, {3, {{1054, 555}, {1054, 552}}},
    {4, {{1054, 554}, {1054, 552}}},  {5, {{1054, 549}, {1054, 549}}}, {6, {{1090, 475}, {946, 468}}},
    {7, {{1109, 509}, {1109, 509}}},  {8, {{1136, 544}, {1136, 544}}}, {9, {{819, 382}, {661, 361}}},
    {10, {{1040, 495}, {1040, 485}}},
};

std::vector<Scene> Scenes() {
    const std::vector<Art> pad = {{"stick", 0.14, 0.74, 0.36},
                                  {"button_a", 0.78, 0.8, 0.17},
                                  {"button_j", 0.9, 0.66, 0.17},
                                  {"button_g", 0.9, 0.88, 0.15}};
    std::vector<Scene> s;
    // 2: moving and attacking with the stick and the buttons; a special move's round button beside
    // the attack button.
    std::vector<Art> padAndMove = pad;
    padAndMove.push_back({"button_move_3", 0.655, 0.885, 0.14});
    s.push_back({2,
                 "forest_mud",
                 0.1,
                 {{"hero1", "RUN", 2, 0.35, 0.5, 0}, {"z_axeman", "STAND", 0, 0.62, 0.5, 1}},
                 padAndMove,
                 {{0.18, 0.62, 0.33, 0.45}, {0.76, 0.7, 0.6, 0.5}},
                 {{0.78, 0.8, 0.1}}});
    // 1: the bars under each fighter's feet (back, HP, MP, stamina), shown large beside the hero.
    s.push_back({1,
                 "village",
                 0.1,
                 {{"hero1", "STAND", 0, 0.35, 0.6, 0}, {"z_wrestler", "STAND", 0, 0.65, 0.6, 1}},
                 {{"hp_bars", 0.35, 0.84, 0.05, {10, 1, 2, 3}},
                  {"hp_bars", 0.65, 0.84, 0.05, {10, 1, 2, 3}},
                  {"hp_bars", 0.14, 0.62, 0.16, {10, 1, 2, 3}}},
                 {{0.2, 0.7, 0.31, 0.82}},
                 {}});
    // 3: dodging and jumping.
    s.push_back({3,
                 "hill_dry",
                 0.1,
                 {{"hero1", "JUMP", 1, 0.3, 0.5, 0, 160},
                  {"hero1", "ROLL", 2, 0.55, 0.6, 0},
                  {"z_axeman", "ATTACK1", 2, 0.75, 0.55, 1}},
                 {{"button_j", 0.9, 0.72, 0.2}, {"stick", 0.12, 0.76, 0.34}},
                 {{0.86, 0.62, 0.34, 0.35}},
                 {{0.9, 0.72, 0.12}}});
    // 4: lying down, and grabbing: the hero throws the boss, whose bar is empty; only the throw
    // finishes a boss at his last HP.
    s.push_back({4,
                 "trees_grass",
                 0.1,
                 {{"z_bandit01", "LIE", 0, 0.2, 0.6, 1},
                  {"hero1", "_CAT_FORWARD_ATTACK", 1, 0.45, 0.5, 0},
                  {"lorcan", "FALL1", 1, 0.68, 0.5, 1, 300}},
                 {{"button_a", 0.9, 0.8, 0.17}, {"hp_bars", 0.74, 0.49, 0.05, {10}}},
                 {{0.5, 0.42, 0.61, 0.4}, {0.86, 0.72, 0.77, 0.56}},
                 {{0.2, 0.76, 0.1}, {0.71, 0.38, 0.15}}});
    // 5: riding.
    s.push_back({5,
                 "desert",
                 0.1,
                 {{"horse", "STAND", 0, 0.45, 0.55, 0}, {"hero1", "WALK", 1, 0.25, 0.5, 0}},
                 {{"button_j", 0.9, 0.78, 0.2}},
                 {{0.3, 0.45, 0.42, 0.45}},
                 {{0.45, 0.55, 0.16}}});
    // 6: commanding the teammates.
    s.push_back({6,
                 "story04a",
                 0.1,
                 {{"hero1", "STAND", 0, 0.25, 0.45, 0},
                  {"hero3", "RUN", 1, 0.4, 0.6, 0},
                  {"hero2", "RUN", 3, 0.5, 0.35, 0},
                  {"z_bandit01", "STAND", 0, 0.8, 0.5, 1}},
                 {{"button_command@", 0.88, 0.82, 0.2}},
                 {{0.82, 0.76, 0.56, 0.66}},
                 {{0.88, 0.82, 0.13}}});
    // 7: the battle mode: the player's army (in its colours) marching on the enemy's castle.
    s.push_back({7,
                 "battle4",
                 0.0,
                 {{"z_infantry01", "RUN", 1, 0.3, 0.5, 0, 0, "a"},
                  {"z_infantry01", "RUN", 2, 0.36, 0.62, 0, 0, "a"},
                  {"z_archer01", "STAND", 0, 0.2, 0.56, 0, 0, "a"},
                  {"z_bandit01", "RUN", 1, 0.58, 0.58, 1, 0, "b"}},
                 {{"button_a", 0.92, 0.84, 0.17}},
                 {{0.42, 0.5, 0.64, 0.5}},
                 {},
                 {},
                 {{"castle", 0.8, 0.45, 1, 1}, {"flagb", 0.7, 0.5, 1, 1}},
                 0.24});
    // 8: the battle facilities: hiring with the money the castles and mines earn. The footman's
    // run-out card, as the hire bar shows it, and the footman it hires, between the castle and a mine.
    // The first army battle hires footmen, archers and riders and fights bandits.
    s.push_back({8,
                 "battle4",
                 0.2,
                 {{"z_infantry01", "WALK", 1, 0.55, 0.55, 0, 0, "a"}},
                 {},
                 {{0.26, 0.54, 0.45, 0.46}},
                 {{0.16, 0.74, 0.19}},
                 {{'i', 0.16, 0.74, 0.27, 0.37}},
                 {{"castle", 0.77, 0.4, 0, 0}, {"goldmine", 0.93, 0.55, -1, 0}}});
    // 9: dividing the troop: with the whole-army switch on its half, an order goes to one half (it
    // runs ahead) while the other stays with the hero. The picture is smaller than the others, and
    // its words take more of it: the troop stands low, clear of them.
    const std::vector<Art> command = {{"button_command@", 0.89, 0.87, 0.16, {1}},
                                      {"button_command@", 0.9, 0.68, 0.16, {3}}};
    s.push_back({9,
                 "battle2",
                 0.1,
                 {{"hero1", "STAND", 0, 0.12, 0.62, 0},
                  {"z_infantry01", "STAND", 0, 0.22, 0.54, 0, 0, "a"},
                  {"z_infantry01", "STAND", 0, 0.24, 0.68, 0, 0, "a"},
                  {"z_infantry01", "RUN", 1, 0.43, 0.54, 0, 0, "a"},
                  {"z_infantry01", "RUN", 2, 0.5, 0.68, 0, 0, "a"}},
                 command,
                 {{0.56, 0.53, 0.72, 0.53}},
                 {{0.9, 0.68, 0.1}},
                 {},
                 {},
                 0.24});
    // 10: two ways to divide it: one half sent ahead while the other stays with the hero (left); one
    // half called back while the other holds the point they were sent to (right).
    s.push_back({10,
                 "battle3",
                 0.1,
                 {{"hero1", "STAND", 0, 0.07, 0.58, 0},
                  {"z_infantry01", "STAND", 0, 0.15, 0.5, 0, 0, "a"},
                  {"z_archer01", "STAND", 0, 0.16, 0.64, 0, 0, "a"},
                  {"z_infantry01", "RUN", 1, 0.3, 0.5, 0, 0, "a"},
                  {"z_archer01", "RUN", 2, 0.31, 0.64, 0, 0, "a"},
                  {"hero1", "STAND", 0, 0.57, 0.58, 0},
                  {"z_infantry01", "RUN", 1, 0.7, 0.5, 1, 0, "a"},
                  {"z_archer01", "RUN", 2, 0.71, 0.64, 1, 0, "a"},
                  {"z_infantry01", "STAND", 0, 0.9, 0.5, 0, 0, "a"},
                  {"z_archer01", "STAND", 0, 0.91, 0.64, 0, 0, "a"}},
                 {},
                 {{0.36, 0.62, 0.44, 0.62}, {0.65, 0.62, 0.61, 0.62}},
                 {},
                 {},
                 {},
                 0.24,
                 {0.5}});
    return s;
}

// The frame of an action of any group (the normal group first), step frames into it.
int frameOf(const Spt& spt, const std::string& action, int step) {
    for (const auto& ag : spt.actionGroup) {
        if (!ag) continue;
        for (const auto& byType : ag->action)
            for (const auto& a : byType)
                if (a && a->name == action)
                    return std::min<int>(a->frameIndex + step, static_cast<int>(spt.frame.size()) - 1);
    }
    return 0;
}

std::shared_ptr<rt::BitmapData> shadow(int w, int h) {
    auto b = std::make_shared<rt::BitmapData>(w, h, true, 0);
    rt::Shape s;
    s.graphics().beginFill(0x000000, 0.5);
    s.graphics().drawEllipse(0, 0, w, h);
    s.graphics().endFill();
    b->draw(s);
    return b;
}

// The run-out card of the troop kind of that formation letter at about that height in pixels, drawn
// by the hire bar's own card drawing from the edition's hire symbol, the troop's avatar as the pack
// wrote it, and the price the battle asks for the kind; then the bar's auto-hire toggle (off).
std::pair<std::shared_ptr<rt::BitmapData>, std::shared_ptr<rt::BitmapData>> hireCard(const fs::path& outDir,
                                                                                     const std::string& lang,
                                                                                     char kind,
                                                                                     double height) {
    using Tollvane_fla::HireCard;
    const std::string symbol = "button_hire_" + lang;
    auto cls = rt::SymbolLibrary::find(symbol);
    auto clip = cls ? cls->createMovieClip() : nullptr;
    if (!clip || !(clip->height() > 0)) throw std::runtime_error("tutorial pictures: no art " + symbol);
    const HireCard::Pictures frames = HireCard::Frames(*clip, height / clip->height());
    const Data::TroopKind troop = Data::TroopKindOf(kind);
    const fs::path avatarFile = outDir / "art" / ("_ava_" + HireCard::TroopAvatarKey(troop.spt_id) + ".png");
    auto avatar = rt::Png::readFile(avatarFile.string());
    if (!avatar) throw std::runtime_error("tutorial pictures: no avatar " + avatarFile.string());
    LangText text;
    if (lang == "en")
        text.FillEn(false);
    else
        text.FillB5(false);
    const auto wordsLang = Global::lang;
    Global::lang = lang;
    const HireCard card = HireCard::Compose(frames, avatar.get(), nullptr,
                                            HireCard::PriceHtml(std::to_string(troop.price)), text["font"]);
    Global::lang = wordsLang;
    if (!card.runOut || frames.size() <= HireCard::kAutoOff)
        throw std::runtime_error("tutorial pictures: " + symbol + " lacks frames");
    return {card.runOut, frames[HireCard::kAutoOff]};
}

}  // namespace

std::shared_ptr<Spt> ContentPack::loadWrittenSprite(const fs::path& outDir, const std::string& id) {
    rt::ByteArray bytes = Data::DataFile::ReadFile(outDir / Data::GameContent::sptPath(id));
    auto spt = Spt::LoadFromCompressedBytes(bytes, id);
    if (!spt) throw std::runtime_error("tutorial pictures: sprite " + id + " cannot be read");
    for (const std::string& lmi : spt->lmiFiles) {
        auto file = Data::LimbInfoFile::LoadFromFile((outDir / lmi).string(), outDir.string());
        if (file) Global::DecodeLimbPictures(*file);
    }
    spt->MatchSpriteLimb();
    return spt;
}

void ContentPack::writeTutorialPictures(const fs::path& outDir, const fs::path& artDir,
                                        std::vector<std::string>& written) {
    rt::SymbolLibrary::setArtDir(artDir.string());
    rt::ByteArray global = Data::DataFile::ReadFile(outDir / Data::GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(global);
    Spt::RegisterRequiredClasses();
    Global::sptHash["item"] = loadWrittenSprite(outDir, "item");
    Global::GenerateIteHash();
    Global::shadowBm = shadow(62, 22);
    Global::shadowBmH = shadow(31, 11);
    Global::shadowBmB = shadow(40, 16);
    Global::shadowBmBH = shadow(20, 8);
    G::pic_r = 1;
    G::ren_r = 1;
    Data::BgInfoFile::RegisterRequiredClasses();
    rt::ByteArray bytes = Data::DataFile::ReadFile(outDir / Data::GameContent::kBgiPath);
    auto file = Data::BgInfoFile::LoadFromCompressedBytes(bytes, std::string(Data::GameContent::kBgiPath));
    std::map<std::string, std::shared_ptr<Spt>> sprites;
    auto sprite = [&](const std::string& name) {
        const std::string id =
            name.rfind("hero", 0) == 0 ? Data::GameContent::heroId(std::stoi(name.substr(4))) : name;
        auto& s = sprites[id];
        if (!s) s = loadWrittenSprite(outDir, id);
        return s;
    };

    for (const Scene& scene : Scenes()) {
        const auto& sizes = kSizes.at(scene.number);
        for (const std::string lang : {"en", "b5"}) {
            // Plain copies, not a structured binding: the frame check below captures them, which clang
            // before 16 refuses for bindings.
            const auto& size = lang == "en" ? sizes.first : sizes.second;
            const int pw = size.first, ph = size.second;
            const int sw = pw / 2, sh = ph / 2;
            std::shared_ptr<Data::Bg> stage;
            for (const auto& bg : file->bg)
                if (bg && bg->id && *bg->id == scene.stage) stage = bg;
            if (!stage) throw std::runtime_error("tutorial pictures: no stage " + scene.stage);
            Game::World::stageW = sw;
            Game::World::stageH = sh;
            Game::World world;
            world.sw = sw;
            world.sh = sh;
            world.SetBg(stage);
            stage->GenObjBg(world);
            // The ground's middle depth sits at 70 % of the view's height.
            world.scale = scene.zoom;
            const double viewW = sw / scene.zoom, viewH = sh / scene.zoom;
            world.sclX = std::floor(2 * stage->w * scene.left);
            world.sclY = std::max(0.0, std::floor(stage->topY + stage->botY - 0.7 * viewH));
            world.sclX2 = world.sclX + viewW;
            world.sclY2 = world.sclY + viewH;
            int count = 0;
            std::vector<const Game::Obj*> actors;
            double farthest = 1e9;  // drawn from the smallest depth up: the least is the farthest
            for (const Actor& a : scene.actors) {
                auto spt = sprite(a.sprite);
                Game::ObjH& h =
                    world.NewObjH("t" + std::to_string(count++), spt, "hero", a.facing ? 1 : 0, -1);
                h.SetA(Game::C::_nor, Game::C::_basic, Game::C::_stand);
                h.fi = frameOf(*spt, a.action, a.step);
                h.f = spt->frame[static_cast<std::size_t>(h.fi)].get();
                h.x = world.sclX + viewW * a.x;
                h.z = 2.0 * (stage->topY + (stage->botY - stage->topY) * a.z);
                h.y = -a.y;
                h.facing = a.facing;
                h.hp = h.mHp = h.mHpRed = 100;
                if (!a.look.empty()) h.SetApp(a.look);
                world.objZ.push_back(&h);
                actors.push_back(&h);
                farthest = std::min(farthest, h.z);
            }
            for (const Building& b : scene.buildings) {
                Game::ObjI* item = world.CreateObjI(
                    b.item, b.team, -1, rt::toInt32(world.sclX + viewW * b.x), 0,
                    rt::toInt32(2.0 * (stage->topY + (stage->botY - stage->topY) * b.z)), b.facing, "");
                if (!item) throw std::runtime_error("tutorial pictures: no item " + b.item);
                item->bt_team = b.team;
                actors.push_back(item);
                farthest = std::min(farthest, item->z);
            }
            // A lesson shows its fighters whole: the stage's scenery that would stand in front of or
            // among them (trees, houses, rocks) is left out of the picture.
            std::erase_if(world.objZ, [&](const Game::Obj* o) {
                return std::find(actors.begin(), actors.end(), o) == actors.end() && o->z >= farthest - 40;
            });
            std::stable_sort(world.objZ.begin(), world.objZ.end(),
                             [](const Game::Obj* p, const Game::Obj* q) { return p->z > q->z; });
            G::bm.clear();
            for (int i = 0; i < 1500; ++i) {
                auto b = std::make_shared<rt::Bitmap>();
                b->setVisible(false);
                G::bm.push_back(b);
            }
            G::bm_i = 0;
            world.playingDrama = true;
            world.DrawOnStage();
            rt::BitmapData shot(sw, sh, true, 0xFF000000);
            for (int i = 0; i < G::bm_i; ++i) {
                const rt::Bitmap& b = *G::bm[static_cast<std::size_t>(i)];
                if (!b.visible() || !b.bitmapData()) continue;
                rt::Matrix m = b.matrix();
                shot.draw(*b.bitmapData(), &m, nullptr, b.blendMode(), nullptr, b.smoothing());
            }
            rt::BitmapData picture(pw, ph, true, 0);
            rt::Matrix up;
            up.scale(static_cast<double>(pw) / sw, static_cast<double>(ph) / sh);
            picture.draw(shot, &up, nullptr, rt::BlendMode::Normal, nullptr, true);
            // Everything drawn over the scene stays whole inside the picture's frame.
            const std::string where =
                "tutorial picture " + std::to_string(scene.number) + " (" + lang + "): ";
            auto inside = [&](const std::string& what, double x0, double y0, double x1, double y1) {
                if (x0 < 0 || y0 < 0 || x1 > pw || y1 > ph)
                    throw std::runtime_error(where + what + " runs past the picture's frame");
            };
            // Pointers and rings, then the pad's art over the scene.
            cairo_t* cr = cairo_create(picture.surface());
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (double x : scene.dividers) {
                cairo_new_path(cr);
                cairo_move_to(cr, x * pw, 0);
                cairo_line_to(cr, x * pw, ph);
                cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.6);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            for (const Ring& r : scene.rings) {
                const double reach = r.r * ph + 3;  // half the line's width outside the circle
                inside("a ring", r.x * pw - reach, r.y * ph - reach, r.x * pw + reach, r.y * ph + reach);
                cairo_new_path(cr);
                cairo_arc(cr, r.x * pw, r.y * ph, r.r * ph, 0, 2 * 3.14159265358979);
                cairo_set_source_rgba(cr, 1, 0.85, 0.2, 0.9);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            for (const Pointer& p : scene.pointers) {
                const double x0 = p.x0 * pw, y0 = p.y0 * ph, x1 = p.x1 * pw, y1 = p.y1 * ph;
                const double a = std::atan2(y1 - y0, x1 - x0);
                inside("a pointer", std::min(x0, x1) - 6, std::min(y0, y1) - 6, std::max(x0, x1) + 6,
                       std::max(y0, y1) + 6);
                cairo_new_path(cr);
                cairo_move_to(cr, x0, y0);
                cairo_line_to(cr, x1, y1);
                cairo_move_to(cr, x1 - 26 * std::cos(a - 0.5), y1 - 26 * std::sin(a - 0.5));
                cairo_line_to(cr, x1, y1);
                cairo_line_to(cr, x1 - 26 * std::cos(a + 0.5), y1 - 26 * std::sin(a + 0.5));
                cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.8);
                cairo_set_line_width(cr, 12);
                cairo_stroke_preserve(cr);
                cairo_set_source_rgba(cr, 1, 0.85, 0.2, 1);
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            cairo_destroy(cr);
            picture.markDirty();
            for (const Art& art : scene.art) {
                std::string name = art.symbol;
                if (!name.empty() && name.back() == '@') name = name.substr(0, name.size() - 1) + "_" + lang;
                auto cls = rt::SymbolLibrary::find(name);
                auto clip = cls ? cls->createMovieClip() : nullptr;
                if (!clip || !(clip->height() > 0)) continue;
                const double s = art.h * ph / clip->height();
                const rt::Rectangle b = clip->getBounds(clip.get());
                rt::Matrix m;
                m.translate(-(b.x + b.width / 2), -(b.y + b.height / 2));
                m.scale(s, s);
                m.translate(art.x * pw, art.y * ph);
                inside(name, art.x * pw - b.width * s / 2, art.y * ph - b.height * s / 2,
                       art.x * pw + b.width * s / 2, art.y * ph + b.height * s / 2);
                for (int frame : art.frames.empty() ? std::vector<int>{1} : art.frames) {
                    clip->gotoAndStop(frame);
                    picture.draw(*clip, &m);
                }
            }
            for (const Card& card : scene.cards) {
                const auto [runOut, toggle] = hireCard(outDir, lang, card.kind, card.h * ph);
                for (const auto& [p, cx] : {std::pair{runOut, card.x}, std::pair{toggle, card.autoX}}) {
                    if (cx < 0) continue;
                    const double x = std::round(cx * pw - p->width() / 2.0);
                    const double y = std::round(card.y * ph - p->height() / 2.0);
                    inside("a hire card", x, y, x + p->width(), y + p->height());
                    rt::Matrix m;
                    m.translate(x, y);
                    picture.draw(*p, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
                }
            }
            const std::string rel = "art/tutorial_" + std::to_string(scene.number) + "_" + lang + ".png";
            if (!rt::Png::writeFile(picture, (outDir / rel).string()))
                throw std::runtime_error("cannot write " + rel);
            written.push_back(rel);
            stage->CleanCache();
            G::bm.clear();
            G::bm_i = 0;
        }
    }
    rt::SymbolLibrary::setArtDir("");
}

}  // namespace contentgen
