/*
 * Sizes a rect to an image plus a margin and tells whether a measured size has changed.
 */
#include "game/ui/widgets/ImageFit.h"

#include "engine/ui/RectTransform.h"

namespace Game::Tidewend {

void FitImageSize(tw::ui::RectTransform* rRect, tw::Vector2 rSize, tw::Vector2 rOffset) {
    if (rRect == nullptr)
        return;
    // The offset counts once per side: width 100 with offset 8 gives 116.
    rRect->SetSizeWithCurrentAnchors(tw::ui::Axis::Horizontal, rSize.x + 2.0f * rOffset.x);
    rRect->SetSizeWithCurrentAnchors(tw::ui::Axis::Vertical, rSize.y + 2.0f * rOffset.y);
}

bool ImageFitChanged(tw::Vector2 rMeasured, tw::Vector2 rLast) {
    return (rMeasured - rLast).SqrMagnitude() >= 1e-10f;
}

}  // namespace Game::Tidewend
