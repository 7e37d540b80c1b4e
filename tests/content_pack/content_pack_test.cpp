// The generated content pack read through the game's own readers: every sprite the game's tables name
// is there with every action the battle selects from its kind of sprite, the looks tell characters
// apart, the items and effects are complete, and contact sheets of a few sprites stay as drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Data/Action.h"
#include "Data/ActionGroup.h"
#include "Data/Attack.h"
#include "Data/Bt_troop.h"
#include "Data/DataFile.h"
#include "Data/G.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/KeyTgr.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/characters/ObjH.h"
#include "app/shell/MainTimeline.h"
#include "content_pack/RequiredActions.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/geom/Matrix.h"
#include "rt/system/Log.h"
#include "support/Golden.h"
#include "support/LoadedData.h"

namespace {

namespace fs = std::filesystem;
using namespace Data;
using Game::C;
using namespace requiredactions;

const fs::path kPack = fs::path(TOLLVANE_BINARY_DIR) / "content";

// Roles of the roster that the pack fills (the tables leave them to the content).
const std::string kPairedPartner = GameContent::heroId(14) + "0";  // the second form of the paired hero
const std::string kComboExempt = GameContent::heroId(22);          // alternate looks a and e
const std::string kVariant = GameContent::heroId(19);              // listed as "__0", looks a, d and e
const std::string kLinkedItemHero = GameContent::heroId(11);
const std::string kRangedHero = GameContent::heroId(12);
// The heroes that come back riding a mount of their own (the third on the triceratops).
const std::vector<std::string> kMountedHeroes = {GameContent::heroId(15), GameContent::heroId(16),
                                                 GameContent::heroId(17)};

// The sprite files the game's file tables count as shipped, read once before the pack is loaded
// (building the tables empties the loaded-data tables).
std::vector<std::string> shippedSpriteFiles;

// The sprite ids the game's tables name: the sprite files the file tables count as shipped, the
// prison guard of the word table and the paired hero's second form.
std::vector<std::string> namedSpriteIds() {
    std::vector<std::string> ids;
    for (const auto& file : shippedSpriteFiles) {
        const std::string stem = fs::path(file).stem().string();
        if (std::find(ids.begin(), ids.end(), stem) == ids.end()) ids.push_back(stem);
    }
    for (const std::string& id : {std::string("prison_guard"), kPairedPartner})
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

const Action* actionAt(const Spt& spt, int g, int t, int n) {
    if (g < 0 || g >= static_cast<int>(spt.actionGroup.size()) ||
        !spt.actionGroup[static_cast<std::size_t>(g)])
        return nullptr;
    const auto& lists = spt.actionGroup[static_cast<std::size_t>(g)]->action;
    if (t < 0 || t >= static_cast<int>(lists.size()) || n < 0 ||
        n >= static_cast<int>(lists[static_cast<std::size_t>(t)].size()))
        return nullptr;
    return lists[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)];
}

// The frames an action plays, from its first to the one marked last.
std::vector<const Frame*> framesOf(const Spt& spt, const Action& a) {
    std::vector<const Frame*> out;
    if (!a.frame) return out;
    for (auto fi = static_cast<std::size_t>(a.frame->index); fi < spt.frame.size(); ++fi) {
        out.push_back(spt.frame[fi].get());
        if (spt.frame[fi]->last) break;
    }
    return out;
}

// A frame picture on a fixed canvas with its root at the same place, so that pictures compare pixel
// for pixel.
std::shared_ptr<rt::BitmapData> onCanvas(const Spt::FramePicture& picture) {
    auto canvas = std::make_shared<rt::BitmapData>(560, 700, true, 0);
    rt::Matrix m(1, 0, 0, 1, 280 - picture.rootX, 400 - picture.rootY);
    canvas->draw(*picture.bitmap, &m);
    return canvas;
}

// Pixels that a viewer sees differ: some channel apart by more than 24, on every second pixel of
// every second row.
int seenDifferent(const rt::BitmapData& a, const rt::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
        for (int x = 0; x < std::min(a.width(), b.width()); x += 2) {
            const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) >
                    24) {
                    ++n;
                    break;
                }
        }
    return n;
}

// A frame drawn afresh: the sprite's rendered-picture caches are dropped first, so that no picture
// drawn under another appearance is reused.
std::optional<Spt::FramePicture> compose(Spt& spt, const std::string& app, std::int32_t fi) {
    spt.ClearBitmapCache();
    return spt.ComposeFrame(app, fi, false);
}

// The sprites that wear the four army looks: the soldier kinds, and the story's foot folk who are
// dressed like them (not marked as soldiers).
bool wearsArmyLooks(const std::string& id) {
    return id.rfind("z_", 0) == 0 || id == "kids" || id == "prison_guard";
}

class ContentPackTest : public ::testing::Test {
  protected:
    static fs::path out_;
    static std::map<std::string, std::shared_ptr<Spt>> sprites_;

    // Reads the pack the build generated (the content target writes it beside the executables) the
    // way the game does: the global data file, every limb-picture file, the model (which other sprites
    // borrow frames from), then every other sprite. The generator's own runs are tested in contentgen.
    static void SetUpTestSuite() {
        out_ = kPack;
        ASSERT_TRUE(fs::exists(out_ / GameContent::kGlobalDatPath)) << "no built pack in " << out_;
        testsupport::resetLoadedData();
        rt::Log::Capture quiet;
        Global::init();
        shippedSpriteFiles = Global::sptFiles;
        testsupport::resetLoadedData();
        Spt::InitStaticData();
        Spt::RegisterRequiredClasses();
        rt::ByteArray dat = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
        Global::LoadGlobalDatFromCompressedBytes(dat);
        for (const auto& entry : fs::directory_iterator(out_ / "lmi_data")) {
            auto file = LimbInfoFile::LoadFromFile(entry.path().string(), out_.string());
            ASSERT_TRUE(file) << entry.path();
            Global::DecodeLimbPictures(*file);
        }
        std::vector<std::string> ids = {"model0"};
        for (const auto& entry : fs::directory_iterator(out_ / "spt_data"))
            if (entry.path().extension() == ".spt" && entry.path().stem() != "model0")
                ids.push_back(entry.path().stem().string());
        std::sort(ids.begin() + 1, ids.end());
        for (const auto& id : ids) {
            rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::sptPath(id));
            sprites_[id] = Spt::LoadFromCompressedBytes(bytes, GameContent::sptPath(id));
        }
        Global::GenerateIteHash();
    }
    static void TearDownTestSuite() {
        sprites_.clear();
        testsupport::resetLoadedData();
    }

    static const Spt* sprite(const std::string& id) {
        auto it = sprites_.find(id);
        return it == sprites_.end() ? nullptr : it->second.get();
    }

    // Checks the listed actions of a sprite: each is found in its slot, has frames of positive
    // duration, and each attack strikes with an attack of the global data file.
    static void expectActions(const Spt& spt, const std::vector<HandlerActions>& table) {
        for (const auto& list : table)
            for (int n : list.numbers) {
                const std::string where = spt.id + " (" + std::to_string(list.group) + ", " +
                                          std::to_string(list.type) + ", " + std::to_string(n) + ")";
                const Action* a = actionAt(spt, list.group, list.type, n);
                ASSERT_TRUE(a && a->frame) << where;
                bool strikes = false;
                for (const Frame* f : framesOf(spt, *a)) {
                    EXPECT_GT(f->duration, 0) << where;
                    for (const auto& box : f->attack) strikes = strikes || (box && box->ref >= 0);
                    // A throw strikes through its victim: the catch point that lets her fly names a
                    // point of the global data file, which arms her as a thrown body.
                    strikes = strikes || (f->cat && f->cat->ref >= 0);
                }
                if (list.type == C::_attack) {
                    EXPECT_TRUE(strikes) << where << " " << a->name;
                }
            }
    }
};
fs::path ContentPackTest::out_;
std::map<std::string, std::shared_ptr<Spt>> ContentPackTest::sprites_;

// Every sprite id the tables name is in the pack, and each holds every action the battle selects
// from its kind of sprite; every key trigger leads to an action that exists.
TEST_F(ContentPackTest, EveryNamedSpriteHoldsTheActionsTheBattleSelects) {
    const auto ids = namedSpriteIds();
    EXPECT_GE(ids.size(), 22u + 14u + 3u + 4u);
    std::size_t humans = 0, mounts = 0;
    for (const auto& id : ids) {
        const Spt* spt = sprite(id);
        ASSERT_TRUE(spt) << "no sprite " << id;
        switch (spt->type) {
            case Spt::HUMAN:
                ++humans;
                ASSERT_GE(spt->actionGroup.size(), 5u) << id;
                for (int g = 0; g < 5; ++g)
                    EXPECT_EQ(spt->actionGroup[static_cast<std::size_t>(g)]->type, g) << id;
                expectActions(*spt, kHuman);
                break;
            case Spt::HORSE:
                ++mounts;
                expectActions(*spt, kMount);
                break;
            case Spt::ITEM:
                EXPECT_EQ(id, "item");
                break;
            default:
                EXPECT_EQ(id, "global");
        }
        for (const auto& a : spt->action) {
            if (!a->a_keyTgr) continue;
            for (const auto& t : *a->a_keyTgr) {
                const Action* to = actionAt(*spt, t->agi, t->ati, t->ai);
                EXPECT_TRUE(to && to->frame) << id << " " << a->name << " " << t->k;
                EXPECT_EQ(static_cast<std::size_t>(t->kl), t->k.size()) << id;
            }
        }
    }
    EXPECT_EQ(mounts, 3u);
    // Every hero, its alternate and its second form start special moves with key triggers.
    for (int n = 1; n <= GameContent::kHeroCount; ++n) {
        const Spt* hero = sprite(GameContent::heroId(n));
        ASSERT_TRUE(hero) << n;
        EXPECT_FALSE(hero->keyTgr.empty()) << hero->id;
    }
    for (const char* mount : {"horse", "horse_monster", "horse_triceratops"})
        EXPECT_TRUE(sprite(mount)) << mount;
    EXPECT_GE(humans, 22u + 2u + 16u + 1u);
}

// The item sprite has a group for every item kind the battle asks for by name, of the right kind,
// with every state of that kind; flags and buildings stand still; castles have their fallen frame, gates and
// fences their pictures per army; every creation point of the characters that makes an item names an item
// group.
TEST_F(ContentPackTest, ItemSpriteHoldsEveryNamedItemWithItsStates) {
    const Spt* item = sprite("item");
    ASSERT_TRUE(item);
    for (const auto& named : kNamedItems) {
        auto it = Global::iteHash.find(named.name);
        ASSERT_NE(it, Global::iteHash.end()) << named.name;
        EXPECT_EQ(item->actionGroup.at(static_cast<std::size_t>(it->second))->type, named.kind) << named.name;
    }
    for (const auto& g : item->actionGroup) {
        EXPECT_TRUE(g->type >= C::_itemType_heavy && g->type <= C::_itemType_fence) << g->name;
        for (int state : itemStates(g->type)) {
            const Action* a = actionAt(*item, g->index, C::_basic, state);
            ASSERT_TRUE(a && a->frame) << g->name << " state " << state;
        }
        if (g->type >= C::_itemType_flag) {
            // Flags and buildings stand where the army set-up puts them: no fall, no landing (a
            // landing would ask for a state they do not have).
            EXPECT_EQ(g->ite_gr, 0) << g->name;
            EXPECT_FALSE(g->ite_landBreak) << g->name;
            // An item without durability breaks on its first tick; a flag breaks with its castle.
            EXPECT_GT(g->ite_dura, 0) << g->name;
        }
        if (g->type == C::_itemType_castle) {
            EXPECT_GE(framesOf(*item, *actionAt(*item, g->index, C::_basic, C::_sky)).size(), 2u);
        }
        if (g->type == C::_itemType_gate || g->type == C::_itemType_fence) {
            // Frame first + 2 + 2 * team is the army's broken picture, the next its intact one.
            EXPECT_GE(framesOf(*item, *actionAt(*item, g->index, C::_basic, C::_sky)).size(), 2u + 2u * 4u);
        }
    }
    for (const auto& [id, spt] : sprites_)
        for (const auto& f : spt->frame)
            if (f->cre)
                for (const auto& p : *f->cre) {
                    if (p->int2 == kClonePoint) continue;  // calls a character, makes no item
                    ASSERT_GE(p->int1, 0) << id;
                    ASSERT_LT(p->int1, static_cast<int>(item->actionGroup.size())) << id;
                    EXPECT_TRUE(actionAt(*item, p->int1, C::_basic, p->ai))
                        << id << " makes item state " << p->ai;
                }
}

// The effect sprite plays every effect the battle names; every attack box and named point of every
// sprite is an entry of the global data file, which holds the attacks the game looks up itself.
TEST_F(ContentPackTest, EffectsAndGlobalNamesAreComplete) {
    const Spt* global = sprite("global");
    ASSERT_TRUE(global);
    for (const auto& name : kEffects) {
        const auto it = std::find_if(global->action.begin(), global->action.end(),
                                     [&](const auto& a) { return a && a->name == name; });
        ASSERT_NE(it, global->action.end()) << name;
        EXPECT_FALSE(framesOf(*global, **it).empty()) << name;
    }
    for (const char* name : {"_canBePicked", "_catcheeThrown", "_catch", "_ride", "_pick", "_canBeStanded",
                             "_burnOther", "_shockOther"})
        EXPECT_TRUE(Global::attackHash.count(name)) << name;
    for (const auto& [id, spt] : sprites_)
        for (const auto& f : spt->frame) {
            for (const auto& box : f->attack) {
                ASSERT_TRUE(box->ref >= 0 && box->ref < static_cast<int>(Global::attack.size())) << id;
                EXPECT_EQ(Global::attack[static_cast<std::size_t>(box->ref)]->name, box->refName.value_or(""))
                    << id;
            }
            for (const auto* p : {f->cat.get(), f->ite.get()})
                if (p && p->refName) {
                    EXPECT_TRUE(Global::ptHash.count(*p->refName)) << id << " " << *p->refName;
                }
        }
}

// Appearance limbs: each hero has its enemy-copy look d, the variant and combo-exempt heroes their
// alternate looks, soldiers the four army colours and mounts a hired look; every one is bound to a
// limb of its own, drawn in other colours than the sprite's own look.
TEST_F(ContentPackTest, AppearancesBindTheirOwnLimbs) {
    rt::Log::Capture quiet;
    std::map<std::string, std::vector<std::string>> wanted;
    for (int n = 1; n <= GameContent::kHeroCount; ++n) wanted[GameContent::heroId(n)] = {"d"};
    wanted[kVariant] = {"a", "d", "e"};
    wanted[kComboExempt] = {"a", "d", "e"};
    for (const auto& id : namedSpriteIds())
        if (wearsArmyLooks(id)) wanted[id] = {"a", "b", "c", "d"};
    for (const char* mount : {"horse", "horse_monster", "horse_triceratops"}) wanted[mount] = {"a"};
    const double pic = G::pic_r, ren = G::ren_r;
    G::pic_r = G::ren_r = 1;
    for (const auto& [id, keys] : wanted) {
        const auto it = sprites_.find(id);
        ASSERT_NE(it, sprites_.end()) << id;
        Spt& spt = *it->second;
        const auto& chest = *spt.spriteLimb.at(1);
        const auto base = compose(spt, "0", 0);
        ASSERT_TRUE(base) << id;
        for (const auto& key : keys) {
            const auto limb = Spt::LimbFor(chest, key);
            ASSERT_TRUE(limb) << id << " " << key;
            EXPECT_NE(limb, chest.limb) << id << " " << key;
            const auto look = compose(spt, key, 0);
            ASSERT_TRUE(look) << id << " " << key;
            EXPECT_GT(seenDifferent(*onCanvas(*base), *onCanvas(*look)), 100) << id << " " << key;
        }
    }
    G::pic_r = pic, G::ren_r = ren;
}

// At a glance: the standing frames of any two characters differ in many pixels.
TEST_F(ContentPackTest, CharactersLookDifferent) {
    rt::Log::Capture quiet;
    const double pic = G::pic_r, ren = G::ren_r;
    G::pic_r = G::ren_r = 1;
    std::vector<std::pair<std::string, std::shared_ptr<rt::BitmapData>>> stands;
    for (const auto& id : namedSpriteIds()) {
        auto& spt = sprites_.at(id);
        if (spt->type != Spt::HUMAN && spt->type != Spt::HORSE) continue;
        if (id == "model0") continue;
        const auto picture = compose(*spt, "0", 0);
        ASSERT_TRUE(picture) << id;
        stands.emplace_back(id, onCanvas(*picture));
    }
    for (std::size_t i = 0; i < stands.size(); ++i)
        for (std::size_t k = i + 1; k < stands.size(); ++k)
            EXPECT_GT(seenDifferent(*stands[i].second, *stands[k].second), 100)
                << stands[i].first << " and " << stands[k].first << " look alike";
    G::pic_r = pic, G::ren_r = ren;
}

// Every kind an army hires is a soldier kind and no hero is: the game's soldier rules (soldier
// kills, no HP bar over a soldier in an army battle, a story's soldiers in their side's colours)
// follow the sprite's flag.
TEST_F(ContentPackTest, TheTroopKindsAreSoldiersAndTheHeroesAreNot) {
    std::set<std::string> kinds;
    for (char c = 'a'; c <= 'z'; ++c)
        if (Data::IsTroopChar(c)) kinds.insert(Data::TroopKindOf(c).spt_id);
    for (char c : {'!', '@', '^'}) kinds.insert(Data::TroopKindOf(c).spt_id);
    for (const auto& id : kinds) {
        const Spt* spt = sprite(id);
        ASSERT_TRUE(spt) << id;
        EXPECT_TRUE(spt->isSoldier) << id << " is hired as a soldier but not marked as one";
    }
    for (int k = 1; k <= GameContent::kHeroCount; ++k) {
        const Spt* spt = sprite(GameContent::heroId(k));
        ASSERT_TRUE(spt) << GameContent::heroId(k);
        EXPECT_FALSE(spt->isSoldier) << GameContent::heroId(k);
    }
}

// Computer control keeps the ranged soldiers at a distance from their targets and starts their
// moves only within each move's reach. Every ranged soldier kind has a move, started by a key
// trigger from standing, that reaches from afar in front and shoots something; without one it
// stood off its target swinging at the air, and the battle stood still.
TEST_F(ContentPackTest, TheRangedSoldiersShootFromWhereComputerControlKeepsThem) {
    // A lone ranged character walks in to 700 across and backs off inside 400.
    constexpr std::int32_t kNear = 400, kFar = 700;
    for (const auto& id : Game::ObjH::rangedSpriteIds) {
        const Spt* spt = sprite(id);
        ASSERT_TRUE(spt) << id;
        if (!spt->isSoldier) continue;
        const Action* stand = actionAt(*spt, C::_nor, C::_basic, C::_stand);
        ASSERT_TRUE(stand && stand->a_keyTgr) << id << " has no key triggers";
        bool shoots = false;
        for (const auto& t : *stand->a_keyTgr) {
            const Action* to = actionAt(*spt, t->agi, t->ati, t->ai);
            if (!to || t->pollhp != 0) continue;
            const bool reaches = to->aix1 < kNear && kFar < to->aix2 && to->aix1b < -kFar &&
                                 -kNear < to->aix2b && to->aiz1 < 0 && 0 < to->aiz2;
            bool creates = false;
            for (const Frame* f : framesOf(*spt, *to)) creates = creates || (f->cre && !f->cre->empty());
            shoots = shoots || (reaches && creates);
        }
        EXPECT_TRUE(shoots) << id;
    }
}

// A soldier wears its army's colour: the player's army blue ("a"), red's red ("b"), as the battle's
// texts name them.
TEST_F(ContentPackTest, ASoldierWearsItsArmysColour) {
    rt::Log::Capture quiet;
    const double pic = G::pic_r, ren = G::ren_r;
    G::pic_r = G::ren_r = 1;
    auto& spt = *sprites_.at("z_infantry01");
    // Pixels where one primary clearly leads the other: blue over red, and red over blue.
    auto leads = [](const rt::BitmapData& b) {
        std::pair<int, int> n{0, 0};
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const std::uint32_t p = b.getPixel32(x, y);
                if ((p >> 24) < 128) continue;
                const int r = (p >> 16) & 0xff, bl = p & 0xff;
                if (bl > r + 80) ++n.first;
                if (r > bl + 80) ++n.second;
            }
        return n;
    };
    const auto player = compose(spt, "a", 0), red = compose(spt, "b", 0);
    ASSERT_TRUE(player && red);
    const auto [playerBlue, playerRed] = leads(*onCanvas(*player));
    const auto [redBlue, redRed] = leads(*onCanvas(*red));
    EXPECT_GT(playerBlue, 4 * playerRed) << "the player's soldier is not blue";
    EXPECT_GT(redRed, 4 * redBlue) << "red's soldier is not red";
    G::pic_r = pic, G::ren_r = ren;
}

// The roster roles: the combo-exempt hero has the guard-jump moves its alternate looks may not start,
// the linked-item hero makes linked items, the ranged hero shoots blasts, the paired hero has its
// second form, and the variant hero's and alternate's sprites are there.
TEST_F(ContentPackTest, RosterRolesHaveWhatTheirRulesUse) {
    const Spt* exempt = sprite(kComboExempt);
    ASSERT_TRUE(exempt);
    std::set<std::string> keys;
    for (const auto& rule : exempt->keyTgr) keys.insert(rule->keys);
    EXPECT_TRUE(keys.count("guj") && keys.count("grj"));

    auto makes = [](const Spt& spt, auto&& test) {
        for (const auto& f : spt.frame)
            if (f->cre)
                for (const auto& p : *f->cre)
                    if (test(*p)) return true;
        return false;
    };
    const Spt* item = sprite("item");
    ASSERT_TRUE(item && sprite(kLinkedItemHero) && sprite(kRangedHero));
    EXPECT_TRUE(makes(*sprite(kLinkedItemHero), [](const Pt& p) { return p.int2 == 3 || p.int3 == 3; }));
    EXPECT_TRUE(makes(*sprite(kRangedHero), [&](const Pt& p) {
        return item->actionGroup.at(static_cast<std::size_t>(p.int1))->type == C::_itemType_blast;
    }));
    EXPECT_TRUE(sprite(kPairedPartner));
    EXPECT_TRUE(sprite(std::string(GameContent::kHero1Alt)));
}

// Every move of the start-up's move table is an action of its hero's sprite, started by a key
// trigger whose costs are the table's: the pad finds its keys and the hero list shows what it costs.
TEST_F(ContentPackTest, EveryMoveOfTheMoveTableIsStartedByAKeyTrigger) {
    Tollvane_fla::MainTimeline app;
    for (int n = 1; n <= GameContent::kHeroCount; ++n) {
        const std::string id = GameContent::heroId(n);
        const Spt* hero = sprite(id);
        ASSERT_TRUE(hero) << id;
        const auto& moves = app.mosb.at(id);
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const KeyTgr* rule = nullptr;
            for (const auto& t : hero->keyTgr)
                if (t && t->toActionName == moves[k]) {
                    rule = t.get();
                    break;
                }
            ASSERT_TRUE(rule) << id << " has no trigger to " << moves[k];
            EXPECT_EQ(rule->mp, app.moMP.at(id)[k]) << id << " " << moves[k];
            EXPECT_EQ(rule->hp, app.moHP.at(id)[k]) << id << " " << moves[k];
            bool found = false;
            for (const auto& a : hero->action) found = found || (a && a->name == moves[k] && a->frame);
            EXPECT_TRUE(found) << id << " has no action " << moves[k];
        }
    }
}

// The mounted heroes start special moves from the saddle: every riding action where keys are read has
// key triggers, each to a custom action of the riding group that strikes and keeps the ride point.
TEST_F(ContentPackTest, MountedHeroesHaveSpecialMovesFromTheSaddle) {
    for (const auto& id : kMountedHeroes) {
        const Spt* hero = sprite(id);
        ASSERT_TRUE(hero) << id;
        for (int n : kRidingSpecialStarts.numbers) {
            const Action* from = actionAt(*hero, kRidingSpecialStarts.group, kRidingSpecialStarts.type, n);
            ASSERT_TRUE(from) << id << " " << n;
            ASSERT_TRUE(from->a_keyTgr && !from->a_keyTgr->empty()) << id << " " << from->name;
            for (const auto& t : *from->a_keyTgr) {
                EXPECT_EQ(t->agi, C::_rid) << id << " " << t->k;
                EXPECT_EQ(t->ati, kRidingSpecialType) << id << " " << t->k;
                const Action* to = actionAt(*hero, t->agi, t->ati, t->ai);
                ASSERT_TRUE(to && to->frame) << id << " " << t->k;
                bool strikes = false, seated = true;
                for (const Frame* f : framesOf(*hero, *to)) {
                    strikes = strikes || !f->attack.empty();
                    seated = seated && f->rid != nullptr;
                }
                EXPECT_TRUE(strikes) << id << " " << to->name;
                EXPECT_TRUE(seated) << id << " " << to->name;
            }
        }
    }
}

// The growing ball: hero 8 makes a blast whose flight frames grow in pairs through the four specials of
// the growing ball, each size drawn and striking larger than the one before.
TEST_F(ContentPackTest, GrowingBallHeroMakesABallThatGrowsInPairs) {
    const Spt* hero = sprite(GameContent::heroId(kGrowingBallHero));
    const Spt* item = sprite("item");
    ASSERT_TRUE(hero && item);
    int ball = -1;
    for (const auto& f : hero->frame)
        if (f->cre)
            for (const auto& p : *f->cre) {
                if (p->int1 < 0 || p->int1 >= static_cast<int>(item->actionGroup.size())) continue;
                const ActionGroup* g = item->actionGroup[static_cast<std::size_t>(p->int1)].get();
                const Action* sky = actionAt(*item, p->int1, C::_basic, C::_bla_sky);
                if (g->type == C::_itemType_blast && sky && sky->frame && p->ai == C::_bla_sky &&
                    framesOf(*item, *sky).front()->fSpec == kGrowingBallSpecials.front())
                    ball = p->int1;
            }
    ASSERT_GE(ball, 0) << "no growing ball made by " << hero->id;
    const Action* sky = actionAt(*item, ball, C::_basic, C::_bla_sky);
    ASSERT_TRUE(sky);
    const auto frames = framesOf(*item, *sky);
    ASSERT_EQ(frames.size(), 2 * kGrowingBallSpecials.size());
    int lastWidth = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k]->fSpec, kGrowingBallSpecials[k / 2]) << k;
        ASSERT_FALSE(frames[k]->attack.empty()) << k;
        const int width = frames[k]->attack.front()->x2 - frames[k]->attack.front()->x1;
        EXPECT_GT(width, lastWidth) << k;
        lastWidth = width;
    }
    EXPECT_TRUE(frames.back()->last);
}

// The summoning hero's special move calls a clone: a clone point, started by a key trigger, naming a
// hero the clone table can make, whose sprite is in the pack.
TEST_F(ContentPackTest, SummonerCallsACloneOfAHeroInThePack) {
    const Spt* hero = sprite(GameContent::heroId(kSummonerHero));
    ASSERT_TRUE(hero);
    std::set<int> cloneFrames;
    for (const auto& f : hero->frame)
        if (f->cre)
            for (const auto& p : *f->cre)
                if (p->int2 == kClonePoint) {
                    cloneFrames.insert(f->index);
                    const auto called = Global::CloneRefId(p->int3);
                    ASSERT_TRUE(called) << "clone point names hero " << p->int3;
                    const Spt* clone = sprite(*called);
                    ASSERT_TRUE(clone) << *called;
                    EXPECT_EQ(clone->type, Spt::HUMAN);
                }
    ASSERT_FALSE(cloneFrames.empty()) << hero->id << " calls no clone";
    bool started = false;
    for (const auto& a : hero->action) {
        if (!a->a_keyTgr) continue;
        for (const auto& t : *a->a_keyTgr) {
            const Action* to = actionAt(*hero, t->agi, t->ati, t->ai);
            if (!to) continue;
            for (const Frame* f : framesOf(*hero, *to)) started = started || cloneFrames.count(f->index) > 0;
        }
    }
    EXPECT_TRUE(started) << "no key trigger starts the summoning move";
}

// Borrowed and split frames: soldiers' hurt frames name the model's frames by key and take their
// poses from it when read; running frames are drawn in two measured halves.
TEST_F(ContentPackTest, BorrowedAndSplitFramesRead) {
    const Spt* model = sprite("model0");
    const Spt* soldier = sprite("z_infantry01");
    ASSERT_TRUE(model && soldier);
    EXPECT_EQ(soldier->refSpt, "model0");
    std::size_t borrowed = 0;
    for (const auto& f : soldier->frame) {
        if (f->rsi == -1 || f->rsn.empty()) continue;
        ++borrowed;
        const Frame* from = model->frame.at(static_cast<std::size_t>(f->rsi)).get();
        ASSERT_EQ(f->limbPose.size(), from->limbPose.size());
        for (std::size_t i = 0; i < f->limbPose.size(); ++i)
            EXPECT_EQ(f->limbPose[i]->rotation, from->limbPose[i]->rotation) << f->rsn << " limb " << i;
    }
    EXPECT_GT(borrowed, 30u);
    const Action* run = actionAt(*soldier, C::_nor, C::_basic, C::_run);
    ASSERT_TRUE(run);
    for (const Frame* f : framesOf(*soldier, *run)) {
        EXPECT_TRUE(f->ULseparate);
        EXPECT_FALSE(f->lowLimbs.empty());
        EXPECT_GE(f->cx1_2, 0);
        EXPECT_GT(f->cx2_2, f->cx1_2);
    }
}

// A contact sheet: every frame of the listed actions, one action a row, at `scale`.
std::shared_ptr<rt::BitmapData> contactSheet(Spt& spt, const std::string& app,
                                             const std::vector<const Action*>& actions, double scale,
                                             int cellW, int cellH, double rootX, double rootY) {
    std::size_t columns = 1;
    for (const Action* a : actions) columns = std::max(columns, framesOf(spt, *a).size());
    auto sheet = std::make_shared<rt::BitmapData>(
        static_cast<int>(columns) * cellW, static_cast<int>(actions.size()) * cellH, false, 0xFFE8E4D8);
    for (std::size_t row = 0; row < actions.size(); ++row) {
        const auto frames = framesOf(spt, *actions[row]);
        for (std::size_t col = 0; col < frames.size(); ++col) {
            const auto picture = compose(spt, app, frames[col]->index);
            if (!picture) continue;
            rt::Matrix m(scale, 0, 0, scale, col * cellW + rootX - picture->rootX * scale,
                         row * cellH + rootY - picture->rootY * scale);
            sheet->draw(*picture->bitmap, &m, nullptr, rt::BlendMode::Normal, nullptr, true);
        }
    }
    return sheet;
}

// The actions of a group (-1: every group) of the listed action types, in group and number order.
std::vector<const Action*> allActions(const Spt& spt, int group, std::vector<int> types) {
    std::vector<const Action*> out;
    for (const auto& g : spt.actionGroup) {
        if (group >= 0 && g->index != group) continue;
        for (int t : types)
            if (static_cast<std::size_t>(t) < g->action.size())
                for (const Action* a : g->action[static_cast<std::size_t>(t)])
                    if (a) out.push_back(a);
    }
    return out;
}

// Contact sheets of a hero's normal moves, a soldier in army colours, a mount, the items and the
// effects, kept as golden pictures.
TEST_F(ContentPackTest, ContactSheetsStayAsDrawn) {
    rt::Log::Capture quiet;
    const double pic = G::pic_r, ren = G::ren_r;
    G::pic_r = G::ren_r = 1;
    struct Sheet {
        std::string name, id, app;
        int group;
        std::vector<int> types;
        double scale;
        int w, h;
        double rx, ry;
    };
    const std::vector<int> every = {C::_basic, C::_hurt, C::_attack, C::_custom};
    const std::string hero = GameContent::heroId(1);
    for (const Sheet& s :
         {Sheet{"hero_moves", hero, "0", 0, {C::_basic}, 0.45, 90, 110, 45, 100},
          Sheet{"hero_hurt", hero, "0", 0, {C::_hurt}, 0.45, 90, 110, 45, 100},
          Sheet{"hero_attacks", hero, "0", 0, {C::_attack, C::_custom}, 0.45, 90, 110, 45, 100},
          Sheet{"archer_army_b", "z_archer01", "b", 0, {C::_attack, C::_custom}, 0.45, 90, 110, 45, 100},
          Sheet{"triceratops", "horse_triceratops", "0", -1, every, 0.45, 130, 90, 65, 80},
          Sheet{"items", "item", "0", -1, every, 0.4, 70, 80, 35, 70},
          Sheet{"effects", "global", "0", -1, every, 0.8, 70, 70, 35, 35}}) {
        auto& spt = *sprites_.at(s.id);
        const auto sheet =
            contactSheet(spt, s.app, allActions(spt, s.group, s.types), s.scale, s.w, s.h, s.rx, s.ry);
        EXPECT_TRUE(golden::matches(*sheet, "content_pack", "sheet_" + s.name)) << s.name;
    }
    G::pic_r = pic, G::ren_r = ren;
}

}  // namespace
