#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/debug/DebugItem.h"
#include "game/ui/widgets/ListViewControl.h"
#include "game/ui/widgets/UIDebugItem.h"

namespace Game::Tidewend {

// The debug command panel: the registered commands, one entry each, listed when it opens.
class UIDebug : public tw::Behaviour {
  public:
    ListViewControl<UIDebugItem, DebugItem> DebugList;

    UIDebug();
    // Shows the panel when hidden (listing the commands afresh), hides it when shown.
    void Switch();
    void Refresh();
    void BtnClose();
    void OnDestroy() override;

  protected:
    // Unless set by whoever builds it, the list is the first scroll view among its own
    // objects and its entries are the command template.
    void Awake() override;

  private:
    // The commands as they were when listed: the entries point into it.
    std::vector<DebugItem> mCommands;
};

}  // namespace Game::Tidewend
