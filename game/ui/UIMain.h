/*
 * Turns game events into what the player sees on the in-game screen. Hub events arrive in the
 * GameEvent_ handlers, which change the mode, pass data to a panel, or just record a time or a
 * reference. Update then turns those records into fades, timeouts and visibility, and polls
 * health, area name and ship state from the world. The tutorial reaches the same widgets through
 * the IGuideScreen overrides. Each stored time has to be compared on the clock that wrote it: real
 * time for the tip line, game time for the hit, target and game tip times.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/serialize/JsonValue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/combat/DestructibleComponent.h"
#include "game/ui/EUIMainShowMode.h"
#include "game/ui/guide/IGuideScreen.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/hud/PickHUDLabelHolder.h"
#include "game/ui/panels/ProgressPanelsHost.h"
#include "game/ui/panels/UIFakeAD.h"
#include "game/ui/panels/UIItemSplit.h"
#include "game/ui/widgets/TListItem.h"
#include "game/ui/widgets/UIControlHoldItemHost.h"
#include "game/ui/widgets/UIDebug.h"
#include "game/ui/widgets/UIItemHistory.h"
#include "game/ui/widgets/UIItemInfo.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIPropertiesInfo.h"

namespace Game::Tidewend {

// Used here only through pointers, references or template arguments, so declarations are enough.
// Code that reads their members has to include the full headers itself.
class IPickHUD;
class ItemSlot;
class UIControlHoldItem;
class UIItemSplitData;
struct Hurt;

// The in-game screen: which panel shows (the mode, which also hands the player's control
// on and off), the head-up display refreshed every frame, the popups, the held tool's
// control, the aimed object's label and the quick bar. The panels return to the main mode
// by raising OnSwitchMainUI.
class UIMain : public tw::Behaviour, public IGuideScreen {
  public:
    // Divides the time since the last hit in RefreshHud, so it has to stay above zero.
    static constexpr float kDamageFadeTime = 0.6f;
    // Counted from the latest hit on a target. A new hit restarts the span, so the target's bar
    // stays up through a steady fight.
    static constexpr float kTargetShowTime = 4.0f;
    static constexpr float kPopupRecheckTime = 0.1f;
    static constexpr float kDeathDelay = 0.3f;
    static constexpr float kBackHomeClearTime = 0.01f;
    static constexpr float kBackHomeDarkenTime = 0.2f;
    static constexpr float kBackHomeLightenTime = 0.6f;
    static constexpr int32_t kShopLevel = 30;
    static constexpr const char* kDeathAdRoute = "求生失败界面";

    // Set when the screen starts, never cleared.
    static inline tw::Ref<UIMain> Instance;

    // Panel roots.
    tw::Ref<tw::GameObject> LeftJoystickPlane;
    tw::Ref<tw::GameObject> BuildingListPlane;
    tw::Ref<tw::GameObject> PackPlane;
    tw::Ref<tw::GameObject> PlayerInfoPlane;
    tw::Ref<tw::GameObject> PlayerDiedPlane;
    tw::Ref<tw::GameObject> ItemInfoPlane;
    tw::Ref<tw::GameObject> BuildingCreatePlane;
    tw::Ref<tw::GameObject> StoragePlane;
    tw::Ref<tw::GameObject> PausePlane;
    tw::Ref<tw::GameObject> GuidePlane;
    tw::Ref<tw::GameObject> QuickCreateCraftPlane;
    tw::Ref<tw::GameObject> FakeADPlane;
    tw::Ref<tw::GameObject> ShopPlane;
    tw::Ref<tw::GameObject> TaskPlane;
    tw::Ref<tw::GameObject> SettingPlane;
    tw::Ref<tw::GameObject> PlayerPerkPlane;

    // Panel components.
    tw::Ref<UIPropertiesInfo> PlayerInfo;
    tw::Ref<UIItemInfo> ItemInfo;
    tw::Ref<UIItemSplit> ItemSplit;
    // Looked up on FakeADPlane at start-up.
    tw::Ref<UIFakeAD> FakeAD;
    tw::Ref<UIDebug> DebugPlane;

    // Quick bar.
    std::vector<tw::Ref<UIItemSlot>> QuickItems;

    // Head-up display.
    tw::Ref<tw::ui::RectTransform> Hud;
    // Its transform becomes the parent of the held tool's control; when this is empty, a null
    // parent is passed on instead.
    tw::Ref<tw::ui::RectTransform> HoldItemUI;
    tw::Ref<tw::ui::Image> DamageEffect;
    // Resized every frame from the player's maximum health, so a width set by hand in the layout
    // does not last.
    tw::Ref<tw::ui::RectTransform> HPSliderTrans;
    tw::Ref<tw::ui::Slider> HPSlider;
    tw::Ref<tw::ui::Image> HPFull;
    tw::Ref<tw::ui::Text> HPText;
    tw::Ref<tw::GameObject> TargetHPInfo;
    tw::Ref<tw::ui::Slider> TargetHPSlider;
    tw::Ref<tw::ui::Text> TargetName;
    tw::Ref<tw::ui::Text> AreaName;
    tw::Ref<tw::ui::Text> TipMessage;
    // Both curves are sampled with the share of the keep time that has passed, from 0 up to but
    // not including 1, and not with a time. Changing TipMessageKeepTime therefore stretches the
    // animation without any edit to the curves.
    tw::AnimationCurve TipMessageAlphaCurve;
    tw::AnimationCurve TipMessageScaleCurve;
    // Measured in real time, unlike the damage fade and the target bar, which run on game time.
    float TipMessageKeepTime = 2.0f;
    // Set active or inactive every frame from mGameTipValid, so switching the object elsewhere is
    // undone at the next refresh. Change the flag instead.
    tw::Ref<tw::GameObject> GameTip;
    tw::Ref<tw::ui::Text> GameTipText;
    tw::Ref<tw::GameObject> PoleRecvTip;
    tw::Ref<tw::GameObject> BuildingInvalidTips;
    tw::Ref<tw::GameObject> FPSLabel;
    tw::Ref<UIItemHistory> ItemRecvHistory;
    tw::Ref<UIItemHistory> UnlockCraftHistory;
    tw::Ref<tw::ui::Image> BackHomeMask;

    // Buttons and flags.
    tw::Ref<tw::GameObject> BtnOpenCraftList;
    tw::Ref<tw::GameObject> BtnOpenPlayerPerk;
    tw::Ref<tw::GameObject> BtnOpenPack;
    tw::Ref<tw::GameObject> BtnOpenTask;
    tw::Ref<tw::GameObject> BtnOpenShop;
    tw::Ref<tw::ui::Button> BtnRecv;
    // One button with two roles: ship control while the player is aboard, and the way home when
    // ashore and allowed. RefreshShipButton picks the sprite accordingly.
    tw::Ref<tw::GameObject> ShipStopOrStart;
    tw::Ref<tw::ui::Image> ShipStopOrStartImage;
    tw::Ref<tw::Sprite> ShipStartSprite;
    tw::Ref<tw::Sprite> ShipStopSprite;
    tw::Ref<tw::Sprite> SpriteBackHome;
    tw::Ref<tw::GameObject> BtnBackHome;
    tw::Ref<tw::GameObject> BtnSetting;
    tw::Ref<tw::GameObject> DebugBtn;
    tw::Ref<tw::GameObject> CraftNewFlag;
    tw::Ref<tw::GameObject> TaskNewFlag;
    tw::Ref<tw::GameObject> PlayerPerkNewFlag;

    UIMain();

    // Has to accept the mode that is already showing, because GameEvent_OnHoldItemChanged asks for
    // Main without checking the current mode first.
    void SwitchMode(EUIMainShowMode nMode);
    EUIMainShowMode Mode() const { return mMode; }

    // The event handlers call these refreshes without looking at the mode, so each has to work
    // while its panel is hidden.
    void RefreshCraftTypeList();
    void RefreshPlayerPerk();
    void RefreshPack();
    void RefreshShop();
    void RefreshNewFlag();
    // Called by RefreshGameTip once the pause between tips is over. If it leaves both
    // mGameTipValid and mGameTipLateUpdate unchanged, it is called again on the next frame.
    void NextGameTip();
    void ShowItemInfo(UIItemSlot* rItemSlotHold);

    void DoUseQuickItemSlot(int32_t nIndex);
    void OnItemSelect(TListItem<UIItemSlot, ItemSlot>* rUIItemSlot);

    // Button operations.
    void OnOpenPack();
    void OnBtnPlayerPerk();
    void OnBtnTask();
    void OnBtnShop();
    void OnBtnSettingPlane();
    void OnBtnBackHome();
    void OnShipSwitchStartOrStop();
    void OnPlayerResume();
    void OnRecvObject();
    void StartGuideMenu();
    void OnDebugControlShip();
    void OnDebugOpenCraft();
    void OnOpenDebug();

    // The hub's events.
    void GameEvent_OnHoldItemChanged(ItemSlot* rSlot);
    void GameEvent_OnItemSlotHold(UIItemSlot* rUISlot);
    void GameEvent_OnCraftItemUnlock(int32_t nItemId, bool bTipUnlock);
    void GameEvent_OnAddItem(int32_t nItemId, int32_t nCount);
    void GameEvent_OnTips(const std::string& rText);
    void GameEvent_OnMainTips(const std::string& rText);
    void GameEvent_OnVADFakeShow();
    void GameEvent_OnPickHUDChanged(IPickHUD* rPickHUD);
    void GameEvent_OnSwitchMainUI();
    // The handlers taking this optional flag do not read it. The current mode decides, so the same
    // event can both open and close a panel.
    void GameEvent_OnSwitchBuildingUI(std::optional<bool> bForceVisible);
    void GameEvent_OnSwitchPackUI(std::optional<bool> bForceVisible);
    void GameEvent_OnSwitchCraftUI(std::optional<bool> bForceVisible);
    void GameEvent_OnSwitchBuildingCreatingUI(std::optional<bool> bForceVisible);
    void GameEvent_OnSwitchStorageUI(std::optional<bool> bForceVisible);
    void GameEvent_OnItemSplitUI(UIItemSplitData* rData);
    void GameEvent_OnSwitchShopUI(std::optional<bool> bForceVisible);
    void GameEvent_OnPlayerHit(DestructibleComponent* rTarget, const Hurt& rHurt);
    void GameEvent_OnPlayerDied(DestructibleComponent* rTarget);
    void GameEvent_OnPlayerAttackHited(DestructibleComponent* rTarget);
    void GameEvent_OnPlayerPropertiesChanged();
    void GameEvent_OnPlayerPoleRecvItem(bool bValid);
    void GameEvent_OnPlayerLevelChanged(int32_t nLevel);
    void GameEvent_OnPlayerPerkChanged();
    void GameEvent_OnGuideChanged(int32_t nStep);
    void GameEvent_OnGuideCompleted();
    void GameEvent_OnBlankScreenClick();
    void GameEvent_OnEncounterIsland();

    UIControlHoldItem* ControlHoldItem() const { return mControlHoldItem.Current(); }
    IPickHUD* CurrentPickHUD() const { return mPickHUD.Current(); }
    tw::ui::RectTransform* CurrentHud() const { return mPickHUD.Label(); }
    const std::string& GameTipTextNow() const { return mGameTipText; }
    bool GameTipValid() const { return mGameTipValid; }

    // The screen's members of the state dump's interface section: mode, the planes shown,
    // the held tool's control, the aimed object's label, the tip lines.
    void DumpState(tw::JsonValue& rSection) const;

    // What the tutorial's steps point at and do on this screen.
    UIGuide* Guide() override { return mGuide.Get(); }
    tw::ui::RectTransform* QuickItemView(int nIndex) override;
    tw::ui::RectTransform* HoldItemIcon() override;
    tw::ui::Button* TaskButton() override;
    void RefreshTask(bool bForceVisible) override;
    void LookAt(tw::Vector3 rWorldPoint) override;
    tw::Transform* SpawnGuideFloating() override;
    tw::ui::Button* CraftListButton() override;
    UIQuickCreateCraft* QuickCreateCraft() override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    // In Main switch to nMode; in any other mode back to Main.
    void Toggle(EUIMainShowMode nMode);
    void OpenAimedBuilding(EUIMainShowMode nMode);
    // The code-built inventory, storage and crafting panels, placed once into their planes.
    void PlacePanels();
    // The code-built guide, placed once into its plane above the other panels.
    void PlaceGuide();
    // The refresh of the panel that the mode shows.
    void RefreshPanel(EUIMainShowMode nMode);
    void ShowGameTip(const std::string& rText);
    void RefreshHud();
    void RefreshHealth();
    void RefreshTarget();
    void RefreshShipButton();
    void RefreshTipLine();
    void RefreshGameTip();

    // The routines take the screen as a Ref by value, so each keeps its own handle while it is
    // suspended instead of relying on the caller's variable.
    tw::Routine StartGuide(tw::Ref<UIMain> rSelf);
    tw::Routine HandDoBackHome(tw::Ref<UIMain> rSelf);
    tw::Routine ItemSlotHoldShowItemInfo(tw::Ref<UIMain> rSelf);
    tw::Routine DoDisplayPlayerDied(tw::Ref<UIMain> rSelf);

    EUIMainShowMode mMode = EUIMainShowMode::Main;
    // Carries the held slot to ItemSlotHoldShowItemInfo, which receives only the screen as an
    // argument.
    tw::Ref<UIItemSlot> mItemSlotHold;
    tw::Ref<UIGuide> mGuide;
    PickHUDLabelHolder mPickHUD;
    UIControlHoldItemHost mControlHoldItem;
    ProgressPanelsHost mProgressPanels;
    // Starts far in the past so that no damage flash shows at start-up: at game time 0 the age is
    // 100, which the fade clamps to fully transparent.
    float mLastPlayerHitTime = -100.0f;
    tw::Ref<DestructibleComponent> mTargetDestructible;
    // Zero means that nothing has been hit yet. RefreshTarget requires a value above zero, so the
    // bar stays hidden early on, when the game time is still below kTargetShowTime.
    float mLastAttackHitedTime = 0.0f;
    // At real time 0 with the default keep time of 2, the age is 100 / 2 = 50 spans, so the tip
    // line starts hidden.
    float mLastTipMessageTime = -100.0f;
    std::string mGameTipText;
    // Start of the current phase: compared with GameTipKeepTime while a tip is valid, and with
    // GameTipSpaceTime while none is.
    float mGameTipLateUpdate = 0.0f;
    bool mGameTipValid = false;
    bool mSubscribed = false;
    bool mWarnedNoGameTips = false;
    // The numbers last written to HPText, kept to detect a change. The value -1 marks that no
    // health text is current.
    int32_t mShownHealth = -1;
    int32_t mShownMaxHp = -1;
};

}  // namespace Game::Tidewend
