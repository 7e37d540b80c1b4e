// The five loader slots of Spt: fetching sprite files by relative path, registering the sprite on
// completion, and recording failures so that the loading machine starts the file again.
#include <array>

#include "Data/DataFile.h"
#include "Data/DownloadAddress.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LoadedFiles.h"
#include "Data/Spt.h"
#include "rt/net/URLStream.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace Data {

namespace {

// The request of each slot; a stream nobody holds is dropped by the runtime without events.
std::array<std::shared_ptr<rt::URLStream>, Spt::kLoaderSlots + 1> gStreams;

bool validSlot(int slot) {
    return slot >= 1 && slot <= Spt::kLoaderSlots;
}

void freeSlot(int slot, rt::URLStream* stream) {
    Spt::loadingURL(slot).reset();
    if (gStreams[static_cast<std::size_t>(slot)].get() == stream)
        gStreams[static_cast<std::size_t>(slot)].reset();
}

}  // namespace

void Spt::LoadFromURL(int slot, const std::string& name) {
    if (!validSlot(slot)) return;
    G::log("LoadFromURL:" + name);
    SetLoadTime(name);
    loadingURL(slot) = name;

    auto stream = std::make_shared<rt::URLStream>();
    stream->addEventListener(rt::Event::COMPLETE, [slot](rt::Event& e) { LoadCompleteHandler(slot, e); });
    stream->addEventListener(rt::Event::PROGRESS, [slot](rt::Event& e) { ProgressHandler(slot, e); });
    stream->addEventListener(rt::Event::IO_ERROR, [slot](rt::Event& e) { ioErrorHandler(slot, e); });
    stream->addEventListener(DownloadAddress::kSecurityError,
                             [slot](rt::Event& e) { securityErrorHandler(slot, e); });
    gStreams[static_cast<std::size_t>(slot)] = stream;
    stream->load(rt::URLRequest(DownloadAddress::ContentPath(DownloadAddress::Make(name))));
}

void Spt::SetLoadTime(const std::string& name) {
    if (LoadedFiles::loaded(Global::spt, name)) return;
    Global::startLoadTime[name] = rt::getTimer();
    if (auto it = Global::reloadTrial.find(name); it == Global::reloadTrial.end())
        Global::reloadTrial[name] = 0;
    else
        ++it->second;
    LoadedFiles::markLoading(Global::spt, name);
}

void Spt::CountFileError(const std::string& name) {
    const int count = ++Global::fileLoadError[name];
    rt::trace(" error " + name + " " + std::to_string(count));
    // A stale slot may fail after another slot or an embedded copy loaded the file: keep that sprite.
    if (LoadedFiles::loaded(Global::spt, name)) return;
    Global::startLoadTime.erase(name);
    LoadedFiles::forget(Global::spt, name);
}

void Spt::LoadCompleteHandler(int slot, rt::Event& event) {
    if (!validSlot(slot)) return;
    auto* stream = dynamic_cast<rt::URLStream*>(event.target);
    const std::string name = loadingURL(slot).value_or("");
    try {
        if (!stream) throw rt::DataError("Completion without a stream.");
        RegisterRequiredClasses();
        auto inflated = DataFile::Inflate(stream->bytes());
        LoadFromBytes(*inflated, name);
    } catch (const std::exception& e) {
        rt::trace("Sprite file " + name + ": " + e.what());
        CountFileError(name);
    }
    freeSlot(slot, stream);
}

void Spt::ProgressHandler(int slot, rt::Event&) {
    if (!validSlot(slot) || !loadingURL(slot)) return;
    Global::startLoadTime[*loadingURL(slot)] = rt::getTimer();
}

void Spt::ioErrorHandler(int slot, rt::Event& event) {
    if (!validSlot(slot)) return;
    CountFileError(loadingURL(slot).value_or(""));
    freeSlot(slot, dynamic_cast<rt::URLStream*>(event.target));
}

void Spt::securityErrorHandler(int slot, rt::Event& event) {
    ioErrorHandler(slot, event);
}

}  // namespace Data
