#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/IGenerateObjectContainer.h"

namespace Skerrow {

// The component base of every pooled object. The pool calls OnAlloc and OnFree; the
// owner calls OnSpawn once it has placed the object and OnDied when it leaves the world.
// An override of OnDied must call this one, so that the object leaves its container.
class GameObjectPrefab : public tw::Behaviour,
                         public virtual IGenerateObject,
                         public virtual IGameObjectPrefabInstance {
  public:
    const std::string& PrefabName() const override { return mPrefabName; }
    void SetPrefabName(std::string rName) override { mPrefabName = std::move(rName); }
    tw::GameObject* GO() const override { return GetGameObject(); }

    void OnAlloc() override {}
    void OnFree() override {}
    void OnSpawn() override {}
    // Leaves the container; the container stays stored.
    void OnDied() override;

    IGenerateObjectContainer* Container() const { return mContainer.Get(); }
    // Leaves the old container, then joins the new one (none: stays where it is).
    void SetContainer(IGenerateObjectContainer* rContainer);

  protected:
    tw::Ref<IGenerateObjectContainer> mContainer;

  private:
    std::string mPrefabName;
};

}  // namespace Skerrow
