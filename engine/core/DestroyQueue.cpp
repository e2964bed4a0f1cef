/*
 * Holds two lists: requests to destroy objects, and dead objects whose memory is still to be
 * freed. Flush works through the requests first, since destroying an object can bury its memory,
 * and then frees what is buried.
 */
#include "engine/core/DestroyQueue.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace tw {

namespace {
struct QueueState {
    std::vector<Ref<Object>> pending;
    std::vector<std::unique_ptr<Object>> buried;
};

QueueState& State() {
    // Never deleted, so the queue can still be used while static objects are destroyed at exit.
    static QueueState* state = new QueueState();
    return *state;
}

// A hook that keeps destroying what other hooks create would never let the frame end.
constexpr int kMaxRounds = 1000;
}  // namespace

void DestroyQueue::Add(Object* obj) {
    State().pending.emplace_back(obj);
}

void DestroyQueue::Flush() {
    QueueState& s = State();
    for (int round = 0; !s.pending.empty(); ++round) {
        if (round == kMaxRounds) {
            Log::Error("Destroy requests keep coming from destroy hooks; the rest waits a frame");
            break;
        }
        std::vector<Ref<Object>> batch;
        // Requests made by hooks land in the emptied list and form the next round, so the batch
        // being walked does not change.
        batch.swap(s.pending);
        for (const Ref<Object>& r : batch)
            Object::DestroyImmediate(r.Get());
    }
    ReleaseBuried();
}

size_t DestroyQueue::PendingCount() {
    return State().pending.size();
}

void DestroyQueue::Bury(std::unique_ptr<Object> obj) {
    if (obj)
        State().buried.push_back(std::move(obj));
}

void DestroyQueue::ReleaseBuried() {
    QueueState& s = State();
    // Destructors may bury more (a component freeing children it owns).
    while (!s.buried.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        // Swapped out first, since a destructor that calls Bury would otherwise grow the vector
        // being cleared.
        batch.swap(s.buried);
        batch.clear();
    }
}

void DestroyQueue::Clear() {
    State().pending.clear();
    ReleaseBuried();
}

}  // namespace tw
