#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    Font* font = nullptr;
    // In layout units; glyphs are rasterised at fontSize x pixelsPerUnit device pixels.
    float fontSize = 14;
    float pixelsPerUnit = 1;
    Color color = Color::White();
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    // The box the text is laid into, in layout units.
    Vector2 extents;
};

// One visible glyph: its rect relative to the box's lower-left corner (y up), where it is
// in the atlas, and its colour.
struct LaidGlyph {
    Rect rect;
    Rect uv;
    int page = 0;
    Color color;
};

// Lays UTF-8 text out into a box: "\n" breaks a line; wrapping breaks after spaces and
// between Chinese characters (inside a word only when the word alone is too wide); lines
// that do not fit the height are dropped when truncating. Colour tags replace the colour's
// red, green and blue, and their alpha scales the base alpha. Reuses its storage, so laying
// out again on a warm atlas allocates nothing.
class TextLayout {
  public:
    // An invalid or absent font lays out nothing.
    void Build(std::string_view text, const TextSettings& settings);

    const std::vector<LaidGlyph>& Glyphs() const { return mGlyphs; }
    // Lines laid out (after truncation).
    int LineCount() const { return mLineCount; }
    // Width of the widest line without wrapping, and height of all lines as wrapped at
    // the box's width: the size the text asks for. Layout units.
    float PreferredWidth() const { return mPreferredWidth; }
    float PreferredHeight() const { return mPreferredHeight; }
    // Glyphs the font has no shape for (drawn as its missing-glyph box).
    int MissingGlyphs() const { return mMissing; }

  private:
    struct Item {
        uint32_t cp = 0;
        float advance = 0;
        Color color;
        const void* glyph = nullptr;
    };
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };
    void Decode(std::string_view text, const TextSettings& s, int pixelSize);
    void BreakLines(float maxWidth, bool wrap);

    std::vector<Item> mItems;
    std::vector<Line> mLines;
    std::vector<Color> mColorStack;
    std::vector<LaidGlyph> mGlyphs;
    int mLineCount = 0;
    int mMissing = 0;
    float mPreferredWidth = 0;
    float mPreferredHeight = 0;
};

}  // namespace tw
