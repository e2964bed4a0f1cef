#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

class UIItemSlot;

// One ingredient of a recipe: the item and "have/required", red while the player (quick,
// pocket and equipment counted) has too few.
class UIItemSlotRequire : public TListItem<UIItemSlotRequire, ItemSlot> {
  public:
    static constexpr const char* kTemplateName = "UIItemSlotRequire";

    tw::Ref<tw::ui::Text> UINum;
    tw::Ref<Game::Tidewend::UIItemSlot> UIItemSlot;

    void Refresh() override;
    // Back in the pool the inner view lets go of its slot, which its list may free.
    void OnFree() override;
};

}  // namespace Game::Tidewend
