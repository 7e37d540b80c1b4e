/*
 * Loads a content file in two stages: load() records the URL and posts a task to the Scheduler,
 * and finish() later does the blocking read inside that task and dispatches the events. A
 * generation counter, raised by load() and close(), ties a queued task to the call that posted it.
 * Listeners may reload, close or destroy the stream, so finish() checks for that between PROGRESS
 * and COMPLETE.
 */
#include "rt/net/URLStream.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "rt/net/SafePath.h"
#include "rt/storage/Paths.h"
#include "rt/system/Scheduler.h"

namespace rt {

namespace {

std::string loadError(const std::string& url, const std::string& why) {
    return "Cannot load \"" + SafePath::printable(url) + "\": " + why;
}

}  // namespace

bool URLStream::readContentFile(const std::string& url, std::vector<std::uint8_t>& out, std::string& error) {
    return readContentFile(Paths::contentDir(), url, out, error);
}

bool URLStream::readContentFile(const std::string& contentDir, const std::string& url,
                                std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    std::string why;
    std::string path = SafePath::resolve(contentDir, url, &why);
    if (path.empty()) {
        error = loadError(url, "refused path: " + why);
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = loadError(url, std::strerror(errno));
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0) {
        error = loadError(url, std::strerror(errno));
    } else if (!S_ISREG(st.st_mode)) {
        // A folder can be opened read-only without error, so the type has to be checked on the
        // descriptor.
        error = loadError(url, "not a regular file");
    } else if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes) {
        error = loadError(url, "file larger than " + std::to_string(kMaxBytes) + " bytes");
    } else {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        ok = true;
        // One read may return less than asked: for 100 bytes, a first read of 60 leaves done at 60
        // and the next asks for 40. Bytes added to the file after fstat are not read.
        while (done < out.size()) {
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = loadError(url, std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) {  // the file shrank while being read
                out.resize(done);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

URLStream::URLStream() : self_(std::make_shared<URLStream*>(this)) {}

// Queued tasks share the pointer cell, so it outlives the stream and shows them null.
URLStream::~URLStream() {
    *self_ = nullptr;
}

void URLStream::load(const URLRequest& request) {
    // Two loads in a row get generations 1 and 2; the first task then finds 2 instead of its 1 and
    // returns.
    std::uint64_t generation = ++generation_;
    connected_ = true;
    url_ = request.url;
    bytes_.clear();
    std::shared_ptr<URLStream*> self = self_;
    Scheduler::post([self, generation] {
        URLStream* stream = *self;
        if (!stream || stream->generation_ != generation) return;
        // When shared, keep it alive through the dispatch: a listener may drop the last reference.
        std::shared_ptr<URLStream> keep = stream->weak_from_this().lock();
        stream->finish(generation);
    });
}

void URLStream::finish(std::uint64_t generation) {
    std::vector<std::uint8_t> data;
    std::string error;
    std::shared_ptr<URLStream*> self = self_;
    // The cell is tested first, because generation_ must not be read once the stream is destroyed.
    auto current = [&] { return *self != nullptr && generation_ == generation; };
    if (!readContentFile(url_, data, error)) {
        // Cleared before the dispatch, so that a load() called by the listener keeps its own true.
        connected_ = false;
        IOErrorEvent event(Event::IO_ERROR, error);
        dispatchEvent(event);
        return;
    }
    // Taken before the move below empties data.
    double total = static_cast<double>(data.size());
    bytes_ = ByteArray(std::move(data));
    ProgressEvent progress(Event::PROGRESS, total, total);
    dispatchEvent(progress);
    if (!current()) return;  // closed, reloaded or destroyed by a listener
    connected_ = false;
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

void URLStream::close() {
    ++generation_;
    connected_ = false;
    bytes_.clear();
}

void URLStream::readBytes(ByteArray& dest, std::size_t offset, std::size_t length) {
    bytes_.readBytes(dest, offset, length);
}

}  // namespace rt
