/*
 * Defers each load to a posted callback, which reads the whole file in one go and then dispatches
 * the events. A generation number, raised by load and close, tells a callback whether it is still
 * wanted. A shared cell holding the loader's address tells it whether the loader still exists.
 */
#include "rt/net/URLLoader.h"

#include "rt/net/URLStream.h"
#include "rt/system/Scheduler.h"

namespace rt {

// Callbacks hold this cell rather than the loader; the destructor nulls it, so a late callback
// finds null instead of a dangling pointer.
URLLoader::URLLoader() : self_(std::make_shared<URLLoader*>(this)) {}

URLLoader::URLLoader(const URLRequest& request) : URLLoader() {
    load(request);
}

URLLoader::~URLLoader() {
    *self_ = nullptr;
}

void URLLoader::load(const URLRequest& request) {
    // After two quick loads the first callback carries 1 while the loader stands at 2, so only the
    // second one goes on.
    std::uint64_t generation = ++generation_;
    url_ = request.url;
    data = Value();
    bytesLoaded = 0;
    bytesTotal = 0;
    std::shared_ptr<URLLoader*> self = self_;
    Scheduler::post([self, generation] {
        URLLoader* loader = *self;
        // The null test must come first, as the generation is read through the loader.
        if (!loader || loader->generation_ != generation) return;
        // When shared, keep it alive through the dispatch: a listener may drop the last reference.
        std::shared_ptr<URLLoader> keep = loader->weak_from_this().lock();
        loader->finish(generation);
    });
}

void URLLoader::finish(std::uint64_t generation) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A local copy outlives the loader, so it can still be read after a listener has destroyed it.
    std::shared_ptr<URLLoader*> self = self_;
    if (!URLStream::readContentFile(url_, bytes, error)) {
        IOErrorEvent event(Event::IO_ERROR, error);
        dispatchEvent(event);
        // Nothing of the loader is used after this dispatch, so the listener may destroy it or
        // start another load.
        return;
    }
    bytesTotal = static_cast<double>(bytes.size());
    bytesLoaded = bytesTotal;
    // Any format other than BINARY is loaded as text.
    if (dataFormat == BINARY) {
        data = Value(std::make_shared<ByteArray>(std::move(bytes)));
    } else {
        data = Value(std::string(bytes.begin(), bytes.end()));
    }
    ProgressEvent progress(Event::PROGRESS, bytesLoaded, bytesTotal);
    dispatchEvent(progress);
    if (*self == nullptr || generation_ != generation) return;  // closed, reloaded or destroyed meanwhile
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

void URLLoader::close() {
    // Callbacks already posted still run, but their number no longer matches. Data that has
    // arrived is kept.
    ++generation_;
}

std::string URLLoader::text() const {
    return data.isString() ? data.stringValue() : std::string();
}

std::shared_ptr<ByteArray> URLLoader::bytes() const {
    return data.byteArray();
}

}  // namespace rt
