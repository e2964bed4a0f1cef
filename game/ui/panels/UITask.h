#pragma once

#include "framework/core/GameObjectPrefab.h"
#include "game/player/TaskState.h"
#include "game/ui/panels/UITaskItem.h"
#include "game/ui/widgets/ListViewControl.h"

namespace Game::Tidewend {

// The task list of the main screen's task mode. While shown it follows every change of
// the player's current tasks; each opening may show an interstitial.
class UITask : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UITask";
    static constexpr const char* kAdRoute = "任务界面";

    // Unless set by whoever builds the panel, the scroll view is the first among its own
    // objects and the rows are the task row template.
    ListViewControl<UITaskItem, TaskState> TaskCurrentList;
    tw::Ref<tw::ui::Button> BtnClose;

    // Reached by the main screen's by-name message on entering the mode.
    void Refresh();
    void Close();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int mCloseToken = 0;
};

}  // namespace Game::Tidewend
