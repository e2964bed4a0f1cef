#pragma once

#include <cstddef>
#include <string>

namespace tw {

// Messages for named scene objects: (object name, method, text), delivered by the frame
// loop at the start of a later frame to the components of the object that answer the
// method (GameObject::SendMessage with the text). Posting is safe from any thread and
// never delivers inside the call; what is posted during a delivery waits for the next
// frame. An object that cannot be found is logged and its message dropped.
class MessageQueue {
  public:
    static void Post(std::string objectName, std::string method, std::string text);

    // The engine's side: delivers what was posted before this call, in posting order.
    static void Deliver();
    static size_t PendingCount();
    // Drops everything pending (a new application starts empty).
    static void Clear();
};

}  // namespace tw
