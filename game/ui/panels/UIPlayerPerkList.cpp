/*
 * Fills one row of perk badges from the group bound to it, choosing a scroll view and badge
 * template if none were set, and empties the row when freed.
 */
#include "game/ui/panels/UIPlayerPerkList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Game::Tidewend {

void UIPlayerPerkList::Awake() {
    if (List.List.Get() == nullptr)
        List.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (List.PrefabName.empty())
        List.PrefabName = UIPlayerPerkItem::kTemplateName;
}

void UIPlayerPerkList::Refresh() {
    List.UpdateList(Data);
}

void UIPlayerPerkList::OnFree() {
    Data = nullptr;
    List.Clear();
}

}  // namespace Game::Tidewend
