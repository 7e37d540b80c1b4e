// Global: data-file lists, embedded files, the loaded-data tables, sprite references and the
// render-cache set.
#include <string>

#include "Data/GameContent.h"
#include "Data/Global.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/TextField.h"

namespace Data {

namespace {

std::string H(int n) {
    return GameContent::heroId(n);
}

// The limb-picture files that ship in the content pack, in the order of their variables.
std::vector<std::string> embeddedLmiNames() {
    std::vector<std::string> names = {"model0",    "global",       "animal",     "item",
                                      "bg",        "z_villager01", "z_bandit01", "z_infantry01",
                                      "z_woman01", "z_wrestler",   "z_iceman",   "z_skull"};
    for (int n = 1; n <= 19; ++n) names.push_back(H(n));
    names.push_back(H(21));
    names.push_back(H(22));
    names.push_back(std::string(GameContent::kHero1Alt));
    return names;
}

// The sprites that ship in the content pack; also the start list of requested sprite files.
std::vector<std::string> embeddedSptIds() {
    std::vector<std::string> ids = {"global",        "model0",           "item", H(1), "horse",
                                    "horse_monster", "horse_triceratops"};
    for (int n : {2, 3, 4, 11, 12, 10, 7, 9, 5, 16, 15, 17, 13, 8, 14, 6, 19, 20, 18, 21, 22})
        ids.push_back(H(n));
    for (const char* soldier : {"z_infantry01", "z_archer01", "z_cavalry01", "z_villager01", "z_bandit01",
                                "z_dagger01", "z_woman01", "z_sickle01", "z_wrestler", "z_sorcerer01",
                                "z_swordsman01", "z_axeman", "z_iceman", "z_skull"})
        ids.push_back(soldier);
    ids.push_back(std::string(GameContent::kHero1Alt));
    ids.push_back("kids");
    return ids;
}

// The variable name of an embedded sprite file: the id and "Spt", two ids written in mixed case.
std::string sptVariable(const std::string& id) {
    if (id == "horse_monster") return "horseMonsterSpt";
    if (id == "horse_triceratops") return "horseTriceratopsSpt";
    return id + "Spt";
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

void Global::InitFileTables() {
    // 1. The loaded-data tables and queues, all empty; the shadow pictures null.
    attack.clear();
    attackHash.clear();
    pt.clear();
    ptHash.clear();
    iteHash.clear();
    limbInfoFile.clear();
    limb.clear();
    limbBelongsTo.clear();
    pngByteArray.clear();
    bitmapData.clear();
    crop.clear();
    r0.clear();
    spt.clear();
    sptHash.clear();
    story.clear();
    storyHash.clear();
    bgInfoFile.clear();
    bg.clear();
    startLoadTime.clear();
    reloadTrial.clear();
    fileLoadError.clear();
    loadingLmiFiles.clear();
    loadingSptFiles.clear();
    loadingBitmapFiles.clear();
    lmi_is_being_loaded.clear();
    spt_is_being_loaded.clear();
    shadowBm.reset();
    shadowBmB.reset();
    shadowBmH.reset();
    shadowBmBH.reset();
    r.clear();
    client.clear();
    manlist.clear();
    storyChosen.reset();
    lang.reset();
    loadingLang_storyid.reset();
    loadingLang_lang.reset();

    // 2. Limb-picture files counted as requested from the start.
    lmiFiles = {"lmi_data/model0.lmi",      "lmi_data/global.lmi",     "lmi_data/animal.lmi",
                "lmi_data/item.lmi",        "lmi_data/bg.lmi",         GameContent::lmiPath(H(1)),
                GameContent::lmiPath(H(2)), GameContent::lmiPath(H(3))};

    // 3. Stories and music.
    storylist_xml = EmbeddedFile("storylist_xml", GameContent::storyListPath());
    EmbeddedFile* stories[] = {&story01_xml, &story02_xml, &story03_xml, &story04_xml,
                               &story05_xml, &story06_xml, &story07_xml};
    for (int k = 0; k < 7; ++k) {
        std::string id = "story" + twoDigits(k + 1);
        *stories[k] = EmbeddedFile(id + "_xml", GameContent::storyPath(id));
    }
    EmbeddedFile* tracks[] = {&bgm_01, &bgm_02, &bgm_03, &bgm_04, &bgm_05, &bgm_06, &bgm_07, &bgm_08, &bgm_09,
                              &bgm_10, &bgm_11, &bgm_12, &bgm_13, &bgm_14, &bgm_15, &bgm_16, &bgm_17};
    for (int k = 0; k < 17; ++k) {
        std::string track = twoDigits(k + 1) + ".mp3";
        *tracks[k] = EmbeddedFile(track, GameContent::musicPath(track));
    }
    bgmFilesEmbedded.clear();
    bgms = {
        {"02.mp3", "03.mp3", "05.mp3", "06.mp3", "08.mp3", "09.mp3", "10.mp3", "12.mp3", "14.mp3", "15.mp3",
         "16.mp3", "17.mp3"},
        {"01.mp3", "04.mp3", "07.mp3"},
        {"11.mp3"},
    };

    // 4. The global data file; the limb-picture map is filled late.
    globalDat = EmbeddedFile("globalDat", std::string(GameContent::kGlobalDatPath));
    lmiFilesEmbedded.clear();

    // 5. Sprite files counted as requested; the stage file.
    sptFiles.clear();
    for (const std::string& id : embeddedSptIds()) sptFiles.push_back(GameContent::sptPath(id));
    sptFilesEmbedded.clear();
    bg0Bgi = EmbeddedFile("bg0Bgi", std::string(GameContent::kBgiPath));

    // 6.
    hmat = rt::Matrix(0.5, 0, 0, 0.5, 0, 0);
    uiArray.clear();
    matrix = rt::Matrix();
    tf = std::make_shared<rt::TextField>();
    tfm = rt::TextFormat();
    StoryLangExist.clear();
}

void Global::InitSptRefTables() {
    sptFilesToLoad.clear();
    sptFilesToLoad_hash.clear();
    lmiFilesToLoad.clear();
    bmpFilesToLoad.clear();
    bmpFilesToLoad_for_bg.clear();
    bmp_need_halved.clear();
    itemAgToLoad.clear();
    itemFrameToLoad.clear();
    bgToLoad.clear();
    bgToLoad_hash.clear();
    demandLmiLoaded = false;
    demandSptLoaded = false;
    demandBmpLoaded = false;

    const std::string alt(GameContent::kHero1Alt);
    const std::string storyA(GameContent::kStorySpriteA);
    const std::string storyB(GameContent::kStorySpriteB);
    using Refs = std::vector<std::string>;
    const Refs base = {"model0"};
    const Refs viaHero1 = {H(1), "model0"};
    const Refs viaHero4 = {H(4), "model0"};
    const Refs hero22 = {"model0", H(6)};
    const Refs viaHero6 = {H(6), H(1), "model0"};

    // In the order the sprites are entered.
    const std::pair<std::string, Refs> sprites[] = {
        {"z_archer01", base},
        {H(1), base},
        {"z_sorcerer01", base},
        {H(9), base},
        {"z_infantry01", base},
        {"z_sickle01", base},
        {"global", base},
        {storyA, viaHero1},
        {storyB, viaHero1},
        {H(8), base},
        {"z_iceman", base},
        {H(12), base},
        {H(14), viaHero4},
        {"z_skull", base},
        {"horse", base},
        {"z_dagger01", base},
        {"z_axeman", base},
        {"item", base},
        {"horse_triceratops", base},
        {alt, viaHero1},
        {"z_villager01", base},
        {H(6), viaHero1},
        {"horse_monster", base},
        {H(11), base},
        {H(21), base},
        {H(22), hero22},
        {H(18), viaHero4},
        {H(15), base},
        {"z_swordsman01", base},
        {H(19), base},
        {"z_cavalry01", base},
        {H(20), viaHero6},
        {H(17), base},
        {H(13), base},
        {H(3), base},
        {"z_bandit01", base},
        {"kids", viaHero6},
        {H(10), base},
        {H(2), base},
        {H(7), base},
        {"z_woman01", viaHero4},
        {H(16), base},
        {H(4), base},
        {"z_wrestler", base},
        {"model0", Refs{}},
        {H(5), base},
    };
    SptRefList.clear();
    for (const auto& [id, refs] : sprites) {
        auto list = std::make_shared<Refs>(refs);  // one list under all three keys
        SptRefList.set("spt_data/" + id + ".spt0", list);
        SptRefList.set("spt_data/" + id + ".spt", list);
        SptRefList.set(id, list);
    }

    draw_cache.clear();
    for (const char* id : {"horse", "z_dagger01", "z_bandit01", "z_cavalry01", "z_infantry01", "z_archer01"})
        draw_cache.set(id, true);
}

void Global::FillEmbeddedMaps() {
    bgmFilesEmbedded.clear();
    for (const EmbeddedFile* track :
         {&bgm_01, &bgm_02, &bgm_03, &bgm_04, &bgm_05, &bgm_06, &bgm_07, &bgm_08, &bgm_09, &bgm_10, &bgm_11,
          &bgm_12, &bgm_13, &bgm_14, &bgm_15, &bgm_16, &bgm_17})
        bgmFilesEmbedded.set(track->name, *track);

    lmiFilesEmbedded.clear();
    for (const std::string& name : embeddedLmiNames()) {
        std::string path = GameContent::lmiPath(name);
        lmiFilesEmbedded.set(path, EmbeddedFile(name + "Lmi", path));
    }
    sptFilesEmbedded.clear();
    for (const std::string& id : embeddedSptIds()) {
        std::string path = GameContent::sptPath(id);
        sptFilesEmbedded.set(path, EmbeddedFile(sptVariable(id), path));
    }
}

}  // namespace Data
