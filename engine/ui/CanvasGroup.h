#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Fade.h"

namespace tw::ui {

// Alpha, interaction and hits for a whole subtree. The alphas of nested groups
// multiply, down to the first group that ignores its parents.
class CanvasGroup final : public Behaviour {
  public:
    CanvasGroup();

    // The alpha now (a running fade included), 0..1.
    float GetAlpha() const;
    // Stops a running fade.
    void SetAlpha(float alpha);
    // Fades from the alpha now to `alpha` (a new fade replaces the running one).
    void FadeAlpha(float alpha, float duration, bool realTime);
    bool IsFading() const { return mFade.IsRunning(); }

    bool IsInteractable() const { return mInteractable; }
    void SetInteractable(bool v) { mInteractable = v; }
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { mBlocksRaycasts = v; }
    bool IgnoresParentGroups() const { return mIgnoreParents; }
    void SetIgnoreParentGroups(bool v) { mIgnoreParents = v; }

  private:
    friend void RegisterWidgetTypes();
    float mAlpha = 1.0f;
    Fade mFade;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParents = false;
};

}  // namespace tw::ui
