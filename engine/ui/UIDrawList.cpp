/*
 * Collects the interface's quads and stamps each with the clip in force when it was added. AddRect
 * expands a rect into corners and passes it to AddQuad, which does the storing. The clip stack
 * holds rects that are already intersected, so its top alone is the effective clip and popping
 * needs no recomputation.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tw {

Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Touching edges count as no overlap, and the size is never negative.
    if (x1 <= x0 || y1 <= y0)
        return Rect(x0, y0, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void UIDrawList::Clear() {
    mQuads.clear();
    mClips.clear();
}

void UIDrawList::AddRect(const Rect& screen, const Rect& uv, const Texture2D* texture,
                         Color color) {
    float x1 = screen.x + screen.width;
    float y1 = screen.y + screen.height;
    float u1 = uv.x + uv.width;
    float v1 = uv.y + uv.height;
    const Vector2 corners[4] = {{screen.x, screen.y}, {screen.x, y1}, {x1, y1}, {x1, screen.y}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, v1}, {u1, v1}, {u1, uv.y}};
    AddQuad(corners, uvs, texture, color);
}

void UIDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                         const Texture2D* texture, Color color) {
    UIQuad& q = mQuads.emplace_back();
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = corners[i];
        q.uvs[i] = uvs[i];
    }
    q.texture = texture;
    q.color = color;
    // The clip is copied into the quad, so later pushes and pops leave it alone. A zero-size clip
    // still counts as a clip and hides the quad.
    q.clipped = !mClips.empty();
    if (q.clipped)
        q.clip = mClips.back();
}

void UIDrawList::PushClip(const Rect& screen) {
    mClips.push_back(mClips.empty() ? screen : IntersectRects(mClips.back(), screen));
}

void UIDrawList::PopClip() {
    if (mClips.empty()) {
        Log::Warning("UIDrawList: a clip was popped that was never pushed");
        return;
    }
    mClips.pop_back();
}

}  // namespace tw
