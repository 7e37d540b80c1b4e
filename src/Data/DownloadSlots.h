#pragma once
// Numbered download slots for one kind of data file (sprite, limb-picture, stage, ...). Each slot
// fetches one file at a time by its key (relative path), hands the inflated bytes to the kind's
// reader, and keeps the shared bookkeeping of Global that the loading machine watches: the start and
// progress times, the restart and failure counts, and the file's state in the kind's loaded-file table.
//
// The kind is a parameter (its table, its reader, its log line), so every kind of file loads the
// same way; the owning class keeps the slots' keys (its loadingURL fields) and forwards its slot
// operations here.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Data/LoadedFiles.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"

namespace rt {
class URLStream;
}

namespace Data {

class DownloadSlots {
  public:
    // The loaded-file table of a kind, seen through its three state changes.
    struct Table {
        std::function<bool(const std::string&)> loaded;  // holds the finished object
        std::function<void(const std::string&)> markLoading;
        std::function<void(const std::string&)> forget;
    };
    template <class T>
    static Table TableOf(LoadedFiles::Table<T>& table) {
        return {[&table](const std::string& k) { return LoadedFiles::loaded(table, k) != nullptr; },
                [&table](const std::string& k) { LoadedFiles::markLoading(table, k); },
                [&table](const std::string& k) { LoadedFiles::forget(table, k); }};
    }

    struct Kind {
        std::string what;       // names the file in error lines: "Sprite file"
        std::string startLine;  // debug-log line of a start, followed by the key; "" writes none
        // True: the request goes through DownloadAddress (download prefix and a cache-busting
        // suffix); false: the key is requested as it stands.
        bool cacheBusting = true;
        Table table;
        // Reads the inflated file (positioned at its tag) and registers it under the key; throws on
        // bad data.
        std::function<void(rt::ByteArray& inflated, const std::string& key)> read;
    };

    // keys: the owner's slot fields, slot 1 first; they must outlive this object.
    DownloadSlots(Kind kind, std::span<std::optional<std::string>> keys);
    ~DownloadSlots();
    DownloadSlots(const DownloadSlots&) = delete;
    DownloadSlots& operator=(const DownloadSlots&) = delete;

    int count() const { return static_cast<int>(keys_.size()); }
    bool valid(int slot) const { return slot >= 1 && slot <= count(); }
    // The key in flight on a slot, or none while it is free. slot must be valid.
    std::optional<std::string>& key(int slot) { return keys_[static_cast<std::size_t>(slot - 1)]; }

    // Starts fetching key on slot; an invalid slot does nothing. The caller starts only free slots;
    // a request still open on the slot is abandoned.
    void start(int slot, const std::string& key);
    // Records a start of the file: its wait start and restart count, and its state "loading". A
    // file already loaded records nothing.
    void SetLoadTime(const std::string& key);
    // Records a failure of the file: one more failure, a trace line, and the file free to be
    // fetched again, unless another slot or an embedded copy has loaded it meanwhile.
    void CountFileError(const std::string& key);

    // The slot's event handlers.
    void complete(int slot, rt::Event& event);
    void progress(int slot, rt::Event& event);
    void failed(int slot, rt::Event& event);

  private:
    void release(int slot, rt::URLStream* stream);

    Kind kind_;
    std::span<std::optional<std::string>> keys_;
    // The request of each slot; a stream nobody holds is dropped by the runtime without events.
    std::vector<std::shared_ptr<rt::URLStream>> streams_;
};

}  // namespace Data
