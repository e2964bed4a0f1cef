#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/items/Item.h"
#include "game/objects/IGeneratorPrefab.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

class DestructibleComponent;
class DestructibleObjectComponent;
class IItemContainer;

// A world object that, when it spawns, takes a pooled item container (a chest, a crate, a
// resource object) as its child and fills it with generated items. The generator itself
// stays where it is; only its container comes and goes. Subclasses decide when to spill
// the container's items (Recv).
class GeneratorItemContainerPrefab : public Skerrow::GameObjectPrefab,
                                     public virtual IGeneratorPrefab {
  public:
    // Its weight in weighted choice.
    int32_t Probability = 0;

    int GetProbability() const override { return Probability; }
    // Sets up the container's destructible.
    virtual void RefreshProperties() = 0;
    // Takes the container object from the pool; none for no container.
    virtual IItemContainer* AllocItem() = 0;
    virtual std::vector<Item> GeneratorItem() = 0;
    virtual void OnIObjectHit(DestructibleComponent* rAttack, DestructibleComponent* rSelf,
                              const Hurt& rHurt);
    virtual void OnIObjectDied(DestructibleComponent* rAttack, DestructibleComponent* rSelf);

    // Releases a container left from before, then takes and fills a new one.
    void OnSpawn() override;
    // Returns the container to the pool; the generator stays in its container.
    void OnDied() override;
    // Spills the container's items above the generator, one unit at a time.
    void Recv();

    IItemContainer* Container() const { return mIObject.Get(); }
    DestructibleObjectComponent* ContainerDestructible() const {
        return mIObjectDestructible.Get();
    }

  protected:
    tw::Ref<IItemContainer> mIObject;
    tw::Ref<DestructibleObjectComponent> mIObjectDestructible;

  private:
    void UnsubscribeDestructible();
};

}  // namespace Game::Tidewend
