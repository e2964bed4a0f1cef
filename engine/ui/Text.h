#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace tw {
class Font;
}

namespace tw::ui {

// A text over the widget's rect, laid out by TextLayout in canvas units and rasterised at
// the canvas's screen scale. The layout is kept until the text, a setting, the rect size or
// the scale changes; the colour, fades and canvas groups multiply it at drawing time
// (colour tags keep their own red, green and blue). Its preferred size (for size fitters)
// is the unwrapped width and the height as wrapped at the current width.
class Text : public Graphic, public ILayoutElement {
  public:
    const std::string& GetText() const { return mText; }
    void SetText(std::string text);
    // Null means the interface font (Font::Default).
    void SetFont(Font* font);
    Font* GetFont() const;
    int GetFontSize() const { return mFontSize; }
    // 1..300; anything else is refused with an error.
    void SetFontSize(int size);
    TextAnchor GetAlignment() const { return mAlignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode GetHorizontalOverflow() const { return mHorizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode GetVerticalOverflow() const { return mVertical; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool SupportsRichText() const { return mRichText; }
    void SetSupportRichText(bool rich);
    float GetLineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing);

    // In canvas units, from the font's metrics.
    float PreferredWidth();
    float PreferredHeight();
    float PreferredSize(Axis axis, const Rect& current) override;
    // The layout as last drawn or measured (tests, dumps).
    const TextLayout& Layout();

    void Populate(UIDrawList& list) override;
    std::string DumpText() const override { return mText; }

  private:
    friend void RegisterWidgetTypes();

    // Lays out again when something it depends on changed.
    void Refresh(Vector2 extents, float scale);
    // Also the preferred size may have changed.
    void Invalidate() {
        mDirty = true;
        RectTransform::MarkLayoutDirty();
    }

    std::string mText;
    Font* mFont = nullptr;
    int mFontSize = 14;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    HorizontalWrapMode mHorizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode mVertical = VerticalWrapMode::Truncate;
    bool mRichText = true;
    float mLineSpacing = 1.0f;

    TextLayout mLayout;
    bool mDirty = true;
    Vector2 mLaidExtents{-1, -1};
    float mLaidScale = 0;
    Color mLaidColor;
    const Font* mLaidFont = nullptr;
};

}  // namespace tw::ui
