#pragma once

namespace tw {

class Collider;
struct Collision;

// Components that want contact and trigger notifications inherit this besides their base.
// The physics service calls these after each step, for every active, enabled component of
// the objects in contact (the collider's object and, when different, its rigid body's).
class IContactReceiver {
  public:
    virtual ~IContactReceiver() = default;
    virtual void OnCollisionEnter(const Collision* /*collision*/) {}
    virtual void OnCollisionStay(const Collision* /*collision*/) {}
    virtual void OnCollisionExit(const Collision* /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace tw
