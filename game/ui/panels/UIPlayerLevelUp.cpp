/*
 * Waits hidden for a level event, then shows the popup, pauses the world and displays what the
 * finished level is worth. The normal button just closes, while the video button closes and adds
 * the points once the video was watched. mShown tells whether an answer still counts, and mPaused
 * whether this popup owes the world a resume. Initialize has to run before levels are noticed.
 */
#include "game/ui/panels/UIPlayerLevelUp.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

using LevelHandler = Skerrow::Delegate<void(int32_t)>;

DataPlayerLevel* LevelRow(int32_t nLevel) {
    GameData* tables = GameSetting::Tables();
    return tables ? tables->GetDataPlayerLevel(nLevel) : nullptr;
}

}  // namespace

void UIPlayerLevelUp::Initialize() {
    // Makes a repeated call harmless: the old subscription goes before the new one is added. It
    // lasts until OnDestroy rather than ending when the popup is hidden, because the event is what
    // brings the popup back.
    Unsubscribe();
    if (GameEvent* events = GameEvent::Instance())
        events->OnPlayerLevelChanged.Subscribe(
            LevelHandler(this, &UIPlayerLevelUp::GameEvent_OnPlayerLevelChanged));
    else
        tw::Log::Error("UIPlayerLevelUp.Initialize: no event hub");
    mShown = false;
    GetGameObject()->SetActive(false);
}

void UIPlayerLevelUp::Awake() {
    if (tw::ui::Button* normal = BtnNormalPerk.Get())
        mNormalToken = normal->OnClick().AddListener([this] { OnBtn_NormalPerk(); });
    if (tw::ui::Button* ad = BtnAdPerk.Get())
        mAdToken = ad->OnClick().AddListener([this] { OnBtn_AdPerk(); });
}

void UIPlayerLevelUp::OnDestroy() {
    Unsubscribe();
    if (tw::ui::Button* normal = BtnNormalPerk.Get())
        normal->OnClick().RemoveListener(mNormalToken);
    if (tw::ui::Button* ad = BtnAdPerk.Get())
        ad->OnClick().RemoveListener(mAdToken);
    // A popup destroyed while open would otherwise leave the world paused.
    if (mPaused)
        if (MWorld* world = MWorld::Instance())
            world->DoPauseResume();
    mPaused = false;
}

void UIPlayerLevelUp::Unsubscribe() {
    if (GameEvent* events = GameEvent::GInstance.Get())
        events->OnPlayerLevelChanged.Unsubscribe(
            LevelHandler(this, &UIPlayerLevelUp::GameEvent_OnPlayerLevelChanged));
}

void UIPlayerLevelUp::GameEvent_OnPlayerLevelChanged(int32_t nLevel) {
    mShown = true;
    GetGameObject()->SetActive(true);
    // A second level while the popup is up keeps its one pause.
    if (!mPaused)
        if (MWorld* world = MWorld::Instance()) {
            world->DoPause();
            // Set only when a world was really paused, so Close never resumes a pause that was not
            // taken here.
            mPaused = true;
        }
    mCurrentLevel = nLevel;
    // The row of the level just completed; without one the last texts stay.
    if (DataPlayerLevel* row = LevelRow(nLevel - 1)) {
        if (tw::ui::Text* normal = NormalPerkNum.Get())
            normal->SetText(tw::Format("技能点+{0}", row->PerkNum));
        if (tw::ui::Text* ad = AdPerkNum.Get())
            ad->SetText(tw::Format("技能点+{0}", 2 * row->PerkNum));
    }
}

void UIPlayerLevelUp::OnBtn_NormalPerk() {
    Close();
}

void UIPlayerLevelUp::OnBtn_AdPerk() {
    Ad* ad = Ad::Instance();
    if (ad == nullptr) {
        tw::Log::Error("UIPlayerLevelUp.OnBtn_AdPerk: no ad facade");
        return;
    }
    // The video ends later, perhaps after the popup is gone, so the callback goes through a
    // reference and checks it.
    tw::Ref<UIPlayerLevelUp> self(this);
    ad->DoVAd(
        [self](bool bIsFinish) {
            if (UIPlayerLevelUp* popup = self.Get())
                popup->OnAdFinished(bIsFinish);
        },
        kAdRoute);
}

void UIPlayerLevelUp::OnAdFinished(bool bIsFinish) {
    // An unwatched video keeps popup and pause; one answered after a close pays nothing.
    if (!bIsFinish || !mShown)
        return;
    // Closing first clears mShown, so a second callback for the same showing pays nothing, and the
    // pause ends even if the row is missing below. mCurrentLevel survives the close.
    Close();
    DataPlayerLevel* row = LevelRow(mCurrentLevel - 1);
    if (row == nullptr) {
        tw::Log::Error(tw::Format("UIPlayerLevelUp: no level row {0} for the video's points",
                                  mCurrentLevel - 1));
        return;
    }
    // Adds PerkNum once, not the doubled figure on the button: for a row of 3 the video adds 3.
    if (MPlayer* player = MPlayer::Instance())
        player->AddPerk(row->PerkNum);
}

void UIPlayerLevelUp::Close() {
    mShown = false;
    GetGameObject()->SetActive(false);
    if (!mPaused)
        return;
    // Cleared before the resume, so neither a second Close nor OnDestroy resumes again.
    mPaused = false;
    if (MWorld* world = MWorld::Instance())
        world->DoPauseResume();
}

}  // namespace Game::Tidewend
