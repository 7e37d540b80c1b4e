// Stand-ins for what the battle set-up calls of neighbouring parts that are not built yet: the file
// loader, the player slots and key tables, the world tick, the army set-up and a few shell widgets.
// Each does the least the set-up needs; the parts that own them replace these definitions.
#include <cmath>
#include <memory>
#include <string>

#include "Data/BgInfoFile.h"
#include "Data/Bt_troop.h"
#include "Data/EmbeddedFile.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/World.h"
#include "NetworkData/ManList.h"
#include "app/MainTimeline.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/system/Clock.h"
#include "rt/system/Random.h"
#include "rt/value/ByteArray.h"

namespace Data {


bool Global::CheckHeroLeft_star(int stars) {
    for (const auto& [id, rec] : pow)
        if (rec && rec->state != "a" && rec->stars == stars) return true;
    return false;
}



namespace {

std::vector<std::string> queuedSprites;
bool bgQueued = false;

void queueSprite(const std::string& entry) {
    const std::string id = GamePlay::SplitAppearance(entry).id;
    if (id.empty()) return;
    for (const auto& q : queuedSprites)
        if (q == id) return;
    queuedSprites.push_back(id);
}

}  // namespace

// The loader queues the match's data files (global data, the stage file, items, the heroes' and
// soldiers' sprites) and fetches them over several frames, embedded copies first. Here the queue holds
// the sprites the match names, and one loading step reads them all from the content pack.
void Global::StartLoad() {
    loading = true;
    loadpercent = 0;
    queuedSprites.clear();
    bgQueued = true;
    for (const char* id : {"global", "item", "horse", "horse_monster", "horse_triceratops"}) queueSprite(id);
    for (const auto& h : gamesetup_hero) queueSprite(h);
    if (const StageEntry* e = FindStageEntry(playing_act, playing_mode, playing_round)) {
        for (const auto& h : e->enemy_ids) queueSprite(h);
    }
    for (const auto& h : story_gen_char) queueSprite(h);
    // Army battles raise soldiers of any kind their troop strings and hire lists name.
    if (playing_mode == Game::C::mode_battle) {
        for (char c = 'a'; c <= 'z'; ++c)
            if (IsTroopChar(c)) queueSprite(TroopKindOf(c).spt_id);
    }
    InitKeys();
    CreateManList();
}

void Global::Loading() {
    if (r.empty()) {
        randomseed1 = static_cast<int>(rt::Random::random() * 10000);
        randomseed2 = static_cast<int>(rt::Random::random() * 10000);
        GenerateRandomNumbers();
    }
    if (!globalDatLoaded) {
        if (auto bytes = globalDat.newInstance()) {
            try {
                LoadGlobalDatFromCompressedBytes(*bytes);
            } catch (const std::exception& ex) {
                G::logOrTrace(std::string("Loading: global data: ") + ex.what());
            }
        }
    }
    if (bgQueued) {
        bgQueued = false;
        BgInfoFile::RegisterRequiredClasses();
        if (auto bytes = bg0Bgi.newInstance()) {
            try {
                BgInfoFile::LoadFromCompressedBytes(*bytes, std::string("bgi_data/bg0.bgi"));
            } catch (const std::exception& ex) {
                G::logOrTrace(std::string("Loading: stage file: ") + ex.what());
            }
        }
    }
    Spt::RegisterRequiredClasses();
    for (const auto& id : queuedSprites) {
        if (sptHash.count(id) && sptHash[id]) continue;
        const std::string path = "spt_data/" + id + ".spt";
        const EmbeddedFile* file = sptFilesEmbedded.find(path);
        if (!file) {
            G::logOrTrace("Loading: no sprite file for \"" + id + "\"");
            continue;
        }
        auto bytes = file->newInstance();
        if (!bytes) continue;
        try {
            auto sprite = Spt::LoadFromCompressedBytes(*bytes, path);
            if (sprite) {
                sptHash[id] = sprite;
                spt[path] = sprite;
            }
        } catch (const std::exception& ex) {
            G::logOrTrace("Loading: sprite \"" + id + "\": " + ex.what());
        }
    }
    queuedSprites.clear();
    GenerateIteHash();
    loadpercent = 100;
    loading = false;
}

// The loader queues the stages and sprites named by the chosen story's bars.
void Global::AddPrepareSptAndBgToLoadForStory() {}

void Global::ClearAllSptBitmapCache() {}

}  // namespace Data

namespace Tollvane_fla {

// The stage reader of mission stages builds the story from the stage's formation string.
void MainTimeline::LoadGamePlayMission() {}


// The shell's toolkit: a fitted text field for a box given in per cent of the stage.
std::shared_ptr<rt::TextField> MainTimeline::GenText(double w, double h, const std::string& text,
                                                     const std::string& font, unsigned colour,
                                                     const std::optional<std::string>& option, bool centred) {
    return Data::G::GenTextA(static_cast<int>(stageW * w / 100), static_cast<int>(stageH * h / 100), text,
                             font, colour, option, centred);
}


void MainTimeline::ShowUIText(int slot, const std::string& text, unsigned colour, double x, double y,
                              double w, double h, const std::string& align) {
    auto& field = ui_texts[slot];
    if (!field) {
        field = Data::G::GenTextA(static_cast<int>(w), static_cast<int>(h), text, langtext["font"], colour,
                                  std::nullopt, align == "c");
        if (field) {
            field->setX(align == "l" ? x : x + w / 2 - field->width() / 2);
            field->setY(y + h / 2 - field->height() / 2);
        }
    }
    if (field) AddChildIfNotContains(field);
}

}  // namespace Tollvane_fla
