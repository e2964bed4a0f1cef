/*
 * Works out how far an upright capsule can travel for a wanted motion and which sides it touches,
 * and returns that displacement instead of applying it. Run goes up, sideways and down in that
 * order; Move makes a plain pass and, if a wall blocked it, another one lifted by the step height,
 * which wins only if it gets further and lands on walkable ground. The sweeps go through Cast,
 * which can shift the position out of an obstacle or add the obstacle to mIgnored. That list is
 * shared by both passes, so what the first gives up on does not block the second.
 */
#include "engine/physics/detail/ControllerSweep.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

namespace tw::detail {

namespace {

// Moves and leftovers shorter than this are dropped rather than swept.
constexpr float kMinMove = 1e-5f;
constexpr int kMaxSlides = 4;
// Obstacles stepped out of or given up on within one sweep.
constexpr int kMaxEscapes = 3;
// A hit nearer than this is one the capsule started against.
constexpr float kStartContact = 1e-4f;
// Deeper than this, the capsule started inside the obstacle rather than against it.
constexpr float kTouchDepth = 2e-3f;
// How far below the feet ground still counts as touched, beyond the skin.
constexpr float kGroundProbe = 5e-3f;
// A landing normal at least this upward touches below.
constexpr float kBelowY = 0.01f;
// Less than this further along is no gain from stepping.
constexpr float kMinGain = 1e-4f;

const Vector3 kUp = Vector3::Up();
const Vector3 kDown = Vector3::Down();

const ObjectRef* RefOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectRef*>(o->getUserPointer()) : nullptr;
}

// Static colliders, kinematic bodies and other controllers; dynamic bodies are not in
// the way of a move.
bool Obstacle(const ControllerSweep& sweep, const btBroadphaseProxy* proxy) {
    const ObjectRef* ref = RefOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!ref)
        return false;
    if (ref->collider)
        return sweep.Accepts(ref->collider->owner);
    // A body without children has only a placeholder shape, which must not block. Which child was
    // hit is not known yet at this stage, so Accepted tests it later.
    return ref->body && ref->body->owner->IsKinematic() && !ref->body->children.empty();
}

const Collider* Accepted(const ControllerSweep& sweep, const btCollisionObject* o,
                         const btCollisionWorld::LocalShapeInfo* info) {
    const ObjectRef* ref = RefOf(o);
    // For a compound, Bullet puts the child index in m_triangleIndex; a hit on a single convex
    // shape comes without shape info.
    const Collider* c = ref ? ref->ColliderAt(info ? info->m_triangleIndex : -1) : nullptr;
    return sweep.Accepts(c) ? c : nullptr;
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const ControllerSweep& s)
        : ClosestConvexResultCallback(from, to), sweep(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Obstacle(sweep, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const Collider* c = Accepted(sweep, r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c)
            return m_closestHitFraction;
        // Bullet reports only hits nearer than the closest so far, so the last collider stored
        // belongs to the final hit.
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const ControllerSweep& sweep;
    const Collider* collider = nullptr;
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const ControllerSweep& s)
        : ClosestRayResultCallback(from, to), sweep(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Obstacle(sweep, proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (!Accepted(sweep, r.m_collisionObject, r.m_localShapeInfo))
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const ControllerSweep& sweep;
};

// The deepest point between the query capsule and one collider.
struct DepthCallback final : btCollisionWorld::ContactResultCallback {
    DepthCallback(const btCollisionObject* q, const Collider* c) : query(q), collider(c) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        bool queryIs0 = w0->getCollisionObject() == query;
        const ObjectRef* ref = RefOf((queryIs0 ? w1 : w0)->getCollisionObject());
        // A compound reports points for its other children too; only those of the wanted collider
        // count.
        if (!ref || ref->ColliderAt(queryIs0 ? index1 : index0) != collider)
            return 0;
        // Starting from 0 means that only overlaps, whose distance is negative, are recorded.
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            // Bullet's normal points from the second object towards the first.
            Vector3 n = FromBt(cp.m_normalWorldOnB);
            out = queryIs0 ? n : -n;
        }
        return 0;
    }
    const btCollisionObject* query;
    const Collider* collider;
    float deepest = 0;
    Vector3 out;
};

float Radius(const CharacterController& c) {
    float r = 0, h = 0;
    ControllerSize(c, c.GetTransform()->GetLossyScale(), r, h);
    return r;
}

float Height(const CharacterController& c) {
    float r = 0, h = 0;
    ControllerSize(c, c.GetTransform()->GetLossyScale(), r, h);
    return h;
}

btTransform At(Vector3 p) {
    return btTransform(btQuaternion::getIdentity(), ToBt(p));
}

}  // namespace

// Size, layer and slope are read once, so a later change to the controller needs a new sweep.
// Bullet's capsule takes the height between its cap centres: radius 0.5 and total height 2 give 1.
// A slope limit of 45 degrees becomes a least normal y of about 0.707, and limits above 90 count
// as 90.
ControllerSweep::ControllerSweep(BulletWorld& world, const CharacterController& controller)
    : mWorld(world),
      mController(controller),
      mSelf(controller.GetTransform()),
      mLayer(controller.GetGameObject()->GetLayer()),
      mRadius(Radius(controller)),
      mHeight(Height(controller)),
      mSkin(std::fmax(controller.GetSkinWidth(), 0.0f)),
      mStep(std::fmax(controller.GetStepOffset(), 0.0f)),
      mMinGroundY(std::cos(std::fmin(controller.GetSlopeLimit(), 90.0f) * Mathf::Deg2Rad)),
      mShape(mRadius, mHeight - 2 * mRadius) {}

bool ControllerSweep::Accepts(const Collider* c) const {
    // Colliders below the controller's own transform move with it and must not block it.
    if (!c || c->IsTrigger() || c->GetTransform()->IsChildOf(mSelf))
        return false;
    if (!mWorld.LayersCollide(mLayer, c->GetGameObject()->GetLayer()))
        return false;
    return std::find(mIgnored.begin(), mIgnored.end(), c) == mIgnored.end();
}

ControllerSweep::Result ControllerSweep::Move(Vector3 motion) {
    const Vector3 start = mSelf->TransformPoint(mController.GetCenter());
    Pass best = Run(start, motion, 0);
    Vector3 side(motion.x, 0, motion.z);
    if (best.sideBlocked && mStep > 0 && side.SqrMagnitude() > kMinMove * kMinMove) {
        Pass raised = Run(start, motion, mStep);
        Vector3 along = side.Normalized();
        // Measured along the wanted direction, so sliding off to one side is no gain: 0.1 for the
        // plain pass and 0.5 for the raised one give 0.4.
        float gain =
            Vector3::Dot(raised.end - start, along) - Vector3::Dot(best.end - start, along);
        // What it stands on after the step is no higher than the step above the feet.
        float feet = start.y - mHeight * 0.5f;
        // The round bottom can rest on an edge above its lowest point, so the contact height is
        // tested too. With feet at 0, a step of 0.3 and a skin of 0.01, an edge at 0.35 is
        // refused.
        float top = feet + mStep + std::fmax(motion.y, 0.0f) + mSkin;
        if (raised.landed && gain > kMinGain && raised.landing.point.y <= top &&
            WalkableLanding(raised.landing))
            best = raised;
    }
    // This includes any push out of an obstacle, so it can be non-zero even for a zero motion.
    return {best.end - start, best.flags};
}

ControllerSweep::Pass ControllerSweep::Run(Vector3 start, Vector3 motion, float step) {
    Pass pass;
    Vector3 pos = start;
    const float rise = std::fmax(motion.y, 0.0f);
    const float fall = std::fmax(-motion.y, 0.0f);

    float raised = 0;
    const float up = rise + step;
    if (up > kMinMove) {
        // Each sweep looks a skin further than it goes, so that it stops a skin short.
        Hit h = Cast(pos, kUp, up + mSkin);
        float go = h.hit ? Advance(h, kUp, up) : up;
        pos.y += go;
        // A ceiling counts only when it cuts the wanted rise, not when it merely limits the extra
        // lift for a step.
        if (h.hit && go < rise)
            pass.flags |= CollisionAbove;
        // The lift beyond the wanted rise is given back on the way down. With a rise of 0.1, a
        // step of 0.3 and a ceiling that stops the capsule at 0.25, this is 0.15.
        raised = std::fmax(go - rise, 0.0f);
    }

    Vector3 side(motion.x, 0, motion.z);
    if (side.SqrMagnitude() > kMinMove * kMinMove)
        pos = Slide(pos, side, pass);

    // The probe reaches a little further, so that ground the skin keeps apart is touched.
    const float down = fall + raised;
    const float probe = down + 2 * mSkin + kGroundProbe;
    Hit h = Cast(pos, kDown, probe);
    if (h.hit) {
        // Ground within the extra reach sets the flag, but the capsule never drops further than
        // down, so a level move is not pulled to the floor.
        pos.y -= std::fmin(Advance(h, kDown, probe), down);
        if (h.normal.y > kBelowY) {
            pass.flags |= CollisionBelow;
            pass.landed = true;
            pass.landing = h;
        }
    } else {
        pos.y -= down;
    }
    pass.end = pos;
    return pass;
}

Vector3 ControllerSweep::Slide(Vector3 pos, Vector3 delta, Pass& pass) {
    Vector3 remaining = delta;
    Vector3 first;
    bool haveFirst = false;
    for (int i = 0; i < kMaxSlides; ++i) {
        float length = remaining.Magnitude();
        if (length < kMinMove)
            break;
        Vector3 dir = remaining * (1.0f / length);
        Hit h = Cast(pos, dir, length + mSkin);
        if (!h.hit) {
            pos += remaining;
            break;
        }
        float go = Advance(h, dir, length);
        pos += dir * go;
        remaining = dir * (length - go);
        Vector3 n = h.normal;
        // Walkable slopes keep their full normal, so the capsule climbs them. With a limit of 45
        // degrees, a face with normal (-0.8, 0.6, 0) is a wall and is flattened to (-1, 0, 0),
        // which cancels a move along x; unflattened, it would turn part of that move upwards.
        if (!(n.y > 0 && Walkable(n))) {
            // A wall: slide along it level, never up it.
            pass.flags |= CollisionSides;
            pass.sideBlocked = true;
            Vector3 flat(n.x, 0, n.z);
            if (flat.SqrMagnitude() > 1e-8f)
                n = flat.Normalized();
        }
        remaining -= n * Vector3::Dot(remaining, n);
        // Sliding off this face would lead back into the one before, so only the line common to
        // both is left. Nearly parallel faces have no such line, and the rest of the move is
        // dropped.
        if (haveFirst && Vector3::Dot(remaining, first) < 0) {
            // Into a corner: along the crease of both faces.
            Vector3 crease = Vector3::Cross(first, n);
            float c2 = crease.SqrMagnitude();
            remaining = c2 > 1e-10f ? crease * (Vector3::Dot(remaining, crease) / c2) : Vector3();
        }
        // Stops once the slide no longer makes headway in the original direction, which keeps the
        // capsule from being turned back.
        if (Vector3::Dot(remaining, delta) <= 0)
            break;
        first = n;
        haveFirst = true;
    }
    return pos;
}

// The start is taken by reference because an escape moves it, and callers must go on from the
// moved position. The distance returned is measured from there.
ControllerSweep::Hit ControllerSweep::Cast(Vector3& from, Vector3 dir, float length) {
    Hit last;
    for (int attempt = 0; attempt < kMaxEscapes; ++attempt) {
        btTransform a = At(from), b = At(from + dir * length);
        SweepCallback cb(a.getOrigin(), b.getOrigin(), *this);
        mWorld.World().convexSweepTest(&mShape, a, b, cb);
        if (!cb.hasHit() || !cb.collider)
            return {};
        last = {true, cb.m_closestHitFraction * length, FromBt(cb.m_hitNormalWorld.normalized()),
                FromBt(cb.m_hitPointWorld), cb.collider};
        // Hits further off have a usable normal; nearer ones may come from a start inside the
        // obstacle, so the real depth is measured.
        if (last.distance > kStartContact)
            return last;
        Vector3 out;
        float depth = Depth(from, cb.m_hitCollisionObject, last.collider, out);
        if (depth <= kTouchDepth)
            return last;
        // A shallow overlap is left by moving out along the contact normal plus a skin. At a
        // radius or more the obstacle is ignored instead, and the next attempt sweeps past it.
        if (depth < mRadius)
            from += out * (depth + mSkin);
        else
            mIgnored.push_back(last.collider);
    }
    // With the attempts used up, the last hit lies at the start, so Advance allows no movement
    // towards it.
    return last;
}

float ControllerSweep::Depth(Vector3 at, const btCollisionObject* object, const Collider* collider,
                             Vector3& out) {
    btCollisionObject query;
    query.setCollisionShape(&mShape);
    query.setWorldTransform(At(at));
    DepthCallback cb(&query, collider);
    mWorld.World().contactPairTest(&query, const_cast<btCollisionObject*>(object), cb);
    out = cb.out;
    // Overlap comes back as a positive depth. Without one the result is 0 and out holds no
    // direction, so it may be used only after testing the depth.
    return -cb.deepest;
}

float ControllerSweep::Advance(const Hit& h, Vector3 dir, float length) const {
    float approach = -Vector3::Dot(dir, h.normal);
    // Backing off along the motion by skin / approach leaves the skin along the normal.
    float back = approach > 1e-3f ? mSkin / std::fmax(approach, 0.1f) : mSkin;
    // The sweep looked further than the move, so the result is cut to the wanted length, and it
    // never goes backwards when the hit is closer than the skin.
    return std::clamp(h.distance - back, 0.0f, length);
}

bool ControllerSweep::Walkable(Vector3 normal) const {
    return normal.y >= mMinGroundY - 1e-5f;
}

bool ControllerSweep::WalkableLanding(const Hit& h) {
    if (Walkable(h.normal))
        return true;
    // On an edge the contact normal leans; the face just inside the edge tells.
    Vector3 inward(-h.normal.x, 0, -h.normal.z);
    // A normal with no level part has no edge to look behind, so the failed slope test stands.
    if (inward.SqrMagnitude() < 1e-8f)
        return false;
    // The normal points from the obstacle to the capsule, so its reverse leads onto the obstacle.
    // The ray starts 0.005 inside the edge and 0.05 above it, and ends 0.05 below, so it meets the
    // top face rather than the edge.
    Vector3 from = h.point + inward.Normalized() * 0.005f + kUp * 0.05f;
    Vector3 to = from + kDown * 0.1f;
    RayCallback cb(ToBt(from), ToBt(to), *this);
    mWorld.World().rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    return cb.hasHit() && Walkable(FromBt(cb.m_hitNormalWorld.normalized()));
}

}  // namespace tw::detail
