#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/TaskState.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// One row of the task list: the reward, the description, the progress and one of the
// claim, claimed and unfinished buttons. It refreshes on every added item for its whole
// life; a row parked in the pool has no task and does nothing.
class UITaskItem : public TListItem<UITaskItem, TaskState> {
  public:
    static constexpr const char* kTemplateName = "UITaskItem";

    tw::Ref<tw::ui::Image> ItemIcon;
    tw::Ref<tw::ui::Text> ItemText;
    tw::Ref<tw::ui::Text> TaskDesc;
    tw::Ref<tw::ui::Text> TaskState;
    tw::Ref<tw::ui::Button> BtnRecvReward;
    tw::Ref<tw::ui::Button> BtnCompleted;
    tw::Ref<tw::ui::Button> BtnIncomplete;
    tw::Color TaskIncompleteColor = tw::Color(1.0f, 0.35f, 0.3f, 1.0f);
    tw::Color TaskCompletedColor = tw::Color(0.45f, 1.0f, 0.45f, 1.0f);

    void Refresh() override;
    void OnBtn_Recv();
    void OnBtn_Completed();
    void OnBtn_Incomplete();

    // Back in the pool the row forgets its data.
    void OnFree() override { Data = nullptr; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void GameEvent_OnAddItem(int32_t nItemId, int32_t nCount);

    int mTokens[3] = {};
};

}  // namespace Game::Tidewend
