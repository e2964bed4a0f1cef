#pragma once

#include "engine/core/Object.h"
#include "framework/core/GameObjectPrefab.h"

namespace tw::ui {
class Image;
}

namespace Game::Tidewend {

class ItemSlot;

// The held tool's control on the main screen: a round button at the lower right showing
// the tool's icon. The press itself is handled by the attack button on the icon's own
// object, so that any handler added there later (the tutorial's) sees the same press.
class UIControlHoldItem : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIControlHoldItem";

    // The held slot; not saved.
    ItemSlot* Slot = nullptr;
    // Authored.
    tw::Ref<tw::ui::Image> Icon;

    // Shows the slot's item icon, loaded in a later frame; an empty slot loads nothing.
    void SetData(ItemSlot* rSlot);
    // Also releases the attack button, so that a control removed while pressed cannot
    // leave the tool using itself.
    void OnDied() override;
};

}  // namespace Game::Tidewend
