#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tw {

// One HTTP request. Only http and https are fetched, redirects included, and a redirect
// never leaves https. TLS always checks the peer and its host name.
struct HttpRequest {
    using Header = std::pair<std::string, std::string>;

    static constexpr long kConnectTimeoutMs = 10'000;
    static constexpr long kTotalTimeoutMs = 30'000;
    static constexpr size_t kMaxBodyBytes = 64u << 20;
    static constexpr int kMaxRedirects = 8;

    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<Header> headers;  // sent as given, in order
    std::string body;             // sent with POST
    // A PEM file of certificate authorities to trust; the system's certificate folder stays
    // trusted beside it, and verification is never turned off.
    std::string caFile;
    long connectTimeoutMs = kConnectTimeoutMs;
    long totalTimeoutMs = kTotalTimeoutMs;
    // A reply body longer than this ends the request with an error.
    size_t maxBodyBytes = kMaxBodyBytes;
    int maxRedirects = kMaxRedirects;

    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }
    static HttpRequest Post(std::string url, std::string body, std::vector<Header> headers = {}) {
        HttpRequest r;
        r.method = "POST";
        r.url = std::move(url);
        r.body = std::move(body);
        r.headers = std::move(headers);
        return r;
    }
};

}  // namespace tw
