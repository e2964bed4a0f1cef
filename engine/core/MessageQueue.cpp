/*
 * Holds posted messages until the frame loop calls Deliver, which takes the whole pending list and
 * sends each message to its object by name. One mutex guards the list; it is held for list access
 * but not while messages are handled.
 */
#include "engine/core/MessageQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
struct Message {
    std::string object;
    std::string method;
    std::string text;
};

struct QueueState {
    std::mutex lock;
    std::vector<Message> pending;
};

QueueState& Q() {
    // Allocated once and never deleted, so posts from threads still running at exit find a live
    // queue.
    static QueueState* state = new QueueState();
    return *state;
}
}  // namespace

void MessageQueue::Post(std::string objectName, std::string method, std::string text) {
    QueueState& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.pending.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void MessageQueue::Deliver() {
    std::vector<Message> batch;
    {
        QueueState& q = Q();
        std::lock_guard<std::mutex> guard(q.lock);
        // Swapping empties the queue in one step. Sending after the lock is released lets a
        // handler call Post without deadlock; its message joins the next batch.
        batch.swap(q.pending);
    }
    for (const Message& m : batch) {
        GameObject* target = GameObject::Find(m.object);
        if (target == nullptr) {
            Log::Warning(
                Format("Message {0} for \"{1}\" dropped: no such object", m.method, m.object));
            continue;
        }
        target->SendMessage(m.method, m.text);
    }
}

size_t MessageQueue::PendingCount() {
    QueueState& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    return q.pending.size();
}

void MessageQueue::Clear() {
    QueueState& q = Q();
    std::lock_guard<std::mutex> guard(q.lock);
    q.pending.clear();
}

}  // namespace tw
