#pragma once
// Loads a whole file of the content folder by relative path, as text or as bytes. load() returns at
// once; on a later frame the loader fills data and dispatches PROGRESS then COMPLETE, or IO_ERROR (an
// IOErrorEvent with the reason) for a missing file or a refused path (see URLStream). Own it through
// a std::shared_ptr if a listener may drop the last reference while handling its event.
#include <cstdint>
#include <memory>
#include <string>

#include "rt/net/URLRequest.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"
#include "rt/value/Value.h"

namespace rt {

class URLLoader : public EventDispatcher, public std::enable_shared_from_this<URLLoader> {
  public:
    // Values of dataFormat.
    static constexpr const char* TEXT = "text";
    static constexpr const char* BINARY = "binary";

    URLLoader();
    explicit URLLoader(const URLRequest& request);  // starts loading at once
    ~URLLoader() override;
    URLLoader(const URLLoader&) = delete;
    URLLoader& operator=(const URLLoader&) = delete;

    // Starts loading request.url; a load still pending is abandoned.
    void load(const URLRequest& request);
    // Abandons a pending load; no event follows.
    void close();

    std::string dataFormat = TEXT;
    // The loaded file: a String for TEXT (the bytes as they are, UTF-8 expected), a ByteArray for
    // BINARY; undefined until the load completes.
    Value data;
    double bytesLoaded = 0;
    double bytesTotal = 0;

    // data as text ("" unless a text load completed).
    std::string text() const;
    // data as bytes (null unless a binary load completed).
    std::shared_ptr<ByteArray> bytes() const;

  private:
    void finish(std::uint64_t generation);

    std::shared_ptr<URLLoader*> self_;
    std::uint64_t generation_ = 0;
    std::string url_;
};

}  // namespace rt
