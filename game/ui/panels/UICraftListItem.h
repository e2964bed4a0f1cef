#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataItem.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// A recipe of a craft list: icon, name, selection frame and a red dot while the item was
// never owned. It follows every add to the inventory for its whole life, pooled or not.
class UICraftListItem : public TListItem<UICraftListItem, DataItem> {
  public:
    static constexpr const char* kTemplateName = "UICraftListItem";

    tw::Ref<tw::ui::Image> Icon;
    tw::Ref<tw::ui::Text> Name;
    tw::Ref<tw::ui::Image> Select;
    tw::Ref<tw::ui::Image> NewFlag;
    // The entry's own click area.
    tw::Ref<tw::ui::Button> Button;

    void Refresh() override;
    // Back in the pool the entry drops its data, so that the adds it still hears show
    // nothing.
    void OnFree() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnAddItem(int32_t nItemId, int32_t nCount);

    int mClickToken = 0;
};

}  // namespace Game::Tidewend
