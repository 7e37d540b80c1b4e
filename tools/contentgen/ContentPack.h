#pragma once
// The sample content pack: reads the readable sources of content/pack/ and writes the game's files
// (limb-picture files, sprite files in both generations and without poses, the stage file, the
// global data file, stories, sound effects and music) with the game's own record classes and writers. The
// same sources always give the same bytes: everything is built in the order written and no file carries a
// time.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Data/Limb.h"
#include "Data/Spt.h"
#include "SourceLine.h"
#include "StageArt.h"

namespace contentgen {

class ContentPack {
  public:
    // Reads every source file under srcDir/pack; throws std::runtime_error naming the file and line
    // of the first fault.
    explicit ContentPack(const std::filesystem::path& srcDir);
    // Writes the pack under outDir (folders as the game's file lists name them). Returns the paths
    // written, relative to outDir, in writing order.
    std::vector<std::string> write(const std::filesystem::path& outDir);
    // Writes the sound effects and music tracks only (ContentPack_sounds.cpp); part of write.
    std::vector<std::string> writeSounds(const std::filesystem::path& outDir);
    // Writes the story list, the story bodies, the story language list and the per-language texts
    // from the scripts of pack/stories/ (ContentPack_stories.cpp); part of write.
    std::vector<std::string> writeStories(const std::filesystem::path& outDir);
    // Writes the screen pictures (title backdrop and emblem, the intro's finger) as bitmap symbols
    // under art/ (ContentPack_pictures.cpp); part of write.
    std::vector<std::string> writePictures(const std::filesystem::path& outDir);

    // Writes the avatar pictures art/_ava_<key>.png of every avatar the game names, each drawn from its
    // sprite as written under outDir (ContentPack_avatars.cpp); part of write, after the sprites.
    std::vector<std::string> writeAvatars(const std::filesystem::path& outDir);
    // The sprite and appearance an avatar key shows: "z_skull__1" is z_skull under appearance b.
    struct AvatarKey {
        std::string sprite, app;
    };
    static AvatarKey avatarKey(const std::string& key);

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
        std::optional<int> turn;  // a part's own turn against the limb it follows (see Follow)
    };
    // A limb that turns with another one: its rotation is the other limb's plus `turn` on every frame
    // (weapons with the forearm, hair and helmets with the head).
    struct Follow {
        int slot = 0;
        int parentSlot = 0;
        int turn = 0;
    };
    // One character's limbs: the skeleton's limbs in its build, its parts, its colours, and the
    // colours of its other appearances ("a" to "f"), all written into one limb-picture file.
    struct Look {
        std::string name;
        std::string file;  // the limb-picture file it is written in
        std::string set;
        std::map<std::string, std::uint32_t> colours;
        std::vector<LimbSlot> slots;
        std::vector<std::pair<std::string, std::map<std::string, std::uint32_t>>> apps;
    };

  private:
    std::filesystem::path pack_;
    std::map<std::string, std::map<std::string, std::uint32_t>> schemes_;
    std::map<std::string, std::vector<LimbSlot>> limbSets_;          // set -> slots in written order
    std::map<std::string, std::pair<std::string, LimbSlot>> parts_;  // alias -> (set, its one-picture limb)
    std::map<std::string, std::vector<Follow>> follows_;             // by set
    std::vector<SourceLine> lmi_;
    std::vector<Look> looks_;                                                       // in written order
    std::map<std::string, std::vector<std::shared_ptr<Data::Limb>>> writtenLimbs_;  // by look
    std::map<std::string, std::shared_ptr<Data::Spt>> writtenSprites_;  // by id, for borrowed frames
    std::map<std::string, int> itemGroups_;  // item kind name -> its group in the item sprite
    std::vector<SourceLine> sprites_;
    std::vector<SourceLine> global_;
    std::vector<SourceLine> stages_;
    std::vector<SourceLine> sounds_;
    std::vector<SourceLine> music_;

    void writeGlobalDat(const std::filesystem::path& outDir, std::vector<std::string>& written);
    void readLook(const SourceLine& line);
    void writeLmiFile(const std::string& file, const std::filesystem::path& outDir,
                      std::vector<std::string>& written);
    void writeSprite(const SourceLine& line, const std::filesystem::path& outDir,
                     std::vector<std::string>& written);
    // Reads the actions file into the sprite's groups, actions and frames (ContentPack_actions.cpp).
    // actionsFiles: the names of the actions files, read one after the other as one file.
    void readActions(Data::Spt& spt, const std::vector<std::string>& actionsFiles, const Look& look);
    // The slots any look of a skeleton may fill: they show picture 0 unless a pose hides them, so
    // frames borrowed between sprites of one skeleton show each sprite's own parts.
    std::set<int> knownSlots(const std::string& set) const;
    void readItemGroups();
    const Look& look(const SourceLine& from, const std::string& name) const;
    void writeStages(const std::filesystem::path& outDir, std::vector<std::string>& written);
    // The stage snapshots, drawn by the world renderer from the stage file written before
    // (ContentPack_snapshots.cpp).
    void writeSnapshots(const std::filesystem::path& outDir, std::vector<std::string>& written);
    // The tutorial's pictures in both editions: scenes of the pack's characters drawn by the world
    // renderer, with the pad's art of artDir over them (ContentPack_tutorial.cpp).
    void writeTutorialPictures(const std::filesystem::path& outDir, const std::filesystem::path& artDir,
                               std::vector<std::string>& written);
    static std::shared_ptr<Data::Spt> loadWrittenSprite(const std::filesystem::path& outDir,
                                                        const std::string& id);
    // The act pictures of the world map and the battle's go-on arrows and clear mark
    // (ContentPack_maps.cpp).
    void writeMaps(const std::filesystem::path& outDir, std::vector<std::string>& written);
    // A palette line of the stage sources.
    static StageArt::Palette readPalette(const SourceLine& line);
    const std::vector<LimbSlot>& limbSet(const SourceLine& line, const std::string& set) const;
};

}  // namespace contentgen
