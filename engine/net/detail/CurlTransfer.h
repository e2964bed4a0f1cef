#pragma once

#include <curl/curl.h>

#include <chrono>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace tw::detail {

// One request on one curl easy handle, hop by hop: redirects are followed here rather than
// by curl, so that every hop's scheme is checked against the one before it.
class CurlTransfer {
  public:
    // Once per process, from whichever thread comes first.
    static void GlobalInit();

    explicit CurlTransfer(HttpRequest request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Why the request cannot start; empty when the handle is ready for its first hop.
    const std::string& SetupError() const { return mSetupError; }
    CURL* Easy() const { return mEasy; }

    // After a hop ended with `code`: true when it set the handle up for a redirect hop,
    // false when the request is over (Response() is final).
    bool NextHop(CURLcode code);
    HttpResponse& Response() { return mResponse; }

  private:
    bool PrepareHop();
    void Fail(std::string text);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    HttpRequest mRequest;
    std::string mScheme;  // of the current hop: "http" or "https"
    CURL* mEasy = nullptr;
    curl_slist* mHeaders = nullptr;
    std::string mSetupError;
    HttpResponse mResponse;
    int mHops = 0;
    bool mOverCap = false;
    std::chrono::steady_clock::time_point mStart;
    char mErrorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace tw::detail
