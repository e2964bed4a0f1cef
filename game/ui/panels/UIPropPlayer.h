#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Game::Tidewend {

// The health label, written once when it starts.
class UIPropPlayer : public tw::Behaviour {
  public:
    tw::Ref<tw::ui::Text> Health;

    void Refresh();

  protected:
    void Start() override;
};

}  // namespace Game::Tidewend
