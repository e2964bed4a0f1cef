#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"

namespace Game::Tidewend {

// The HUD line of the focused task. It hides itself while no task is focused and shows
// itself again when a refresh finds one; it listens for its whole life.
class UITaskState : public Skerrow::GameObjectPrefab {
  public:
    tw::Ref<tw::ui::Text> TaskDesc;

    void RefreshText();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game::Tidewend
