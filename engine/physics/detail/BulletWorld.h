#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/ContactTracker.h"

namespace tw {
class CharacterController;
class Collider;
class MeshColliderShape;
class Rigidbody;
class Transform;
}  // namespace tw

namespace tw::detail {

struct BodyState;
struct ColliderState;

// What a Bullet object's user pointer points at: a collider with its own object (static or
// trigger), or a rigid body whose non-trigger colliders are the children of its compound.
struct ObjectRef {
    ColliderState* collider = nullptr;
    BodyState* body = nullptr;
    // The collider behind a child index reported by Bullet (ignored for own objects).
    Collider* ColliderAt(int childIndex) const;
    // The layer of the object as a whole (a body takes its own object's layer).
    int Layer() const;
};

// A Bullet shape with what it points into. Meshes keep their tree when only the scale
// changes; the tree may be shared with other colliders.
struct ShapeHolder {
    std::unique_ptr<btCollisionShape> own;
    std::shared_ptr<const MeshColliderShape> mesh;
    const void* meshSource = nullptr;
    uint64_t meshVersion = 0;
    Vector3 scale;
    float volume = 0;
    bool built = false;

    btCollisionShape* Get() const;
    btBvhTriangleMeshShape* MeshShape() const;
};

struct ColliderState {
    Collider* owner = nullptr;
    Transform* transform = nullptr;
    bool isMesh = false;
    // A controller: always its own upright object, never part of a body.
    bool isController = false;
    bool shapeDirty = true;
    bool placeDirty = true;
    Rigidbody* attached = nullptr;
    BodyState* body = nullptr;  // set while a child of a body's compound
    ShapeHolder shape;
    std::unique_ptr<btCollisionObject> object;  // set while it has its own object
    bool inWorld = false;
    // Disabled but left in the Bullet world, hidden from queries: a collider on a layer
    // that touches nothing comes back without a new broadphase proxy.
    bool parked = false;
    // Back from parking: its pose is written again at the next sync.
    bool resumed = false;
    Vector3 position;
    Quaternion rotation;
    // The transform's pose version when the pose above was read.
    uint32_t seenPose = 0;
    // Pose relative to the body's origin while a child.
    Vector3 relPosition;
    Quaternion relRotation;
    ObjectRef ref;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    bool rebuild = true;
    std::unique_ptr<btCompoundShape> compound;  // unless `direct`
    bool direct = false;
    std::unique_ptr<btSphereShape> placeholder;  // for a body with no collider
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children;
    bool inWorld = false;
    Vector3 position;
    Quaternion rotation;
    uint32_t seenPose = 0;
    // The local pose and parent with the pose above: a sleeping body whose own pose stands
    // while an ancestor moves is carried without being woken.
    Transform* parent = nullptr;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 com;
    Vector3 preStepVelocity;
    ObjectRef ref;
};

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The Bullet world behind PhysicsWorld, with the registry of live colliders and bodies.
class BulletWorld {
  public:
    BulletWorld();
    ~BulletWorld();

    void AddCollider(Collider& c);
    // With `park`, a collider that may be parked is (see ColliderState::parked); otherwise,
    // and for a parked one, it leaves the Bullet world.
    void RemoveCollider(Collider& c, bool park = false);
    // The shape or the trigger flag changed.
    void ColliderChanged(Collider& c, bool placement);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    // Mass, kinematic, gravity, drag or continuity changed.
    void BodyChanged(Rigidbody& b);
    // Attachments resolved and the body built; null while it is not in the world.
    BodyState* PrepareBody(Rigidbody& b);

    void Sync();
    void EnsureAttached() {
        if (mAttachDirty)
            ResolveAttachments();
    }
    void Step(float seconds);

    btDiscreteDynamicsWorld& World() { return *mWorld; }
    ContactTracker& Contacts() { return mContacts; }

    Vector3 GetGravity() const { return mGravity; }
    void SetGravity(Vector3 g);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerRow(int layer) const;
    void ResetSettings();
    bool PairAllowed(const ObjectRef& a, const ObjectRef& b) const;
    // The speed of the object's body before the last step (zero for a static collider).
    static Vector3 PreStepVelocity(const ObjectRef& r);

    int ColliderCount() const { return static_cast<int>(mColliders.size()); }
    int ParkedCount() const { return static_cast<int>(mParked.size()); }
    // The enabled colliders, in the order they were enabled.
    const std::vector<ColliderState*>& Colliders() const { return mColliders; }
    int BodyCount() const { return static_cast<int>(mBodies.size()); }
    int64_t MeshTreesBuilt() const { return mMeshTreesBuilt; }
    void CountMeshTreeBuilt() { ++mMeshTreesBuilt; }

  private:
    void ResolveAttachments();
    void Detach(ColliderState& c);
    void AttachOwnObject(ColliderState& c);
    void SyncOwnObject(ColliderState& c);
    bool CanPark(const ColliderState& c) const;
    void SyncBody(BodyState& b);
    void RebuildBody(BodyState& b);
    void WriteBack(BodyState& b);
    void RefilterPairs();
    // Whether a sync could find anything to do.
    bool NeedsSync() const;

    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btDbvtBroadphase> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btOverlapFilterCallback> mFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::vector<ColliderState*> mColliders;
    // The mesh colliders among them, whose meshes may change in place.
    std::vector<ColliderState*> mMeshes;
    std::vector<BodyState*> mBodies;
    std::vector<ColliderState*> mParked;
    std::array<uint32_t, 32> mLayers{};
    Vector3 mGravity;
    bool mAttachDirty = false;
    bool mMatrixDirty = false;
    // A collider or body was added, changed or left waiting since the last sync.
    bool mStructureDirty = true;
    // Transform::PoseWriteCount() at the end of the last sync.
    uint64_t mSyncedWrites = 0;
    int64_t mMeshTreesBuilt = 0;
    ContactTracker mContacts;
};

// Builds the collider's shape at this world scale; false for a shape with nothing in it.
// A mesh tree built here rather than taken prebuilt is counted on `world`.
bool BuildShape(const Collider& c, Vector3 scale, ShapeHolder& out, BulletWorld& world);
// Gives a built box its new size in place, so that Bullet keeps the same shape object;
// false when the holder's shape is not a box.
bool ResizeBox(const Collider& c, Vector3 scale, ShapeHolder& out);
// The world centres of the two caps and the radius of a capsule collider or controller.
void CapsuleEnds(const Collider& c, const Transform& t, Vector3& a, Vector3& b, float& radius);
// The radius and total height of a controller's capsule under this world scale.
void ControllerSize(const CharacterController& c, Vector3 scale, float& radius, float& height);

}  // namespace tw::detail
