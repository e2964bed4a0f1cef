/*
 * Rasterizes shapes and text into an RGBA byte buffer. Each shape supplies a signed distance
 * function; Shade evaluates it at pixel centres and turns the distance into edge coverage, and
 * Blend composites the colour over the stored pixel. Text takes its coverage from the font's glyph
 * atlas instead and goes straight to Blend, while Fill overwrites the buffer directly.
 */
#include "engine/ui/SpriteImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace tw {

namespace {

// Measures to a box shrunk by the radius, then subtracts the radius, which rounds the corners.
// Outside the shrunk box the square root is the distance to it; inside, the min term is the
// negative distance to its nearest side. At the centre of a 10 x 10 rect with radius 2, qx and qy
// are -3 and the result is -5, the depth below the nearest edge.
float RoundedRectDistance(Vector2 p, const Rect& r, float radius) {
    float hx = r.width * 0.5f;
    float hy = r.height * 0.5f;
    // A radius above half the shorter side would give the shrunk box a negative size; capped, the
    // short sides become half circles.
    radius = std::min(radius, std::min(hx, hy));
    float qx = std::fabs(p.x - (r.x + hx)) - (hx - radius);
    float qy = std::fabs(p.y - (r.y + hy)) - (hy - radius);
    float ox = std::max(qx, 0.0f);
    float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    Vector2 ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // t is the nearest spot along the segment, held between its ends; a segment of zero length
    // counts as the point a.
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vector2 d = ap - ab * t;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel, and the zeroed bytes are transparent
// black. The buffer's size reads mWidth and mHeight, so both must stay declared before mPixels.
SpriteImage::SpriteImage(int width, int height)
    : mWidth(std::max(1, width)),
      mHeight(std::max(1, height)),
      mPixels(static_cast<size_t>(mWidth) * mHeight * 4, 0) {}

Color SpriteImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return Color::Clear();
    const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void SpriteImage::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0)
        return;
    uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    float da = p[3] / 255.0f;
    // Source-over for straight alpha: channels are weighted by their alpha share and divided by
    // the combined opacity oa. Half-opaque red over opaque blue gives oa = 1, with red and blue at
    // 0.5 each.
    float oa = a + da * (1 - a);
    auto mix = [&](float src, uint8_t dst) {
        float v = oa > 0 ? (src * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

template <class F>
void SpriteImage::Shade(const Rect& box, Color c, F signedDistance) {
    // One extra pixel on each side leaves room for the soft edge; the clip to the image avoids
    // shading pixels that do not exist.
    int x0 = std::max(0, static_cast<int>(std::floor(box.x - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.y - 1)));
    int x1 = std::min(mWidth, static_cast<int>(std::ceil(box.x + box.width + 1)));
    int y1 = std::min(mHeight, static_cast<int>(std::ceil(box.y + box.height + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = signedDistance(Vector2(x + 0.5f, y + 0.5f));
            // A pixel centre right on the edge gets half coverage, one 0.5 inside gets all of it
            // and one 0.5 outside none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0)
                Blend(x, y, c, coverage);
        }
    }
}

// Replaces what is there, alpha included, so a transparent colour erases the picture.
void SpriteImage::Fill(Color c) {
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    }
}

void SpriteImage::FillRoundedRect(const Rect& r, float radius, Color c) {
    Shade(r, c, [&](Vector2 p) { return RoundedRectDistance(p, r, radius); });
}

void SpriteImage::StrokeRoundedRect(const Rect& r, float radius, float thickness, Color c) {
    Shade(r, c, [&](Vector2 p) {
        float d = RoundedRectDistance(p, r, radius);
        // The larger distance intersects the shape with the zone less than `thickness` deep. With
        // thickness 2, a depth of 1 gives max(-1, -1) = -1, inside; a depth of 3 gives max(-3, 1)
        // = 1, in the hole.
        return std::max(d, -d - thickness);
    });
}

void SpriteImage::FillCircle(Vector2 centre, float radius, Color c) {
    Rect box(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
    Shade(box, c, [&](Vector2 p) {
        Vector2 d = p - centre;
        return std::sqrt(d.x * d.x + d.y * d.y) - radius;
    });
}

void SpriteImage::StrokeCircle(Vector2 centre, float radius, float thickness, Color c) {
    Rect box(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
    Shade(box, c, [&](Vector2 p) {
        Vector2 d = p - centre;
        float dist = std::sqrt(d.x * d.x + d.y * d.y);
        // The ring's middle lies half a thickness inside the radius, so the outer edge stays on
        // the radius: radius 10 and thickness 2 cover 8 to 10.
        return std::fabs(dist - (radius - thickness * 0.5f)) - thickness * 0.5f;
    });
}

void SpriteImage::FillPolygon(const std::vector<Vector2>& pts, Color c) {
    if (pts.size() < 3)
        return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vector2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Shade(Rect(minX, minY, maxX - minX, maxY - minY), c, [&](Vector2 p) {
        bool inside = false;
        float nearest = 1e9f;
        // j trails i by one and starts at the last point, which closes the polygon.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2& a = pts[i];
            const Vector2& b = pts[j];
            // Each edge crossed by a ray from the point towards +x flips the answer. The first
            // condition also keeps out horizontal edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        return inside ? -nearest : nearest;
    });
}

void SpriteImage::StrokeLine(Vector2 a, Vector2 b, float thickness, Color c) {
    float h = thickness * 0.5f;
    Rect box(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + thickness,
             std::fabs(a.y - b.y) + thickness);
    // Everything within h of the segment is filled, which also makes the ends round.
    Shade(box, c, [&](Vector2 p) { return SegmentDistance(p, a, b) - h; });
}

int SpriteImage::DrawTextFitted(Font& font, std::string_view utf8, Vector2 centre, float maxWidth,
                                float maxHeight, int size, int minSize, Color c) {
    if (!font.IsValid() || utf8.empty())
        return 0;
    TextLayout layout;
    TextSettings s;
    s.font = &font;
    s.alignment = TextAnchor::MiddleCenter;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.extents = {maxWidth, maxHeight};
    // White glyphs leave `c` unchanged when the two colours are multiplied below.
    s.color = Color::White();
    // The text is laid out afresh at each size, as wrapping changes with it. At `minSize` the loop
    // stops even if the text is still too large.
    for (size = std::max(size, 1);; --size) {
        s.fontSize = static_cast<float>(size);
        layout.Build(utf8, s);
        // Two lines at most, so that a name stays readable.
        bool fits = layout.PreferredHeight() <= maxHeight && layout.LineCount() <= 2;
        if (fits || size <= minSize)
            break;
    }
    GlyphAtlas& atlas = font.Atlas();
    // Atlas texels are copied one to one, so the text box starts on a whole pixel.
    float ox = std::round(centre.x - maxWidth * 0.5f);
    float oy = std::round(centre.y - maxHeight * 0.5f);
    int page = atlas.PageSize();
    for (const LaidGlyph& g : layout.Glyphs()) {
        int w = static_cast<int>(std::lround(g.rect.width));
        int h = static_cast<int>(std::lround(g.rect.height));
        int ux = static_cast<int>(std::lround(g.uv.x * page));
        int uy = static_cast<int>(std::lround(g.uv.y * page));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float cov = atlas.CoverageAt(g.page, ux + x, uy + y) / 255.0f;
                Blend(static_cast<int>(ox + g.rect.x) + x, static_cast<int>(oy + g.rect.y) + y,
                      Color(c.r * g.color.r, c.g * g.color.g, c.b * g.color.b, c.a * g.color.a),
                      cov);
            }
        }
    }
    return size;
}

}  // namespace tw
