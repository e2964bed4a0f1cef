#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace tw {

namespace detail {
class BulletWorld;
}

// The physics service: gravity, the layer collision matrix, and the step. The frame loop
// runs Simulate in each fixed step and DeliverContacts after it. Main thread only.
class PhysicsWorld {
  public:
    // Made on first use.
    static PhysicsWorld& Get();
    // Null until something used physics.
    static PhysicsWorld* Current();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Back to the start-up gravity and matrix (a new application does this).
    void ResetSettings();

    Vector3 GetGravity() const;
    void SetGravity(Vector3 gravity);

    // Whether colliders on these layers touch (contacts and triggers). At start every pair
    // does, except that "BuildingTrack" and "BuildingEditor" touch nothing: they are ray
    // targets only.
    bool LayersCollide(int layerA, int layerB) const;
    void SetLayersCollide(int layerA, int layerB, bool collide);
    // Bit b of the row of layer a is set when a and b collide.
    uint32_t GetLayerCollisionMask(int layer) const;

    // Applies moved transforms, activity and shape changes now (queries and steps do this
    // themselves).
    void SyncTransforms();
    // One step of `seconds`; contacts are derived afterwards, ready for DeliverContacts.
    void Simulate(float seconds);
    // Enter, stay and exit of the last step, to the components of both sides.
    void DeliverContacts();

    int ColliderCount() const;
    int BodyCount() const;
    // Mesh search trees the syncs have built so far; prebuilt shapes are not counted.
    int64_t MeshTreesBuilt() const;

    detail::BulletWorld& Impl() { return *mImpl; }

  private:
    PhysicsWorld();
    std::unique_ptr<detail::BulletWorld> mImpl;
};

}  // namespace tw
