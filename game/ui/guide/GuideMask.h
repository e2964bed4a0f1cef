#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace Game::Tidewend {

// A dark veil over the whole screen with a clear hole over one control. It takes every
// touch outside the hole, also when fully transparent; touches inside pass to the control.
// Its mesh is four bands around the hole, rebuilt only when the hole moves.
class GuideMask : public tw::ui::Graphic, public tw::ui::ICanvasRaycastFilter {
  public:
    static constexpr float kBackgroundAlpha = 0.6f;
    static constexpr float kMoveEpsilonSqr = 1e-10f;
    static constexpr std::array<int32_t, 24> kTriangles = {0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3,
                                                           6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7};

    // Graphics skip the frame updates; this one follows its hole after them.
    GuideMask() { SetReceivesUpdates(true); }

    // Authored: takes the copied geometry of the highlighted control.
    tw::Ref<tw::ui::RectTransform> targetArea;

    // Shows the mask with its hole over rTarget; dark with bWithBackground, else clear.
    void Play(tw::ui::RectTransform* rTarget, bool bWithBackground);
    void Close();
    // The hole follows the current target; the mesh is rebuilt when a corner moved.
    void RefreshView();

    const std::array<tw::Vector2, 8>& Vertices() const { return mVertices; }
    tw::Vector2 HoleLower() const { return mLower; }
    tw::Vector2 HoleUpper() const { return mUpper; }
    uint64_t MeshBuilds() const { return mMeshBuilds; }

    void Populate(tw::UIDrawList& rList) override;
    bool HitTest(tw::Vector2 rScreen, const tw::Camera* rCamera) override;
    bool IsRaycastLocationValid(tw::Vector2 rScreen, const tw::Camera* rCamera) override;

  protected:
    void LateUpdate() override { RefreshView(); }

  private:
    void BuildMesh();

    tw::Ref<tw::ui::RectTransform> mTarget;
    tw::Vector2 mLower{0, 0};
    tw::Vector2 mUpper{0, 0};
    tw::Vector2 mSize{0, 0};
    std::array<tw::Vector2, 8> mVertices{};
    uint64_t mMeshBuilds = 0;
};

}  // namespace Game::Tidewend
