// Stand-ins for what the battle set-up calls of neighbouring parts that are not built yet: the file
// loader, the player slots and key tables, the world tick, the army set-up and the battle page's buttons.
// Each does the least the set-up needs; the parts that own them replace these definitions.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "Data/Bg.h"
#include "Data/BgInfoFile.h"
#include "Data/Bt_troop.h"
#include "Data/EmbeddedFile.h"
#include "Data/G.h"
#include "Data/GamePlay.h"
#include "Data/Global.h"
#include "Data/HeroRecord.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Game/C.h"
#include "Game/world/World.h"
#include "NetworkData/ManList.h"
#include "Storys/DramaObj.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "app/shell/MainTimeline.h"
#include "rt/display/Png.h"
#include "rt/display/Stage.h"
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

void queueStage(const std::string& id) {
    if (id.empty() || Global::bgToLoad_hash[id]) return;
    Global::bgToLoad.push_back(id);
    Global::bgToLoad_hash[id] = true;
}

void queueLimbFile(const std::string& path) {
    auto& queue = Global::lmiFilesToLoad;
    if (!path.empty() && std::find(queue.begin(), queue.end(), path) == queue.end()) queue.push_back(path);
}

// A limb-picture file from its embedded copy, or else from the content pack by its path.
std::shared_ptr<LimbInfoFile> readLimbFile(const std::string& path) {
    if (auto it = Global::limbInfoFile.find(path); it != Global::limbInfoFile.end() && it->second)
        return it->second;
    const EmbeddedFile* embedded = Global::lmiFilesEmbedded.find(path);
    const EmbeddedFile file = embedded ? *embedded : EmbeddedFile(path, path);
    auto bytes = file.newInstance();
    if (!bytes) {
        G::logOrTrace("Loading: no limb-picture file \"" + path + "\"");
        return nullptr;
    }
    try {
        return LimbInfoFile::LoadFromCompressedBytes(*bytes, path);
    } catch (const std::exception& ex) {
        G::logOrTrace("Loading: limb-picture file \"" + path + "\": " + ex.what());
        return nullptr;
    }
}

// One picture of the limb-picture files read so far, decoded unless it is already.
void decodePicture(const std::string& path) {
    if (auto it = Global::bitmapData.find(path); it != Global::bitmapData.end() && it->second) return;
    auto bytes = Global::pngByteArray.find(path);
    if (bytes == Global::pngByteArray.end() || !bytes->second) {
        G::logOrTrace("Loading: no picture \"" + path + "\"");
        return;
    }
    try {
        if (auto picture = rt::Png::decode(bytes->second->data())) Global::bitmapData[path] = picture;
    } catch (const std::exception& ex) {
        G::logOrTrace("Loading: picture \"" + path + "\": " + ex.what());
    }
}

// The pictures the queued stages draw their workspaces from, pasted workspaces followed to their
// source stage.
void decodeStagePictures() {
    for (const auto& id : Global::bgToLoad) {
        const auto* stage = Global::bg.find(id);
        if (!stage || !*stage) continue;
        for (const auto& ws : (*stage)->workspace) {
            if (!ws) continue;
            for (const auto& pic : ws->pic) {
                if (!pic) continue;
                if (pic->bitmapPath && !pic->bitmapPath->empty()) {
                    decodePicture(*pic->bitmapPath);
                } else if (const Bg_workspace* source = Bg::PasteSource(*pic)) {
                    for (const auto& p : source->pic)
                        if (p && p->bitmapPath && !p->bitmapPath->empty()) decodePicture(*p->bitmapPath);
                }
            }
        }
    }
}

// The limb-picture files of every loaded sprite and the item and stage files: read, their sprite
// pictures decoded, every sprite's limbs matched to them, and the queued stages' pictures decoded.
// The real loader decodes only the pictures the match needs, over many frames.
void loadPictures() {
    for (const auto& [path, sprite] : Global::spt)
        if (sprite && sprite->id != "model0")
            for (const auto& lmi : sprite->lmiFiles) queueLimbFile(lmi);
    for (const auto& path : Global::lmiFilesToLoad) {
        auto file = readLimbFile(path);
        // The stage file holds every stage's pictures: only those of the queued stages are decoded.
        if (file && path != "lmi_data/bg.lmi") Global::DecodeLimbPictures(*file);
    }
    for (const auto& [path, sprite] : Global::spt)
        if (sprite) sprite->MatchSpriteLimb();
    decodeStagePictures();
}

}  // namespace

// The loader queues the match's data files (global data, the stage file, items, the heroes' and
// soldiers' sprites) and fetches them over several frames, embedded copies first. Here the queue holds
// the sprites and stages the match names, and one loading step reads them all from the content pack,
// with their limb-picture files and the pictures the sprites and stages draw with.
void Global::StartLoad() {
    loading = true;
    loadpercent = 0;
    queuedSprites.clear();
    bgQueued = true;
    lmiFilesToLoad = {"lmi_data/item.lmi", "lmi_data/bg.lmi"};
    bgToLoad.clear();
    bgToLoad_hash.clear();
    for (const char* id : {"global", "item", "horse", "horse_monster", "horse_triceratops"}) queueSprite(id);
    for (const auto& h : gamesetup_hero) queueSprite(h);
    if (const StageEntry* e = FindStageEntry(playing_act, playing_mode, playing_round)) {
        for (const auto& h : e->enemy_ids) queueSprite(h);
        if (e->bg_ids)
            for (const auto& id : *e->bg_ids) queueStage(id);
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
        // Sprites without an embedded copy come from the content pack by their path.
        const EmbeddedFile* embedded = sptFilesEmbedded.find(path);
        const EmbeddedFile file = embedded ? *embedded : EmbeddedFile(path, path);
        auto bytes = file.newInstance();
        if (!bytes) {
            G::logOrTrace("Loading: no sprite file for \"" + id + "\"");
            continue;
        }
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
    loadPictures();
    loadpercent = 100;
    loading = false;
}

void Global::AddPrepareSptAndBgToLoadForStory() {
    if (!storyChosen) return;
    for (const auto& bar : storyChosen->bar) {
        if (!bar) continue;
        if (bar->bg && bar->bg->bgId) queueStage(*bar->bg->bgId);
        if (bar->obj)
            for (const auto& o : *bar->obj)
                if (o && o->id)
                    for (const auto& id : *o->id) queueSprite(id);
        if (bar->drama && bar->drama->o)
            for (const auto& actor : *bar->drama->o)
                if (actor && actor->s && !actor->s->empty()) queueSprite(*actor->s);
    }
}

void Global::ClearAllSptBitmapCache() {}

}  // namespace Data
