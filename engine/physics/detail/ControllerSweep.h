#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace tw {
class CharacterController;
class Collider;
class Transform;
}  // namespace tw

namespace tw::detail {

class BulletWorld;

// One Move of a character controller on a synchronised world. The capsule goes up (the
// motion's rise and the step), across (sliding along what it meets) and down (the
// motion's fall and the step back), each leg a convex sweep that keeps the skin width
// from the obstacles. A move blocked by a wall is tried once more raised by the step
// offset, and kept when that gets further and lands on walkable ground.
class ControllerSweep {
  public:
    struct Result {
        Vector3 displacement;
        uint32_t flags = 0;
    };

    ControllerSweep(BulletWorld& world, const CharacterController& controller);

    Result Move(Vector3 motion);
    // Whether the move may meet this collider at all (layers, triggers, own hierarchy).
    bool Accepts(const Collider* c) const;

  private:
    struct Hit {
        bool hit = false;
        float distance = 0;
        Vector3 normal;
        Vector3 point;
        const Collider* collider = nullptr;
    };
    struct Pass {
        Vector3 end;
        uint32_t flags = 0;
        bool sideBlocked = false;
        bool landed = false;
        Hit landing;
    };

    Pass Run(Vector3 start, Vector3 motion, float step);
    // The first obstacle from `from` along the unit `dir` within `length`. An obstacle
    // the capsule already sinks into is stepped out of (moving `from`) when shallow, and
    // ignored for the rest of the move when deep.
    Hit Cast(Vector3& from, Vector3 dir, float length);
    // How deep the capsule at `at` sinks into the collider, and the way out.
    float Depth(Vector3 at, const btCollisionObject* object, const Collider* collider,
                Vector3& out);
    Vector3 Slide(Vector3 from, Vector3 delta, Pass& pass);
    // The distance to go along `dir` to stop a skin width short of the hit.
    float Advance(const Hit& h, Vector3 dir, float length) const;
    bool Walkable(Vector3 normal) const;
    // Walkable ground under a landing, also on an edge whose contact normal is steep.
    bool WalkableLanding(const Hit& h);

    BulletWorld& mWorld;
    const CharacterController& mController;
    Transform* mSelf;
    int mLayer;
    float mRadius;
    float mHeight;
    float mSkin = 0;
    float mStep = 0;
    float mMinGroundY = 0;
    btCapsuleShape mShape;
    std::vector<const Collider*> mIgnored;
};

}  // namespace tw::detail
