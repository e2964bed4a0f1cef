#pragma once

#include <vector>

#include "framework/core/GameObjectPrefab.h"
#include "game/objects/IItemContainer.h"

namespace Game::Tidewend {

// A pooled world object that gives items without being picked up whole.
class ItemContainerPrefab : public Skerrow::GameObjectPrefab, public virtual IItemContainer {
  public:
    std::vector<Item> ItemList;

    std::vector<Item>& GetItemList() override { return ItemList; }
    void SetItemList(std::vector<Item> rItemList) override { ItemList = std::move(rItemList); }
};

}  // namespace Game::Tidewend
