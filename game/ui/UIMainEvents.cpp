// The main screen's reactions to the hub and its per-frame head-up display.

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/stats/PropertiesBase.h"
#include "game/ui/GameGuide.h"
#include "game/ui/UIMain.h"
#include "game/ui/panels/UISetting.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

// An empty reference is skipped, so callers can pass optional planes without testing them first.
void Show(const tw::Ref<tw::GameObject>& rObject, bool bShown) {
    if (tw::GameObject* go = rObject.Get())
        go->SetActive(bShown);
}

// Gives 0 when there is no player, which keeps level-gated widgets hidden for any required level
// above 0.
int32_t PlayerLevel() {
    const MPlayer* player = MPlayer::Instance();
    return player ? player->PlayerLevel() : 0;
}

}  // namespace

void UIMain::GameEvent_OnHoldItemChanged(ItemSlot* rSlot) {
    // The old control is cleared before the null test, so an empty hand ends with no control. That
    // path also returns before the mode switch and leaves an open panel as it is.
    mControlHoldItem.Clear();
    if (rSlot == nullptr)
        return;
    tw::ui::RectTransform* parent = HoldItemUI.Get();
    mControlHoldItem.Change(rSlot, parent ? parent->GetTransform() : nullptr);
    // Taking up a new item closes whichever panel is open, so that the held tool's control can be
    // used at once.
    SwitchMode(EUIMainShowMode::Main);
}

void UIMain::GameEvent_OnItemSlotHold(UIItemSlot* rUISlot) {
    if (rUISlot == nullptr) {
        Show(ItemInfoPlane, false);
        return;
    }
    Show(ItemInfoPlane, true);
    if (UIItemInfo* info = ItemInfo.Get())
        info->Refresh(rUISlot->Data);
    // The slot has to be stored before the routine starts, because the routine is given only the
    // screen and no slot.
    mItemSlotHold = tw::Ref<UIItemSlot>(rUISlot);
    ShowItemInfo(rUISlot);
    StartCoroutine(ItemSlotHoldShowItemInfo(tw::Ref<UIMain>(this)));
}

void UIMain::GameEvent_OnCraftItemUnlock(int32_t nItemId, bool bTipUnlock) {
    // The flag affects only the history line. The craft list and the new flags are refreshed
    // either way, so a silent unlock still appears there.
    if (bTipUnlock) {
        if (UIItemHistory* history = UnlockCraftHistory.Get())
            history->AddItem(nItemId, 1);
    }
    RefreshCraftTypeList();
    RefreshNewFlag();
}

void UIMain::GameEvent_OnAddItem(int32_t nItemId, int32_t nCount) {
    // Only gains are listed: a count of -3 adds no history line, yet the new flags are still
    // updated.
    if (nCount > 0) {
        if (UIItemHistory* history = ItemRecvHistory.Get())
            history->AddItem(nItemId, nCount);
    }
    RefreshNewFlag();
}

void UIMain::GameEvent_OnTips(const std::string& rText) {
    if (tw::ui::Text* tip = TipMessage.Get())
        tip->SetText(rText);
    // Has to use the clock that RefreshTipLine reads. A game time stored here would give the tip a
    // wrong age. A second message restarts the span with the new text.
    mLastTipMessageTime = tw::Time::RealtimeSinceStartup();
}

void UIMain::GameEvent_OnMainTips(const std::string& rText) {
    ShowGameTip(rText);
}

void UIMain::GameEvent_OnVADFakeShow() {
    if (UIFakeAD* panel = FakeAD.Get())
        panel->StartAD();
}

void UIMain::GameEvent_OnPickHUDChanged(IPickHUD* rPickHUD) {
    // The label holder keeps its own Hud reference, so it is handed over before each change rather
    // than once at start-up.
    mPickHUD.Hud = Hud;
    mPickHUD.OnPickHUDChanged(rPickHUD);
}

void UIMain::GameEvent_OnSwitchMainUI() {
    if (mMode != EUIMainShowMode::Main)
        SwitchMode(EUIMainShowMode::Main);
}

void UIMain::GameEvent_OnSwitchBuildingUI(std::optional<bool>) {
    Toggle(EUIMainShowMode::BuildingList);
}

void UIMain::GameEvent_OnSwitchPackUI(std::optional<bool>) {
    Toggle(EUIMainShowMode::Pack);
}

void UIMain::GameEvent_OnSwitchCraftUI(std::optional<bool>) {
    Toggle(EUIMainShowMode::Craft);
}

void UIMain::GameEvent_OnSwitchBuildingCreatingUI(std::optional<bool>) {
    OpenAimedBuilding(EUIMainShowMode::BuildingCreate);
}

void UIMain::GameEvent_OnSwitchStorageUI(std::optional<bool>) {
    OpenAimedBuilding(EUIMainShowMode::Storage);
}

void UIMain::GameEvent_OnItemSplitUI(UIItemSplitData* rData) {
    UIItemSplit* split = ItemSplit.Get();
    if (split == nullptr)
        return;
    split->GetGameObject()->SetActive(true);
    split->Refresh(rData);
}

void UIMain::GameEvent_OnSwitchShopUI(std::optional<bool>) {
    Toggle(EUIMainShowMode::Shop);
}

void UIMain::GameEvent_OnPlayerHit(DestructibleComponent*, const Hurt&) {
    mLastPlayerHitTime = tw::Time::GameTime();
}

void UIMain::GameEvent_OnPlayerDied(DestructibleComponent*) {
    StartCoroutine(DoDisplayPlayerDied(tw::Ref<UIMain>(this)));
}

void UIMain::GameEvent_OnPlayerAttackHited(DestructibleComponent* rTarget) {
    // Only the latest target is remembered, so hitting a second one moves the bar to it
    // immediately and restarts its time.
    mTargetDestructible = tw::Ref<DestructibleComponent>(rTarget);
    mLastAttackHitedTime = tw::Time::GameTime();
}

void UIMain::GameEvent_OnPlayerPropertiesChanged() {
    // The properties view is refreshed only while the pack mode is showing; in other modes the
    // event costs nothing.
    if (mMode != EUIMainShowMode::Pack)
        return;
    const MPlayer* player = MPlayer::Instance();
    if (UIPropertiesInfo* info = PlayerInfo.Get(); info && player)
        info->Refresh(player->Properties.get());
}

void UIMain::GameEvent_OnPlayerPoleRecvItem(bool bValid) {
    Show(PoleRecvTip, bValid);
}

void UIMain::GameEvent_OnPlayerLevelChanged(int32_t) {
    // The ship button also depends on the level but is left out here, since RefreshShipButton
    // reads the level again every frame.
    RefreshPlayerPerk();
    RefreshNewFlag();
    RefreshShop();
}

void UIMain::GameEvent_OnPlayerPerkChanged() {
    RefreshNewFlag();
}

void UIMain::GameEvent_OnGuideChanged(int32_t nStep) {
    tw::Log::Info(tw::Format("OnGuideChanged: {0}", nStep));
}

void UIMain::GameEvent_OnGuideCompleted() {
    const GameGuide* guide = GameGuide::Instance();
    tw::Log::Info(tw::Format("OnGuideCompleted: {0}", guide ? guide->GuideStep() : 0));
    RefreshPack();
    RefreshTask(false);
}

void UIMain::GameEvent_OnBlankScreenClick() {
    // The settings panel is not tied to the mode, so it is handled separately below, and a click
    // while in Main can still close it.
    if (mMode != EUIMainShowMode::Main)
        SwitchMode(EUIMainShowMode::Main);
    // An open settings panel closes as its own close button does.
    if (UISetting* panel = mProgressPanels.Setting(); panel && panel->IsShown())
        panel->OnBtnClose();
    // Checked after the panel's own close, so the plane is also switched off when there is no
    // shown panel or when closing left it active.
    if (tw::GameObject* setting = SettingPlane.Get(); setting && setting->ActiveSelf())
        setting->SetActive(false);
}

void UIMain::GameEvent_OnEncounterIsland() {
    if (const GameSetting* setting = GameSetting::Instance())
        ShowGameTip(setting->GameTipEncounterIsland);
}

// Head-up display.

void UIMain::Update() {
    RefreshHud();
}

void UIMain::RefreshHud() {
    const float now = tw::Time::GameTime();
    if (tw::ui::Image* damage = DamageEffect.Get()) {
        // A hit at 10.0 seen at 10.3 gives 0.3 / 0.6 = 0.5, so the effect is half transparent.
        // From 10.6 on the clamp holds it at fully transparent.
        const float t = std::clamp((now - mLastPlayerHitTime) / kDamageFadeTime, 0.0f, 1.0f);
        damage->SetColor(tw::Color(1, 1, 1, 1.0f - t));
    }
    RefreshHealth();
    const MWorld* world = MWorld::Instance();
    // With no world the button is hidden, whereas the area name below keeps its last text.
    if (tw::ui::Button* recv = BtnRecv.Get())
        recv->GetGameObject()->SetActive(world != nullptr && world->PlayerPickedCount() > 0);
    RefreshTarget();
    RefreshShipButton();
    if (tw::ui::Text* area = AreaName.Get(); area && world)
        area->SetText(world->InAreaName());
    RefreshTipLine();
    RefreshGameTip();
    const MPlayer* player = MPlayer::Instance();
    if (BuildingInvalidTips) {
        const MBuilding* building = MBuilding::Instance();
        // The warning needs a building item selected as well as an invalid position, so a leftover
        // invalid state in the editor shows nothing once no item is chosen.
        const bool invalid = player != nullptr && player->QuickBuildingItem > 0 &&
                             building != nullptr && building->BuildingEditor &&
                             !building->BuildingEditor->CurrentBuildingValid;
        Show(BuildingInvalidTips, invalid);
    }
    Show(TaskNewFlag, player != nullptr && player->TaskCanRecv);
    // Only a scale of exactly zero counts as paused; slow motion at 0.1 does not show the plane.
    // This depends on Update still running while time is stopped.
    Show(PausePlane, tw::Time::TimeScale() == 0.0f);
}

void UIMain::RefreshHealth() {
    const MWorld* world = MWorld::Instance();
    DestructiblePlayerComponent* own = world ? world->CPlayerDestructible.Get() : nullptr;
    if (own == nullptr) {
        if (tw::ui::Slider* slider = HPSlider.Get())
            slider->SetValue(0.0f);
        if (tw::ui::Text* text = HPText.Get())
            text->SetText("错误");
        // Forces a rewrite once the player's component is back. Without it, returning with the
        // same health and maximum would leave the error text standing.
        mShownHealth = -1;
        return;
    }
    const PropertiesBase* properties = own->FinishProperties();
    const int32_t maxHp = properties ? properties->HP : 0;
    // The bar grows by 5 units per point of maximum health. With 100 the width is 500, making the
    // frame 617 by 51 and the fill 607 by 43. Missing properties count as 0 and leave just the
    // fixed parts.
    const auto width = static_cast<float>(5 * maxHp);
    if (tw::ui::RectTransform* bar = HPSliderTrans.Get())
        bar->SetSizeDelta({width + 117.0f, 51.0f});
    if (tw::ui::Image* fill = HPFull.Get()) {
        if (auto* rect = fill->GetGameObject()->GetComponent<tw::ui::RectTransform>())
            rect->SetSizeDelta({width + 107.0f, 43.0f});
    }
    if (tw::ui::Slider* slider = HPSlider.Get())
        slider->SetValue(own->HealthRate());
    // Formatted only on a change, so that a still frame allocates nothing.
    tw::ui::Text* text = HPText.Get();
    // Either number can trigger the rewrite, so a raised maximum shows even when current health
    // stays the same. The stored values change only together with the text.
    if (text != nullptr && (own->GetHealth() != mShownHealth || maxHp != mShownMaxHp)) {
        mShownHealth = own->GetHealth();
        mShownMaxHp = maxHp;
        text->SetText(tw::Format("{0}/{1}", mShownHealth, mShownMaxHp));
    }
}

void UIMain::RefreshTarget() {
    if (!TargetHPInfo)
        return;
    const float now = tw::Time::GameTime();
    DestructibleComponent* target = mTargetDestructible.Get();
    // A hit at game time 10 keeps the bar up until just before 14. The null test also hides it
    // when the target reference no longer yields an object.
    const bool shown = mLastAttackHitedTime > 0.0f &&
                       now - mLastAttackHitedTime < kTargetShowTime && target != nullptr;
    Show(TargetHPInfo, shown);
    if (!shown)
        return;
    if (tw::ui::Slider* slider = TargetHPSlider.Get())
        slider->SetValue(target->HealthRate());
    if (tw::ui::Text* name = TargetName.Get())
        name->SetText(target->Name());
}

void UIMain::RefreshShipButton() {
    const GameSetting* setting = GameSetting::Instance();
    const MWorld* world = MWorld::Instance();
    if (!ShipStopOrStart || setting == nullptr || world == nullptr)
        return;
    // The level decides visibility alone; the sprite is chosen separately, so an empty image
    // reference does not stop the button from appearing.
    Show(ShipStopOrStart, PlayerLevel() >= setting->AllowShipControlPlayerLevel);
    tw::ui::Image* image = ShipStopOrStartImage.Get();
    if (image == nullptr)
        return;
    // Aboard, the sprite shows the action on offer and not the current state: a stopped ship gets
    // the start sprite. Ashore without the right to go home, the previous sprite stays.
    if (world->PlayerInShip())
        image->SetSprite(world->ShipStop ? ShipStartSprite.Get() : ShipStopSprite.Get());
    else if (world->CanUseBackHome())
        image->SetSprite(SpriteBackHome.Get());
}

void UIMain::RefreshTipLine() {
    tw::ui::Text* tip = TipMessage.Get();
    if (tip == nullptr)
        return;
    // A keep time of zero or less shows no tip line at all.
    const float u =
        TipMessageKeepTime > 0.0f
            ? (tw::Time::RealtimeSinceStartup() - mLastTipMessageTime) / TipMessageKeepTime
            : 1.0f;
    // With a keep time of 2, a message 0.5 old gives u = 0.25 and is shown; at age 2 u reaches 1
    // and the line is hidden.
    const bool shown = u < 1.0f;
    tip->GetGameObject()->SetActive(shown);
    if (!shown)
        return;
    // Only the alpha is replaced, so the colour set on the text survives the fade.
    tw::Color color = tip->GetColor();
    color.a = TipMessageAlphaCurve.Evaluate(u);
    tip->SetColor(color);
    const float scale = TipMessageScaleCurve.Evaluate(u);
    tip->GetTransform()->SetLocalScale({scale, scale, scale});
}

void UIMain::RefreshGameTip() {
    const GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return;
    const float now = tw::Time::GameTime();
    if (mGameTipValid && now - mGameTipLateUpdate >= setting->GameTipKeepTime) {
        mGameTipValid = false;
        // The pause is counted from the end of the old tip, not from its start. With a pause of
        // zero, the next tip can be requested in this same call.
        mGameTipLateUpdate = now;
    }
    const GameGuide* guide = GameGuide::Instance();
    // Automatic tips wait until the guide is complete. A tip already marked valid by other means
    // is displayed regardless of the guide.
    if (!mGameTipValid && guide != nullptr && guide->IsAllCompleted() &&
        now - mGameTipLateUpdate >= setting->GameTipSpaceTime)
        NextGameTip();
    // Runs after both the expiry and the request above, so a change of the flag is visible in the
    // same frame.
    Show(GameTip, mGameTipValid);
    if (mGameTipValid) {
        if (tw::ui::Text* text = GameTipText.Get())
            text->SetText(mGameTipText);
    }
}

}  // namespace Game::Tidewend
