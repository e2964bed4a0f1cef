#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/building/ItemSlotCreating.h"
#include "game/inventory/ItemSlot.h"
#include "game/ui/widgets/TListItem.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

// One row of a crafting building's queue: the item, a bar with its share done, cancel
// while not finished and collect once it is.
class UIItemSlotCreating : public TListItem<UIItemSlotCreating, ItemSlotCreating> {
  public:
    static constexpr const char* kTemplateName = "UIItemSlotCreating";

    tw::Ref<tw::ui::Button> UIRemove;
    tw::Ref<tw::ui::Button> UIGet;
    tw::Ref<tw::ui::Slider> UIProgress;
    tw::Ref<tw::ui::Text> UIProgressText;
    tw::Ref<Game::Tidewend::UIItemSlot> UIItemSlot;

    void Refresh() override;
    void OnFree() override;
    // "{0}%" of the whole percent below the single-precision share.
    static std::string ProgressText(float fValue);

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // Rows are pooled: each refresh replaces the bindings of the row's last entry.
    void Unbind();

    // What the row shows, its own: the entry may go before the row is freed.
    std::shared_ptr<ItemSlot> mShown = std::make_shared<ItemSlot>();
    int mRemoveToken = 0;
    int mGetToken = 0;
    int mProgressToken = 0;
};

}  // namespace Game::Tidewend
