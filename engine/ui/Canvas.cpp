/*
 * Keeps the shared list of enabled canvases and works out how screen pixels map to canvas units.
 * OnEnable and OnDisable maintain the list, and RootCanvases filters and sorts it into
 * back-to-front order. Changes to mode, reference or match mark the layout dirty, and ApplyOverlay
 * writes the resulting scale into the rect and transform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAdapter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

namespace {

// Order numbers only grow, so a canvas that is disabled and enabled again goes after its equals in
// sort order.
struct CanvasState {
    std::vector<Canvas*> enabled;
    uint64_t nextOrder = 1;
};

CanvasState& C() {
    static CanvasState s;
    return s;
}

}  // namespace

Canvas::Canvas() {
    SetReceivesUpdates(false);
}

void Canvas::OnEnable() {
    auto& v = C().enabled;
    // A canvas already listed keeps its place and its number.
    if (std::find(v.begin(), v.end(), this) == v.end()) {
        mEnableOrder = C().nextOrder++;
        v.push_back(this);
    }
    RectTransform::MarkLayoutDirty();
    // Once an interface is up, touches belong to its widgets (the stick among them).
    if (IsRootCanvas())
        InputAdapter::SetTouchFallback(false);
}

void Canvas::OnDisable() {
    auto& v = C().enabled;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    RectTransform::MarkLayoutDirty();
}

void Canvas::SetRenderMode(RenderMode mode) {
    mRenderMode = mode;
    RectTransform::MarkLayoutDirty();
}

void Canvas::SetReferenceResolution(Vector2 reference) {
    // Written as a negated test so that NaN, which fails each comparison, is refused too. ScaleFor
    // divides by these sides.
    if (!(reference.x >= 1.0f && reference.y >= 1.0f)) {
        Log::Error("Canvas: a reference resolution needs both sides of at least 1", this);
        return;
    }
    mReference = reference;
    RectTransform::MarkLayoutDirty();
}

void Canvas::SetMatch(float match) {
    if (!std::isfinite(match)) {
        Log::Error("Canvas: the match must be finite", this);
        return;
    }
    mMatch = std::clamp(match, 0.0f, 1.0f);
    RectTransform::MarkLayoutDirty();
}

// Blends the two ratios as exponents: a 2560 x 720 screen against 1280 x 720 gives w = 1 and h =
// 0, so match 0.5 yields 2^0.5, about 1.41. Raising the screen sides to at least 1 keeps the
// logarithm finite for an empty window.
float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    float w = std::log2(std::max(screen.x, 1.0f) / reference.x);
    float h = std::log2(std::max(screen.y, 1.0f) / reference.y);
    return std::exp2(w + (h - w) * match);
}

float Canvas::ScaleFactor() const {
    if (mRenderMode != RenderMode::ScreenSpaceOverlay)
        return 1.0f;
    // A nested overlay canvas takes its scale from a canvas above it; its own reference and match
    // then have no effect.
    if (!IsRootCanvas()) {
        if (Canvas* root = GetGameObject()->ParentObject()->GetComponentInParent<Canvas>())
            return root->ScaleFactor();
    }
    return ScaleFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                    mReference, mMatch);
}

Camera* Canvas::EventCamera() const {
    return mRenderMode == RenderMode::ScreenSpaceOverlay ? nullptr : Camera::Main();
}

bool Canvas::IsRootCanvas() const {
    GameObject* parent = GetGameObject()->ParentObject();
    for (; parent; parent = parent->ParentObject()) {
        // A disabled canvas above does not count, so disabling a parent canvas can turn its child
        // into a root.
        if (Canvas* c = parent->GetComponent<Canvas>(); c && c->IsEnabled())
            return false;
    }
    return true;
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

// For a 1920 x 1080 screen at scale 1.5 the rect is 1280 x 720 units around its centre pivot, and
// the transform sits at pixel (960, 540).
void Canvas::ApplyOverlay(RectTransform& rect) {
    float scale = ScaleFactor();
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    rect.mAnchorMin = {0, 0};
    rect.mAnchorMax = {0, 0};
    rect.mPivot = {0.5f, 0.5f};
    rect.mSizeDelta = {w / scale, h / scale};
    rect.mAnchoredPosition = {0, 0};
    rect.mRect = Rect(-0.5f * w / scale, -0.5f * h / scale, w / scale, h / scale);
    rect.mParentRect = Rect();
    Transform* t = rect.GetTransform();
    t->SetPositionAndRotation({0.5f * w, 0.5f * h, 0.0f}, Quaternion::Identity());
    // Local over lossy scale is the inverse of what the parents contribute. With local 1 under a
    // parent of 2, lossy is 2, and scale 1.5 gives a local 0.75, which is 1.5 in the world. A zero
    // lossy scale cannot be undone, so the plain scale is used.
    Vector3 s = t->GetLossyScale();
    Vector3 local = t->GetLocalScale();
    // A parent without a rect may scale; the canvas undoes it.
    t->SetLocalScale({s.x != 0 ? local.x * scale / s.x : scale,
                      s.y != 0 ? local.y * scale / s.y : scale, local.z});
}

Canvas* Canvas::FirstInScene() {
    return SceneManager::FindObjectOfType<Canvas>();
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : C().enabled) {
        if (c->IsRootCanvas() && c->GetRectTransform())
            out.push_back(c);
    }
    // Insertion by sort order, then enabling order: a few canvases, and no buffer to allocate.
    auto before = [](const Canvas* a, const Canvas* b) {
        if (a->mSortingOrder != b->mSortingOrder)
            return a->mSortingOrder < b->mSortingOrder;
        return a->mEnableOrder < b->mEnableOrder;
    };
    for (size_t i = 1; i < out.size(); ++i) {
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j)
            std::swap(out[j], out[j - 1]);
    }
}

float Canvas::ReferenceScale() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    // Roots come back to front, so the hindmost overlay canvas decides.
    for (Canvas* c : roots) {
        if (c->mRenderMode == RenderMode::ScreenSpaceOverlay)
            return c->ScaleFactor();
    }
    return ScaleFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                    kReferenceResolution, 0.5f);
}

}  // namespace tw::ui
