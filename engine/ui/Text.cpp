/*
 * Lays text out on demand and emits a textured quad for each glyph. Setters store a value and call
 * Invalidate; Refresh rebuilds the layout only when one of its inputs has changed, and both
 * measuring and drawing go through it. Populate then maps the glyph rects to the screen and
 * applies fade and group opacity as a tint, so a fade needs no new layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace tw::ui {

void Text::SetText(std::string text) {
    // Setting the same text again, say every frame, keeps the existing layout.
    if (text == mText)
        return;
    mText = std::move(text);
    Invalidate();
}

void Text::SetFont(Font* font) {
    mFont = font;
    Invalidate();
}

Font* Text::GetFont() const {
    // The default is looked up on each call and not stored in mFont, so null keeps meaning "the
    // default".
    return mFont ? mFont : &Font::Default();
}

void Text::SetFontSize(int size) {
    if (size < 1 || size > 300)
        return Log::Error(Format("Text: a font size of {0} is not possible", size), this);
    mFontSize = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor a) {
    mAlignment = a;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    mHorizontal = mode;
    Invalidate();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    mVertical = mode;
    Invalidate();
}

void Text::SetSupportRichText(bool rich) {
    mRichText = rich;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing))
        return Log::Error("Text: the line spacing must be finite", this);
    mLineSpacing = spacing;
    Invalidate();
}

void Text::Refresh(Vector2 extents, float scale) {
    const Font* font = GetFont();
    // Size, scale and colour are not covered by the setters here, so they are compared with the
    // values of the last layout.
    if (!mDirty && extents == mLaidExtents && scale == mLaidScale && GetColor() == mLaidColor &&
        font == mLaidFont)
        return;
    TextSettings s;
    s.font = GetFont();
    s.fontSize = static_cast<float>(mFontSize);
    s.pixelsPerUnit = scale;
    s.color = GetColor();
    s.richText = mRichText;
    s.alignment = mAlignment;
    s.horizontalOverflow = mHorizontal;
    s.verticalOverflow = mVertical;
    s.lineSpacing = mLineSpacing;
    s.extents = extents;
    mLayout.Build(mText, s);
    mDirty = false;
    mLaidExtents = extents;
    mLaidScale = scale;
    mLaidColor = GetColor();
    mLaidFont = font;
}

const TextLayout& Text::Layout() {
    RectTransform* rt = GetRectTransform();
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Without a rect the extents are zero, and a scale of zero or less counts as 1.
    Refresh(rt ? rt->GetSize() : Vector2(), scale > 0 ? scale : 1.0f);
    return mLayout;
}

float Text::PreferredWidth() {
    return Layout().PreferredWidth();
}

float Text::PreferredHeight() {
    return Layout().PreferredHeight();
}

float Text::PreferredSize(Axis axis, const Rect& current) {
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Measures with the size passed in, not the rect's own, so mLayout then belongs to that size.
    // Layout rebuilds it if the rect turns out different.
    Refresh({current.width, current.height}, scale > 0 ? scale : 1.0f);
    return axis == Axis::Horizontal ? mLayout.PreferredWidth() : mLayout.PreferredHeight();
}

void Text::Populate(UIDrawList& list) {
    RectTransform* rt = GetRectTransform();
    if (!rt || mText.empty())
        return;
    const TextLayout& layout = Layout();
    if (layout.Glyphs().empty())
        return;
    Rect r = rt->GetRect();
    // The fade and the canvas groups on top of the colour the layout already holds.
    Color tint = GetFadeTint();
    Color base = GetColor();
    float rest = base.a * tint.a;
    // Dividing out the text's own alpha and the fade leaves the share of the groups: with alpha
    // 0.8, fade 0.5 and a DrawColor alpha of 0.2, that is 0.2 / 0.4 = 0.5. At zero the text is
    // invisible anyway, and the division is skipped.
    float groups = rest > 0 ? DrawColor().a / rest : 0.0f;
    Color mul{tint.r, tint.g, tint.b, tint.a * groups};
    Font* font = GetFont();
    // Overlay canvases map local points to the screen affinely: three points give it all.
    bool affine = EventCamera() == nullptr;
    // o is the rect's origin on screen, ex and ey the screen steps for one local unit. With o =
    // (100, 50), ex = (2, 0) and ey = (0, 2), the point (10, 5) lands on (120, 60).
    Vector2 o = LocalToScreen({r.x, r.y});
    Vector2 ex = LocalToScreen({r.x + 1, r.y}) - o;
    Vector2 ey = LocalToScreen({r.x, r.y + 1}) - o;
    auto map = [&](float x, float y) {
        // With an event camera the mapping may not be affine, so each corner is projected on its
        // own.
        return affine ? o + ex * x + ey * y : LocalToScreen({r.x + x, r.y + y});
    };
    for (const LaidGlyph& g : layout.Glyphs()) {
        float x0 = g.rect.x;
        float y0 = g.rect.y;
        float x1 = x0 + g.rect.width;
        float y1 = y0 + g.rect.height;
        // Corners and uvs must run in the same order, or the glyph would appear turned or
        // mirrored.
        const Vector2 corners[4] = {map(x0, y0), map(x0, y1), map(x1, y1), map(x1, y0)};
        const Vector2 uvs[4] = {{g.uv.x, g.uv.y},
                                {g.uv.x, g.uv.y + g.uv.height},
                                {g.uv.x + g.uv.width, g.uv.y + g.uv.height},
                                {g.uv.x + g.uv.width, g.uv.y}};
        Color c{g.color.r * mul.r, g.color.g * mul.g, g.color.b * mul.b, g.color.a * mul.a};
        // Glyphs of one text can lie on different atlas pages, so the texture is chosen per quad.
        list.AddQuad(corners, uvs, font->Atlas().PageTexture(g.page), c);
    }
}

}  // namespace tw::ui
