/*
 * Holds the single physics world and forwards its calls to the Bullet implementation, which keeps
 * Bullet out of the public header. Simulate must run before DeliverContacts, because a step
 * produces the contacts that are then delivered.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/BulletWorld.h"

namespace tw {

namespace {
PhysicsWorld* gWorld = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: colliders of objects that outlive every application still point here.
    if (!gWorld)
        gWorld = new PhysicsWorld();
    return *gWorld;
}

// Unlike Get, this creates nothing, so destructors and readers can ask whether physics is in use.
PhysicsWorld* PhysicsWorld::Current() {
    return gWorld;
}

PhysicsWorld::PhysicsWorld() : mImpl(std::make_unique<detail::BulletWorld>()) {}

// Defined here because the unique_ptr needs the complete BulletWorld type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::ResetSettings() {
    mImpl->ResetSettings();
}

Vector3 PhysicsWorld::GetGravity() const {
    return mImpl->GetGravity();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    mImpl->SetGravity(gravity);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return mImpl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    mImpl->SetLayersCollide(layerA, layerB, collide);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return mImpl->LayerRow(layer);
}

void PhysicsWorld::SyncTransforms() {
    mImpl->Sync();
}

void PhysicsWorld::Simulate(float seconds) {
    mImpl->Step(seconds);
}

void PhysicsWorld::DeliverContacts() {
    mImpl->Contacts().Deliver();
}

int PhysicsWorld::ColliderCount() const {
    return mImpl->ColliderCount();
}

int PhysicsWorld::BodyCount() const {
    return mImpl->BodyCount();
}

int64_t PhysicsWorld::MeshTreesBuilt() const {
    return mImpl->MeshTreesBuilt();
}

}  // namespace tw
