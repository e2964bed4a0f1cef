#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/net/HttpResponse.h"

namespace tw {

struct HttpAccess;

// A request in flight. Routines wait on it (co_await op); it completes on the main thread,
// from Http::ProcessPending, or with an error from Http::EndAll.
class HttpOperation : public AsyncOperation {
  public:
    const HttpResponse& Response() const { return mResponse; }

  private:
    friend struct HttpAccess;
    HttpResponse mResponse;
};

}  // namespace tw
