/*
 * Shows and hides the settings popup, applies the chosen quality and holds the world paused
 * meanwhile. A quality choice, the close button and a second press of the toggle all go through
 * Hide, while destruction calls ReleasePause directly.
 */
#include "game/ui/panels/UISetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/MPlayer.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

void UISetting::Awake() {
    // A second run would add the listeners again and overwrite their tokens, leaving the first set
    // impossible to remove.
    if (mWired)
        return;
    mWired = true;
    // Buttons, actions and mTokens are matched by index, so OnDestroy has to list the buttons in
    // this same order.
    tw::ui::Button* buttons[] = {BtnLow.Get(), BtnMedium.Get(), BtnHigh.Get(), BtnClose.Get()};
    void (UISetting::*actions[])() = {&UISetting::OnBtnSettingLow, &UISetting::OnBtnSettingMedium,
                                      &UISetting::OnBtnSettingHigh, &UISetting::OnBtnClose};
    for (int i = 0; i < 4; ++i)
        if (buttons[i] != nullptr) {
            auto action = actions[i];
            mTokens[i] = buttons[i]->OnClick().AddListener([this, action] { (this->*action)(); });
        }
}

void UISetting::OnDestroy() {
    tw::ui::Button* buttons[] = {BtnLow.Get(), BtnMedium.Get(), BtnHigh.Get(), BtnClose.Get()};
    for (int i = 0; i < 4; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->OnClick().RemoveListener(mTokens[i]);
    ReleasePause();
}

void UISetting::OnBtnSettingPlane() {
    if (mShown)
        Hide();
    else
        Show();
}

void UISetting::OnBtnClose() {
    Hide();
}

void UISetting::Choose(EQualityType nType) {
    if (MPlayer* player = MPlayer::Instance())
        player->SetQuality(nType);
    else
        tw::Log::Error("UISetting: no player module for the quality");
    Hide();
}

void UISetting::Show() {
    mShown = true;
    GetGameObject()->SetActive(true);
    if (MWorld* world = MWorld::Instance()) {
        world->DoPause();
        // Set just when a world took the pause, so that ReleasePause does not resume one that was
        // not raised here.
        mPaused = true;
    }
}

void UISetting::Hide() {
    mShown = false;
    GetGameObject()->SetActive(false);
    ReleasePause();
}

void UISetting::ReleasePause() {
    if (!mPaused)
        return;
    mPaused = false;
    if (MWorld* world = MWorld::Instance())
        world->DoPauseResume();
}

}  // namespace Game::Tidewend
