// The all-at-once loader: every sprite of the start-up list with the sprites it depends on, every
// limb-picture file they name, the stage file, the global data file and every picture those files
// carry, one step per call until beginloading turns false. No screen of the game calls it (battles
// load what they need through StartLoad and Loading); it serves tools that want everything in memory.
#include <string>

#include "Data/BgInfoFile.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/Spt.h"
#include "Game/loading/FileRequests.h"
#include "Game/world/World.h"
#include "rt/display/TextField.h"
#include "rt/filters/BlurFilter.h"
#include "rt/filters/DropShadowFilter.h"
#include "rt/system/Log.h"
#include "rt/value/ByteArray.h"

namespace Data {

namespace {

using loading::FileKind;
using loading::FileRequests;
using loading::FileState;
using loading::Holds;
using loading::PhasePercent;

// One pass over a file list; false once the load has stopped on a file.
bool visitList(FileKind kind, std::vector<std::string>& list, int& done, int& visited, bool& allDone) {
    // The index and the size are read afresh on each turn, so a sprite that the callback appends
    // is visited in this same pass. Limb files never reach the callback, because VisitQueued
    // checks dependencies for sprites only.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = list[i];  // a copy: the list may grow in this loop
        ++visited;
        const FileState state = loading::VisitQueued(
            kind, path, list, [&list](const std::string& id) { list.push_back("spt_data/" + id + ".spt"); });
        // Only a Failed state ends the pass early. The caller then leaves its percentage and its
        // phase flag as they were.
        if (!loading::CountVisit(state, done, allDone)) return false;
    }
    return true;
}

// Steps the dots drawn behind the loading text: one, two, three, six, then one again. A string
// outside this cycle, the empty one included, comes back unchanged and so stands still.
std::string nextDot(const std::string& dot) {
    if (dot == ".") return "..";
    if (dot == "..") return "...";
    if (dot == "...") return "......";
    if (dot == "......") return ".";
    return dot;
}

}  // namespace

void Global::LoadAllData() {
    G::log("LoadAllData() ");
    if (loading_take_rest > 0) --loading_take_rest;
    if (r.empty()) SeedRandomTable();
    if (Game::World::region.empty()) Game::World::region = Game::World::CatchAllRegions();
    InitKeys();
    if (!playerNames) {
        CreateClientList();
        CreateManList();
        LoadNetworkSettings();
    }
    if (!globalDatLoaded) loading::FileRequests::ReadGlobalDat();

    // Finished phases give the base and the running phase adds its share: sprites take 45, limb
    // pictures 25, pictures the last 30. With sprites done and 10 of 20 limb files loaded, the
    // result is 45 + 10/20 * 25 = 57.
    loadpercent = (allSptLoaded ? 45 : 0) + (allLmiLoaded ? 25 : 0);
    bool stageReadNow = false;
    int pending = 0;
    if (!loadFailedFile) {
        if (!allSptLoaded) {
            int done = 0, visited = 0;
            bool allDone = true;
            if (visitList(FileKind::Sprite, sptFiles, done, visited, allDone)) {
                loadpercent = PhasePercent(loadpercent, done, static_cast<std::size_t>(visited), 45);
                allSptLoaded = allDone;
                if (allSptLoaded) {
                    Spt::ULMall();
                    GenerateIteHash();
                    // The limb files are known only once the sprites are loaded, since the sprites
                    // name them. Files shared by several sprites are listed once.
                    for (const auto& [path, s] : spt)
                        if (s && s->id != "model0")
                            for (const auto& f : s->lmiFiles)
                                if (!Holds(lmiFiles, f)) lmiFiles.push_back(f);
                    G::log("lmiFiles[] has " + std::to_string(lmiFiles.size()) + " files.");
                    for (const auto& f : lmiFiles) G::log(f);
                }
            }
        } else if (!allLmiLoaded) {
            int done = 0, visited = 0;
            bool allDone = true;
            if (visitList(FileKind::Limb, lmiFiles, done, visited, allDone)) {
                loadpercent = PhasePercent(loadpercent, done, static_cast<std::size_t>(visited), 25);
                allLmiLoaded = allDone;
                if (allLmiLoaded)
                    for (const auto& [path, s] : spt)
                        if (s) s->MatchSpriteLimb();
            }
        }
        if (allSptLoaded && allLmiLoaded && !loadFailedFile) {
            // The stage file takes a call of its own. Its pictures are visited from the next call
            // on, and the phase is repeated for as long as allBgiLoaded stays false.
            if (!allBgiLoaded) {
                loading::FileRequests::ReadStageFile();
                stageReadNow = allBgiLoaded;
            } else {
                bool allDone = true;
                int requests = 0, total = 0, done = 0;
                for (const char* name : {"png_global/shadow.png", "png_global/shadowB.png"})
                    if (pngByteArray.count(name) &&
                        loading::VisitPicture(name, requests, false) != FileState::Loaded)
                        allDone = false;
                G::log("load png loop begin ");
                // The shadows above must not use up the 30 requests one call may make, so the
                // count starts again.
                requests = 0;
                for (const auto& [path, bytes] : pngByteArray) {
                    ++total;
                    const int before = requests;
                    const FileState s = loading::VisitPicture(path, requests, false);
                    if (s == FileState::Loaded) {
                        ++done;
                    } else {
                        allDone = false;
                        if (s == FileState::Failed) break;
                        // Counts pictures that are being decoded: those requested earlier and
                        // those requested now within the limit. With 50 untouched pictures,
                        // requests climbs to 50, but only the first 30 are started and pending
                        // ends at 30.
                        if (requests > before ? requests <= 30 : true) ++pending;
                    }
                }
                loadpercent = PhasePercent(70, done, static_cast<std::size_t>(total), 30);
                if (allDone && !loadFailedFile) {
                    // Reached only when each picture is decoded and no file has failed. The
                    // half-size shadows are made here because they are drawn from the decoded
                    // ones.
                    beginloading = false;
                    loading::MakeHalfShadows();
                }
            }
        }
    }

    loadingText.clear();
    loadingDot = nextDot(loadingDot);
    if (!allSptLoaded || !allLmiLoaded || stageReadNow || pending > 0) {
        const bool b5 = lang && *lang == "b5";
        const std::string head = b5 ? "資料載入中.. 請稍候.." : "Loading Data.. Please Wait..";
        const std::string note = b5 ? "載入期間遊戲反應會較慢..." : "Slow response when loading";
        // The number is shown from 1 to 98 only; at 0, 99 and 100 the text goes without it.
        const std::string pct =
            loadpercent >= 1 && loadpercent <= 98 ? std::to_string(loadpercent) + "%" : "";
        loadingText = head + pct + loadingDot + "\n" + note + loadingDot + "\n";
    }
    if (!beginloading) loadingText.clear();
    // Without a text field the load works just the same, since everything above is done by now.
    if (!tf) return;
    tf->setWidth(300);
    tf->setHeight(50);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    tfm.size = 16;
    tfm.font = "Arial Unicode MS";
    tfm.color = 0xFFFFFF;
    if (!loadingText.empty()) tf->setText(loadingText);
    tf->setTextFormat(tfm);
}

}  // namespace Data
