#pragma once

#include <vector>

#include "framework/core/GameObjectPrefab.h"
#include "game/objects/IPickableObject.h"

namespace Game::Tidewend {

// A pooled world object that carries items and is picked up whole.
class PickablePrefab : public Skerrow::GameObjectPrefab, public virtual IPickableObject {
  public:
    std::vector<Item> ItemList;
    bool AllowFromPool = true;

    std::vector<Item>& GetItemList() override { return ItemList; }
    void SetItemList(std::vector<Item> rItemList) override { ItemList = std::move(rItemList); }
    bool AllocFromPool() const override { return AllowFromPool; }
    // An unforced pick-up through the world module.
    void Recv() override;
};

}  // namespace Game::Tidewend
