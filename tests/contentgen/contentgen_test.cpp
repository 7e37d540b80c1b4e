// The content generator end to end: runs the built tollvane_contentgen on the repo's sources, reads
// every file it wrote back through the game's readers, compares with what the sources describe, and
// checks that a second run gives the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Attack.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFile.h"
#include "Data/GameContent.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/PtWithName.h"
#include "Data/Spt.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Png.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"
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

class ContentPack : public ::testing::Test {
  protected:
    static fs::path out_;
    static fs::path again_;

    static void SetUpTestSuite() {
        const auto base = fs::temp_directory_path() / ("tollvane_contentgen_" + std::to_string(::getpid()));
        fs::remove_all(base);
        out_ = base / "a";
        again_ = base / "b";
        for (const auto& dir : {out_, again_}) {
            const std::string command = "\"" + kGenerator.string() + "\" --src \"" + kSources.string() +
                                        "\" --out \"" + dir.string() + "\"";
            ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(out_.parent_path()); }
    void SetUp() override {
        ASSERT_TRUE(fs::exists(out_ / GameContent::kGlobalDatPath)) << "generator did not run";
        testsupport::resetLoadedData();
    }
    void TearDown() override { testsupport::resetLoadedData(); }

    static std::shared_ptr<Spt> readSprite(const std::string& rel) {
        rt::ByteArray bytes = DataFile::ReadFile(out_ / rel);
        return Spt::LoadFromCompressedBytes(bytes, rel);
    }
};
fs::path ContentPack::out_;
fs::path ContentPack::again_;

TEST_F(ContentPack, SameSourcesGiveSameBytes) {
    const auto first = filesUnder(out_);
    const auto second = filesUnder(again_);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) EXPECT_TRUE(second.at(name) == bytes) << name;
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

// Every limb-picture file holds one limb per slot of its skeleton with the pictures, sizes and joints
// of limbs.txt; every picture is a PNG of the stated size.
TEST_F(ContentPack, LimbPictureFilesMatchTheirSources) {
    rt::Log::Capture quiet;
    const auto limbs = sourceLines("limbs.txt");
    for (const auto& lmi : sourceLines("lmi.txt")) {
        const std::string name = lmi[1], set = valueOf(lmi, "set");
        rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::lmiPath(name));
        auto file = LimbInfoFile::LoadFromCompressedBytes(bytes, GameContent::lmiPath(name));
        ASSERT_TRUE(file) << name;
        std::size_t pics = 0;
        for (const auto& line : limbs) {
            if (line[1] != set) continue;
            ASSERT_LT(pics, file->limbPics.size()) << name;
            const auto& pic = *file->limbPics[pics++];
            EXPECT_EQ(pic.filename, name + "/" + line[3] + ".png");
            ASSERT_TRUE(pic.ba) << pic.filename;
            auto bitmap = rt::Png::decode(pic.ba->data());
            EXPECT_EQ(bitmap->width(), std::stoi(valueOf(line, "w"))) << pic.filename;
            EXPECT_EQ(bitmap->height(), std::stoi(valueOf(line, "h"))) << pic.filename;
            const std::string j0 = valueOf(line, "j");
            ASSERT_FALSE(pic.j.empty());
            EXPECT_EQ(pic.j[0].x, std::stod(j0.substr(0, j0.find(',')))) << pic.filename;
        }
        EXPECT_EQ(pics, file->limbPics.size()) << name;
        for (const auto& limb : file->limbs) {
            EXPECT_EQ(limb->name.rfind(name + "_", 0), 0u) << limb->name;
            EXPECT_TRUE(Global::limb.count(limb->name)) << limb->name;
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
        const auto actionLines = sourceLines("actions_" + valueOf(sprite, "actions") + ".txt");
        std::vector<std::string> actionNames;
        std::vector<int> firstFrame;
        int frames = 0;
        for (const auto& line : actionLines) {
            if (line[0] == "action") {
                actionNames.push_back(line[1]);
                firstFrame.push_back(frames);
            }
            frames += line[0] == "frame";
        }
        const std::string rel = GameContent::sptPath(id);
        auto spt = readSprite(rel);
        ASSERT_TRUE(spt) << id;
        if (id == GameContent::heroId(1)) hero = spt;
        EXPECT_EQ(spt->id, id);
        EXPECT_EQ(spt->lmiFiles, std::vector<std::string>{GameContent::lmiPath(valueOf(sprite, "lmi"))});
        ASSERT_EQ(spt->action.size(), actionNames.size()) << id;
        ASSERT_EQ(spt->frame.size(), static_cast<std::size_t>(frames)) << id;
        EXPECT_EQ(spt->spriteLimb.size(), static_cast<std::size_t>(Limb::NumType(spt->type))) << id;
        for (std::size_t a = 0; a < actionNames.size(); ++a) {
            EXPECT_EQ(spt->action[a]->name, actionNames[a]) << id;
            EXPECT_EQ(spt->action[a]->frame, spt->frame[static_cast<std::size_t>(firstFrame[a])].get()) << id;
        }
        for (const auto& f : spt->frame)
            EXPECT_EQ(f->limbPose.size(), static_cast<std::size_t>(Limb::NumType(spt->type))) << id;

        auto noPoses = readSprite(rel + "0");
        auto older = readSprite(rel + "o");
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
    for (const auto& f : hero->frame) {
        EXPECT_GE(f->cx1, 0) << f->index;
        EXPECT_GT(f->cx2, f->cx1) << f->index;
        ASSERT_TRUE(f->uz) << f->index;
        EXPECT_EQ(f->uz->size(), 15u) << f->index;  // the fifteen limbs of the human skeleton
    }
    ASSERT_TRUE(hero->frame[0]->ite);
    EXPECT_EQ(hero->frame[0]->ite->refName, "hold");
    EXPECT_EQ(hero->spriteLimb.at(1)->limbName, GameContent::heroId(1) + "_chest");
}

// Every frame ships with its drawing box (the game culls frames with it), so a clean pack reads
// without the reader's warning about frames that lack one.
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
    }
}

TEST_F(ContentPack, StageFileHoldsTheStage) {
    rt::Log::Capture quiet;
    rt::ByteArray bytes = DataFile::ReadFile(out_ / GameContent::kBgiPath);
    auto file = BgInfoFile::LoadFromCompressedBytes(bytes, std::string(GameContent::kBgiPath));
    ASSERT_TRUE(file);
    const auto stages = sourceLines("stage.txt");
    ASSERT_EQ(file->bg.size(), stages.size());
    EXPECT_EQ(file->bg[0]->id, stages[0][1]);
    EXPECT_EQ(file->bg[0]->w, std::stoi(valueOf(stages[0], "w")));
    EXPECT_EQ(file->bg[0]->botY, std::stoi(valueOf(stages[0], "bottom")));
}

}  // namespace
