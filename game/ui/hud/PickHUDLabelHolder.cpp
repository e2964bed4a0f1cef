#include "game/ui/hud/PickHUDLabelHolder.h"

namespace Game::Tidewend {

void PickHUDLabelHolder::OnPickHUDChanged(IPickHUD* rPickHUD) {
    if (rPickHUD == mCurrent.Get())
        return;
    if (tw::ui::RectTransform* label = mLabel.Get()) {
        mLabel = {};
        if (IPickHUD* previous = mCurrent.Get())
            previous->DestroyHUD(label);
    }
    mLabel = {};
    mCurrent = tw::Ref<IPickHUD>(rPickHUD);
    if (rPickHUD == nullptr)
        return;
    tw::ui::RectTransform* label = rPickHUD->CreateHUD();
    // No label, nothing to place: a label the object did not give stays where it is.
    if (label == nullptr)
        return;
    mLabel = label;
    if (tw::ui::RectTransform* hud = Hud.Get())
        label->SetParent(hud, false);
    label->SetAnchoredPosition({0, 0});
}

}  // namespace Game::Tidewend
