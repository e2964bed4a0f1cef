#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

class Texture2D;

// One textured quad of the interface, in screen pixels (origin lower left, y up).
// Corners run bottom-left, top-left, top-right, bottom-right; a rotated or 3D-placed widget
// gives any four points. A null texture draws plain colour. The quad is drawn only inside
// `clip` when `clipped` is set (masks and scroll views).
struct UIQuad {
    Vector2 corners[4];
    Vector2 uvs[4];
    const Texture2D* texture = nullptr;
    Color color = Color::White();
    Rect clip;
    bool clipped = false;
};

// The interface's drawing for one frame, in painter's order (later quads on top). Widgets
// append to it; a back end draws it after the 3D scene. Clip rects nest: a pushed rect is
// intersected with the one in force, and every quad added takes the clip in force.
class UIDrawList {
  public:
    // Empties the list and the clip stack; keeps the storage.
    void Clear();

    // An axis-aligned rect with its uv rect (x, y = lower-left uv; width, height = extent).
    void AddRect(const Rect& screen, const Rect& uv, const Texture2D* texture, Color color);
    // Four corners and their uvs, in the corner order above.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Texture2D* texture,
                 Color color);
    // Plain colour over a screen rect.
    void AddColorRect(const Rect& screen, Color color) {
        AddRect(screen, Rect(0, 0, 1, 1), nullptr, color);
    }

    void PushClip(const Rect& screen);
    // Ignored (with a warning) when nothing is pushed.
    void PopClip();
    bool HasClip() const { return !mClips.empty(); }
    // The clip in force; meaningful when HasClip().
    Rect CurrentClip() const { return mClips.empty() ? Rect() : mClips.back(); }

    const std::vector<UIQuad>& Quads() const { return mQuads; }
    size_t Size() const { return mQuads.size(); }
    bool Empty() const { return mQuads.empty(); }

  private:
    std::vector<UIQuad> mQuads;
    std::vector<Rect> mClips;
};

// The intersection of two rects; an empty rect (zero size) when they do not overlap.
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace tw
