/*
 * Turns a property sheet into text lines and hands them to a list view, which Awake completes
 * where the builder left it unset.
 */
#include "game/ui/widgets/UIPropertiesInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/stats/PropertiesBase.h"

namespace Game::Tidewend {

void UIPropertiesInfo::Awake() {
    if (PropList.List.Get() == nullptr)
        PropList.List = GetGameObject()->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (PropList.PrefabName.empty())
        PropList.PrefabName = UIPropertiesInfoItem::kTemplateName;
}

void UIPropertiesInfo::Refresh(const PropertiesBase* rGenerator) {
    if (PropList.List.Get() == nullptr)
        return;
    // The list was given a pointer to mLines, so it is cleared before the assignment replaces
    // those strings.
    PropList.Clear();
    if (rGenerator != nullptr)
        mLines = rGenerator->ToInfoTextList();
    else
        mLines.clear();
    PropList.UpdateList(&mLines);
}

}  // namespace Game::Tidewend
