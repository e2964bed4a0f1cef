/*
 * Switches all listed behaviours together: Awake applies Default, and each later visibility notice
 * overrides it. Empty references in the list are skipped.
 */
#include "game/ui/widgets/EnabledFromVisible.h"

namespace Skerrow {

void EnabledFromVisible::Awake() {
    SetEnabled(Default);
}

void EnabledFromVisible::OnBecameVisible() {
    SetEnabled(true);
}

void EnabledFromVisible::OnBecameInvisible() {
    SetEnabled(false);
}

void EnabledFromVisible::SetEnabled(bool bEnabled) {
    for (const tw::Ref<tw::Behaviour>& behaviour : EnabledFormVisible)
        if (tw::Behaviour* b = behaviour.Get())
            b->SetEnabled(bEnabled);
}

}  // namespace Skerrow
