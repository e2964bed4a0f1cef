/*
 * Keeps one pooled item container attached to a generator that itself stays in the world. Spawning
 * takes a container, places it here, fills it with generated items and listens to its
 * destructible. Dying undoes this and gives the container back. Spawning begins with that same
 * release, so at most one container is held. The subclass decides which container comes, what goes
 * in it and how its destructible is set up.
 */
#include "game/objects/GeneratorItemContainerPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/core/Delegate.h"
#include "framework/core/GameObjectExtension.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/IItemContainer.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

using DiedHandler = Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>;
using HitHandler =
    Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>;

}  // namespace

// Empty by default. The delegates bound in OnSpawn call virtually, so a subclass override is what
// runs.
void GeneratorItemContainerPrefab::OnIObjectHit(DestructibleComponent*, DestructibleComponent*,
                                                const Hurt&) {}

void GeneratorItemContainerPrefab::OnIObjectDied(DestructibleComponent*, DestructibleComponent*) {}

void GeneratorItemContainerPrefab::OnSpawn() {
    // Must come before AllocItem: mIObject is overwritten below, and a container still held would
    // not get back to its pool.
    OnDied();
    IItemContainer* container = AllocItem();
    mIObject = container;
    if (container == nullptr)
        return;
    tw::GameObject* go = container->GO();
    if (tw::GameObject* self = GetGameObject(); go != nullptr && self != nullptr) {
        go->GetTransform()->SetParent(self->GetTransform(), false);
        // Resets the local pose, so a reused container sits on the generator rather than where it
        // last stood.
        go->GetTransform()->SetLocalPositionAndRotation(tw::Vector3(), tw::Quaternion::Identity());
        Skerrow::GameObjectExtension::SetLayer(go, self->GetLayer());
    }
    container->SetItemList(GeneratorItem());
    DestructibleObjectComponent* destructible =
        go != nullptr ? go->GetComponent<DestructibleObjectComponent>() : nullptr;
    mIObjectDestructible = destructible;
    if (destructible != nullptr) {
        RefreshProperties();
        destructible->OnDied.Subscribe(
            DiedHandler(this, &GeneratorItemContainerPrefab::OnIObjectDied));
        destructible->OnHit.Subscribe(
            HitHandler(this, &GeneratorItemContainerPrefab::OnIObjectHit));
    }
    // Comes last, so the container starts with its parent, layer, items and listeners in place.
    container->OnSpawn();
}

void GeneratorItemContainerPrefab::UnsubscribeDestructible() {
    if (DestructibleObjectComponent* destructible = mIObjectDestructible.Get()) {
        destructible->OnDied.Unsubscribe(
            DiedHandler(this, &GeneratorItemContainerPrefab::OnIObjectDied));
        destructible->OnHit.Unsubscribe(
            HitHandler(this, &GeneratorItemContainerPrefab::OnIObjectHit));
    }
    mIObjectDestructible = nullptr;
}

void GeneratorItemContainerPrefab::OnDied() {
    IItemContainer* container = mIObject.Get();
    if (container == nullptr)
        return;
    // Done before the pool gets the container, so hits on it in later use do not reach this
    // generator.
    UnsubscribeDestructible();
    container->OnDied();
    PrefabMap::Instance()->TFree(container);
    mIObject = nullptr;
}

void GeneratorItemContainerPrefab::Recv() {
    IItemContainer* container = mIObject.Get();
    if (container == nullptr)
        return;
    const tw::Vector3 lift(0.0f, 2.0f, 0.0f);
    // A generator at height 5 spills at height 7. The container is not released here.
    const tw::Vector3 position = GetTransform()->GetPosition() + lift;
    if (IWorldModel* world = IWorldModel::Get())
        world->DoSpawnSpileItem(position, lift, container->GetItemList(), true, 0.0f);
}

}  // namespace Game::Tidewend
