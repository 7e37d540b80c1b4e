// Every art symbol the screens ask for ships in the content pack with the frames, labels, named parts
// and part frames the screens use. The expectations are rows of the text files in rows/ (one file per
// group of screens, so each screen's work adds its own rows):
//
//   name  [frames>=N] [labels=a,b] [run=label:N] [children=a,b] [child-frames=part:N] [later]
//
// "later" marks a symbol whose screen is not built yet: it may be missing, and is checked once it
// ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rt/display/MovieClip.h"
#include "rt/display/SymbolClass.h"
#include "rt/display/SymbolLibrary.h"

namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(TOLLVANE_BINARY_DIR) / "content" / "art";
const fs::path kRows = fs::path(TOLLVANE_SOURCE_DIR) / "tests" / "art_symbols" / "rows";

struct Row {
    std::string file;
    int line = 0;
    std::string name;
    int frames = 1;
    std::vector<std::string> labels;
    std::vector<std::pair<std::string, int>> runs;
    std::vector<std::string> children;
    std::vector<std::pair<std::string, int>> childFrames;
    bool later = false;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

std::pair<std::string, int> nameAndCount(const std::string& s) {
    const auto colon = s.rfind(':');
    if (colon == std::string::npos) return {s, 1};
    return {s.substr(0, colon), std::stoi(s.substr(colon + 1))};
}

std::vector<Row> readRows() {
    std::vector<Row> rows;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kRows))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
            std::istringstream words(text);
            Row r;
            r.file = f.filename().string();
            r.line = n;
            if (!(words >> r.name)) continue;
            for (std::string w; words >> w;) {
                if (w == "later")
                    r.later = true;
                else if (w.rfind("frames>=", 0) == 0)
                    r.frames = std::stoi(w.substr(8));
                else if (w.rfind("labels=", 0) == 0)
                    r.labels = split(w.substr(7), ',');
                else if (w.rfind("children=", 0) == 0)
                    r.children = split(w.substr(9), ',');
                else if (w.rfind("run=", 0) == 0)
                    for (const auto& p : split(w.substr(4), ',')) r.runs.push_back(nameAndCount(p));
                else if (w.rfind("child-frames=", 0) == 0)
                    for (const auto& p : split(w.substr(13), ',')) r.childFrames.push_back(nameAndCount(p));
                else
                    ADD_FAILURE() << r.file << ":" << n << ": unknown word " << w;
            }
            rows.push_back(r);
        }
    }
    return rows;
}

// Pictures of the run that starts at the label, up to its empty end frame.
int runLength(rt::MovieClip& clip, const std::string& label) {
    clip.gotoAndStop(label);
    int n = 0;
    for (int guard = 0; guard < 500; ++guard) {
        if (clip.height() <= 2) break;
        ++n;
        const int before = clip.currentFrame();
        clip.nextFrame();
        if (clip.currentFrame() <= before) break;
    }
    return n;
}

class ArtSymbols : public ::testing::Test {
  protected:
    void SetUp() override { rt::SymbolLibrary::setArtDir(kArt.string()); }
    void TearDown() override { rt::SymbolLibrary::setArtDir(""); }
};

TEST_F(ArtSymbols, EveryNamedSymbolShipsWithWhatTheScreensUse) {
    const auto rows = readRows();
    ASSERT_FALSE(rows.empty());
    std::vector<std::string> waiting;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file + ":" + std::to_string(r.line) + " " + r.name);
        auto cls = rt::SymbolLibrary::find(r.name);
        if (!cls && r.later) {
            waiting.push_back(r.name);
            continue;
        }
        ASSERT_TRUE(cls) << "missing symbol";
        auto shown = cls->create();
        ASSERT_TRUE(shown);
        auto clip = cls->createMovieClip();
        if (!clip) {
            // A bitmap symbol: a picture with something in it, and nothing more to check.
            EXPECT_GT(shown->width(), 0);
            continue;
        }
        EXPECT_GE(clip->totalFrames(), r.frames);
        EXPECT_GT(clip->width(), 2);
        EXPECT_GT(clip->height(), 2);
        for (const auto& label : r.labels) {
            clip->gotoAndStop(label);
            EXPECT_EQ(clip->currentLabel(), label) << "no frame labelled " << label;
        }
        for (const auto& [label, n] : r.runs) {
            clip->gotoAndStop(label);
            ASSERT_EQ(clip->currentLabel(), label) << "no frame labelled " << label;
            EXPECT_GE(runLength(*clip, label), n) << "run " << label;
        }
        clip->gotoAndStop(1);
        for (const auto& child : r.children) EXPECT_TRUE(clip->getChildByName(child)) << "no part " << child;
        for (const auto& [child, n] : r.childFrames) {
            auto part = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildByName(child));
            ASSERT_TRUE(part) << "no part " << child;
            EXPECT_GE(part->totalFrames(), n) << "frames of part " << child;
            // Every frame of the part draws something.
            for (int f = 1; f <= n; ++f) {
                part->gotoAndStop(f);
                EXPECT_GT(part->height(), 2) << "frame " << f << " of part " << child;
            }
        }
    }
    if (!waiting.empty()) {
        std::string list;
        for (const auto& n : waiting) list += " " + n;
        std::cout << "[ art      ] symbols whose screens are not built yet:" << list << "\n";
    }
}

}  // namespace
