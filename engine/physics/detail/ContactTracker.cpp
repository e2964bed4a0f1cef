/*
 * Turns the contact points Bullet leaves in its manifolds into enter, stay and exit calls on the
 * components that receive them. Derive fills the map of current pairs; Deliver compares it with
 * the pairs delivered before, swaps the maps and sends the sorted events, and does nothing unless
 * Derive ran since. ColliderRemoved takes a collider's pairs out of both maps at once, so events
 * carry their own copy of a pair. Side a is told first, then side b, with normals and relative
 * velocity turned round.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletWorld.h"

namespace tw::detail {

namespace {

// Bullet keeps points a little apart for stability; these still count as touching.
constexpr float kTouchSlop = 0.01f;

// The key depends on the order of its arguments, so Derive sorts the pair by id first: ids 3 and 7
// give 3 in the upper half and 7 in the lower, whichever body Bullet named first. Casting to 32
// bits before widening keeps the sign bits of a negative id out of the other half.
uint64_t KeyOf(const Collider* a, const Collider* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID());
    auto ib = static_cast<uint32_t>(b->GetInstanceID());
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

bool Usable(const Collider* c) {
    return c && c->IsAlive() && c->IsActiveAndEnabled();
}

}  // namespace

void ContactTracker::Clear() {
    mPrevious.clear();
    mCurrent.clear();
    mDerived = false;
}

void ContactTracker::Derive(const BulletWorld& world, btDispatcher& dispatcher) {
    mCurrent.clear();
    mDerived = true;
    int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes do not
        // touch.
        if (points == 0)
            continue;
        auto* r0 = static_cast<const ObjectRef*>(manifold->getBody0()->getUserPointer());
        auto* r1 = static_cast<const ObjectRef*>(manifold->getBody1()->getUserPointer());
        if (!r0 || !r1)
            continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            if (pt.getDistance() > kTouchSlop)
                continue;
            // Looked up for each point, since one manifold of a compound body can hold points of
            // several children and so feed several pairs.
            Collider* c0 = r0->ColliderAt(pt.m_index0);
            Collider* c1 = r1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            // Checked per collider, because the layer of a body's object as a whole need not be
            // that of the child that was hit.
            if (!world.LayersCollide(c0->GetGameObject()->GetLayer(),
                                     c1->GetGameObject()->GetLayer()))
                continue;
            // One order per pair, whichever way Bullet made the manifold.
            bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto [it, added] = mCurrent.try_emplace(KeyOf(a, b));
            Pair& pair = it->second;
            // Only the first accepted point sets up the pair. The velocities are those from before
            // the step, as the solver has already changed the present ones.
            if (added) {
                pair.a = Ref<Collider>(a);
                pair.b = Ref<Collider>(b);
                pair.trigger = a->IsTrigger() || b->IsTrigger();
                pair.velocityA =
                    swap ? BulletWorld::PreStepVelocity(*r1) : BulletWorld::PreStepVelocity(*r0);
                pair.velocityB =
                    swap ? BulletWorld::PreStepVelocity(*r0) : BulletWorld::PreStepVelocity(*r1);
            }
            if (pair.trigger)
                continue;
            // Bullet's normal points from body 1 towards body 0.
            ContactPoint cp;
            cp.point = FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            // Normals are stored pointing towards a. Without a swap a is body 0 and the normal
            // fits as it is; with one, a is body 1, so it is negated and the point on B is the one
            // on a.
            cp.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            pair.contactsOnA.push_back(cp);
        }
    }
}

void ContactTracker::Deliver() {
    if (!mDerived)
        return;
    // Cleared before handlers run, so a nested call returns at once unless contacts were derived
    // again.
    mDerived = false;
    std::vector<Event> events;
    for (auto& [key, pair] : mPrevious) {
        if (!mCurrent.count(key))
            events.push_back({Phase::Exit, pair});
    }
    for (auto& [key, pair] : mCurrent)
        events.push_back({mPrevious.count(key) ? Phase::Stay : Phase::Enter, pair});
    // Pairs entered now count as begun, so that a handler that ends one sends its exit.
    mPrevious.swap(mCurrent);
    mCurrent.clear();
    // The maps hash by instance id; deliver in a fixed order so runs repeat exactly.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        // Exits go first, then the lower id decides, then the higher: exit (5, 9), enter (2, 8)
        // and stay (2, 11) are sent in that order.
        bool xExit = x.phase == Phase::Exit, yExit = y.phase == Phase::Exit;
        if (xExit != yExit)
            return xExit;
        const Collider* xa = x.pair.a.RawPtr();
        const Collider* ya = y.pair.a.RawPtr();
        const Collider* xb = x.pair.b.RawPtr();
        const Collider* yb = y.pair.b.RawPtr();
        if (xa != ya)
            return xa->GetInstanceID() < ya->GetInstanceID();
        return xb->GetInstanceID() < yb->GetInstanceID();
    });
    for (const Event& e : events)
        Dispatch(e);
}

// Pairs in mPrevious have been announced and owe an exit; those in mCurrent have not, so they are
// dropped silently.
void ContactTracker::ColliderRemoved(const Collider& c) {
    for (auto* map : {&mCurrent, &mPrevious}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it->second.a.RawPtr() == &c || it->second.b.RawPtr() == &c) {
                Pair pair = it->second;
                it = map->erase(it);
                if (map == &mPrevious)
                    Dispatch({Phase::Exit, pair});
            } else {
                ++it;
            }
        }
    }
}

void ContactTracker::Dispatch(const Event& e) {
    Collider* a = e.pair.a.Get();
    Collider* b = e.pair.b.Get();
    if (!a || !b)
        return;
    // An exit passes even with one side disabled, which is how the other side hears of a removal;
    // DeliverTo skips the disabled side itself.
    if (e.phase != Phase::Exit && (!Usable(a) || !Usable(b)))
        return;
    DeliverTo(a, b, e.pair, true, e.phase);
    // Tested again, as the handlers of a may have destroyed either collider.
    if (e.pair.a.Get() && e.pair.b.Get())
        DeliverTo(b, a, e.pair, false, e.phase);
}

void ContactTracker::DeliverTo(Collider* self, Collider* other, const Pair& pair, bool selfIsA,
                               Phase phase) {
    if (!Usable(self))
        return;
    Collision collision;
    bool built = false;
    // Made on the first receiver only: most objects in contact have none.
    auto build = [&] {
        if (built || pair.trigger)
            return;
        built = true;
        collision.collider = other;
        collision.rigidbody = other->GetAttachedRigidbody();
        // Other minus self: with a at 2 and b at 5 along x, a is told 3 and b is told -3.
        collision.relativeVelocity =
            selfIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
        collision.contacts = pair.contactsOnA;
        if (!selfIsA) {
            for (ContactPoint& cp : collision.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
        }
    };
    // Handlers may destroy either side at once.
    Ref<GameObject> objects[2] = {Ref<GameObject>(self->GetGameObject()), nullptr};
    // The body's object hears of its child colliders too, but is listed only when it differs, so
    // that no receiver is called twice.
    if (Rigidbody* rb = self->GetAttachedRigidbody(); rb && rb->GetGameObject() != objects[0].Get())
        objects[1] = Ref<GameObject>(rb->GetGameObject());
    Ref<Collider> otherRef(other);
    for (const Ref<GameObject>& ref : objects) {
        GameObject* go = ref.Get();
        if (!go || !go->IsLive())
            continue;
        // The count is read on each turn because a handler may add or remove components.
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* comp = go->GetComponentAt(i);
            auto* receiver = dynamic_cast<IContactReceiver*>(comp);
            if (!receiver || !comp->IsAlive() || !comp->IsActiveAndEnabled())
                continue;
            if (!otherRef)
                return;
            build();
            try {
                switch (phase) {
                    case Phase::Enter:
                        pair.trigger ? receiver->OnTriggerEnter(other)
                                     : receiver->OnCollisionEnter(&collision);
                        break;
                    case Phase::Stay:
                        pair.trigger ? receiver->OnTriggerStay(other)
                                     : receiver->OnCollisionStay(&collision);
                        break;
                    case Phase::Exit:
                        pair.trigger ? receiver->OnTriggerExit(other)
                                     : receiver->OnCollisionExit(&collision);
                        break;
                }
            } catch (...) {
                // Logged here so that one throwing handler does not keep the event from the rest.
                Lifecycle::LogCurrentException("a contact notification", comp);
            }
            // The raw pointer go must not be used once a handler has destroyed its object.
            if (!ref)
                break;
        }
    }
}

}  // namespace tw::detail
