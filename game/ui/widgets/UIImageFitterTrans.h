#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw::ui {
class Image;
class RectTransform;
}  // namespace tw::ui

namespace Game::Tidewend {

// Sizes a backdrop image to another rectangle, plus sizeOffset on every side, whenever the
// rectangle's size changes.
class UIImageFitterTrans : public tw::Behaviour {
  public:
    // Found on its own object when not authored.
    tw::Ref<tw::ui::Image> image;
    tw::Ref<tw::ui::RectTransform> imageRectTrans;
    tw::Ref<tw::ui::RectTransform> targetTrans;
    tw::Vector2 transScale{1.0f, 1.0f};
    tw::Vector2 lastTransSize;
    tw::Vector2 sizeOffset;
    bool useTransScale = true;

    void Start() override;
    void Update() override;
    void Refresh();
    // (0, 0) without a target.
    tw::Vector2 GetTransSize();
    void UpdateImageSize(tw::Vector2 rSize, tw::Vector2 rOffset);
};

}  // namespace Game::Tidewend
