#pragma once
// The sample content pack: reads the readable sources of content/pack/ and writes the game's files
// (limb-picture files, sprite files in both generations and without poses, the stage file and the
// global data file) with the game's own record classes and writers. The same sources always give
// the same bytes: everything is built in the order written and no file carries a time.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Limb.h"
#include "Data/Spt.h"
#include "SourceLine.h"

namespace contentgen {

class ContentPack {
  public:
    // Reads every source file under srcDir/pack; throws std::runtime_error naming the file and line
    // of the first fault.
    explicit ContentPack(const std::filesystem::path& srcDir);
    // Writes the pack under outDir (folders as the game's file lists name them). Returns the paths
    // written, relative to outDir, in writing order.
    std::vector<std::string> write(const std::filesystem::path& outDir);

    struct Picture {
        std::string alias;
        int width = 0;
        int height = 0;
        std::string shape;
        std::string fill;
        std::vector<std::pair<double, double>> joints;
    };
    struct LimbSlot {
        int slot = 0;
        std::string alias;  // the limb's name within its file: the alias of its first picture
        std::vector<Picture> pictures;
    };

  private:
    std::filesystem::path pack_;
    std::map<std::string, std::map<std::string, std::uint32_t>> schemes_;
    std::map<std::string, std::vector<LimbSlot>> limbSets_;  // set -> slots in written order
    std::vector<SourceLine> lmi_;
    std::map<std::string, std::vector<std::shared_ptr<Data::Limb>>> writtenLimbs_;  // by limb-picture file
    std::vector<SourceLine> sprites_;
    std::vector<SourceLine> global_;
    std::vector<SourceLine> stages_;

    void writeGlobalDat(const std::filesystem::path& outDir, std::vector<std::string>& written);
    void writeLmi(const SourceLine& line, const std::filesystem::path& outDir,
                  std::vector<std::string>& written);
    void writeSprite(const SourceLine& line, const std::filesystem::path& outDir,
                     std::vector<std::string>& written);
    // Reads the actions file into the sprite's groups, actions and frames (ContentPack_actions.cpp).
    void readActions(Data::Spt& spt, const std::string& actionsFile, const std::vector<LimbSlot>& slots);
    void writeStages(const std::filesystem::path& outDir, std::vector<std::string>& written);
    const std::vector<LimbSlot>& limbSet(const SourceLine& line, const std::string& set) const;
    const SourceLine& lmiLine(const SourceLine& from, const std::string& name) const;
};

}  // namespace contentgen
