#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "framework/core/IGenerateObjectContainer.h"

namespace Skerrow {

// A pooled object that owns other pooled objects: its children are attached under it and
// listed in the order they were added. A subclass says, with OnFree(child), where a child
// goes back to. (A subclass that overrides only one OnFree brings the other into scope
// with a using-declaration.)
class TGameObjectContainerPrefab : public tw::Behaviour,
                                   public virtual IGenerateObjectContainer,
                                   public virtual IGenerateObject,
                                   public virtual IGameObjectPrefabInstance {
  public:
    const std::string& PrefabName() const override { return mPrefabName; }
    void SetPrefabName(std::string rName) override { mPrefabName = std::move(rName); }
    tw::GameObject* GO() const override { return GetGameObject(); }

    void OnAlloc() override {}
    void OnFree() override {}
    void OnSpawn() override {}
    // Every child dies and is freed.
    void OnDied() override { ClearAndFree(); }
    // Returns one child to wherever it came from.
    virtual void OnFree(IGenerateObject* rChild) = 0;

    // Attaches the child's object under the container (world pose kept, local scale 1)
    // and appends it; there is no duplicate test.
    void Add(IGenerateObject* rObject) override;
    // Removes the first entry of this object, if any.
    void Remove(IGenerateObject* rObject) override;
    // Each child, in list order: OnDied, then OnFree(child). Walks a snapshot, so a
    // child's OnDied may change the list: an entry that an earlier OnDied removed is
    // skipped, each distinct child is freed once, and the list ends empty.
    void ClearAndFree() override;

    const std::vector<tw::Ref<IGenerateObject>>& ObjectList() const { return mObjectList; }

  protected:
    std::vector<tw::Ref<IGenerateObject>> mObjectList;

  private:
    bool IsListed(const tw::Ref<IGenerateObject>& rObject) const;

    std::string mPrefabName;
};

}  // namespace Skerrow
