/*
 * Supplies what drawable widgets share: a checked base colour, a fading tint over it, and lookups
 * for the canvas, camera and group alpha that apply. These lookups climb the parents on every
 * call, except during painting, when DrawColor and EventCamera read one shared paint state
 * instead. Colours and fade targets that are not finite are reported and leave the current state
 * untouched.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tw::ui {

namespace {

bool FiniteColor(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

Graphic::Graphic() {
    // The fade is worked out from the clock when read, so this base class needs no update call.
    SetReceivesUpdates(false);
}

void Graphic::SetColor(Color color) {
    if (!FiniteColor(color))
        return Log::Error("Graphic: a colour must be finite", this);
    mColor = color;
}

Color Graphic::GetFadeTint() const {
    return mFade.Value(Color::White());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool realTime) {
    if (!std::isfinite(alpha))
        return Log::Error("Graphic: a faded alpha must be finite", this);
    // Starting from the tint as it is now lets a new fade take over a running one without a jump.
    Color now = GetFadeTint();
    Color to = now;
    to.a = alpha;
    mFade.Start(now, to, duration, realTime);
}

void Graphic::CrossFadeColor(Color target, float duration, bool realTime, bool useAlpha) {
    if (!FiniteColor(target))
        return Log::Error("Graphic: a faded colour must be finite", this);
    Color now = GetFadeTint();
    // Without useAlpha both ends share the present alpha, so only red, green and blue move.
    if (!useAlpha)
        target.a = now.a;
    mFade.Start(now, target, duration, realTime);
}

Graphic::PaintState& Graphic::Painting() {
    // A single state for all graphics, so it describes one painting pass at a time.
    static PaintState state;
    return state;
}

Color Graphic::DrawColor() const {
    Color tint = GetFadeTint();
    Color c{mColor.r * tint.r, mColor.g * tint.g, mColor.b * tint.b, mColor.a * tint.a};
    if (Painting().active) {
        c.a *= Painting().groupAlpha;
        return c;
    }
    // Alphas multiply on the way up: 0.8 under two groups of 0.5 gives 0.2. A group that ignores
    // its parents still applies its own alpha before the climb stops.
    for (GameObject* go = GetGameObject(); go; go = go->ParentObject()) {
        RectTransform* rt = RectTransform::Of(go);
        // The rect's cached parts spare a component search; objects without a rect are searched
        // directly.
        CanvasGroup* group = rt ? rt->GetParts().group : go->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled()) {
            c.a *= group->GetAlpha();
            if (group->IgnoresParentGroups())
                break;
        }
    }
    return c;
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    for (GameObject* go = GetGameObject(); go; go = go->ParentObject()) {
        RectTransform* rt = RectTransform::Of(go);
        Canvas* c = rt ? rt->GetParts().canvas : go->GetComponent<Canvas>();
        // A disabled canvas is passed over, so the graphic falls to the next enabled one above it.
        if (c && c->IsEnabled())
            return c;
    }
    return nullptr;
}

const Camera* Graphic::EventCamera() const {
    if (Painting().active)
        return Painting().camera;
    Canvas* c = GetCanvas();
    return c ? c->EventCamera() : nullptr;
}

Vector2 Graphic::LocalToScreen(Vector2 local) const {
    Vector3 world = GetTransform()->TransformPoint({local.x, local.y, 0});
    return RectTransformUtility::WorldToScreenPoint(EventCamera(), world);
}

void Graphic::Populate(UIDrawList& /*list*/) {}

bool Graphic::HitTest(Vector2 screen, const Camera* camera) {
    RectTransform* rt = GetRectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, camera);
}

}  // namespace tw::ui
