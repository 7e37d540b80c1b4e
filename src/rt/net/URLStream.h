#pragma once
// Binary loading of a file of the content folder by relative path. load() returns at once; on a
// later frame (through rt::Scheduler) the stream dispatches PROGRESS (a ProgressEvent) and COMPLETE,
// or IO_ERROR (an IOErrorEvent whose text says why): a missing file, a path that is absolute or holds
// "..", a backslash or NUL, or a file over kMaxBytes.
//
// If a listener may drop the last reference to the stream while handling its event, own the stream
// through a std::shared_ptr: it is then kept alive until the dispatch is over. A stream destroyed
// before its load completes dispatches nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/net/URLRequest.h"
#include "rt/system/Event.h"
#include "rt/value/ByteArray.h"

namespace rt {

class URLStream : public EventDispatcher, public std::enable_shared_from_this<URLStream> {
  public:
    static constexpr std::size_t kMaxBytes = 64u * 1024u * 1024u;

    URLStream();
    ~URLStream() override;
    URLStream(const URLStream&) = delete;
    URLStream& operator=(const URLStream&) = delete;

    // Starts loading request.url; a load still pending is abandoned.
    void load(const URLRequest& request);
    // Abandons a pending load (no event follows) and drops the received bytes.
    void close();
    // True from load() until the load has completed, failed or been closed.
    bool connected() const { return connected_; }

    // The received bytes not read yet.
    std::size_t bytesAvailable() const { return bytes_.bytesAvailable(); }
    // Moves length bytes (0 = all available) into dest at offset, as ByteArray::readBytes does.
    void readBytes(ByteArray& dest, std::size_t offset = 0, std::size_t length = 0);
    // All received bytes with their read position.
    ByteArray& bytes() { return bytes_; }

    // Reads the content file named by a relative URL. On failure returns false with the text of the
    // IO_ERROR event in error. Shared with URLLoader.
    static bool readContentFile(const std::string& url, std::vector<std::uint8_t>& out, std::string& error);
    // The same from the given content folder (a worker thread reads from the folder its job was given,
    // whatever the main thread sets meanwhile).
    static bool readContentFile(const std::string& contentDir, const std::string& url,
                                std::vector<std::uint8_t>& out, std::string& error);

  private:
    void finish(std::uint64_t generation);

    std::shared_ptr<URLStream*> self_;  // cleared by the destructor; queued completions check it
    std::uint64_t generation_ = 0;
    bool connected_ = false;
    std::string url_;
    ByteArray bytes_;
};

}  // namespace rt
