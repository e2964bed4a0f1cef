/*
 * Answers whether a control may react right now, from its own flag and the enabled canvas groups
 * on its object and the ancestors.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace tw::ui {

bool Selectable::IsInteractableNow() const {
    if (!mInteractable || !IsActiveAndEnabled())
        return false;
    for (GameObject* go = GetGameObject(); go; go = go->ParentObject()) {
        if (auto* group = go->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            if (!group->IsInteractable())
                return false;
            // Groups further up, even non-interactable ones, no longer count.
            if (group->IgnoresParentGroups())
                break;
        }
    }
    return true;
}

}  // namespace tw::ui
