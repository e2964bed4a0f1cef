/*
 * Turns a sprite and the widget's rect into quads for the draw list. Populate chooses by type
 * whether to draw one part or nine, and AddPart maps each part's corners to the screen and pairs
 * them with its uvs. The sprite may be null throughout, which gives quads without a texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace tw::ui {

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through to the quad widths; the previous amount stays.
    if (!std::isfinite(amount))
        return Log::Error("Image: the fill amount must be finite", this);
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    Sprite* sprite = mSprite.Get();
    RectTransform* rt = GetRectTransform();
    if (!sprite || !rt)
        return;
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, sprite->Size().x);
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, sprite->Size().y);
}

std::string Image::DumpSprite() const {
    Sprite* sprite = mSprite.Get();
    return sprite ? sprite->GetName() : std::string();
}

void Image::AddPart(UIDrawList& list, const Rect& local, const Rect& uv, Color color) {
    // Drops parts with no area, such as the column of a zero border or a fill amount of 0.
    if (local.width <= 0 || local.height <= 0)
        return;
    Vector2 corners[4] = {
        LocalToScreen({local.x, local.y}),
        LocalToScreen({local.x, local.y + local.height}),
        LocalToScreen({local.x + local.width, local.y + local.height}),
        LocalToScreen({local.x + local.width, local.y}),
    };
    // Must run in the same order as the corners above, or the sprite would appear turned or
    // mirrored.
    Vector2 uvs[4] = {{uv.x, uv.y},
                      {uv.x, uv.y + uv.height},
                      {uv.x + uv.width, uv.y + uv.height},
                      {uv.x + uv.width, uv.y}};
    Sprite* sprite = mSprite.Get();
    list.AddQuad(corners, uvs, sprite ? sprite->GetTexture() : nullptr, color);
}

void Image::Populate(UIDrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    Rect r = rt->GetRect();
    Color color = DrawColor();
    Sprite* sprite = mSprite.Get();
    Rect uv = sprite ? sprite->UVRect() : Rect(0, 0, 1, 1);
    if (mType == ImageType::Filled) {
        // The uv rect is cut by the same share as the rect, so the sprite is cropped, not
        // squeezed.
        AddPart(list, Rect(r.x, r.y, r.width * mFillAmount, r.height),
                Rect(uv.x, uv.y, uv.width * mFillAmount, uv.height), color);
        return;
    }
    // Past this point the sprite is not null and has a border.
    if (mType != ImageType::Sliced || !sprite || !sprite->HasBorder()) {
        AddPart(list, r, uv, color);
        return;
    }
    // Borders in canvas units and as shares of the uv rect.
    const Vector4& b = sprite->Border();
    Vector2 size = sprite->Size();
    // Each axis shrinks by itself: borders of 30 + 30 in a width of 40 scale by 2/3 to 20 each,
    // leaving no room for the middle.
    float shrinkX = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    float shrinkY = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.x, r.x + b.x * shrinkX, r.x + r.width - b.z * shrinkX, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * shrinkY, r.y + r.height - b.w * shrinkY, r.y + r.height};
    // Uses the unshrunk borders, so a shrunken corner still shows its whole image. A border of 16
    // on a sprite 64 wide takes a quarter of the uv width.
    float us[4] = {uv.x, uv.x + uv.width * b.x / size.x, uv.x + uv.width * (1 - b.z / size.x),
                   uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + uv.height * b.y / size.y, uv.y + uv.height * (1 - b.w / size.y),
                   uv.y + uv.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            AddPart(list, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                    Rect(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]), color);
        }
    }
}

}  // namespace tw::ui
