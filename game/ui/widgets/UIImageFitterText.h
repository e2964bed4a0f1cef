#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw::ui {
class Image;
class RectTransform;
class Text;
}  // namespace tw::ui

namespace Game::Tidewend {

// Sizes a backdrop image to the preferred size of a text, plus sizeOffset on every side,
// whenever the text's size changes.
class UIImageFitterText : public tw::Behaviour {
  public:
    // Found on its own object and among its children when not authored.
    tw::Ref<tw::ui::Image> image;
    tw::Ref<tw::ui::RectTransform> imageRectTrans;
    tw::Ref<tw::ui::Text> targetText;
    tw::Vector2 textScale{1.0f, 1.0f};
    tw::Vector2 lastTextSize;
    tw::Vector2 sizeOffset{16.0f, 4.0f};
    // Centres the text and lets it overflow both ways, so that it keeps its own size.
    bool useSuggestTextSetting = true;
    bool useTextScale = true;

    void Start() override;
    void Update() override;
    void Refresh();
    // (0, 0) without a text.
    tw::Vector2 GetTextPreferredSize();
    void UpdateImageSize(tw::Vector2 rSize, tw::Vector2 rOffset);
};

}  // namespace Game::Tidewend
