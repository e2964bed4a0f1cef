#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace tw {

class Application;

// HTTP over libcurl. Asynchronous requests share one transfer set that the main loop
// pumps (ProcessPending, once a frame before the routines resume), so every completion
// and every callback runs on the main thread. Send never fails by throwing: a request it
// refuses (bad scheme, bad method) completes with an error at the next pump.
class Http {
  public:
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    static std::shared_ptr<HttpOperation> Get(std::string url);
    static std::shared_ptr<HttpOperation> Post(std::string url, std::string body,
                                               std::string_view contentType);

    // Runs the request on the calling thread and returns when it ends; callable from any
    // thread (archives are fetched this way off the frame).
    static HttpResponse Fetch(const HttpRequest& request);
    static HttpResponse GetBlocking(std::string url);

    // Pumps once a frame at the update step, so that a completed request's routine resumes
    // in the same frame's routine step, and ends what is pending when the application quits.
    static void AttachTo(Application& app);

    // Moves the transfers on without waiting and completes the ones that ended.
    static void ProcessPending();
    // Waits up to `timeoutMs` for network activity of the pending transfers (tests and
    // benchmarks that drive the pump in a loop), then pumps.
    static void WaitAndProcess(int timeoutMs);
    // Ends every pending request with an error naming `reason` (at quit).
    static void EndAll(std::string_view reason);
    static size_t PendingCount();
};

}  // namespace tw
