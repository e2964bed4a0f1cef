/*
 * Points the finger at the task button and waits for one click on it. OnEnter adds the listener
 * and keeps its token; OnClickTask marks the step done, hides the finger and drops the listener.
 * OnLeave unbinds again, which does nothing once the button reference is cleared.
 */
#include "game/ui/GuideStepForceTask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"

namespace Game::Tidewend {

void GuideStepForceTask::OnEnter() {
    IGuideScreen* screen = IGuideScreen::Get();
    if (screen == nullptr)
        return;
    // mToken holds a single token, so a listener from an earlier entry must go before its token is
    // overwritten.
    Unbind();
    tw::ui::Button* button = screen->TaskButton();
    if (button != nullptr) {
        mButton = button;
        mToken = button->OnClick().AddListener([this] { OnClickTask(); });
    }
    screen->RefreshTask(true);
    if (UIGuide* guide = screen->Guide(); guide != nullptr && button != nullptr)
        guide->Show(tw::ui::RectTransform::Of(button->GetGameObject()), true, true, false);
}

void GuideStepForceTask::OnClickTask() {
    State = EForceTaskStep::Completed;
    if (IGuideScreen* screen = IGuideScreen::Get())
        if (UIGuide* guide = screen->Guide())
            guide->Hide();
    Unbind();
}

void GuideStepForceTask::Unbind() {
    if (tw::ui::Button* button = mButton.Get())
        button->OnClick().RemoveListener(mToken);
    mButton = nullptr;
}

}  // namespace Game::Tidewend
