#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The HUD's level and experience bar; refreshes on every experience change.
class UIPlayerExp : public Skerrow::GameObjectPrefab {
  public:
    tw::Ref<tw::ui::Text> Lv;
    tw::Ref<tw::ui::Slider> Exp;
    tw::Ref<tw::ui::Text> ExpText;

    void Refresh();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Game::Tidewend
