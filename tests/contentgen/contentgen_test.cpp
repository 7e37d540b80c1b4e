// The content generator end to end: runs the built tollvane_contentgen on the repo's sources, reads
// every file it wrote back through the game's readers, compares with what the sources describe, and
// checks that a second run gives the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Data/Attack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "content_pack/RequiredActions.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Record.h"
#include "support/LoadedData.h"

namespace {

namespace fs = std::filesystem;
using namespace Data;

const fs::path kSources = fs::path(TOLLVANE_SOURCE_DIR) / "content";
const fs::path kGenerator = fs::path(TOLLVANE_BINARY_DIR) / "tollvane_contentgen";

// Source lines split into words, comments and blank lines dropped.
std::vector<std::vector<std::string>> sourceLines(const std::string& file) {
    std::ifstream in(kSources / "pack" / file);
    std::vector<std::vector<std::string>> lines;
    std::string raw;
    while (std::getline(in, raw)) {
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ')) {
                raw.erase(i);
                break;
            }
        std::istringstream tokens(raw);
        std::vector<std::string> words;
        for (std::string w; tokens >> w;) words.push_back(w);
        if (!words.empty()) lines.push_back(words);
    }
    return lines;
}

std::string valueOf(const std::vector<std::string>& words, const std::string& key) {
    for (const auto& w : words)
        if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
    return "";
}

std::map<std::string, std::vector<std::uint8_t>> filesUnder(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), dir).generic_string()] =
            std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The checks read the pack the build generated (the content target writes it beside the
// executables); the determinism check generates one more and compares them byte for byte.
class ContentPack : public ::testing::Test {
  protected:
    static inline const fs::path out_ = fs::path(TOLLVANE_BINARY_DIR) / "content";

    void SetUp() override {
        ASSERT_TRUE(fs::exists(out_ / GameContent::kGlobalDatPath)) << "no built pack in " << out_;
        testsupport::resetLoadedData();
    }
    void TearDown() override { testsupport::resetLoadedData(); }

    static std::shared_ptr<Spt> readSprite(const std::string& rel) {
        rt::ByteArray bytes = DataFile::ReadFile(out_ / rel);
        return Spt::LoadFromCompressedBytes(bytes, rel);
    }
};

TEST_F(ContentPack, SameSourcesGiveSameBytes) {
    const auto again = fs::temp_directory_path() / ("tollvane_contentgen_" + std::to_string(::getpid()));
    fs::remove_all(again);
    const std::string command = "\"" + kGenerator.string() + "\" --src \"" + kSources.string() +
                                "\" --out \"" + again.string() + "\"";
    ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
    auto first = filesUnder(out_);
    // The art symbols of the sources are copied, not made; the pictures the generator draws stay.
    std::erase_if(first, [](const auto& file) {
        return file.first.rfind("art/", 0) == 0 && fs::exists(kSources / file.first);
    });
    const auto second = filesUnder(again);
    fs::remove_all(again);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(second.count(name) && second.at(name) == bytes) << name;
    // The game's file lists find the pack under these names.
    for (const std::string& rel :
         {GameContent::sptPath("global"), GameContent::sptPath("item"), GameContent::sptPath("model0"),
          GameContent::sptPath(GameContent::heroId(1)), GameContent::sptPath(GameContent::heroId(2)),
          GameContent::sptPath("horse"), GameContent::sptPath("horse") + "0", GameContent::lmiPath("animal"),
          std::string(GameContent::kBgiPath), std::string(GameContent::kGlobalDatPath)})
        EXPECT_TRUE(first.count(rel)) << rel;
}

TEST_F(ContentPack, GlobalDataHoldsTheNamedAttacksAndPoints) {
    rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(bytes);
    std::vector<std::string> attacks, points;
    for (const auto& line : sourceLines("global.txt"))
        (line[0] == "attack" ? attacks : points).push_back(line[1]);
    ASSERT_EQ(Global::attack.size(), attacks.size());
    ASSERT_EQ(Global::pt.size(), points.size());
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        EXPECT_EQ(Global::attack[i]->name, attacks[i]);
        EXPECT_EQ(Global::attackHash.at(attacks[i]), static_cast<int>(i));
    }
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(Global::pt[i]->name, points[i]);
    EXPECT_EQ(Global::attack[Global::attackHash.at("kick")]->hp, 40);
}

// Every look of lmi.txt is in its limb-picture file: one limb per slot of its skeleton (a part in
// place of the skeleton's limb of its slot), again under every appearance key it lists, each picture a
// PNG; limbs that a build leaves alone keep the size of limbs.txt.
TEST_F(ContentPack, LimbPictureFilesHoldEveryLook) {
    rt::Log::Capture quiet;
    const auto limbs = sourceLines("limbs.txt");
    std::map<std::string, std::shared_ptr<LimbInfoFile>> files;
    for (const auto& look : sourceLines("lmi.txt")) {
        const std::string name = look[1], set = valueOf(look, "set");
        const std::string fileName = valueOf(look, "file").empty() ? name : valueOf(look, "file");
        if (!files.count(fileName)) {
            rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::lmiPath(fileName));
            files[fileName] = LimbInfoFile::LoadFromCompressedBytes(bytes, GameContent::lmiPath(fileName));
        }
        ASSERT_TRUE(files[fileName]) << fileName;
        // The alias per slot: the skeleton's, replaced by the look's parts.
        std::map<std::string, std::vector<std::string>> bySlot;
        std::map<std::string, std::vector<std::string>> lineOf;
        for (const auto& line : limbs) {
            if (line[0] == "limb" && line[1] == set && !bySlot.count(line[2])) bySlot[line[2]] = line;
            if (line[0] == "part") lineOf[line[3]] = line;
        }
        std::string parts = valueOf(look, "parts");
        for (std::size_t from = 0; !parts.empty() && from <= parts.size();) {
            const auto comma = parts.find(',', from);
            const std::string part =
                parts.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            ASSERT_TRUE(lineOf.count(part)) << part;
            bySlot[lineOf[part][2]] = lineOf[part];
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        std::vector<std::string> prefixes = {name + "_"};
        for (const char* key : {"a", "b", "c", "d", "e", "f"})
            if (!valueOf(look, std::string("app_") + key).empty()) prefixes.push_back(name + "_" + key + "_");
        for (const auto& [slot, line] : bySlot)
            for (const auto& prefix : prefixes) {
                auto limb = Global::limb.find(prefix + line[3]);
                ASSERT_NE(limb, Global::limb.end()) << prefix + line[3];
                EXPECT_EQ(limb->second->limbType, std::stoi(slot));
                ASSERT_FALSE(limb->second->limbPic.empty());
                const auto& pic = *limb->second->limbPic[0];
                ASSERT_TRUE(pic.ba) << pic.filename;
                auto bitmap = rt::Png::decode(pic.ba->data());
                ASSERT_TRUE(bitmap) << pic.filename;
                if (line[0] == "part" ||
                    (set == "human" && slot == "0")) {  // parts and heads keep their size
                    EXPECT_EQ(bitmap->width(), std::stoi(valueOf(line, "w"))) << pic.filename;
                    EXPECT_EQ(bitmap->height(), std::stoi(valueOf(line, "h"))) << pic.filename;
                }
            }
    }
}

// The most common colour of a limb picture's opaque pixels: the fill of its role in the look's colours.
std::uint32_t fillOf(const std::string& limbName) {
    auto limb = Global::limb.find(limbName);
    if (limb == Global::limb.end() || limb->second->limbPic.empty() || !limb->second->limbPic[0]->ba)
        return 0;
    auto bitmap = rt::Png::decode(limb->second->limbPic[0]->ba->data());
    if (!bitmap) return 0;
    std::map<std::uint32_t, int> count;
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x) {
            const std::uint32_t p = bitmap->getPixel32(x, y);
            if ((p >> 24) == 0xFF) ++count[p & 0xFFFFFF];
        }
    std::uint32_t best = 0;
    int most = 0;
    for (const auto& [colour, n] : count)
        if (n > most) best = colour, most = n;
    return best;
}

double colourDistance(std::uint32_t a, std::uint32_t b) {
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        const double d = static_cast<double>((a >> shift) & 0xFF) - static_cast<double>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The heroes a new player fights the first act with (the one owned from the start and the first one
// given) wear a body colour (chest, upper arms and shins) far from every foe of the act as the battles
// dress it: soldiers in the colours of the enemy armies, heroes in their own looks or the foe's copy of
// a hero.
TEST_F(ContentPack, TheFirstHeroesWearNoColourOfTheFirstActsFoes) {
    rt::Log::Capture quiet;
    std::set<std::string> files;
    for (const auto& look : sourceLines("lmi.txt")) {
        const std::string file = valueOf(look, "file").empty() ? look[1] : valueOf(look, "file");
        if (valueOf(look, "set") != "human" || !files.insert(file).second) continue;
        rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::lmiPath(file));
        ASSERT_TRUE(LimbInfoFile::LoadFromCompressedBytes(bytes, GameContent::lmiPath(file))) << file;
    }
    Global::stage_setting.clear();
    Global::InitStageSetting();
    std::set<std::string> foes;  // limb-name prefixes of the looks the foes wear
    const auto& act = Global::stage_setting.at(0);
    for (std::size_t mode = 0; mode < act.size(); ++mode) {
        if (static_cast<int>(mode) == Global::s_tutorial) continue;  // its lists name the player's heroes
        for (const StageEntry& stage : act[mode])
            for (const std::string& id : stage.enemy_ids) {
                if (id.rfind("z_", 0) == 0) {
                    for (const char* army : {"_b_", "_c_", "_d_"}) foes.insert(id + army);
                } else {
                    foes.insert(id + "_");
                    foes.insert(id + "_d_");
                }
            }
    }
    ASSERT_GT(foes.size(), 10u);
    for (const int hero : {1, 2}) {
        const std::string id = GameContent::heroId(hero);
        const std::uint32_t own = fillOf(id + "_chest");
        ASSERT_NE(own, 0u) << id;
        for (const std::string& foe : foes) {
            if (foe == id + "_") continue;
            const std::uint32_t theirs = fillOf(foe + "chest");
            ASSERT_NE(theirs, 0u) << foe;
            EXPECT_GT(colourDistance(own, theirs), 100) << id << " beside " << foe << "chest";
        }
    }
}

// Each sprite reads back in all three forms with the actions, frames and poses of its sources.
TEST_F(ContentPack, SpritesMatchTheirSourcesInEveryForm) {
    rt::Log::Capture quiet;
    rt::ByteArray dat = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(dat);
    std::shared_ptr<Spt> hero;
    for (const auto& sprite : sourceLines("sprites.txt")) {
        const std::string id = sprite[1];
        std::vector<std::vector<std::string>> actionLines;
        for (std::string files = valueOf(sprite, "actions") + ","; !files.empty();) {
            const auto comma = files.find(',');
            // "for <ids>" keeps the lines after it for those sprites only ("for *": every sprite).
            bool kept = true;
            for (const auto& line : sourceLines("actions_" + files.substr(0, comma) + ".txt")) {
                if (line[0] == "for") {
                    const std::string ids = "," + line[1] + ",";
                    kept = line[1] == "*" || ids.find("," + id + ",") != std::string::npos;
                    continue;
                }
                if (kept && line[0] != "trigger") actionLines.push_back(line);
            }
            files.erase(0, comma + 1);
        }
        std::vector<std::string> actionNames;
        std::vector<int> firstFrame;
        std::map<std::string, int> framesOf;  // an action copied with like= has its source's frames
        int frames = 0;
        for (const auto& line : actionLines) {
            if (line[0] == "action") {
                if (!actionNames.empty()) framesOf[actionNames.back()] = frames - firstFrame.back();
                actionNames.push_back(line[1]);
                firstFrame.push_back(frames);
                if (const std::string like = valueOf(line, "like"); !like.empty())
                    frames += framesOf.at(like);
            }
            frames += line[0] == "frame";
        }
        const std::string rel = GameContent::sptPath(id);
        // The forms without poses first: the form read last is the one the game keeps under the id,
        // and sprites below borrow their hurt frames' poses from the model's.
        auto noPoses = readSprite(rel + "0");
        auto older = readSprite(rel + "o");
        auto spt = readSprite(rel);
        ASSERT_TRUE(spt) << id;
        if (id == GameContent::heroId(1)) hero = spt;
        EXPECT_EQ(spt->id, id);
        std::string file = valueOf(sprite, "lmi");
        for (const auto& look : sourceLines("lmi.txt"))
            if (look[1] == file && !valueOf(look, "file").empty()) file = valueOf(look, "file");
        EXPECT_EQ(spt->lmiFiles, std::vector<std::string>{GameContent::lmiPath(file)});
        ASSERT_EQ(spt->action.size(), actionNames.size()) << id;
        ASSERT_EQ(spt->frame.size(), static_cast<std::size_t>(frames)) << id;
        EXPECT_EQ(spt->spriteLimb.size(), static_cast<std::size_t>(Limb::NumType(spt->type))) << id;
        for (std::size_t a = 0; a < actionNames.size(); ++a) {
            EXPECT_EQ(spt->action[a]->name, actionNames[a]) << id;
            EXPECT_EQ(spt->action[a]->frame, spt->frame[static_cast<std::size_t>(firstFrame[a])].get()) << id;
        }
        for (const auto& f : spt->frame)
            EXPECT_EQ(f->limbPose.size(), static_cast<std::size_t>(Limb::NumType(spt->type))) << id;

        // A sprite with a set of blows of its own strikes with that set wherever the set has the blow.
        if (const std::string set = valueOf(sprite, "blows"); !set.empty()) {
            std::size_t own = 0;
            for (const auto& f : spt->frame)
                for (const auto& box : f->attack) {
                    ASSERT_TRUE(box && box->refName) << id;
                    EXPECT_EQ(Global::attackHash.count(*box->refName + "_" + set), 0u)
                        << id << " strikes with the shared " << *box->refName;
                    EXPECT_EQ(box->ref, Global::attackHash.at(*box->refName)) << id;
                    own += box->refName->ends_with("_" + set);
                }
            EXPECT_GT(own, 0u) << id;
        }

        ASSERT_TRUE(noPoses && older) << id;
        EXPECT_EQ(noPoses->frame.size(), spt->frame.size());
        EXPECT_TRUE(noPoses->frame[0]->limbPose.empty()) << id;
        EXPECT_EQ(Spt::SaveBytes(older).data(), Spt::SaveBytes(noPoses).data()) << id;
    }

    // The details of one hero: the combo's groups, boxes and poses as written in actions_human.txt.
    ASSERT_TRUE(hero);
    const auto& normal = *hero->actionGroup.at(0);
    ASSERT_EQ(normal.action.size(), 4u);
    auto named = [&](std::size_t type, std::size_t n) {
        const Action* a = normal.action[type].size() > n ? normal.action[type][n] : nullptr;
        return a ? a->name : std::string("(none)");
    };
    EXPECT_EQ(named(0, 0), "STAND");
    EXPECT_EQ(named(0, 4), "RUN");
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(named(2, n), "ATTACK" + std::to_string(n + 1));
    ASSERT_TRUE(normal.action[2][0] && normal.action[2][0]->frame);
    const Frame& hit = *hero->frame.at(static_cast<std::size_t>(normal.action[2][0]->frame->index + 1));
    ASSERT_EQ(hit.attack.size(), 1u);
    EXPECT_EQ(hit.attack[0]->ref, Global::attackHash.at("punch1"));
    EXPECT_EQ(hit.limbPose.at(5)->rotation, -90);     // luarm=-90
    EXPECT_EQ(hit.limbPose.at(2)->limbPicIndex, -1);  // a slot without a limb shows nothing
    EXPECT_EQ(hero->frame[0]->name, "stand");
    // Frames ship measured, with their draw lists: no frame waits for a first drawing to get a box.
    // Every bound limb is drawn: the fifteen of the human skeleton and the hero's parts (in two draw
    // lists on frames drawn in halves).
    std::size_t bound = 0;
    for (const auto& sl : hero->spriteLimb) bound += sl->limbName.has_value();
    EXPECT_GT(bound, 15u);
    for (const auto& f : hero->frame) {
        EXPECT_GE(f->cx1, 0) << f->index;
        EXPECT_GT(f->cx2, f->cx1) << f->index;
        ASSERT_TRUE(f->uz) << f->index;
        EXPECT_EQ(f->uz->size() + (f->ULseparate && f->lz ? f->lz->size() : 0), bound) << f->index;
    }
    ASSERT_TRUE(hero->frame[0]->ite);
    EXPECT_EQ(hero->frame[0]->ite->refName, "hold");
    EXPECT_EQ(hero->spriteLimb.at(1)->limbName, GameContent::heroId(1) + "_chest");
}

// The actions the character handlers select, by group kind and action type, as the handlers number
// them: every hero sprite holds each of them, so battles run on the pack itself.
using Game::C;
const auto& kHandlerActions = requiredactions::kHuman;

// Each hero holds every action on the list, found by the game's own name lookup in its slot; every
// frame of those actions has a body box (hurt frames their own), every attack strikes with a known
// attack, each group's frames carry the point its partner is placed at, and every follow-up action
// named by number exists.
TEST_F(ContentPack, HeroesHoldEveryActionTheHandlersSelect) {
    rt::Log::Capture quiet;
    rt::ByteArray dat = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(dat);
    std::size_t listed = 0;
    for (const auto& list : kHandlerActions) listed += list.numbers.size();
    EXPECT_EQ(listed, 208u);  // the table above, counted once by hand

    auto actionAt = [](const Spt& spt, int g, int t, int n) -> const Action* {
        if (g < 0 || g >= static_cast<int>(spt.actionGroup.size())) return nullptr;
        const auto& lists = spt.actionGroup[static_cast<std::size_t>(g)]->action;
        if (t >= static_cast<int>(lists.size()) || n < 0 ||
            n >= static_cast<int>(lists[static_cast<std::size_t>(t)].size()))
            return nullptr;
        return lists[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)];
    };
    for (const std::string& id : {std::string("model0"), GameContent::heroId(1), GameContent::heroId(2)}) {
        auto spt = readSprite(GameContent::sptPath(id));
        ASSERT_TRUE(spt) << id;
        ASSERT_GE(spt->actionGroup.size(), 5u) << id;
        for (int g = 0; g < 5; ++g) EXPECT_EQ(spt->actionGroup[static_cast<std::size_t>(g)]->type, g) << id;
        for (const auto& list : kHandlerActions) {
            for (int n : list.numbers) {
                const std::string where = id + " (" + std::to_string(list.group) + ", " +
                                          std::to_string(list.type) + ", " + std::to_string(n) + ")";
                const Action* a = actionAt(*spt, list.group, list.type, n);
                ASSERT_TRUE(a && a->frame) << where;
                ASSERT_TRUE(spt->SearchNativeAction(list.group, a->name)) << where << " " << a->name;
                EXPECT_EQ(spt->searchingResultAti, list.type) << where;
                EXPECT_EQ(spt->searchingResultAi, n) << where;
                bool strikes = false;
                for (auto fi = static_cast<std::size_t>(a->frame->index);; ++fi) {
                    ASSERT_LT(fi, spt->frame.size()) << where;
                    const Frame& f = *spt->frame[fi];
                    EXPECT_FALSE(f.body.empty()) << where << " frame " << fi;
                    if (list.type == C::_hurt) {
                        EXPECT_FALSE(f.UseDefBody) << where << " frame " << fi;
                    }
                    for (const auto& box : f.attack) strikes = strikes || (box && box->ref >= 0);
                    // A throw strikes through its victim, whom its catch point arms and lets fly.
                    strikes = strikes || (f.cat && f.cat->ref >= 0);
                    if (list.group == C::_cat) {
                        EXPECT_TRUE(f.cat) << where << " frame " << fi;
                    }
                    if (list.group == C::_hea) {
                        EXPECT_TRUE(f.ite) << where << " frame " << fi;
                    }
                    if (list.group == C::_rid) {
                        EXPECT_TRUE(f.rid) << where << " frame " << fi;
                    }
                    EXPECT_GT(f.duration, 0) << where << " frame " << fi;
                    if (f.last) break;
                }
                if (list.type == C::_attack) {
                    EXPECT_TRUE(strikes) << where;
                }
            }
        }
        for (const auto& a : spt->action) {
            if (a->nextAi != -1) {
                EXPECT_TRUE(actionAt(*spt, a->nextAgi, a->nextAti, a->nextAi)) << id << " " << a->name;
            }
            if (a->landAi != -1) {
                EXPECT_TRUE(actionAt(*spt, a->landAgi, a->landAti, a->landAi)) << id << " " << a->name;
            }
            EXPECT_EQ(a->nextActionName.has_value(), a->nextAi != -1) << id << " " << a->name;
        }
    }
}

// Every frame ships with its drawing box (the game culls frames with it), so a clean pack reads
// without the reader's warning about frames that lack one; throws take their speeds from named points,
// so no catch point carries a speed of its own.
TEST_F(ContentPack, SpritesReadWithoutDrawingBoxWarnings) {
    rt::Log::Capture log;
    rt::ByteArray dat = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(dat);
    for (const auto& sprite : sourceLines("sprites.txt")) {
        const std::string rel = GameContent::sptPath(sprite[1]);
        for (const std::string& form : {rel, rel + "0", rel + "o"}) {
            auto spt = readSprite(form);
            ASSERT_TRUE(spt) << form;
            for (const auto& f : spt->frame) {
                EXPECT_LT(f->dbx1, f->dbx2) << form << " frame " << f->index;
                EXPECT_LT(f->dby1, f->dby2) << form << " frame " << f->index;
            }
            // Standing on the ground, the pictures are lifted by the foot height: the box ends at
            // the ground line under the root, not at the foot joint's height in the composition.
            const Frame& stand = *spt->frame.at(0);
            if (stand.onGround && spt->type == Spt::HUMAN) {
                EXPECT_NEAR(stand.dby2, 0, 8) << form;
            }
        }
    }
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("without drawing bounding box"), std::string::npos) << line;
        EXPECT_EQ(line.find("without Crop area measured"), std::string::npos) << line;
        EXPECT_EQ(line.find("has non-zero vx and not using ref"), std::string::npos) << line;
    }
}

// The pack's sprites store each repeated pose, placement matrix and draw entry once: read back, equal
// records of a sprite are one object.
TEST_F(ContentPack, SpritesStoreRepeatedDrawingRecordsOnce) {
    rt::Log::Capture quiet;
    rt::ByteArray dat = DataFile::ReadFile(out_ / GameContent::kGlobalDatPath);
    Global::LoadGlobalDatFromCompressedBytes(dat);
    for (const auto& sprite : sourceLines("sprites.txt")) {
        auto spt = readSprite(GameContent::sptPath(sprite[1]));
        ASSERT_TRUE(spt) << sprite[1];
        // Each object is encoded once however many lists hold it (most are held by many): its
        // encoding and so the outcome of its check are the same every time.
        std::unordered_map<std::string, const void*> first;
        std::unordered_set<const void*> checked;
        std::size_t records = 0;
        auto check = [&](const auto& record) {
            if (!record) return;
            ++records;
            if (!checked.insert(record.get()).second) return;
            const auto encoded = rt::encodeRecord(*record);
            const auto& bytes = encoded->data();
            // Copied whole: the tests are compiled without optimisation, where a copy through the
            // vector's iterators goes byte by byte.
            auto [it, fresh] = first.emplace(
                std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), record.get());
            EXPECT_TRUE(fresh || it->second == record.get()) << sprite[1] << ": an equal record stored twice";
        };
        for (const auto& f : spt->frame) {
            if (f->rsi == -1)  // borrowed poses belong to the reference sprite
                for (const auto& pose : f->limbPose) check(pose);
            if (f->lmat)
                for (const auto& m : *f->lmat) check(m);
            for (const auto* list : {&f->uz, &f->lz})
                if (*list)
                    for (const auto& z : **list) {
                        check(z);
                        if (z) check(z->m);
                    }
        }
        EXPECT_GT(records, first.size()) << sprite[1];
    }
}

TEST_F(ContentPack, StageFileHoldsTheStages) {
    rt::Log::Capture quiet;
    rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::kBgiPath);
    auto file = BgInfoFile::LoadFromCompressedBytes(bytes, std::string(GameContent::kBgiPath));
    ASSERT_TRUE(file);
    std::vector<std::vector<std::string>> stages;
    for (auto& line : sourceLines("stage.txt"))
        if (line[0] == "stage") stages.push_back(line);
    ASSERT_EQ(file->bg.size(), stages.size());
    for (std::size_t k = 0; k < stages.size(); ++k) EXPECT_EQ(file->bg[k]->id, stages[k][1]);
    // The first one, the training ground, keeps its written size and ground band.
    EXPECT_EQ(file->bg[0]->w, std::stoi(valueOf(stages[0], "w")));
    EXPECT_EQ(file->bg[0]->topY, 380);
    EXPECT_EQ(file->bg[0]->botY, 620);
    EXPECT_TRUE(std::filesystem::exists(out_ / GameContent::lmiPath("bg")));
}

}  // namespace

// A fault in the new source lines stops the generator with the file and line and what is wrong,
// before anything half-made is relied on.
TEST(ContentGenerator, ReportsFaultsOfLooksPartsTriggersItemPointsAndBlowSets) {
    struct Case {
        const char* file;
        const char* line;
        const char* message;
        // Put before the file's own lines: a sprite line is reached when the sprites before it are
        // built, which took the generator most of the test's time (a minute under the sanitizers).
        bool first = false;
    };
    const Case cases[] = {
        {"limbs.txt", "part human 99 pebble w=4 h=4 shape=ball fill=skin j=2,2", "bad slot"},
        {"limbs.txt", "follow human 20 nolimb turn=0", "no limb nolimb"},
        {"lmi.txt", "lmi oddone set=human scheme=grey parts=nosuch", "no part nosuch"},
        {"lmi.txt", "lmi oddtwo set=human scheme=grey app_b=nosuchscheme", "unknown scheme nosuchscheme"},
        {"sprites.txt", "sprite z_odd type=human lmi=z_villager01 actions=human blows=nosuch",
         "names no attack of that set", true},
        {"actions_human.txt", "trigger gxa from=STAND to=STAND", "keys are u d l r a j g"},
        {"actions_human.txt", "trigger gra from=STAND to=NOPE", "no action NOPE"},
        {"actions_human.txt", "trigger gra group=9 from=STAND to=STAND", "no such group"},
        {"actions_human.txt",
         "action ZAP group=0 type=custom once\nframe dur=1\npoint cre l=1 j=0 item=nothing",
         "no item kind nothing"},
        {"actions_human.txt", "action ZAP group=0 type=custom once reach=300,100\nframe dur=1",
         "reach must run from near to far"},
    };
    const auto base =
        fs::temp_directory_path() / ("tollvane_contentgen_faults_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(base);
        fs::create_directories(base / "src");
        fs::copy(kSources / "pack", base / "src" / "pack", fs::copy_options::recursive);
        const fs::path file = base / "src" / "pack" / c.file;
        if (c.first) {
            std::ifstream in(file);
            const std::string own((std::istreambuf_iterator<char>(in)), {});
            in.close();
            std::ofstream(file) << c.line << "\n" << own;
        } else {
            std::ofstream(file, std::ios::app) << "\n" << c.line << "\n";
        }
        const std::string command = "\"" + kGenerator.string() + "\" --src \"" + (base / "src").string() +
                                    "\" --out \"" + (base / "out").string() + "\" > /dev/null 2> \"" +
                                    (base / "err.txt").string() + "\"";
        EXPECT_NE(std::system(command.c_str()), 0) << c.line;
        std::ifstream err(base / "err.txt");
        const std::string text((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
    fs::remove_all(base);
}
