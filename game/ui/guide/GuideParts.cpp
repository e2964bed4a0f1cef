#include "game/ui/guide/GuideParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Game::Tidewend {

void GuideParts::Add(tw::ui::RectTransform* rControl, std::function<void()> rOnPushDown,
                     std::function<void()> rOnClick) {
    Remove();
    if (rControl == nullptr)
        return;
    auto* part = rControl->GetGameObject()->AddComponent<UIGuidePart>();
    part->OnPushDown = std::move(rOnPushDown);
    part->OnClick = std::move(rOnClick);
    mPart = part;
}

void GuideParts::Remove() {
    if (UIGuidePart* part = mPart.Get()) {
        // The action running now may be the part's own: it stops acting at once.
        part->OnPushDown = nullptr;
        part->OnClick = nullptr;
        tw::Object::Destroy(part);
    }
    mPart = nullptr;
}

}  // namespace Game::Tidewend
