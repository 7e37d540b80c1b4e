#pragma once
// One HTTP request to a server, answered asynchronously. send() returns at once; the request runs on
// a worker thread (libcurl) and its outcome arrives on the main thread, on a later frame, as a
// ResultEvent (the reply's body) or a FaultEvent (no connection, a time-out, an HTTP error status, a
// reply larger than the cap). Nothing of the request ever blocks a frame.
//
// Own the service through a std::shared_ptr: a request that is out keeps its service alive until its
// event has been delivered, even when the caller has dropped it, so a late reply still reaches the
// listeners.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "rt/system/Event.h"

namespace rt {

struct ResultEvent : Event {
    static constexpr const char* RESULT = "result";
    explicit ResultEvent(std::string result) : Event(RESULT), result(std::move(result)) {}
    std::string result;  // the reply's body as text
};

struct FaultEvent : Event {
    static constexpr const char* FAULT = "fault";
    FaultEvent(std::string faultString, int statusCode)
        : Event(FAULT), faultString(std::move(faultString)), statusCode(statusCode) {}
    std::string faultString;  // why, for the debug log (never holds the request's address)
    int statusCode = 0;       // the HTTP status, 0 when none came
};

class HTTPService : public EventDispatcher, public std::enable_shared_from_this<HTTPService> {
  public:
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";

    std::string method = GET;
    std::string resultFormat = "text";
    std::string url;

    // Starts the request. Only http and https addresses are sent; https is verified against the
    // system's certificates. An address that cannot be sent faults on a later frame. Main thread.
    void send();

    // Replies longer than this fault instead of being read whole.
    static constexpr std::size_t maxReplyBytes = 1u << 20;
    // The longest a request may take, connection included, before it faults (milliseconds).
    static void setTimeoutMs(long ms);
    static long timeoutMs();
    // Requests whose outcome has not been posted yet.
    static std::size_t inFlight();
    // Ends every request that is out (they fault, or their events are dropped when the program is
    // ending) and waits for the workers. Called at the end of the program and by tests.
    static void shutdown();
};

}  // namespace rt
