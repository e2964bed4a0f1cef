/*
 * Draws a sheet with a rectangular hole over a chosen control and lets touches through that hole.
 * Play copies the control's layout onto targetArea and makes it mTarget. RefreshView measures that
 * area in the mask's own space and has eight vertices rebuilt when something moved, and Populate
 * draws them as four bands. Hit tests ask targetArea directly, so they do not depend on the
 * vertices.
 */
#include "game/ui/guide/GuideMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIDrawList.h"

namespace Game::Tidewend {

namespace {

// Left squared for comparison with a squared tolerance: (3, 4) against the origin gives 25.
float SqrDistance(tw::Vector2 a, tw::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void GuideMask::Play(tw::ui::RectTransform* rTarget, bool bWithBackground) {
    // Activated before the checks; each failure path below calls Close, so a failed Play ends with
    // the mask inactive.
    GetGameObject()->SetActive(true);
    tw::Color colour = GetColor();
    colour.a = bWithBackground ? kBackgroundAlpha : 0.0f;
    SetColor(colour);
    tw::ui::RectTransform* self = GetRectTransform();
    tw::ui::RectTransform* area = targetArea.Get();
    tw::Vector2 local;
    if (rTarget == nullptr || self == nullptr || area == nullptr) {
        Close();
        return;
    }
    tw::ui::RectTransform::LayoutAll();
    const tw::Camera* camera = EventCamera();
    // Goes by way of the screen, since the control need not share the mask's parent or plane.
    const tw::Vector2 screen =
        tw::ui::RectTransformUtility::WorldToScreenPoint(camera, rTarget->GetPosition());
    if (!tw::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, screen, camera,
                                                                          local)) {
        Close();
        return;
    }
    const tw::Rect rect = rTarget->GetRect();
    area->SetAnchorMin(rTarget->GetAnchorMin());
    area->SetAnchorMax(rTarget->GetAnchorMax());
    area->SetAnchoredPosition3D(rTarget->GetAnchoredPosition3D());
    area->SetOffsetMin(rTarget->GetOffsetMin());
    area->SetOffsetMax(rTarget->GetOffsetMax());
    area->SetPivot(rTarget->GetPivot());
    // The size the control shows, whatever its anchors make of the mask's rect.
    area->SetSizeWithCurrentAnchors(tw::ui::Axis::Horizontal, rect.width);
    area->SetSizeWithCurrentAnchors(tw::ui::Axis::Vertical, rect.height);
    // Placed last, because the anchor, offset, pivot and size writes above can shift the area.
    area->SetPosition(self->TransformPoint(tw::Vector3(local.x, local.y, 0.0f)));
    tw::ui::RectTransform::LayoutAll();
    // RefreshView follows the area, not the control passed in, so a control that moves later needs
    // another Play.
    mTarget = area;
    RefreshView();
}

void GuideMask::Close() {
    GetGameObject()->SetActive(false);
}

void GuideMask::RefreshView() {
    tw::Vector2 lower{0, 0};
    tw::Vector2 upper{0, 0};
    tw::ui::RectTransform* self = GetRectTransform();
    tw::ui::RectTransform* target = mTarget.Get();
    // With no active target both corners stay at (0, 0): the inner vertices meet in one point and
    // no hole is left.
    if (self != nullptr && target != nullptr && target->GetGameObject()->ActiveInHierarchy()) {
        // Moves made in this frame's updates are laid out first.
        tw::ui::RectTransform::LayoutAll();
        const tw::Rect bounds =
            tw::ui::RectTransformUtility::CalculateRelativeBounds(*self, *target);
        lower = {bounds.x, bounds.y};
        upper = {bounds.x + bounds.width, bounds.y + bounds.height};
    }
    const tw::Vector2 size = self ? self->GetSize() : tw::Vector2{0, 0};
    // The build count forces the first mesh even when nothing differs from the stored values.
    if (SqrDistance(lower, mLower) < kMoveEpsilonSqr &&
        SqrDistance(upper, mUpper) < kMoveEpsilonSqr &&
        SqrDistance(size, mSize) < kMoveEpsilonSqr && mMeshBuilds > 0)
        return;
    mLower = lower;
    mUpper = upper;
    mSize = size;
    BuildMesh();
}

void GuideMask::BuildMesh() {
    const float w = mSize.x * 0.5f;
    const float h = mSize.y * 0.5f;
    // Assumes a rect centred on its origin: a size of 800 by 600 puts the outer corners at 400 and
    // 300 either side. kTriangles refers to these vertices by index, so their order is fixed.
    mVertices = {tw::Vector2{-w, -h},
                 mLower,
                 tw::Vector2{mUpper.x, mLower.y},
                 tw::Vector2{w, -h},
                 mUpper,
                 tw::Vector2{w, h},
                 tw::Vector2{mLower.x, mUpper.y},
                 tw::Vector2{-w, h}};
    ++mMeshBuilds;
}

void GuideMask::Populate(tw::UIDrawList& rList) {
    const tw::Color colour = DrawColor();
    if (colour.a <= 0.0f)
        return;
    const tw::Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Each pair of triangles (a, b, c), (c, d, a) is the band a b c d.
    for (size_t band = 0; band < 4; ++band) {
        const int32_t* t = &kTriangles[band * 6];
        // Entries 3 and 5 of a band repeat c and a, so the fourth corner comes from t[4].
        const tw::Vector2 corners[4] = {
            LocalToScreen(mVertices[static_cast<size_t>(t[0])]),
            LocalToScreen(mVertices[static_cast<size_t>(t[1])]),
            LocalToScreen(mVertices[static_cast<size_t>(t[2])]),
            LocalToScreen(mVertices[static_cast<size_t>(t[4])]),
        };
        rList.AddQuad(corners, uvs, nullptr, colour);
    }
}

bool GuideMask::HitTest(tw::Vector2 rScreen, const tw::Camera* rCamera) {
    return tw::ui::Graphic::HitTest(rScreen, rCamera) && IsRaycastLocationValid(rScreen, rCamera);
}

bool GuideMask::IsRaycastLocationValid(tw::Vector2 rScreen, const tw::Camera* rCamera) {
    tw::ui::RectTransform* area = targetArea.Get();
    // True means the mask takes the touch. Without an active area there is no hole, so it takes
    // all that land on it.
    if (area == nullptr || !area->GetGameObject()->ActiveInHierarchy())
        return true;
    return !tw::ui::RectTransformUtility::RectangleContainsScreenPoint(*area, rScreen, rCamera);
}

}  // namespace Game::Tidewend
