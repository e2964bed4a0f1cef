#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Fade.h"

namespace tw {
class Camera;
class UIDrawList;
}  // namespace tw

namespace tw::ui {

class Canvas;
class RectTransform;

// The base of everything drawn in a widget tree: a colour, whether it takes pointer
// hits, and a colour fade on top of the colour. Graphics draw in tree order (later on
// top) and take hits in the reverse order; alpha does not matter for hits. A subclass
// appends its quads in screen pixels in Populate and may narrow its hit area in
// HitTest; the drawing pass handles masks and canvas groups around it.
class Graphic : public Behaviour {
  public:
    Graphic();

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    bool IsRaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target) { mRaycastTarget = target; }

    // Fades the tint (multiplied with the colour) from its value now; a new fade
    // replaces the running one. On game time unless `realTime`.
    void CrossFadeAlpha(float alpha, float duration, bool realTime);
    void CrossFadeColor(Color target, float duration, bool realTime, bool useAlpha = true);
    // The tint now (white at rest).
    Color GetFadeTint() const;
    bool IsFading() const { return mFade.IsRunning(); }

    // Colour times tint times the alphas of the canvas groups above.
    Color DrawColor() const;
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (itself included).
    Canvas* GetCanvas() const;
    // The camera its canvas is seen through (null for overlay).
    const Camera* EventCamera() const;

    // A local point of the rect in screen pixels.
    Vector2 LocalToScreen(Vector2 local) const;
    // Appends this graphic's quads to `list`.
    virtual void Populate(UIDrawList& list);
    // Whether a screen point is on the graphic: its rect by default.
    virtual bool HitTest(Vector2 screen, const Camera* camera);

    // For the state dump: what the widget shows.
    virtual std::string DumpText() const { return {}; }
    virtual std::string DumpSprite() const { return {}; }

  private:
    friend void RegisterWidgetTypes();
    friend class UIPainter;
    // What the drawing pass already knows on its way down the tree, so that a graphic
    // does not search its parents for each corner it places.
    struct PaintState {
        bool active = false;
        const Camera* camera = nullptr;
        float groupAlpha = 1.0f;
    };
    static PaintState& Painting();

    Color mColor = Color::White();
    Fade mFade;
    bool mRaycastTarget = true;
};

}  // namespace tw::ui
