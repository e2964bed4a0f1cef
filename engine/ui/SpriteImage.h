#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Font;

// A small picture drawn by code on the processor, for sprites: antialiased shapes and text
// blended over what is there. Coordinates are pixels from the lower left, y up (as
// textures store them); a shape's edge is soft over one pixel.
class SpriteImage {
  public:
    SpriteImage(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Rows bottom up, four bytes a pixel, straight alpha.
    const std::vector<uint8_t>& Pixels() const { return mPixels; }
    Color Pixel(int x, int y) const;

    void Fill(Color c);
    void FillRoundedRect(const Rect& r, float radius, Color c);
    // The ring of a rounded rect, `thickness` wide inside its edge.
    void StrokeRoundedRect(const Rect& r, float radius, float thickness, Color c);
    void FillCircle(Vector2 centre, float radius, Color c);
    void StrokeCircle(Vector2 centre, float radius, float thickness, Color c);
    // Any simple polygon (even-odd inside).
    void FillPolygon(const std::vector<Vector2>& points, Color c);
    // A line with round ends.
    void StrokeLine(Vector2 a, Vector2 b, float thickness, Color c);
    // Text centred on `centre`, wrapped into `maxWidth` and shrunk (down to `minSize`) until
    // it fits `maxWidth` x `maxHeight`. Returns the size used (0: the font is missing).
    int DrawTextFitted(Font& font, std::string_view utf8, Vector2 centre, float maxWidth,
                       float maxHeight, int size, int minSize, Color c);

  private:
    // Blends `c` with coverage 0..1 over pixel (x, y).
    void Blend(int x, int y, Color c, float coverage);
    // Runs `signedDistance` (negative inside) over the pixels of a box.
    template <class F>
    void Shade(const Rect& box, Color c, F signedDistance);

    int mWidth;
    int mHeight;
    std::vector<uint8_t> mPixels;
};

}  // namespace tw
