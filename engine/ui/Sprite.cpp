/*
 * Cuts sprites out of textures: checks the requested rect and borders, hands the new object to the
 * render asset store, and converts the pixel rect to texture coordinates on demand.
 */
#include "engine/ui/Sprite.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

namespace tw {

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, Vector4 border,
                       std::string name) {
    if (!tw::IsAlive(texture)) {
        Log::Error(Format("Sprite '{0}': no texture", name));
        return nullptr;
    }
    // A rect touching the right or top edge of the texture still counts as inside; an empty one
    // does not.
    bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                  rect.x + rect.width <= static_cast<float>(texture->Width()) &&
                  rect.y + rect.height <= static_cast<float>(texture->Height());
    // Opposite borders share one side: in a rect 10 pixels wide, a left border of 6 and a right
    // one of 5 are refused.
    bool bordersFit = border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                      border.x + border.z <= rect.width && border.y + border.w <= rect.height;
    if (!inside || !bordersFit) {
        Log::Error(Format("Sprite '{0}': rect or borders outside texture '{1}'", name,
                          texture->GetName()));
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    auto* s = RenderAssets::Adopt(std::unique_ptr<Sprite>(new Sprite()));
    s->SetName(std::move(name));
    s->mTexture = texture;
    s->mRect = rect;
    s->mPivot = pivot;
    s->mBorder = border;
    return s;
}

bool Sprite::HasBorder() const {
    return mBorder.x > 0 || mBorder.y > 0 || mBorder.z > 0 || mBorder.w > 0;
}

Rect Sprite::UVRect() const {
    const Texture2D* t = mTexture.Get();
    // Without a texture there is no size to divide by.
    if (!t)
        return Rect(0, 0, 1, 1);
    float w = static_cast<float>(t->Width());
    float h = static_cast<float>(t->Height());
    return Rect(mRect.x / w, mRect.y / h, mRect.width / w, mRect.height / h);
}

}  // namespace tw
