#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Texture2D;

// A picture cut from a texture: a pixel rect of it, a pivot (0..1 of the rect), and the
// 9-slice borders in pixels (left, bottom, right, top) that stay unstretched when the
// sprite is drawn larger. Sprites are engine assets: handles read absent once destroyed.
class Sprite final : public Object {
  public:
    // The rect must lie inside the texture and the borders inside the rect, or the result is
    // null (one error). The render asset store owns the sprite.
    static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                          Vector4 border = {}, std::string name = "Sprite");

    // Null once the texture is destroyed.
    Texture2D* GetTexture() const { return mTexture.Get(); }
    // Pixel rect inside the texture.
    const Rect& GetRect() const { return mRect; }
    Vector2 Size() const { return {mRect.width, mRect.height}; }
    Vector2 Pivot() const { return mPivot; }
    // Left, bottom, right, top, in pixels.
    const Vector4& Border() const { return mBorder; }
    bool HasBorder() const;
    // The rect as 0..1 texture coordinates (x, y = lower left).
    Rect UVRect() const;

  private:
    Sprite() = default;

    Ref<Texture2D> mTexture;
    Rect mRect;
    Vector2 mPivot{0.5f, 0.5f};
    Vector4 mBorder;
};

}  // namespace tw
