// Download slots: the requests, their handlers and the bookkeeping shared with the loading machine.
#include "Data/DownloadSlots.h"

#include "Data/DataFile.h"
#include "Data/DownloadAddress.h"
#include "Data/G.h"
#include "Data/Global.h"
#include "rt/net/URLStream.h"
#include "rt/system/Clock.h"
#include "rt/system/Log.h"

namespace Data {

// The streams are sized from the keys, so both share the index slot - 1 and the slot count is
// fixed from here on.
DownloadSlots::DownloadSlots(Kind kind, std::span<std::optional<std::string>> keys)
    : kind_(std::move(kind)), keys_(keys), streams_(keys.size()) {}

DownloadSlots::~DownloadSlots() = default;

void DownloadSlots::start(int slot, const std::string& key) {
    if (!valid(slot)) return;
    if (!kind_.startLine.empty()) G::log(kind_.startLine + key);
    // Runs before the request, so the file is already marked as loading when the first event
    // arrives.
    SetLoadTime(key);
    this->key(slot) = key;

    auto stream = std::make_shared<rt::URLStream>();
    // The handlers capture this and the slot number, not the stream, so this object must still
    // exist whenever an event is delivered.
    stream->addEventListener(rt::Event::COMPLETE, [this, slot](rt::Event& e) { complete(slot, e); });
    stream->addEventListener(rt::Event::PROGRESS, [this, slot](rt::Event& e) { progress(slot, e); });
    stream->addEventListener(rt::Event::IO_ERROR, [this, slot](rt::Event& e) { failed(slot, e); });
    stream->addEventListener(DownloadAddress::kSecurityError,
                             [this, slot](rt::Event& e) { failed(slot, e); });
    // This entry keeps the request held after start returns, and assigning it lets go of an
    // earlier one.
    streams_[static_cast<std::size_t>(slot - 1)] = stream;
    const std::string address =
        kind_.cacheBusting ? DownloadAddress::ContentPath(DownloadAddress::Make(key)) : key;
    stream->load(rt::URLRequest(address));
}

void DownloadSlots::SetLoadTime(const std::string& key) {
    if (kind_.table.loaded(key)) return;
    Global::startLoadTime[key] = rt::getTimer();
    // The first start stores 0, so the value counts restarts: a third start of the same key leaves
    // 2.
    if (auto it = Global::reloadTrial.find(key); it == Global::reloadTrial.end())
        Global::reloadTrial[key] = 0;
    else
        ++it->second;
    kind_.table.markLoading(key);
}

void DownloadSlots::CountFileError(const std::string& key) {
    // A missing entry starts at 0, so the first failure gives 1. The count rises even when the
    // file is already loaded.
    const int count = ++Global::fileLoadError[key];
    rt::trace(" error " + key + " " + std::to_string(count));
    // A stale slot may fail after another slot or an embedded copy loaded the file: keep that file.
    if (kind_.table.loaded(key)) return;
    Global::startLoadTime.erase(key);
    kind_.table.forget(key);
}

void DownloadSlots::complete(int slot, rt::Event& event) {
    if (!valid(slot)) return;
    auto* stream = dynamic_cast<rt::URLStream*>(event.target);
    // Keep the stream alive while its bytes are read, whatever happens to the slot meanwhile.
    const std::shared_ptr<rt::URLStream> keep = stream ? stream->weak_from_this().lock() : nullptr;
    // A copy, because the reader may run for long and release clears the slot's key, while the
    // error path still needs the name.
    const std::string key = this->key(slot).value_or("");
    try {
        // Thrown inside the try, so a missing stream is logged and counted like damaged data.
        if (!stream) throw rt::DataError("Completion without a stream.");
        auto inflated = DataFile::Inflate(stream->bytes());
        kind_.read(*inflated, key);
    } catch (const std::exception& e) {
        G::logOrTrace(kind_.what + " " + key + ": " + e.what());
        CountFileError(key);
    }
    // Reached after success and after a caught error alike, so the slot becomes free in both
    // cases.
    release(slot, stream);
}

void DownloadSlots::progress(int slot, rt::Event&) {
    if (!valid(slot) || !key(slot)) return;
    // Overwrites the start time, so a wait is measured from the last sign of data, not from the
    // request.
    Global::startLoadTime[*key(slot)] = rt::getTimer();
}

void DownloadSlots::failed(int slot, rt::Event& event) {
    if (!valid(slot)) return;
    const std::string key = this->key(slot).value_or("");
    // An event of another class has no text to log here, but still counts as a failure and frees
    // the slot.
    if (auto* io = dynamic_cast<rt::IOErrorEvent*>(&event))
        G::logOrTrace(kind_.what + " " + key + ": " + io->text);
    CountFileError(key);
    release(slot, dynamic_cast<rt::URLStream*>(event.target));
}

void DownloadSlots::release(int slot, rt::URLStream* stream) {
    key(slot).reset();
    auto& held = streams_[static_cast<std::size_t>(slot - 1)];
    // Drops the stream that raised the event; if the slot holds a newer request by now, that one
    // stays held.
    if (held.get() == stream) held.reset();
}

}  // namespace Data
