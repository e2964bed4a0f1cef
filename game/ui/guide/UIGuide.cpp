/*
 * Places a finger at the edge of a highlighted control and bobs its arrow. Show activates the
 * guide, plays or closes the mask, then calls GuideFinger, which brings the target into the
 * guide's local space, picks the side facing the origin and stores the bob's start time. Update
 * derives the arrow's offset from that time.
 */
#include "game/ui/guide/UIGuide.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace Game::Tidewend {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// Gives the sign of v, or 0 when forced or inside the dead zone. The comparison is strict: with a
// dead zone of 50, -49 gives 0 and -50 gives -1.
float Side(float v, bool bForceZero) {
    if (bForceZero || std::fabs(v) < UIGuide::kDeadZone)
        return 0.0f;
    return v < 0.0f ? -1.0f : 1.0f;
}

tw::ui::RectTransform* Arrow(tw::ui::RectTransform& rFinger) {
    tw::Transform* child = rFinger.GetGameObject()->GetTransform()->Find("Arrow");
    return child ? tw::ui::RectTransform::Of(child->GetGameObject()) : nullptr;
}

}  // namespace

void UIGuide::Show(tw::ui::RectTransform* rTarget, bool bVisibleMask, bool bAllowMask,
                   bool bOnlyHorizontal) {
    // Checked before anything is activated, so a call without a target leaves the guide as it was.
    if (rTarget == nullptr) {
        tw::Log::Error("UIGuide.Show: no target");
        return;
    }
    GetGameObject()->SetActive(true);
    if (GuideMask* mask = Mask.Get()) {
        if (bAllowMask)
            mask->Play(rTarget, bVisibleMask);
        else
            mask->Close();
    }
    GuideFinger(rTarget, bOnlyHorizontal);
}

void UIGuide::Hide() {
    if (GuideMask* mask = Mask.Get())
        mask->Close();
    mFingerPlaying = false;
    GetGameObject()->SetActive(false);
}

void UIGuide::GuideFinger(tw::ui::RectTransform* rTarget, bool bOnlyHorizontal) {
    tw::ui::RectTransform* self = tw::ui::RectTransform::Of(GetGameObject());
    tw::ui::RectTransform* finger = Finger.Get();
    if (rTarget == nullptr || self == nullptr || finger == nullptr)
        return;
    // Layout runs first so that the target's position and size read below are up to date.
    tw::ui::RectTransform::LayoutAll();
    tw::ui::Canvas* canvas = GetGameObject()->GetComponentInParent<tw::ui::Canvas>();
    const tw::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const tw::Vector2 screen =
        tw::ui::RectTransformUtility::WorldToScreenPoint(camera, rTarget->GetPosition());
    tw::Vector2 at;
    if (!tw::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, screen, camera,
                                                                          at))
        return;
    const tw::Vector2 size = rTarget->GetSize();
    const tw::Vector2 pivot = rTarget->GetPivot();
    // Steps from the target's pivot to its centre: with width 100 and pivot x 0, a becomes at.x +
    // 50.
    const float a = at.x - size.x * (pivot.x - 0.5f);
    const float b = at.y - size.y * (pivot.y - 0.5f);
    const float sx = Side(a, false);
    const float sy = Side(b, bOnlyHorizontal);
    // The angle points away from the origin toward the target: sides (-1, 0) give 180 degrees, (1,
    // 1) give 45. When both are 0 the angle is 0 and the finger lands on the target's centre.
    finger->SetLocalEulerAngles(tw::Vector3(0.0f, 0.0f, std::atan2(sy, sx) * kRadToDeg));
    // Half the size is taken off on the target's side, which reaches the edge nearer the origin: a
    // = 300, width 100 and sx = 1 give x = 250.
    finger->SetPosition(
        self->TransformPoint(tw::Vector3(a - size.x * 0.5f * sx, b - size.y * 0.5f * sy, 0.0f)));
    mFingerPlaying = true;
    mBobStart = tw::Time::RealtimeSinceStartup();
}

void UIGuide::Update() {
    tw::ui::RectTransform* finger = Finger.Get();
    tw::ui::RectTransform* arrow = finger ? Arrow(*finger) : nullptr;
    if (arrow == nullptr)
        return;
    // The arrow's tip is its pivot; it bobs back from the target's edge and returns.
    const float t = mFingerPlaying ? tw::Time::RealtimeSinceStartup() - mBobStart : 0.0f;
    // The offset runs from 0 to -16 and back in about 1.05 seconds; when the finger is not
    // playing, t is 0 and the arrow rests at 0.
    const float back = -kBobDistance * 0.5f * (1.0f - std::cos(t * kBobSpeed));
    const tw::Vector2 now = arrow->GetAnchoredPosition();
    if (now.x != back || now.y != 0.0f)
        arrow->SetAnchoredPosition({back, 0.0f});
}

}  // namespace Game::Tidewend
