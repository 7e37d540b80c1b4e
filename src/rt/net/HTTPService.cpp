#include "rt/net/HTTPService.h"

#include <curl/curl.h>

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

int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return workers().abort.load() ? 1 : 0;
}

bool sendable(const std::string& url) {
    auto starts = [&](const char* prefix) {
        std::size_t n = std::char_traits<char>::length(prefix);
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

Outcome perform(const std::string& url, const std::string& method) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Outcome out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.why = "the HTTP library could not start a request";
        return out;
    }
    Reply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, workers().timeoutMs.load());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    if (method == HTTPService::POST) {
        // Every value travels in the query string: the body is empty.
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
    }
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    out.status = static_cast<int>(status);
    if (reply.tooLarge) {
        out.why = "the reply is larger than " + std::to_string(HTTPService::maxReplyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        out.why = workers().abort.load() ? "the request was ended" : curl_easy_strerror(rc);
    } else if (status < 200 || status >= 300) {
        out.why = "HTTP status " + std::to_string(status);
    } else {
        out.ok = true;
        out.body = std::move(reply.body);
    }
    return out;
}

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
    std::shared_ptr<HTTPService> self = shared_from_this();
    if (!sendable(url)) {
        deliver(self, Outcome{false, {}, "only http and https addresses are sent", 0});
        return;
    }
    Workers& w = workers();
    w.abort = false;
    {
        std::lock_guard lock(w.mutex);
        ++w.running;
    }
    std::thread([self, url = url, method = method]() mutable {
        Outcome outcome = perform(url, method);
        deliver(self, std::move(outcome));
        self.reset();  // the posted event holds the service now
        Workers& w = workers();
        std::lock_guard lock(w.mutex);
        --w.running;
        w.done.notify_all();
    }).detach();
}

void HTTPService::setTimeoutMs(long ms) {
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
    w.abort = true;
    std::unique_lock lock(w.mutex);
    w.done.wait(lock, [&] { return w.running == 0; });
    w.abort = false;
}

}  // namespace rt
