#pragma once

#include <chrono>
#include <memory>

#include "engine/net/Http.h"

namespace tw::testing {

// Drives the pump until the request ends; a request still open after `limitMs` of real
// time is ended so that a broken test cannot hang.
inline HttpResponse Await(const std::shared_ptr<HttpOperation>& op, int limitMs = 10'000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!op->IsDone() && std::chrono::steady_clock::now() < end)
        Http::WaitAndProcess(20);
    if (!op->IsDone())
        Http::EndAll("the test waited too long");
    return op->Response();
}

// A loopback port with nothing listening on it.
int ClosedPort();

}  // namespace tw::testing
