/*
 * Runs each request on its own detached thread and hands the outcome back through Scheduler::post,
 * so listeners are not called from the worker. send checks the address and starts the worker,
 * perform makes the blocking libcurl call, and deliver turns the outcome into a result or fault
 * event. The workers share a running count, an abort flag and a time limit. shutdown raises the
 * flag, which the progress callback sees, and waits for the count to reach zero.
 */
#include "rt/net/HTTPService.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "rt/system/Scheduler.h"

namespace rt {

namespace {

// The workers' shared bookkeeping. Never destroyed: a worker may still be finishing while the
// program's statics are torn down.
struct Workers {
    std::mutex mutex;
    std::condition_variable done;
    std::size_t running = 0;
    // This and the time limit are atomic because workers read them during a request without taking
    // the mutex, which guards running.
    std::atomic<bool> abort{false};
    std::atomic<long> timeoutMs{60000};
};

Workers& workers() {
    static Workers* w = new Workers;
    return *w;
}

struct Reply {
    std::string body;
    bool tooLarge = false;
};

// Called for each piece of the body as it arrives. The cap is tested before the piece is added:
// with 1048000 bytes held, 1000 more would pass 1048576 and are refused, while a reply of exactly
// 1048576 bytes is accepted.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reply = static_cast<Reply*>(user);
    std::size_t n = size * count;
    if (reply->body.size() + n > HTTPService::maxReplyBytes) {
        reply->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    reply->body.append(data, n);
    return n;
}

// A non-zero return makes libcurl end the transfer, which is how shutdown reaches a request that
// is under way.
int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return workers().abort.load() ? 1 : 0;
}

bool sendable(const std::string& url) {
    auto starts = [&](const char* prefix) {
        std::size_t n = std::char_traits<char>::length(prefix);
        // An address that is nothing but the prefix is refused too.
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

struct Outcome {
    bool ok = false;
    std::string body;
    std::string why;
    int status = 0;
};

// libcurl is opened on the first request rather than linked: with the TLS, Kerberos and LDAP
// libraries it brings, loading it was half the start of every process that links the runtime (12 of
// 24 ms for a test in the optimised build, 9 of 62 under the sanitizers), though few ever send one.
struct Curl {
    // The types are taken from curl's own declarations, so each pointer has the signature of the
    // header this was built with.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    std::string why;  // why it could not be opened; empty when it was
};

template <typename F>
bool bindFunction(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

Curl openCurl() {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        c.why = std::string("the HTTP library could not be loaded: ") + dlerror();
        return c;
    }
    if (!bindFunction(library, "curl_global_init", c.globalInit) ||
        !bindFunction(library, "curl_easy_init", c.init) ||
        !bindFunction(library, "curl_easy_setopt", c.setopt) ||
        !bindFunction(library, "curl_easy_perform", c.perform) ||
        !bindFunction(library, "curl_easy_getinfo", c.getinfo) ||
        !bindFunction(library, "curl_easy_cleanup", c.cleanup) ||
        !bindFunction(library, "curl_easy_strerror", c.strerror)) {
        c.why = "the HTTP library lacks a function it needs";
        return c;
    }
    c.globalInit(CURL_GLOBAL_DEFAULT);
    return c;
}

// Opened once, by the first request's worker, and never closed.
const Curl& curlLibrary() {
    // Initialisation of a local static runs once even when several workers arrive together; the
    // others wait for it. A failure is kept as well: later requests fault with the same reason and
    // the library is not tried again.
    static const Curl c = openCurl();
    return c;
}

Outcome perform(const std::string& url, const std::string& method) {
    const Curl& lib = curlLibrary();
    Outcome out;
    if (!lib.why.empty()) {
        out.why = lib.why;
        return out;
    }
    CURL* curl = lib.init();
    if (!curl) {
        out.why = "the HTTP library could not start a request";
        return out;
    }
    Reply reply;
    // setopt takes variable arguments, so the compiler converts nothing to the expected type:
    // numeric options must be passed as long, hence the L suffixes.
    lib.setopt(curl, CURLOPT_URL, url.c_str());
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed; a 301 reaches the status test below and faults as "HTTP status
    // 301".
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which would not suit requests running on
    // several threads.
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.setopt(curl, CURLOPT_TIMEOUT_MS, workers().timeoutMs.load());
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    lib.setopt(curl, CURLOPT_WRITEDATA, &reply);
    // Progress reports are off by default; without this line onProgress would not be called and
    // shutdown could not cut a transfer short.
    lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    if (method == HTTPService::POST) {
        // Every value travels in the query string: the body is empty.
        lib.setopt(curl, CURLOPT_POST, 1L);
        lib.setopt(curl, CURLOPT_POSTFIELDS, "");
        lib.setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    }
    CURLcode rc = lib.perform(curl);
    long status = 0;
    lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib.cleanup(curl);
    out.status = static_cast<int>(status);
    // Tested before rc, because refusing the data also makes the transfer fail, and libcurl's text
    // would only speak of a write error.
    if (reply.tooLarge) {
        out.why = "the reply is larger than " + std::to_string(HTTPService::maxReplyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        out.why = workers().abort.load() ? "the request was ended" : lib.strerror(rc);
    } else if (status < 200 || status >= 300) {
        // The body of an error reply is dropped; the listener gets the status alone.
        out.why = "HTTP status " + std::to_string(status);
    } else {
        out.ok = true;
        out.body = std::move(reply.body);
    }
    return out;
}

// The posted closure owns both the outcome and a reference to the service, so neither depends on
// the worker or the caller still being there when it runs.
void deliver(const std::shared_ptr<HTTPService>& service, Outcome outcome) {
    Scheduler::post([service, outcome = std::move(outcome)] {
        if (outcome.ok) {
            ResultEvent event(outcome.body);
            service->dispatchEvent(event);
        } else {
            FaultEvent event(outcome.why, outcome.status);
            service->dispatchEvent(event);
        }
    });
}

}  // namespace

void HTTPService::send() {
    // Throws std::bad_weak_ptr when no shared_ptr owns the service.
    std::shared_ptr<HTTPService> self = shared_from_this();
    if (!sendable(url)) {
        // Goes through the same post as a real reply, so send does not call listeners itself. No
        // worker is counted for it.
        deliver(self, Outcome{false, {}, "only http and https addresses are sent", 0});
        return;
    }
    Workers& w = workers();
    w.abort = false;
    {
        // Counted before the thread exists; if the worker counted itself, shutdown could see zero
        // and return while it was just starting.
        std::lock_guard lock(w.mutex);
        ++w.running;
    }
    // The address and method are copied, so the caller may change the fields once send has
    // returned. The lambda is mutable so that it can let go of self.
    std::thread([self, url = url, method = method]() mutable {
        Outcome outcome = perform(url, method);
        deliver(self, std::move(outcome));
        self.reset();  // the posted event holds the service now
        Workers& w = workers();
        // The count drops last, after the outcome is posted and the reference released, so a zero
        // seen by shutdown means no worker still holds a service.
        std::lock_guard lock(w.mutex);
        --w.running;
        w.done.notify_all();
    }).detach();
}

void HTTPService::setTimeoutMs(long ms) {
    // 0 would mean no limit at all to libcurl, so anything below 1 becomes 1 ms. A request takes
    // the limit when its worker sets up the transfer; later changes do not affect it.
    workers().timeoutMs = ms > 0 ? ms : 1;
}

long HTTPService::timeoutMs() {
    return workers().timeoutMs.load();
}

std::size_t HTTPService::inFlight() {
    Workers& w = workers();
    std::lock_guard lock(w.mutex);
    return w.running;
}

void HTTPService::shutdown() {
    Workers& w = workers();
    // Raised before the wait, which would otherwise last until each request had finished or timed
    // out by itself.
    w.abort = true;
    std::unique_lock lock(w.mutex);
    w.done.wait(lock, [&] { return w.running == 0; });
    // Lowered again so that requests sent after this are not ended at once.
    w.abort = false;
}

}  // namespace rt
