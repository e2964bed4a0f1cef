#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Game::Tidewend {

// The carried-weight line of the HUD, red with a tip while over the capacity.
class UIItemWeight : public tw::Behaviour {
  public:
    static constexpr const char* kOverweightTip = "超重了！";

    tw::Ref<tw::ui::Text> UIText;

    void Refresh();
    // "负重：w/c": the weight to one decimal, the capacity whole, both with exact halves
    // going to the even neighbour.
    static std::string WeightText(float fWeight, float fCapacity);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Tidewend
