// Global: the battle load. StartLoad works out which data files the match needs and queues them;
// Loading then advances the load by one bounded step per displayed frame (the global data file, the
// stage file, the sprites with their dependencies, their limb-picture files, the pictures), so the
// loading screen keeps drawing. Loaded data stays for the rest of the run: a later battle finds most
// of its files in memory and passes those phases in one call each.
//
// A file that cannot be read is tried a bounded number of times (the embedded copy in the content
// pack first, then fetches of the same file by relative path); after that the load stops with
// loadFailedFile naming it, so the loading screen can say which file and the player can go back.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "Data/Bg.h"
#include "Data/BgInfoFile.h"
#include "Data/DataFileAhead.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/Spt.h"
#include "Data/SptReadAhead.h"
#include "Game/loading/FileRequests.h"
#include "Game/world/World.h"
#include "NetworkData/Client.h"
#include "Storys/DramaObj.h"
#include "Storys/Story.h"
#include "Storys/StoryBar.h"
#include "Storys/StoryBg.h"
#include "Storys/StoryDrama.h"
#include "Storys/StoryObj.h"
#include "rt/storage/SharedObject.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

const char* const kSoldierSprites[] = {"z_villager01", "z_woman01",    "z_dagger01",    "z_bandit01",
                                       "z_cavalry01",  "z_infantry01", "z_archer01",    "z_wrestler",
                                       "z_sorcerer01", "z_sickle01",   "z_swordsman01", "z_iceman",
                                       "z_skull",      "z_axeman"};

std::shared_ptr<rt::SharedObject> settingsStore() {
    return rt::SharedObject::getLocal("tollvane", "/");
}

// Player names and network settings from the settings store, once per run (while no client list
// exists). A store entry of the wrong kind ends that sub-step; the defaults apply all the same.
void Global_LoadNetworkSettings() {
    Global::CreateClientList();
    auto store = settingsStore();
    const rt::Value names = store->data.get("names");
    if (names.isNullish()) {
        Global::ResetPlayerNames();
    } else if (names.isArray()) {
        Global::CopyNames(names);
        store->flush();
    } else {
        rt::trace("Settings store: \"names\" holds no list; the players keep the default names.");
        Global::ResetPlayerNames();
    }
    const auto text = [&](const char* key, std::string& field, const char* fallback) {
        const rt::Value v = store->data.get(key);
        field = v.isString() ? v.stringValue() : std::string(fallback);
    };
    const auto number = [&](const char* key, int& field) {
        const rt::Value v = store->data.get(key);
        const double d = v.isNumber() ? v.toNumber() : 0;
        field = std::isfinite(d) && d >= 0 && d <= 65535 ? static_cast<int>(d) : 0;
    };
    text("computerName", Global::computerName, "");
    text("location", Global::location, "00");
    number("connectionMethod", Global::connectionMethod);
    text("roomIP", Global::roomIP, "");
    number("roomPort", Global::roomPort);
    if (Global::roomPort == 0) Global::roomPort = 8888;
    Global::roomIP_toConnect = Global::roomIP;
    Global::roomPort_toConnect = Global::roomPort;
    store->data.set("computerName", Global::computerName);
    store->data.set("location", Global::location);
    store->data.set("connectionMethod", Global::connectionMethod);
    store->data.set("roomIP", Global::roomIP);
    store->data.set("roomPort", Global::roomPort);
    if (!store->flush()) rt::trace("Settings store: the network settings could not be written.");
    Global::NotConnectVariablesInit();
}

}  // namespace

void Global::LoadNetworkSettings() {
    Global_LoadNetworkSettings();
}

void Global::SptFilesToLoad_push(const std::string& id) {
    const std::string path = "spt_data/" + id + exte;
    if (sptFilesToLoad_hash[path]) return;
    sptFilesToLoad.push_back(path);
    sptFilesToLoad_hash[path] = true;
}

void Global::SptFilesToLoad_push_with_app_check(const std::string& id) {
    // A level suffix such as "__3" names the same sprite.
    if (id.size() > 4 && id[id.size() - 3] == '_' && id[id.size() - 2] == '_')
        SptFilesToLoad_push(id.substr(0, id.size() - 3));
    else
        SptFilesToLoad_push(id);
}

void Global::StartLoad() {
    CleanBackgroundCache();
    loadpercent = 0;
    loading = true;
    demandLmiLoaded = demandSptLoaded = demandBmpLoaded = false;
    loadFailedFile.reset();
    loadFailedReason.clear();
    loading::FileRequests::ForgetFailures();
    // Files read ahead for an earlier load that never took them are dropped.
    SptReadAhead::Clear();
    DataFileAhead::Clear();
    loading::ClearPicturesAhead();

    itemAgToLoad.clear();
    itemFrameToLoad.clear();
    bmpFilesToLoad.clear();
    lmiFilesToLoad = {"lmi_data/item.lmi", "lmi_data/bg.lmi"};
    // The workers start on the stage file and these limb-picture files at once.
    if (!allBgiLoaded) DataFileAhead::AddStageFile("bgi_data/bg0.bgi", bg0Bgi);
    loading::ReadLimbFilesAhead();
    bgToLoad.clear();
    bgToLoad_hash.clear();
    const StageEntry* entry = FindStageEntry(playing_act, playing_mode, playing_round);
    if (entry && entry->bg_ids) {
        for (const auto& id : *entry->bg_ids) {
            bgToLoad.push_back(id);
            bgToLoad_hash[id] = true;
        }
    }

    // Each load queues its own sprites: the queue of earlier loads would grow with every battle played
    // (and with it the work of every loading frame), while this load needs only its own.
    sptFilesToLoad.clear();
    sptFilesToLoad_hash.clear();
    if (entry)
        for (const auto& id : entry->enemy_ids) SptFilesToLoad_push_with_app_check(id);
    for (const auto& id : gamesetup_hero) SptFilesToLoad_push_with_app_check(id);
    for (const char* id : {"global", "item", "horse", "horse_monster", "horse_triceratops"})
        SptFilesToLoad_push(id);
    if (playing_mode == s_battle)
        for (const char* id : kSoldierSprites) SptFilesToLoad_push(id);
    for (const auto& id : story_gen_char) SptFilesToLoad_push_with_app_check(id);
    // The workers start on the sprite files now, while the rest of the set-up runs.
    SptReadAhead::Add(sptFilesToLoad);

    if (Game::World::region.empty()) Game::World::region = Game::World::CatchAllRegions();
    InitKeys();
    CreateManList();
    if (client.empty()) {
        try {
            LoadNetworkSettings();
        } catch (const std::exception& e) {
            rt::trace(std::string("Settings store: ") + e.what());
        }
    }
}

void Global::AddPrepareSptAndBgToLoadForStory() {
    if (!storyChosen) return;
    for (const auto& bar : storyChosen->bar) {
        if (!bar) continue;
        if (bar->bg && bar->bg->bgId && !bgToLoad_hash[*bar->bg->bgId]) {
            bgToLoad.push_back(*bar->bg->bgId);
            bgToLoad_hash[*bar->bg->bgId] = true;
        }
        if (bar->obj)
            for (const auto& o : *bar->obj)
                if (o && o->id)
                    for (const auto& id : *o->id) SptFilesToLoad_push(id);
        if (bar->drama && bar->drama->o)
            for (const auto& actor : *bar->drama->o)
                if (actor && actor->s && !actor->s->empty()) SptFilesToLoad_push(*actor->s);
    }
}

void Global::Loading() {
    if (!loading) return;
    if (r.empty()) SeedRandomTable();
    if (loading_take_rest >= 1) --loading_take_rest;
    ++loadSteps;
    // The battle load counts its two first files as 1 % and 2 %; the all-at-once loader reads the
    // same files without counting them.
    if (!globalDatLoaded) {
        loading::FileRequests::ReadGlobalDat();
        if (globalDatLoaded) loadpercent = 1;
    } else if (!allBgiLoaded) {
        loading::FileRequests::ReadStageFile();
        if (allBgiLoaded) loadpercent = 2;
    } else if (!demandSptLoaded) {
        loading::LoadSpritePhase();
    } else if (!demandLmiLoaded) {
        loading::LoadLimbPhase();
    } else if (!demandBmpLoaded) {
        loading::LoadPicturePhase();
    } else {
        loading = false;
    }
}

void Global::CleanBackgroundCache() {
    for (const auto& [id, stage] : bg)
        if (stage) stage->CleanCache();
    for (auto it = bitmapData.begin(); it != bitmapData.end();) {
        const std::string& path = it->first;
        const bool stagePicture = path.size() > 6 && path.compare(0, 6, "png_bg") == 0 &&
                                  !(path.size() >= 14 && path.compare(0, 14, "png_bg/torch/f") == 0);
        if (stagePicture) {
            startLoadTime.erase(path);
            it = bitmapData.erase(it);
        } else {
            ++it;
        }
    }
}

void Global::ClearAllSptBitmapCache() {
    for (const auto& [path, sprite] : spt)
        if (sprite) sprite->ClearBitmapCache();
}

}  // namespace Data
