/*
 * Runs ray, sweep and overlap queries against the Bullet world and turns what Bullet reports into
 * engine colliders that pass a QueryFilter. Each query builds a callback on the stack and hands it
 * to Bullet, which first asks needsCollision about a whole object and then calls addSingleResult
 * with the hits found on it. The filter is therefore applied twice: coarsely through AcceptObject,
 * then per child collider through Accept, since one body can carry several colliders on different
 * layers. The callback collects the result, and the query function copies it out once Bullet
 * returns.
 */
#include "engine/physics/detail/QueryCallbacks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletWorld.h"

namespace tw::detail {

namespace {

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The range check comes first because shifting by a negative count or by 32 and more is undefined,
// and the unsigned cast keeps bit 31 usable. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1
// and passes, while layer 1 gives 2, whose low bit is 0, and is refused.
bool LayerIn(int mask, const Collider* c) {
    int layer = c->GetGameObject()->GetLayer();
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

// The collider a ray or sweep result names: for a compound body Bullet puts the child's
// index where a lone shape's triangle index goes.
Collider* AcceptLocal(const QueryFilter& filter, const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* info) {
    // Without shape info the index is -1, the same value AcceptObject passes for a lone collider.
    return filter.Accept(object, info ? info->m_triangleIndex : -1);
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(ObjectOf(proxy));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = AcceptLocal(filter, r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider does not hide an accepted one behind it.
        if (!c)
            return m_closestHitFraction;
        // The base call shortens the ray to this hit, so later results can only be as near or
        // nearer. The last collider stored thus belongs to the same hit as the base's point and
        // normal.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const QueryFilter& filter;
    Collider* collider = nullptr;
};

struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : from(from), to(to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(ObjectOf(proxy));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = AcceptLocal(filter, r.m_collisionObject, r.m_localShapeInfo);
        if (!c)
            return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // Only the rotation is applied, since a normal has a direction but no position.
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, c, FromBt(from.lerp(to, r.m_hitFraction)),
                        FromBt(normal.normalized())});
        // The fraction is not lowered, so the ray keeps its full length and hits further along are
        // still reported.
        return m_closestHitFraction;
    }
    struct Hit {
        float fraction;
        Collider* collider;
        Vector3 point, normal;
    };
    btVector3 from, to;
    const QueryFilter& filter;
    std::vector<Hit> hits;
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(ObjectOf(proxy));
    }
    // Works as in ClosestRay: a refused hit leaves the sweep's length alone, an accepted one
    // shortens it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Collider* c = AcceptLocal(filter, r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c)
            return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const QueryFilter& filter;
    Collider* collider = nullptr;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject* q, const QueryFilter& f, Collider** o, int cap)
        : query(q), filter(f), out(o), capacity(cap) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the output is full, the remaining objects are turned away before the costly contact
        // computation.
        return count < capacity && filter.AcceptObject(ObjectOf(proxy));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // A positive distance means the surfaces are still apart; zero counts as touching. The
        // capacity is tested again because one object can yield several contacts after
        // needsCollision has let it in.
        if (cp.getDistance() > 0 || count >= capacity)
            return 0;
        // Bullet may put the query object on either side of the pair, so the other object and its
        // child index must be taken from the opposite side.
        bool queryIs0 = w0->getCollisionObject() == query;
        const btCollisionObject* other = (queryIs0 ? w1 : w0)->getCollisionObject();
        Collider* c = filter.Accept(other, queryIs0 ? index1 : index0);
        // One pair can produce several contact points, so colliders already written are searched
        // for to keep the output distinct.
        if (!c || std::find(out, out + count, c) != out + count)
            return 0;
        out[count++] = c;
        return 0;
    }
    const btCollisionObject* query;
    const QueryFilter& filter;
    Collider** out;
    int capacity;
    int count = 0;
};

}  // namespace

// A lone collider gets the full test here. A compound body passes if it has any child, because its
// children can differ in layer and trigger state and are judged one by one in Accept.
bool QueryFilter::AcceptObject(const btCollisionObject* o) const {
    auto* ref = o ? static_cast<const ObjectRef*>(o->getUserPointer()) : nullptr;
    if (!ref)
        return false;
    if (ref->collider)
        return Accept(o, -1) != nullptr;
    return ref->body && !ref->body->children.empty();
}

Collider* QueryFilter::Accept(const btCollisionObject* o, int childIndex) const {
    auto* ref = o ? static_cast<const ObjectRef*>(o->getUserPointer()) : nullptr;
    // An object without a reference, or a lone collider that is parked, is invisible to queries.
    if (!ref || (ref->collider && ref->collider->parked))
        return nullptr;
    Collider* c = ref->ColliderAt(childIndex);
    if (!c || !LayerIn(layerMask, c) || (!triggers && c->IsTrigger()))
        return nullptr;
    return c;
}

bool RayClosest(BulletWorld& world, Vector3 origin, Vector3 direction, float distance,
                const QueryFilter& filter, RaycastHit& hit) {
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * distance);
    ClosestRay cb(from, to, filter);
    world.World().rayTest(from, to, cb);
    // On a miss the caller's hit is left untouched.
    if (!cb.hasHit() || !cb.collider)
        return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // Bullet measures along the segment from 0 to 1: a fraction of 0.25 over a distance of 20
    // gives 5.
    hit.distance = cb.m_closestHitFraction * distance;
    hit.collider = cb.collider;
    return true;
}

std::vector<RaycastHit> RayAll(BulletWorld& world, Vector3 origin, Vector3 direction,
                               float distance, const QueryFilter& filter) {
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * distance);
    AllRays cb(from, to, filter);
    world.World().rayTest(from, to, cb);
    // The hits arrive in no useful order. Sorting must precede the loop below, which keeps the
    // first entry of each collider as its nearest.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    for (const auto& h : cb.hits) {
        // A compound reports each child; a collider appears once, at its nearest point.
        bool seen = std::any_of(out.begin(), out.end(),
                                [&](const RaycastHit& r) { return r.collider == h.collider; });
        if (!seen)
            out.push_back({h.point, h.normal, h.fraction * distance, h.collider});
    }
    return out;
}

bool Sweep(BulletWorld& world, const btConvexShape& shape, Vector3 start, Quaternion rotation,
           Vector3 direction, float distance, const QueryFilter& filter, RaycastHit& hit) {
    // Both ends share one rotation, so the shape slides along the line without turning.
    btTransform from(ToBt(rotation), ToBt(start));
    btTransform to(ToBt(rotation), ToBt(start + direction * distance));
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), filter);
    world.World().convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit() || !cb.collider)
        return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * distance;
    hit.collider = cb.collider;
    return true;
}

int Overlap(BulletWorld& world, btCollisionShape& shape, Vector3 position, Quaternion rotation,
            const QueryFilter& filter, Collider** out, int capacity) {
    // This temporary object is never added to the world; it only lends the shape a position for
    // the test and does not own it.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    Overlaps cb(&query, filter, out, capacity);
    world.World().contactTest(&query, cb);
    return cb.count;
}

}  // namespace tw::detail
