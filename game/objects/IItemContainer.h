/*
 * Gives pooled item holders a common interface: the list is handed over by value and read back by
 * reference, so callers can change it in place.
 */
#pragma once

#include <vector>

#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/IGenerateObject.h"
#include "game/items/Item.h"

namespace Game::Tidewend {

// A pooled world object that gives items.
class IItemContainer : public virtual Skerrow::IGameObjectPrefabInstance,
                       public virtual Skerrow::IGenerateObject {
  public:
    virtual std::vector<Item>& GetItemList() = 0;
    virtual void SetItemList(std::vector<Item> rItemList) = 0;
};

}  // namespace Game::Tidewend
