#pragma once
// A request for URLStream, URLLoader and the server client: where, how, and what to send.
#include <string>

namespace rt {

struct URLRequest {
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";

    URLRequest() = default;
    explicit URLRequest(std::string url) : url(std::move(url)) {}

    std::string url;
    std::string method = GET;
    std::string data;  // body or query string, as the sender needs it
};

}  // namespace rt
