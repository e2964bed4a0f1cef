#pragma once

#include "engine/core/Object.h"

namespace Game::Tidewend {

class ItemSlot;

// The behaviour a slot makes from the class named in its item row. It points back to its
// slot while it is bound; the slot owns it.
class ItemBehavior : public tw::Reflected {
  public:
    ItemBehavior() = default;
    ~ItemBehavior() override = default;
    ItemBehavior(const ItemBehavior&) = delete;
    ItemBehavior& operator=(const ItemBehavior&) = delete;

    virtual void OnInitialize(ItemSlot& rSlot);
    virtual void OnUnitialize();

    ItemSlot* Slot() const { return mSlot; }

    template <class T>
    bool CanCast() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    // This behaviour as a T, or null.
    template <class T>
    T* Cast() {
        return dynamic_cast<T*>(this);
    }

  protected:
    ItemSlot* mSlot = nullptr;

  private:
    // A slot that goes away forgets its behaviour without the unbinding hooks.
    friend class ItemSlot;
};

}  // namespace Game::Tidewend
