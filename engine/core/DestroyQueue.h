#pragma once

#include <cstddef>
#include <memory>

namespace tw {

class Object;

// Deferred destruction and deferred release of memory. A destroyed scene object stops
// being alive at once but its memory waits here until the end of the frame, so that
// code still running on it (its own update, a routine, a walk over a list) never
// touches freed memory.
class DestroyQueue {
  public:
    // A destroy request, completed by the next Flush.
    static void Add(Object* obj);
    // Completes every request, including those made by the hooks it runs, then
    // releases the memory of everything destroyed so far.
    static void Flush();
    static size_t PendingCount();

    // Takes the memory of an object that is no longer alive.
    static void Bury(std::unique_ptr<Object> obj);
    static void ReleaseBuried();

    // Drops every request and releases buried memory (engine reset).
    static void Clear();
};

}  // namespace tw
