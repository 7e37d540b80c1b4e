// Run-time loading: a sprite found to be needed during play (SeeIfNeedToLoadSpt) is loaded with the
// sprites it depends on, then its limb-picture files, then their pictures, one step per call of
// RunTimeLoading, without a loading screen. It shares the state tables, the loader slots, the waits
// and the rest counter with the battle load.
#include <string>

#include "Data/Global.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "Game/loading/FileRequests.h"
#include "Game/world/World.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

using loading::CountVisit;
using loading::FileKind;
using loading::FileRequests;
using loading::FileState;
using loading::Holds;
using loading::PhasePercent;
using loading::VisitQueued;

void spritePhase() {
    auto& queue = Global::loadingSptFiles;
    bool allDone = true;
    int done = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::string path = queue[i];  // a copy: the queue may grow in this loop
        const FileState state = VisitQueued(FileKind::Sprite, path, queue, [](const std::string& id) {
            Global::loadingSptFiles.push_back("spt_data/" + id + ".spt");
        });
        if (!CountVisit(state, done, allDone)) return;
    }
    Global::loadpercent = PhasePercent(0, done, queue.size(), 35);
    if (!allDone) return;
    for (const auto& path : queue) {
        Global::sptFiles.push_back(path);
        const auto s = LoadedFiles::loaded(Global::spt, path);
        if (!s || s->id == "model0") continue;
        for (const auto& f : s->lmiFiles) {
            if (Global::lmi_is_being_loaded[f] || Holds(Global::lmiFiles, f) ||
                Holds(Global::loadingLmiFiles, f))
                continue;
            Global::loadingLmiFiles.push_back(f);
            Global::lmi_is_being_loaded[f] = true;
        }
    }
    queue.clear();
}

void limbPhase() {
    auto& queue = Global::loadingLmiFiles;
    bool allDone = true;
    int done = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!CountVisit(FileRequests::Visit(FileKind::Limb, queue[i]), done, allDone)) return;
    }
    Global::loadpercent = PhasePercent(35, done, queue.size(), 57);
    if (!allDone) return;
    for (const auto& [path, s] : Global::spt)
        if (s) s->MatchSpriteLimb();
    for (const auto& path : queue) Global::lmiFiles.push_back(path);
    queue.clear();
    for (const auto& [path, bytes] : Global::pngByteArray) {
        auto it = Global::bitmapData.find(path);
        if (it == Global::bitmapData.end()) Global::loadingBitmapFiles.push_back(path);
    }
}

void picturePhase() {
    auto& queue = Global::loadingBitmapFiles;
    bool allDone = true;
    int done = 0, requests = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (!CountVisit(loading::VisitPicture(queue[i], requests, true), done, allDone)) return;
    }
    Global::loadpercent = PhasePercent(92, done, queue.size(), 8);
    if (!allDone) return;
    queue.clear();
    for (const auto& [path, bytes] : Global::pngByteArray) {
        auto it = Global::bitmapData.find(path);
        if (it == Global::bitmapData.end() || !it->second)
            rt::trace("WARNING!!!!!  " + path + " still not loaded. ");
    }
}

}  // namespace

void Global::SeeIfNeedToLoadSpt(const std::string& id) {
    const std::string path = "spt_data/" + id + ".spt";
    if (LoadedFiles::loaded(sptHash, id)) return;
    if (auto it = spt_is_being_loaded.find(id); it != spt_is_being_loaded.end() && it->second) return;
    if (Holds(loadingSptFiles, path) || Holds(sptFiles, path)) return;
    loadingSptFiles.push_back(path);
    runtimeloading = true;
    spt_is_being_loaded[id] = true;
}

void Global::RunTimeLoading() {
    if (loading_take_rest >= 1) --loading_take_rest;
    if (!loadingSptFiles.empty()) {
        spritePhase();
    } else if (!loadingLmiFiles.empty()) {
        limbPhase();
    } else if (!loadingBitmapFiles.empty()) {
        picturePhase();
    } else if (!loadingLang_storyid) {
        for (const auto& [path, s] : spt)
            if (s) s->MatchSpriteLimb();
        runtimeloading = false;
    }
}

// The spare world is made as the drawing code makes it, so that it leaves the running battle's stage
// size and class-wide values alone.
void Global::InitDummyWorld() {
    Game::World::DummyWorld();
}

}  // namespace Data
