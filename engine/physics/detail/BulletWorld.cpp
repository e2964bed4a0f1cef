/*
 * Keeps a Bullet dynamics world in step with the engine's colliders and rigidbodies. Adding,
 * removing or changing one mostly sets dirty flags; Sync later decides which body each collider
 * belongs to, rebuilds stale bodies and shapes and copies moved transforms into Bullet. Step runs
 * Sync, advances the simulation, writes the poses of awake dynamic bodies back to their transforms
 * and then derives contacts. A solid collider under a registered body becomes part of that body's
 * shape, while triggers, controllers and loose colliders get a collision object of their own. Pose
 * versions noted in both directions let unchanged objects be skipped.
 */
#include "engine/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshColliderShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/TriangleMeshShape.h"
#include "engine/render/Mesh.h"

namespace tw::detail {

namespace {

constexpr float kDefaultGravity = -9.81f;

bool IsTrigger(const ObjectRef& r) {
    return r.collider && r.collider->owner->IsTrigger();
}

bool IsDynamic(const ObjectRef& r) {
    return r.body && !r.body->owner->IsKinematic();
}

// A trigger under a body has an object of its own, so its rigidbody is found through attached.
// Null for a loose collider.
Rigidbody* BodyOf(const ObjectRef& r) {
    if (r.body)
        return r.body->owner;
    return r.collider ? r.collider->attached : nullptr;
}

// Bullet asks this when it is about to add a pair. A changed answer does not remove pairs it
// already holds, which is why a new layer matrix needs RefilterPairs.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const BulletWorld& world) : mWorld(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* r0 = o0 ? static_cast<const ObjectRef*>(o0->getUserPointer()) : nullptr;
        auto* r1 = o1 ? static_cast<const ObjectRef*>(o1->getUserPointer()) : nullptr;
        return r0 && r1 && mWorld.PairAllowed(*r0, *r1);
    }

  private:
    const BulletWorld& mWorld;
};

btTransform MakeTransform(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

// True if the collider now has another mesh than its shape was built from, or the same mesh with a
// new version. No mesh now and none then counts as unchanged.
bool MeshChanged(const ColliderState& c) {
    if (!c.isMesh)
        return false;
    const Mesh* mesh = static_cast<const MeshCollider*>(c.owner)->GetSharedMesh();
    return mesh != c.shape.meshSource || (mesh && mesh->Version() != c.shape.meshVersion);
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

// A body that uses its only child's shape directly may be reported without a usable child index,
// so a single child answers for any index. With several children, an index out of range gives
// null.
Collider* ObjectRef::ColliderAt(int childIndex) const {
    if (collider)
        return collider->owner;
    if (body && childIndex >= 0 && childIndex < static_cast<int>(body->children.size()))
        return body->children[static_cast<size_t>(childIndex)]->owner;
    if (body && body->children.size() == 1)
        return body->children.front()->owner;
    return nullptr;
}

int ObjectRef::Layer() const {
    if (collider)
        return collider->owner->GetGameObject()->GetLayer();
    if (body)
        return body->owner->GetGameObject()->GetLayer();
    return 0;
}

btCollisionShape* ShapeHolder::Get() const {
    if (own)
        return own.get();
    return MeshShape();
}

btBvhTriangleMeshShape* ShapeHolder::MeshShape() const {
    return mesh ? mesh->Impl().shape.get() : nullptr;
}

// The world is made after the parts it keeps raw pointers to. The filter receives this object
// while it is still being built, which works because its constructor only stores the reference.
BulletWorld::BulletWorld()
    : mConfig(std::make_unique<btDefaultCollisionConfiguration>()),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfig.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mSolver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      mFilter(std::make_unique<PairFilter>(*this)) {
    mBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(mFilter.get());
    mWorld = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(),
                                                       mSolver.get(), mConfig.get());
    // Objects that moved update their boxes themselves; the rest are left alone.
    mWorld->setForceUpdateAllAabbs(false);
    ResetSettings();
}

// The states belong to their components, which may outlive this world, so they are only taken out
// of Bullet and their flags cleared, not destroyed.
BulletWorld::~BulletWorld() {
    mContacts.Clear();
    for (ColliderState* c : mColliders) {
        if (c->inWorld)
            mWorld->removeCollisionObject(c->object.get());
        c->inWorld = false;
        c->body = nullptr;
    }
    for (ColliderState* c : mParked) {
        mWorld->removeCollisionObject(c->object.get());
        c->inWorld = false;
        c->parked = false;
    }
    for (BodyState* b : mBodies) {
        if (b->inWorld)
            mWorld->removeRigidBody(b->body.get());
        b->inWorld = false;
    }
}

void BulletWorld::ResetSettings() {
    mLayers.fill(0xffffffffu);
    // A layer listed here loses all 32 bits, its own included. Its row becomes 0, which is what
    // CanPark looks for.
    for (std::string_view name : {"BuildingTrack", "BuildingEditor"}) {
        int layer = LayerMask::NameToLayer(name);
        for (int other = 0; other < 32; ++other)
            SetLayersCollide(layer, other, false);
    }
    SetGravity({0, kDefaultGravity, 0});
}

void BulletWorld::SetGravity(Vector3 g) {
    mGravity = g;
    mWorld->setGravity(ToBt(g));
}

bool BulletWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    // Row a has one bit for each layer. SetLayersCollide writes both halves of the matrix, so the
    // order of a and b does not matter.
    return (mLayers[static_cast<size_t>(a)] >> b) & 1u;
}

void BulletWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("A physics layer must be 0 to 31");
        return;
    }
    // Each pair is stored twice to keep the matrix symmetric: (3, 5, false) clears bit 5 of row 3
    // and bit 3 of row 5.
    auto set = [&](int row, int bit) {
        uint32_t& r = mLayers[static_cast<size_t>(row)];
        r = collide ? (r | (1u << bit)) : (r & ~(1u << bit));
    };
    set(a, b);
    set(b, a);
    // Pairs Bullet already holds stay as they are until the next Sync refilters them.
    mMatrixDirty = true;
}

uint32_t BulletWorld::LayerRow(int layer) const {
    return layer >= 0 && layer < 32 ? mLayers[static_cast<size_t>(layer)] : 0u;
}

// Turns down a body without colliders, whose shape is only a placeholder; two objects of one
// rigidbody, such as its solid shape and its own trigger; two objects of which neither is a
// trigger or dynamic; and layers that do not collide. A body answers with the layer of its own
// object, even for colliders on its children.
bool BulletWorld::PairAllowed(const ObjectRef& a, const ObjectRef& b) const {
    if ((a.body && a.body->children.empty()) || (b.body && b.body->children.empty()))
        return false;
    Rigidbody* ba = BodyOf(a);
    if (ba && ba == BodyOf(b))
        return false;
    if (!IsTrigger(a) && !IsTrigger(b) && !IsDynamic(a) && !IsDynamic(b))
        return false;
    return LayersCollide(a.Layer(), b.Layer());
}

// The velocity Step recorded before the solver changed it. A collider with its own object under a
// body gives that body's velocity, and a loose one gives zero.
Vector3 BulletWorld::PreStepVelocity(const ObjectRef& r) {
    if (r.body)
        return r.body->preStepVelocity;
    if (r.collider && r.collider->attached && r.collider->attached->mState)
        return r.collider->attached->mState->preStepVelocity;
    return {};
}

void BulletWorld::AddCollider(Collider& c) {
    if (!c.mState)
        c.mState = std::make_unique<ColliderState>();
    ColliderState& s = *c.mState;
    if (std::find(mColliders.begin(), mColliders.end(), &s) != mColliders.end())
        return;
    if (s.parked) {
        s.parked = false;
        EraseOne(mParked, &s);
        mColliders.push_back(&s);
        // Still in the world with its proxy: only its pose is written again, unless the
        // layer now touches something and the object must find its pairs anew.
        s.resumed = true;
        s.seenPose = 0;
        if (!CanPark(s))
            s.placeDirty = true;
        mAttachDirty = true;
        mStructureDirty = true;
        return;
    }
    s.owner = &c;
    s.transform = c.GetTransform();
    s.isMesh = c.GetShape() == ColliderShape::Mesh;
    s.isController = dynamic_cast<CharacterController*>(&c) != nullptr;
    s.ref = ObjectRef{&s, nullptr};
    s.placeDirty = true;
    s.shapeDirty = true;
    s.seenPose = 0;
    mColliders.push_back(&s);
    if (s.isMesh)
        mMeshes.push_back(&s);
    mAttachDirty = true;
    mStructureDirty = true;
}

bool BulletWorld::CanPark(const ColliderState& c) const {
    // Such a layer has no pairs to lose or find again, so the object can stay put.
    return c.object && !c.isMesh && !c.isController && LayerRow(c.ref.Layer()) == 0;
}

// With park set, a loose collider on a layer that touches nothing stays in Bullet and only moves
// to mParked, so adding it again is cheap. A later call without park finds it there and takes it
// out of the world.
void BulletWorld::RemoveCollider(Collider& c, bool park) {
    if (!c.mState)
        return;
    ColliderState& s = *c.mState;
    auto it = std::find(mColliders.begin(), mColliders.end(), &s);
    if (it == mColliders.end()) {
        if (s.parked && !park) {
            EraseOne(mParked, &s);
            mWorld->removeCollisionObject(s.object.get());
            s.inWorld = false;
            s.parked = false;
        }
        return;
    }
    mColliders.erase(it);
    EraseOne(mMeshes, &s);
    // Only an object that is loose and has no placement pending may stay; otherwise it would come
    // back with a stale place.
    if (park && s.inWorld && !s.body && !s.attached && !s.placeDirty && CanPark(s)) {
        s.parked = true;
        mParked.push_back(&s);
    } else {
        Detach(s);
    }
    s.attached = nullptr;
    mContacts.ColliderRemoved(c);
}

// With placement set, the next ResolveAttachments places the collider anew, as needed when a
// change can move it between a body and an object of its own. A child's body is rebuilt in either
// case, because its inertia and centre of mass depend on the child's shape.
void BulletWorld::ColliderChanged(Collider& c, bool placement) {
    if (!c.mState)
        return;
    mStructureDirty = true;
    c.mState->shapeDirty = true;
    if (placement) {
        c.mState->placeDirty = true;
        mAttachDirty = true;
    }
    if (c.mState->body)
        c.mState->body->rebuild = true;
}

void BulletWorld::AddBody(Rigidbody& b) {
    if (!b.mState)
        b.mState = std::make_unique<BodyState>();
    BodyState& s = *b.mState;
    if (std::find(mBodies.begin(), mBodies.end(), &s) != mBodies.end())
        return;
    s.owner = &b;
    s.ref = ObjectRef{nullptr, &s};
    s.rebuild = true;
    mBodies.push_back(&s);
    // Colliders that are already registered may now belong to this body.
    mAttachDirty = true;
    mStructureDirty = true;
}

void BulletWorld::RemoveBody(Rigidbody& b) {
    if (!b.mState)
        return;
    BodyState& s = *b.mState;
    auto it = std::find(mBodies.begin(), mBodies.end(), &s);
    if (it == mBodies.end())
        return;
    mBodies.erase(it);
    if (s.inWorld)
        mWorld->removeRigidBody(s.body.get());
    s.inWorld = false;
    // Saves the simulated velocities in the component. With the Bullet body gone, RebuildBody
    // starts from these values if the body is added again.
    if (s.body) {
        b.mVelocity = FromBt(s.body->getLinearVelocity());
        b.mAngularVelocity = FromBt(s.body->getAngularVelocity());
    }
    for (ColliderState* c : s.children) {
        c->body = nullptr;
        c->placeDirty = true;
    }
    s.children.clear();
    // Triggers under the body are not among its children but still point to it through attached,
    // and must not keep that pointer.
    for (ColliderState* c : mColliders) {
        if (c->attached == &b) {
            c->attached = nullptr;
            c->placeDirty = true;
        }
    }
    s.body.reset();
    s.compound.reset();
    mAttachDirty = true;
    mStructureDirty = true;
}

void BulletWorld::BodyChanged(Rigidbody& b) {
    if (b.mState)
        b.mState->rebuild = true;
    mStructureDirty = true;
}

// Brings a single body up to date without a full Sync. Attachments are resolved first because they
// decide which children the rebuild uses. Null if the body is not registered.
BodyState* BulletWorld::PrepareBody(Rigidbody& b) {
    if (!b.mState || std::find(mBodies.begin(), mBodies.end(), b.mState.get()) == mBodies.end())
        return nullptr;
    if (mAttachDirty)
        ResolveAttachments();
    if (b.mState->rebuild)
        RebuildBody(*b.mState);
    return b.mState->inWorld ? b.mState.get() : nullptr;
}

// Ends membership in a body or in the world but keeps the collision object for reuse. The former
// body must be rebuilt, since its shape still includes this collider.
void BulletWorld::Detach(ColliderState& c) {
    if (c.body) {
        EraseOne(c.body->children, &c);
        c.body->rebuild = true;
        c.body = nullptr;
    }
    if (c.inWorld) {
        mWorld->removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
}

// Finds the place of each registered collider: in a body's shape or as an object of its own. A
// rigidbody that is not registered counts as none, so its colliders are treated as loose.
void BulletWorld::ResolveAttachments() {
    mAttachDirty = false;
    for (ColliderState* c : mColliders) {
        Rigidbody* want = c->isController ? nullptr : c->owner->GetComponentInParent<Rigidbody>();
        if (want && (!want->mState || std::find(mBodies.begin(), mBodies.end(),
                                                want->mState.get()) == mBodies.end()))
            want = nullptr;
        // A trigger cannot join the body's shape, because Bullet's no-response flag covers a whole
        // collision object. It keeps its own object and attached records the body.
        bool child = want && !c->owner->IsTrigger();
        // This also catches a changed role. A child that became a trigger has no object in the
        // world, and a trigger that became solid has no body yet, so both count as not placed.
        bool placed = child ? c->body == want->mState.get() : c->inWorld;
        if (!c->placeDirty && placed && c->attached == want)
            continue;
        Detach(*c);
        c->attached = want;
        c->placeDirty = false;
        if (child) {
            c->body = want->mState.get();
            c->body->children.push_back(c);
            c->body->rebuild = true;
        } else {
            AttachOwnObject(*c);
        }
    }
}

void BulletWorld::AttachOwnObject(ColliderState& c) {
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c.ref);
    }
    // Forces a full build, so that collision flags and activation state fit the collider's present
    // role, not an earlier one.
    c.shapeDirty = true;
    SyncOwnObject(c);
}

void BulletWorld::SyncOwnObject(ColliderState& c) {
    Transform* t = c.transform;
    if (c.inWorld && !c.shapeDirty && t->GetPoseVersion() == c.seenPose && !MeshChanged(c))
        return;
    Vector3 p = t->GetPosition();
    c.seenPose = t->GetPoseVersion();
    Quaternion q = t->GetRotation();
    Vector3 s = t->GetLossyScale();
    // The scale goes into the shape when it is built, so a new scale needs a new shape, while a
    // mere move keeps the old one.
    bool reshape = c.shapeDirty || !c.shape.built || !(s == c.shape.scale) || MeshChanged(c);
    // An object back from parking has its transform written even if position and rotation match
    // the stored ones.
    bool moved = c.resumed;
    c.resumed = false;
    // A box in the world takes its new size in place: same shape, same proxy, its box
    // refreshed below.
    if (reshape && c.inWorld && c.shape.built && ResizeBox(*c.owner, s, c.shape)) {
        c.shapeDirty = false;
        reshape = false;
        moved = true;
        // Contacts found against the old size are dropped (a layer touching nothing has none).
        if (LayerRow(c.ref.Layer()) != 0)
            mWorld->getPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(),
                                                        mDispatcher.get());
    }
    if (reshape) {
        c.shapeDirty = false;
        // Taken out before its shape is replaced; adding it again at the end gives it a new proxy
        // with a box made from the new shape.
        if (c.inWorld) {
            mWorld->removeCollisionObject(c.object.get());
            c.inWorld = false;
        }
        if (!BuildShape(*c.owner, s, c.shape, *this))
            return;  // nothing to collide with until the shape has something in it
        c.object->setCollisionShape(c.shape.Get());
        bool trigger = c.owner->IsTrigger();
        // A controller is moved by code only and pushes nothing: bodies pass through it,
        // their contacts still reported.
        bool passive = trigger || c.isController;
        // Even a trigger under a moving body is static to Bullet. It follows only because this
        // method rewrites its transform whenever the pose version changes.
        c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (passive ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // A trigger stays awake so that it meets static and sleeping colliders too.
        c.object->forceActivationState(trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    if (reshape || moved || !(p == c.position) || !(q == c.rotation)) {
        c.position = p;
        c.rotation = q;
        // A controller's shape follows the position but is never turned.
        Quaternion turn = c.isController ? Quaternion::Identity() : q;
        c.object->setWorldTransform(MakeTransform(t->TransformPoint(c.owner->GetCenter()), turn));
        // With forced box updates off, Bullet skips inactive objects, so a moved static object
        // would keep its old box and miss new pairs.
        if (c.inWorld)
            mWorld->updateSingleAabb(c.object.get());
    }
    // Comes last because Bullet works out the new proxy's box from the shape and transform set
    // above.
    if (!c.inWorld && c.shape.built) {
        mWorld->addCollisionObject(c.object.get());
        c.inWorld = true;
    }
}

namespace {

// Remembers the parent and the local pose, so that CarriedWhileAsleep can later tell the object's
// own move from one inherited from an ancestor.
void NoteLocalPose(BodyState& b, const Transform& t) {
    b.parent = t.GetParent();
    b.localPosition = t.GetLocalPosition();
    b.localRotation = t.GetLocalRotation();
}

// Asleep, and moved only because an ancestor moved.
bool CarriedWhileAsleep(const BodyState& b, const Transform& t) {
    return b.body && !b.body->isActive() && t.GetParent() == b.parent && b.parent != nullptr &&
           t.GetLocalPosition() == b.localPosition && t.GetLocalRotation() == b.localRotation;
}

}  // namespace

// Makes a new btRigidBody from the component and its children, taking velocity from the old body
// if there is one and from the component otherwise. The order is fixed: child shapes give the
// volumes, the volumes give the centre of mass, and the compound and the start pose are laid out
// around that centre.
void BulletWorld::RebuildBody(BodyState& b) {
    b.rebuild = false;
    Rigidbody& rb = *b.owner;
    Vector3 velocity = rb.mVelocity, angular = rb.mAngularVelocity;
    // A rebuild (a collider added, a new parent) keeps a sleeping body asleep.
    bool asleep = false;
    if (b.body) {
        velocity = FromBt(b.body->getLinearVelocity());
        angular = FromBt(b.body->getAngularVelocity());
        asleep = !rb.mKinematic && !b.body->isActive();
    }
    if (b.inWorld)
        mWorld->removeRigidBody(b.body.get());
    b.inWorld = false;

    Transform* t = rb.GetTransform();
    b.position = t->GetPosition();
    b.rotation = t->GetRotation();
    b.seenPose = t->GetPoseVersion();
    NoteLocalPose(b, *t);
    Quaternion inv = Quaternion::Inverse(b.rotation);

    // Children first, to know the middle of their volumes.
    Vector3 weighted;
    float volume = 0;
    std::vector<ColliderState*> kept;
    for (ColliderState* c : b.children) {
        Transform* ct = c->transform;
        c->shapeDirty = false;
        if (!BuildShape(*c->owner, ct->GetLossyScale(), c->shape, *this)) {
            c->body = nullptr;  // an empty mesh: placed again when it changes
            c->placeDirty = true;
            mStructureDirty = true;
            continue;
        }
        c->seenPose = ct->GetPoseVersion();
        c->position = ct->GetPosition();
        c->rotation = ct->GetRotation();
        // Child poses are kept in the body's frame, without its scale. With an unrotated body at
        // (10, 0, 0) and a collider centre at (12, 0, 0), relPosition is (2, 0, 0).
        c->relPosition = inv * (ct->TransformPoint(c->owner->GetCenter()) - b.position);
        c->relRotation = inv * c->rotation;
        weighted += c->relPosition * c->shape.volume;
        volume += c->shape.volume;
        kept.push_back(c);
    }
    b.children = kept;
    // A centre set by the user wins. Otherwise volumes 1 at x = 0 and 3 at x = 4 give 12 / 4, so x
    // = 3. Without any volume it is the object's own position.
    b.com = rb.mComSet ? rb.mCom : (volume > 0 ? weighted / volume : Vector3());

    // One collider on the body's own object needs no compound; Bullet's swept collision
    // works only on such a single convex shape.
    b.direct = b.children.size() == 1 && !rb.mComSet &&
               b.children.front()->owner->GetGameObject() == rb.GetGameObject();
    b.compound.reset();
    btCollisionShape* shape = nullptr;
    if (b.direct) {
        // With a single child, weighted / volume is that child's own relPosition, so the body's
        // origin already lies on the shape's centre and no offset is needed.
        shape = b.children.front()->shape.Get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        // Bullet takes a body's origin as its centre of mass. The children are therefore shifted
        // back by com, and the body itself is placed forward by the rotated com below.
        for (ColliderState* c : b.children)
            b.compound->addChildShape(MakeTransform(c->relPosition - b.com, c->relRotation),
                                      c->shape.Get());
        // Gives an empty body some shape to be simulated with; PairAllowed keeps the placeholder
        // from touching anything.
        if (b.children.empty()) {
            if (!b.placeholder)
                b.placeholder = std::make_unique<btSphereShape>(0.01f);
            b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        }
        shape = b.compound.get();
    }

    bool kinematic = rb.mKinematic;
    btScalar mass = kinematic ? 0.0f : rb.mMass;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // An empty body gets a tenth of its mass about each axis, so mass 2 gives 0.2. The tiny
        // placeholder's own inertia would be far smaller, and slight torques would spin the body
        // wildly.
        if (b.children.empty())
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = MakeTransform(b.position + b.rotation * b.com, b.rotation);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.ref);
    // Bullet's damping is the share of speed lost per second.
    b.body->setDamping(1.0f - 1.0f / (1.0f + std::max(0.0f, rb.mDrag)),
                       1.0f - 1.0f / (1.0f + std::max(0.0f, rb.mAngularDrag)));
    int flags = b.body->getFlags();
    // Must be set before addRigidBody, which hands the world's gravity to dynamic bodies without
    // this flag. It also keeps later changes of the world's gravity away from the body.
    if (!rb.mUseGravity)
        flags |= BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(flags);
    if (kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet derives a kinematic body's speed from its moves only while it is not asleep.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(ToBt(velocity));
        b.body->setAngularVelocity(ToBt(angular));
    }
    if (rb.mContinuous && !b.children.empty()) {
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        // For a bounding radius of 1, the swept test starts when a step moves the body more than
        // 0.5, and it sweeps a ball of radius 0.4.
        b.body->setCcdMotionThreshold(radius * 0.5f);
        b.body->setCcdSweptSphereRadius(radius * 0.4f);
    }
    mWorld->addRigidBody(b.body.get());
    if (!rb.mUseGravity)
        b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    if (asleep)
        b.body->setActivationState(ISLAND_SLEEPING);
    for (size_t i = 0; i < b.children.size(); ++i)
        b.children[i]->attached = &rb;
}

// Carries transform changes into Bullet at the least cost: a rebuild if a shape, mesh or child
// scale changed, otherwise a new pose for the body and new offsets for children that moved within
// it.
void BulletWorld::SyncBody(BodyState& b) {
    if (b.rebuild) {
        RebuildBody(b);
        return;
    }
    if (!b.inWorld)
        return;
    Transform* t = b.owner->GetTransform();
    bool still = t->GetPoseVersion() == b.seenPose;
    // A child can move or change while the body's own object stays put, so its version is checked
    // too.
    for (size_t i = 0; still && i < b.children.size(); ++i) {
        const ColliderState* c = b.children[i];
        still = !c->shapeDirty && c->transform->GetPoseVersion() == c->seenPose && !MeshChanged(*c);
    }
    if (still)
        return;
    GameObject* own = b.owner->GetGameObject();
    // All children are checked before any pose is written, since a rebuild reads every pose afresh
    // anyway.
    for (ColliderState* c : b.children) {
        if (c->shapeDirty || MeshChanged(*c) ||
            !(c->transform->GetLossyScale() == c->shape.scale)) {
            RebuildBody(b);
            return;
        }
    }
    Vector3 p = t->GetPosition();
    Quaternion q = t->GetRotation();
    b.seenPose = t->GetPoseVersion();
    for (ColliderState* c : b.children)
        c->seenPose = c->transform->GetPoseVersion();
    if (!(p == b.position) || !(q == b.rotation)) {
        // Must be worked out before NoteLocalPose below replaces the remembered pose it compares
        // with.
        const bool carried = CarriedWhileAsleep(b, *t);
        b.position = p;
        b.rotation = q;
        btTransform xf = MakeTransform(p + q * b.com, q);
        b.body->setWorldTransform(xf);
        // A kinematic body keeps its last pose so that the step turns the move into speed.
        if (!b.owner->mKinematic) {
            b.body->setInterpolationWorldTransform(xf);
            // A sleeping body carried along by its parent stays asleep; one that was moved itself
            // wakes, to fall or settle from its new place.
            if (!carried)
                b.body->activate(true);
        }
        // A body left asleep gets no box update from the step itself.
        mWorld->updateSingleAabb(b.body.get());
    }
    NoteLocalPose(b, *t);
    Quaternion inv = Quaternion::Inverse(b.rotation);
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderState* c = b.children[i];
        // Colliders on the body's own object move with it, and a direct body has no compound to
        // update.
        if (b.direct || c->owner->GetGameObject() == own)
            continue;
        Transform* ct = c->transform;
        Vector3 rel = inv * (ct->TransformPoint(c->owner->GetCenter()) - b.position);
        Quaternion relRot = inv * ct->GetRotation();
        // A child carried along by the body has a new pose version but, rounding aside, the same
        // offset.
        if (rel == c->relPosition && relRot == c->relRotation)
            continue;
        c->relPosition = rel;
        c->relRotation = relRot;
        // Index i fits because RebuildBody adds the compound's children in list order; ColliderAt
        // relies on this too. Code that changes the list must mark the body for rebuild.
        b.compound->updateChildTransform(static_cast<int>(i), MakeTransform(rel - b.com, relRot));
        mWorld->updateSingleAabb(b.body.get());
    }
}

void BulletWorld::RefilterPairs() {
    mMatrixDirty = false;
    // New proxies are tested against everything at once, under the new matrix; the pairs of
    // the contact tracker are kept by collider, so nothing is entered twice.
    for (ColliderState* c : mColliders) {
        if (c->inWorld) {
            mWorld->removeCollisionObject(c->object.get());
            mWorld->addCollisionObject(c->object.get());
        }
    }
    for (BodyState* b : mBodies) {
        if (b->inWorld) {
            mWorld->removeRigidBody(b->body.get());
            mWorld->addRigidBody(b->body.get());
            if (!b->owner->mUseGravity)
                b->body->setGravity(btVector3(0, 0, 0));
        }
    }
}

// One global count of pose writes tells whether any transform was written since the last Sync.
// Meshes are asked one by one, because a new mesh version sets no flag here.
bool BulletWorld::NeedsSync() const {
    if (mAttachDirty || mMatrixDirty || mStructureDirty ||
        Transform::PoseWriteCount() != mSyncedWrites)
        return true;
    return std::any_of(mMeshes.begin(), mMeshes.end(),
                       [](const ColliderState* c) { return MeshChanged(*c); });
}

void BulletWorld::Sync() {
    // Nothing moved, changed or came since: every object is where its transform says.
    if (!NeedsSync())
        return;
    // Cleared before the work, because a rebuild that meets an empty child shape sets it again for
    // the next Sync.
    mStructureDirty = false;
    if (mAttachDirty)
        ResolveAttachments();
    // Bodies go before loose colliders: a rebuild may drop a child whose shape is empty, and the
    // loop below then notices its placeDirty mark and asks for attachments to be resolved again.
    for (BodyState* b : mBodies)
        SyncBody(*b);
    for (ColliderState* c : mColliders) {
        if (c->body)
            continue;
        if (c->placeDirty) {
            mAttachDirty = true;
            continue;
        }
        if (c->object)
            SyncOwnObject(*c);
    }
    if (mAttachDirty)
        ResolveAttachments();
    if (mMatrixDirty)
        RefilterPairs();
    // Poses written after this point, those from WriteBack included, make the next NeedsSync true.
    mSyncedWrites = Transform::PoseWriteCount();
}

// Kinematic bodies are left out because their transform leads and the body follows. Sleeping ones
// have not moved.
void BulletWorld::WriteBack(BodyState& b) {
    if (!b.inWorld || b.owner->mKinematic || !b.body->isActive())
        return;
    const btTransform& xf = b.body->getWorldTransform();
    Quaternion q = FromBt(xf.getRotation());
    // Takes the rotated centre of mass off again to get the object's position: with com (0, 1, 0),
    // no rotation and a body origin at (0, 5, 0), the object is at (0, 4, 0).
    Vector3 p = FromBt(xf.getOrigin()) - q * b.com;
    Transform* t = b.owner->GetTransform();
    t->SetPositionAndRotation(p, q);
    // Read back instead of keeping p and q: going through a parent's space can round them, and
    // SyncBody might take the difference for a move.
    b.position = t->GetPosition();
    b.rotation = t->GetRotation();
    NoteLocalPose(b, *t);
    // What was just written needs no sync; colliders on other objects are checked then.
    b.seenPose = t->GetPoseVersion();
    for (ColliderState* c : b.children) {
        if (c->transform == t)
            c->seenPose = b.seenPose;
    }
}

void BulletWorld::Step(float seconds) {
    Sync();
    // Recorded after Sync, so that rebuilt bodies are included, and before the solver changes the
    // velocities in a collision.
    for (BodyState* b : mBodies)
        b->preStepVelocity = b->inWorld ? FromBt(b->body->getLinearVelocity()) : Vector3();
    // With zero substeps Bullet takes the whole time as one step and does not split a long one, so
    // the caller decides the step length. At zero seconds only the simulation is skipped; syncing
    // and contacts still run.
    if (seconds > 0)
        mWorld->stepSimulation(seconds, 0);
    for (BodyState* b : mBodies)
        WriteBack(*b);
    // Contacts are derived once the transforms already hold the poses of this step.
    mContacts.Derive(*this, *mDispatcher);
}

}  // namespace tw::detail
