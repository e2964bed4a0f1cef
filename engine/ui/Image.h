#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace tw::ui {

enum class ImageType {
    Simple,  // the sprite stretched over the rect
    Sliced,  // nine parts: the corners keep their size, edges and centre stretch
    Filled,  // a share of the rect from its left edge (`fillAmount`)
};

// A sprite (or plain colour without one) over the widget's rect. A sprite pixel is a
// canvas unit; a sliced rect smaller than its borders shrinks them evenly.
class Image : public Graphic {
  public:
    Sprite* GetSprite() const { return mSprite.Get(); }
    void SetSprite(Sprite* sprite) { mSprite = sprite; }
    ImageType GetType() const { return mType; }
    void SetType(ImageType type) { mType = type; }
    float GetFillAmount() const { return mFillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();

    void Populate(UIDrawList& list) override;
    std::string DumpSprite() const override;

  private:
    friend void RegisterWidgetTypes();
    void AddPart(UIDrawList& list, const Rect& local, const Rect& uv, Color color);

    Ref<Sprite> mSprite;
    ImageType mType = ImageType::Simple;
    float mFillAmount = 1.0f;
};

}  // namespace tw::ui
