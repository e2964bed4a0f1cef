#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw::ui {
class RectTransform;
class Text;
}  // namespace tw::ui

namespace Skerrow {

// Texts that rise from world positions and vanish after their keep time, on real time so
// that a pause does not hold them. Each is a copy of a hidden template under this rect.
class UIEffectTextParent : public tw::Behaviour {
  public:
    struct UIText {
        tw::Ref<tw::ui::Text> UI;
        float Distance = 0.0f;
        float StartTime = 0.0f;
        float KeepTime = 0.0f;
        tw::Vector3 WorldPosition;
    };

    tw::Vector3 WorldMoveDirection{0.0f, 1.0f, 0.0f};
    tw::Ref<tw::ui::Text> TextTemplate;
    // The texts' positions are world positions (a world-space canvas) instead of points
    // projected onto this rect.
    bool IsWroldPosition = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Null when there is no template or the component has not started.
    tw::ui::Text* AddText(tw::Vector3 rWorldPosition, const std::string& rText, float fDistance,
                          float fKeepTime, tw::Color rColor, int nFontSize);
    const std::vector<UIText>& Texts() const { return mUITextList; }

  protected:
    virtual void OnStart();

    tw::Ref<tw::ui::RectTransform> Trans;

  private:
    void Place(const UIText& rText, float fNow);

    std::vector<UIText> mUITextList;
};

}  // namespace Skerrow
