// The nine download slots of LimbInfoFile: fetching limb-picture files by relative path.
#include <array>

#include "Data/DataFile.h"
#include "Data/DownloadAddress.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "Data/LimbInfoFile.h"
#include "Data/LoadedFiles.h"
#include "rt/net/URLStream.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace Data {

std::array<std::optional<std::string>, LimbInfoFile::kSlots + 1> LimbInfoFile::loadingURLs;

namespace {

std::array<std::shared_ptr<rt::URLStream>, LimbInfoFile::kSlots + 1> gStreams;

bool validSlot(int slot) {
    return slot >= 1 && slot <= LimbInfoFile::kSlots;
}

void freeSlot(int slot, rt::URLStream* stream) {
    LimbInfoFile::loadingURL(slot).reset();
    if (gStreams[static_cast<std::size_t>(slot)].get() == stream)
        gStreams[static_cast<std::size_t>(slot)].reset();
}

}  // namespace

void LimbInfoFile::LoadFromURL(int slot, const std::string& url) {
    if (!validSlot(slot)) return;
    G::log("Lmi-LoadFromURL:" + url);
    SetLoadTime(url);
    loadingURL(slot) = url;

    auto stream = std::make_shared<rt::URLStream>();
    stream->addEventListener(rt::Event::COMPLETE, [slot](rt::Event& e) { LoadCompleteHandler(slot, e); });
    stream->addEventListener(rt::Event::PROGRESS, [slot](rt::Event& e) { ProgressHandler(slot, e); });
    stream->addEventListener(DownloadAddress::kSecurityError,
                             [slot](rt::Event& e) { securityErrorHandler(slot, e); });
    stream->addEventListener(rt::Event::IO_ERROR, [slot](rt::Event& e) { ioErrorHandler(slot, e); });
    gStreams[static_cast<std::size_t>(slot)] = stream;
    stream->load(rt::URLRequest(DownloadAddress::ContentPath(DownloadAddress::Make(url))));
}

void LimbInfoFile::SetLoadTime(const std::string& url) {
    if (LoadedFiles::loaded(Global::limbInfoFile, url)) return;
    Global::startLoadTime[url] = rt::getTimer();
    if (auto it = Global::reloadTrial.find(url); it == Global::reloadTrial.end())
        Global::reloadTrial[url] = 0;
    else
        ++it->second;
    LoadedFiles::markLoading(Global::limbInfoFile, url);
}

void LimbInfoFile::CountFileError(const std::string& url) {
    const int count = ++Global::fileLoadError[url];
    rt::trace(" error " + url + " " + std::to_string(count));
    // A stale slot may fail after another slot or an embedded copy loaded the file: keep that file.
    if (LoadedFiles::loaded(Global::limbInfoFile, url)) return;
    Global::startLoadTime.erase(url);
    LoadedFiles::forget(Global::limbInfoFile, url);
}

void LimbInfoFile::LoadCompleteHandler(int slot, rt::Event& event) {
    if (!validSlot(slot)) return;
    auto* stream = dynamic_cast<rt::URLStream*>(event.target);
    const std::string url = loadingURL(slot).value_or("");
    try {
        if (!stream) throw rt::DataError("Completion without a stream.");
        auto inflated = DataFile::Inflate(stream->bytes());
        Global::DecodeLimbPictures(*LoadFromBytes(*inflated, url));
    } catch (const std::exception& e) {
        rt::trace("Limb-picture file " + url + ": " + e.what());
        CountFileError(url);
    }
    freeSlot(slot, stream);
}

void LimbInfoFile::ProgressHandler(int slot, rt::Event&) {
    if (!validSlot(slot) || !loadingURL(slot)) return;
    Global::startLoadTime[*loadingURL(slot)] = rt::getTimer();
}

void LimbInfoFile::ioErrorHandler(int slot, rt::Event& event) {
    if (!validSlot(slot)) return;
    CountFileError(loadingURL(slot).value_or(""));
    freeSlot(slot, dynamic_cast<rt::URLStream*>(event.target));
}

void LimbInfoFile::securityErrorHandler(int slot, rt::Event& event) {
    ioErrorHandler(slot, event);
}

}  // namespace Data
