#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace tw {
class Collider;
}

namespace tw::detail {

class BulletWorld;

// Contacts and trigger overlaps by collider pair, derived from Bullet's manifolds after a
// step and turned into enter / stay / exit by comparing with the pairs of the step before.
class ContactTracker {
  public:
    void Derive(const BulletWorld& world, btDispatcher& dispatcher);
    void Deliver();
    // The collider left the world: its pairs end now, with an exit to the other side.
    void ColliderRemoved(const Collider& c);
    void Clear();

  private:
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> contactsOnA;  // normals towards a
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };
    static void Dispatch(const Event& e);
    static void DeliverTo(Collider* self, Collider* other, const Pair& pair, bool selfIsA,
                          Phase phase);

    std::unordered_map<uint64_t, Pair> mPrevious;
    std::unordered_map<uint64_t, Pair> mCurrent;
    bool mDerived = false;
};

}  // namespace tw::detail
