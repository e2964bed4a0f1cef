/*
 * Draws one food's icon and remaining time from game time.
 */
#include "game/ui/panels/UIFoodListItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "game/data/DataItem.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

void UIFoodListItem::Refresh() {
    if (Data == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get(); icon != nullptr && Data->Item != nullptr)
        icon->SetSprite(ItemIcon::Find(Data->Item->Id));
    // Food lasting 60 s and started at 100 s has 29.5 s left at 130.5 s and shows 29s; once
    // expired it stays at 0s.
    const float left = std::max(0.0f, Data->KeepTime - (tw::Time::GameTime() - Data->StartTime));
    if (tw::ui::Text* name = Name.Get())
        name->SetText(tw::Format("{0}s", static_cast<int32_t>(std::trunc(left))));
}

}  // namespace Game::Tidewend
