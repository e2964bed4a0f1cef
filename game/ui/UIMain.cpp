/*
 * Runs the main screen: one current mode picks the visible panel, hub events and button messages
 * drive it, and the refreshers decide which buttons and flags show. The constructor ties message
 * names to handlers; Start wires the children, subscribes to the hub and enters Main mode, and
 * OnDestroy takes back what was registered outside the screen. SwitchMode shows a panel, refreshes
 * it and sets whether the world accepts player control. Delayed work runs in coroutines that hold
 * a reference to the screen and test it after each wait.
 */
#include "game/ui/UIMain.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiStateDump.h"
#include "framework/core/Delegate.h"
#include "game/ads/Ad.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/characters/CharacterPlayer.h"
#include "game/data/DataCraftType.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/debug/DebuggerSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/ui/CraftBuildingItem.h"
#include "game/ui/GameGuide.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

// An unset reference is skipped, so callers can name planes without testing them first.
void Show(const tw::Ref<tw::GameObject>& rObject, bool bShown) {
    if (tw::GameObject* go = rObject.Get())
        go->SetActive(bShown);
}

// Every hub event the screen listens to, with its handler, in the order they are added.
template <class Fn>
void ForEachSubscription(GameEvent& rEvents, UIMain* rSelf, Fn&& rFn) {
    // Subscribe and Unsubscribe both walk this list, so an event added here is hooked and released
    // as a pair. The events and methods differ in type from line to line, which is why rFn must be
    // an object with a templated call operator.
    rFn(rEvents.OnHoldItemChanged, rSelf, &UIMain::GameEvent_OnHoldItemChanged);
    rFn(rEvents.OnItemSlotHold, rSelf, &UIMain::GameEvent_OnItemSlotHold);
    rFn(rEvents.OnCraftItemUnlock, rSelf, &UIMain::GameEvent_OnCraftItemUnlock);
    rFn(rEvents.OnAddItem, rSelf, &UIMain::GameEvent_OnAddItem);
    rFn(rEvents.OnTips, rSelf, &UIMain::GameEvent_OnTips);
    rFn(rEvents.OnMainTips, rSelf, &UIMain::GameEvent_OnMainTips);
    rFn(rEvents.OnVADFakeShow, rSelf, &UIMain::GameEvent_OnVADFakeShow);
    rFn(rEvents.OnPickHUDChanged, rSelf, &UIMain::GameEvent_OnPickHUDChanged);
    rFn(rEvents.OnSwitchMainUI, rSelf, &UIMain::GameEvent_OnSwitchMainUI);
    rFn(rEvents.OnSwitchBuildingUI, rSelf, &UIMain::GameEvent_OnSwitchBuildingUI);
    rFn(rEvents.OnSwitchPackUI, rSelf, &UIMain::GameEvent_OnSwitchPackUI);
    rFn(rEvents.OnSwitchCraftUI, rSelf, &UIMain::GameEvent_OnSwitchCraftUI);
    rFn(rEvents.OnSwitchBuildingCreatingUI, rSelf, &UIMain::GameEvent_OnSwitchBuildingCreatingUI);
    rFn(rEvents.OnSwitchStorageUI, rSelf, &UIMain::GameEvent_OnSwitchStorageUI);
    rFn(rEvents.OnItemSplitUI, rSelf, &UIMain::GameEvent_OnItemSplitUI);
    rFn(rEvents.OnSwitchShopUI, rSelf, &UIMain::GameEvent_OnSwitchShopUI);
    rFn(rEvents.OnPlayerHit, rSelf, &UIMain::GameEvent_OnPlayerHit);
    rFn(rEvents.OnPlayerDied, rSelf, &UIMain::GameEvent_OnPlayerDied);
    rFn(rEvents.OnPlayerAttackHited, rSelf, &UIMain::GameEvent_OnPlayerAttackHited);
    rFn(rEvents.OnPlayerPropertiesChanged, rSelf, &UIMain::GameEvent_OnPlayerPropertiesChanged);
    rFn(rEvents.OnPlayerPoleRecvItem, rSelf, &UIMain::GameEvent_OnPlayerPoleRecvItem);
    rFn(rEvents.OnPlayerLevelChanged, rSelf, &UIMain::GameEvent_OnPlayerLevelChanged);
    rFn(rEvents.OnPlayerPerkChanged, rSelf, &UIMain::GameEvent_OnPlayerPerkChanged);
    rFn(rEvents.OnGuideChanged, rSelf, &UIMain::GameEvent_OnGuideChanged);
    rFn(rEvents.OnGuideCompleted, rSelf, &UIMain::GameEvent_OnGuideCompleted);
    rFn(rEvents.OnBlankScreenClick, rSelf, &UIMain::GameEvent_OnBlankScreenClick);
    rFn(rEvents.OnEncounterIsland, rSelf, &UIMain::GameEvent_OnEncounterIsland);
}

// Removes the handler before adding it, so running Subscribe twice still leaves one subscription
// per event instead of two calls per broadcast.
struct SubscribeEach {
    template <class E, class M>
    void operator()(E& rEvent, UIMain* rSelf, M rMethod) const {
        typename E::Handler handler(rSelf, rMethod);
        rEvent.Unsubscribe(handler);
        rEvent.Subscribe(handler);
    }
};

// Builds the handler again from the object and the method. No token is kept from subscribing, so
// removal depends on equal handlers matching.
struct UnsubscribeEach {
    template <class E, class M>
    void operator()(E& rEvent, UIMain* rSelf, M rMethod) const {
        rEvent.Unsubscribe(typename E::Handler(rSelf, rMethod));
    }
};

// Without a player module the level counts as 0, so the perk button, which needs a level above 1,
// stays hidden.
int32_t PlayerLevel() {
    const MPlayer* player = MPlayer::Instance();
    return player ? player->PlayerLevel() : 0;
}

// A missing guide counts as not completed, which keeps the pack button hidden, and the task button
// too unless it is forced.
bool GuideCompleted() {
    const GameGuide* guide = GameGuide::Instance();
    return guide != nullptr && guide->IsAllCompleted();
}

}  // namespace

const char* ModeName(EUIMainShowMode nMode) {
    switch (nMode) {
        case EUIMainShowMode::Main:
            return "Main";
        case EUIMainShowMode::Pack:
            return "Pack";
        case EUIMainShowMode::Craft:
            return "Craft";
        case EUIMainShowMode::BuildingList:
            return "BuildingList";
        case EUIMainShowMode::BuildingCreate:
            return "BuildingCreate";
        case EUIMainShowMode::Storage:
            return "Storage";
        case EUIMainShowMode::PlayerPerk:
            return "PlayerPerk";
        case EUIMainShowMode::Shop:
            return "Shop";
        case EUIMainShowMode::Task:
            return "Task";
    }
    // A number cast to the enum that matches no case ends up here, so callers always get a
    // printable string.
    return "Unknown";
}

UIMain::UIMain() {
    AnswerMessage("OnOpenPack", [this] { OnOpenPack(); });
    AnswerMessage("OnBtnPlayerPerk", [this] { OnBtnPlayerPerk(); });
    AnswerMessage("OnBtnTask", [this] { OnBtnTask(); });
    AnswerMessage("OnBtnShop", [this] { OnBtnShop(); });
    AnswerMessage("OnBtnSettingPlane", [this] { OnBtnSettingPlane(); });
    AnswerMessage("OnBtnBackHome", [this] { OnBtnBackHome(); });
    AnswerMessage("OnShipSwitchStartOrStop", [this] { OnShipSwitchStartOrStop(); });
    AnswerMessage("OnPlayerResume", [this] { OnPlayerResume(); });
    AnswerMessage("OnRecvObject", [this] { OnRecvObject(); });
    AnswerMessage("StartGuideMenu", [this] { StartGuideMenu(); });
    AnswerMessage("OnDebugControlShip", [this] { OnDebugControlShip(); });
    AnswerMessage("OnDebugOpenCraft", [this] { OnDebugOpenCraft(); });
    AnswerMessage("OnOpenDebug", [this] { OnOpenDebug(); });
    static constexpr const char* kSlotMessages[] = {"OnItemSlot1", "OnItemSlot2", "OnItemSlot3",
                                                    "OnItemSlot4", "OnItemSlot5", "OnItemSlot6",
                                                    "OnItemSlot7", "OnItemSlot8"};
    // Message names count from 1 and slot indices from 0, so "OnItemSlot3" uses index 2. The index
    // is captured by value because the handlers run long after the loop has ended.
    for (int32_t i = 0; i < 8; ++i)
        AnswerMessage(kSlotMessages[i], [this, i] { DoUseQuickItemSlot(i); });
}

void UIMain::Start() {
    Instance = tw::Ref<UIMain>(this);
    Subscribe();
    mPickHUD.Hud = Hud;
    if (tw::GameObject* plane = FakeADPlane.Get())
        FakeAD = tw::Ref<UIFakeAD>(plane->GetComponent<UIFakeAD>());
    Show(FakeADPlane, false);
    PlacePanels();
    PlaceGuide();
    IGuideScreen::Set(this);
    mProgressPanels.Attach(*GetGameObject(), PlayerPerkPlane.Get(), TaskPlane.Get(),
                           ShopPlane.Get(), FakeADPlane.Get());

    GameData* tables = GameSetting::Tables();
    MPlayer* player = MPlayer::Instance();
    if (tables != nullptr && player != nullptr) {
        // Rebuilds the building type's list from the player's unlocked items. RefreshCraftTypeList
        // does the same below for the types in CraftItemTypeList.
        if (DataCraftType* building = tables->BuildingCraftType())
            building->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
    }
    for (size_t i = 0; i < QuickItems.size(); ++i) {
        UIItemSlot* widget = QuickItems[i].Get();
        if (widget == nullptr)
            continue;
        // The widgets and the player's quick slots are separate lists whose lengths may differ:
        // with 8 widgets and 6 slots, the last two widgets are given null rather than reading past
        // the end.
        ItemSlot* slot =
            player && i < player->QuickSlotList.size() ? player->QuickSlotList[i].get() : nullptr;
        widget->SetData(slot, false);
        // Clearing first means that one selection calls OnItemSelect once, even if the widget was
        // wired before.
        widget->OnSelect.Clear();
        widget->OnSelect.Subscribe(
            TListItem<UIItemSlot, ItemSlot>::SelectEvent::Handler(this, &UIMain::OnItemSelect));
    }

    RefreshCraftTypeList();
    if (tw::ui::Button* recv = BtnRecv.Get()) {
        // The listeners are replaced, not added to, so one click collects once. The new one holds
        // a Ref instead of the bare pointer, because the button may still fire after the screen is
        // gone.
        recv->OnClick().RemoveAllListeners();
        tw::Ref<UIMain> self(this);
        recv->OnClick().AddListener([self] {
            if (UIMain* screen = self.Get())
                screen->OnRecvObject();
        });
    }
    Show(ItemInfoPlane, false);
    // SwitchMode does not return early when the mode is unchanged, so this call sets up panel
    // visibility, world control and the new flags even if mMode is Main already.
    SwitchMode(EUIMainShowMode::Main);
    Show(PoleRecvTip, false);
    Show(SettingPlane, false);
    const DebuggerSetting* debug = DebuggerSetting::Instance();
    Show(DebugBtn, debug != nullptr && debug->AllowDebugger);
    Show(FPSLabel, debug != nullptr && debug->AllowShowFPS);

    RefreshPlayerPerk();
    RefreshPack();
    RefreshTask(false);
    RefreshShop();
    StartCoroutine(StartGuide(tw::Ref<UIMain>(this)));
    tw::Ref<UIMain> self(this);
    // The callback is kept after Start returns, so it captures a Ref and adds nothing to the dump
    // once the screen is gone.
    tw::ui::UiStateDump::SetExtender([self](tw::JsonValue& rSection) {
        if (const UIMain* screen = self.Get())
            screen->DumpState(rSection);
    });
}

void UIMain::OnDestroy() {
    // Just the screen that Instance names removes the extender. If a newer screen has started, it
    // has already put its own in place, and clearing it here would cut that screen out of the
    // dump.
    if (Instance.Get() == this)
        tw::ui::UiStateDump::SetExtender({});
    IGuideScreen::Clear(this);
    Unsubscribe();
    mControlHoldItem.Clear();
    mPickHUD.OnPickHUDChanged(nullptr);
}

void UIMain::Subscribe() {
    GameEvent* events = GameEvent::Instance();
    if (events == nullptr) {
        tw::Log::Error("UIMain: no event hub to listen to");
        return;
    }
    ForEachSubscription(*events, this, SubscribeEach{});
    // Stays as it was when the hub is missing, so that Unsubscribe does not try to undo what never
    // took place.
    mSubscribed = true;
}

void UIMain::Unsubscribe() {
    if (!mSubscribed)
        return;
    mSubscribed = false;
    // Reads the stored reference, since at teardown the hub may already be gone; there is then
    // nothing to remove the handlers from.
    if (GameEvent* events = GameEvent::GInstance.Get())
        ForEachSubscription(*events, this, UnsubscribeEach{});
}

// Modes.

void UIMain::SwitchMode(EUIMainShowMode nMode) {
    // The order below matters: the planes are set first, then the panel is refreshed, then mMode
    // and world control change, and the flags come last because they read mMode. Passing the
    // current mode again is allowed and refreshes the open panel.
    const bool main = nMode == EUIMainShowMode::Main;
    Show(LeftJoystickPlane, main);
    if (tw::ui::RectTransform* hud = Hud.Get())
        hud->GetGameObject()->SetActive(main);
    // Each panel is shown before its own refresh runs, so its show-time work comes first;
    // the panels that are not built yet are shown as their titled planes.
    Show(QuickCreateCraftPlane, nMode == EUIMainShowMode::Craft);
    Show(PackPlane, nMode == EUIMainShowMode::Pack);
    // No mode opens this plane in this block, so a switch hides it before RefreshPanel runs.
    Show(PlayerInfoPlane, false);
    Show(BuildingListPlane, nMode == EUIMainShowMode::BuildingList);
    Show(BuildingCreatePlane, nMode == EUIMainShowMode::BuildingCreate);
    Show(StoragePlane, nMode == EUIMainShowMode::Storage);
    Show(PlayerPerkPlane, nMode == EUIMainShowMode::PlayerPerk);
    Show(ShopPlane, nMode == EUIMainShowMode::Shop);
    Show(TaskPlane, nMode == EUIMainShowMode::Task);
    RefreshPanel(nMode);
    if (nMode == EUIMainShowMode::Task) {
        // The plane is reached by message name, so the screen needs no knowledge of its component,
        // and the option lets the plane have none that answers.
        if (tw::GameObject* task = TaskPlane.Get())
            task->SendMessage("Refresh", tw::SendMessageOptions::DontRequireReceiver);
    }
    // mMode still holds the old mode here, so the comparison has to come before the assignment. On
    // a real change the character's move direction is dropped, because the joystick that gave it
    // is shown in Main alone.
    if (nMode != mMode) {
        MWorld* world = MWorld::Instance();
        if (CharacterPlayer* player = world ? world->CPlayer.Get() : nullptr)
            player->ResetMoveDirection();
    }
    mMode = nMode;
    // The player controls the character in Main and not while a panel is up.
    if (MWorld* world = MWorld::Instance())
        world->AllowControl = main;
    // Comes after mMode is set, because the forced craft step starts in Main alone. Closing a
    // panel is therefore one of the moments that can start it.
    RefreshNewFlag();
}

// With a panel open the argument is ignored: Toggle(Shop) while the pack is open goes back to
// Main, and it takes a second press to open the shop.
void UIMain::Toggle(EUIMainShowMode nMode) {
    SwitchMode(mMode == EUIMainShowMode::Main ? nMode : EUIMainShowMode::Main);
}

// Closes an open panel first, as Toggle does. From Main it needs an aimed building that has a
// state, and an editor to hand it to; otherwise the call changes nothing.
void UIMain::OpenAimedBuilding(EUIMainShowMode nMode) {
    if (mMode != EUIMainShowMode::Main) {
        SwitchMode(EUIMainShowMode::Main);
        return;
    }
    MWorld* world = MWorld::Instance();
    Building* aimed = world ? world->RayBuilding.Get() : nullptr;
    if (aimed == nullptr)
        return;
    MBuilding* building = MBuilding::Instance();
    MBuildingState* state = building ? building->GetBuildingState(aimed) : nullptr;
    // A state that is not null implies that the building module is there too, so the test order
    // makes the dereference after it valid.
    if (state == nullptr || !building->BuildingEditor)
        return;
    // Set before the switch, so the building is already chosen when SwitchMode refreshes the panel
    // that opens.
    building->BuildingEditor->CurrentBuilding = state;
    SwitchMode(nMode);
}

// Refreshers.

void UIMain::RefreshCraftTypeList() {
    GameData* tables = GameSetting::Tables();
    const MPlayer* player = MPlayer::Instance();
    bool any = false;
    if (tables != nullptr && player != nullptr) {
        for (DataCraftType* type : tables->CraftItemTypeList()) {
            if (type == nullptr)
                continue;
            type->RefreshFilterdHandCraftItemList(*tables, player->UnlockCraftItems);
            // The loop goes on after the first hit because each type's list has to be rebuilt; the
            // flag merely gathers whether one of them has an entry. Without tables or a player it
            // stays false and the button is hidden.
            any = any || !type->FilterdHandCraftItemList.empty();
        }
    }
    Show(BtnOpenCraftList, any);
}

void UIMain::RefreshPlayerPerk() {
    Show(BtnOpenPlayerPerk, PlayerLevel() > 1);
}

void UIMain::RefreshPack() {
    Show(BtnOpenPack, GuideCompleted());
}

// The forced task step passes true because it runs before the tutorial counts as complete, when
// the button would otherwise be hidden. The force is not remembered: a later call with false goes
// by the tutorial alone.
void UIMain::RefreshTask(bool bForceVisible) {
    Show(BtnOpenTask, bForceVisible || GuideCompleted());
}

void UIMain::RefreshShop() {
    Show(BtnOpenShop, PlayerLevel() >= kShopLevel);
}

void UIMain::RefreshNewFlag() {
    MPlayer* player = MPlayer::Instance();
    Show(CraftNewFlag, player != nullptr && player->ItemCraftContainNew());
    // Once per save, the first time a building item can be made by hand.
    if (player != nullptr && mMode == EUIMainShowMode::Main && !player->GuideFirstCraft &&
        player->ItemCraftCanCraftBuildingItem()) {
        // Must be made as a shared object, because CraftBuildingItem hands weak references to
        // itself to its waits. The player's flag is set as the step starts, not when it completes,
        // so a step left halfway is not started again.
        GameGuide::Instance()->DoForceStep(std::make_shared<CraftBuildingItem>());
        player->GuideFirstCraft = true;
        player->SetDirty();
    }
    Show(PlayerPerkNewFlag, player != nullptr && player->PlayerPerkNewFlag());
}

void UIMain::NextGameTip() {
    const GameSetting* setting = GameSetting::Instance();
    MWorld* world = MWorld::Instance();
    if (setting == nullptr || world == nullptr)
        return;
    const std::vector<std::string>& tips = setting->GameTipList;
    if (tips.empty()) {
        // This branch can be reached again for each tip that falls due, so the warning is logged
        // once per screen.
        if (!mWarnedNoGameTips)
            tw::Log::Warning("UIMain: the game tip list is empty, no tip is shown");
        mWarnedNoGameTips = true;
        // Stamped just as for a shown tip, while the tip text and its valid flag are left alone.
        mGameTipLateUpdate = tw::Time::GameTime();
        return;
    }
    const auto count = static_cast<int32_t>(tips.size());
    int32_t index = 0;
    // Tips run in order first, with the position kept in the world module: with 3 tips, the calls
    // at 0, 1 and 2 show those entries and leave 3 behind. From then on the index is out of range
    // and each call picks at random, as it also would for a negative index.
    if (world->GameTipIndex >= 0 && world->GameTipIndex < count) {
        index = world->GameTipIndex;
        world->GameTipIndex = index + 1;
        world->SetDirty();
    } else {
        // The result indexes the list directly, so the upper bound has to be exclusive: 3 tips
        // give 0 to 2.
        index = tw::Random::Range(0, count);
    }
    ShowGameTip(tips[static_cast<size_t>(index)]);
}

void UIMain::ShowGameTip(const std::string& rText) {
    mGameTipValid = true;
    mGameTipLateUpdate = tw::Time::GameTime();
    mGameTipText = rText;
}

void UIMain::ShowItemInfo(UIItemSlot* rItemSlotHold) {
    tw::ui::RectTransform* screen = GetGameObject()->GetComponent<tw::ui::RectTransform>();
    tw::GameObject* plane = ItemInfoPlane.Get();
    if (rItemSlotHold == nullptr || screen == nullptr || plane == nullptr)
        return;
    auto* widget = rItemSlotHold->GetGameObject()->GetComponent<tw::ui::RectTransform>();
    auto* popup = plane->GetComponent<tw::ui::RectTransform>();
    if (widget == nullptr || popup == nullptr)
        return;
    const float half = screen->GetRect().height / 2.0f;
    const float height = popup->GetRect().height;
    // The widget's bounds are taken relative to the screen's rectangle, and the popup is anchored
    // at their right and upper edges.
    const tw::Rect b = tw::ui::RectTransformUtility::CalculateRelativeBounds(*screen, *widget);
    const float x = b.x + b.width;
    float y = b.y + b.height;
    // y is the popup's top, as its bottom is taken to be y - height. On a screen 1080 high, half
    // is 540: a top above 540 is pulled down to 530. A popup 300 high whose bottom would fall
    // below -530 is raised to y = 300 - 540 + 10 = -230, which puts its bottom at exactly -530.
    if (y > half)
        y = half - 10.0f;
    else if (y - height < 10.0f - half)
        y = height - half + 10.0f;
    popup->SetAnchoredPosition({x, y});
}

void UIMain::DumpState(tw::JsonValue& rSection) const {
    rSection.Add("mode", tw::JsonValue::MakeString(ModeName(mMode)));
    tw::JsonValue planes = tw::JsonValue::MakeArray();
    const std::pair<const char*, const tw::Ref<tw::GameObject>*> shown[] = {
        {"LeftJoystickPlane", &LeftJoystickPlane},
        {"PackPlane", &PackPlane},
        {"QuickCreateCraftPlane", &QuickCreateCraftPlane},
        {"BuildingListPlane", &BuildingListPlane},
        {"BuildingCreatePlane", &BuildingCreatePlane},
        {"StoragePlane", &StoragePlane},
        {"PlayerPerkPlane", &PlayerPerkPlane},
        {"ShopPlane", &ShopPlane},
        {"TaskPlane", &TaskPlane},
        {"PlayerInfoPlane", &PlayerInfoPlane},
        {"PlayerDiedPlane", &PlayerDiedPlane},
        {"ItemInfoPlane", &ItemInfoPlane},
        {"PausePlane", &PausePlane},
        {"SettingPlane", &SettingPlane},
        {"FakeADPlane", &FakeADPlane},
        {"GuidePlane", &GuidePlane}};
    for (const auto& [name, plane] : shown) {
        // Tests the whole hierarchy, so a plane that is active itself but sits under a hidden
        // parent is left out.
        if (const tw::GameObject* go = plane->Get(); go && go->ActiveInHierarchy())
            planes.Push(tw::JsonValue::MakeString(name));
    }
    if (const UIItemSplit* split = ItemSplit.Get();
        split && split->GetGameObject()->ActiveInHierarchy())
        planes.Push(tw::JsonValue::MakeString("ItemSplit"));
    rSection.Add("planes", std::move(planes));
    const UIControlHoldItem* control = ControlHoldItem();
    // A missing control is written as an empty value instead of being left out, as are the label
    // and the tips below, so the section has the same keys in each dump.
    rSection.Add("control", control ? tw::JsonValue::MakeString(control->GetGameObject()->GetName())
                                    : tw::JsonValue());
    std::string label;
    if (const tw::ui::RectTransform* hud = CurrentHud()) {
        for (const tw::ui::Text* text :
             hud->GetGameObject()->GetComponentsInChildren<tw::ui::Text>()) {
            // Empty texts are skipped and the rest joined with one space: "Open", "" and "Chest"
            // give "Open Chest".
            if (!text->GetText().empty())
                label += (label.empty() ? "" : " ") + text->GetText();
        }
    }
    // A HUD that has no text gives an empty string, while no HUD at all gives an empty value, so a
    // reader of the dump can tell the two apart.
    rSection.Add("label", CurrentHud() ? tw::JsonValue::MakeString(label) : tw::JsonValue());
    const tw::ui::Text* tip = TipMessage.Get();
    rSection.Add("tip", tip && tip->GetGameObject()->ActiveInHierarchy()
                            ? tw::JsonValue::MakeString(tip->GetText())
                            : tw::JsonValue());
    rSection.Add("gameTip",
                 mGameTipValid ? tw::JsonValue::MakeString(mGameTipText) : tw::JsonValue());
}

// Quick bar.

void UIMain::DoUseQuickItemSlot(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int32_t>(QuickItems.size()))
        return;
    if (MPlayer* player = MPlayer::Instance())
        player->DoSelectQuickItem(nIndex);
}

void UIMain::OnItemSelect(TListItem<UIItemSlot, ItemSlot>* rUIItemSlot) {
    const ItemSlot* slot = rUIItemSlot ? rUIItemSlot->Data : nullptr;
    // Goes by the slot's own type and index, not the widget's position, so a selection from a slot
    // that is not a quick slot is ignored.
    if (slot == nullptr || slot->SlotType != EItemSlotType::Quick)
        return;
    if (MPlayer* player = MPlayer::Instance())
        player->DoSelectQuickItem(slot->SlotIndex);
}

// Buttons.

void UIMain::OnOpenPack() {
    Toggle(EUIMainShowMode::Pack);
}
void UIMain::OnBtnPlayerPerk() {
    Toggle(EUIMainShowMode::PlayerPerk);
}
void UIMain::OnBtnTask() {
    // Does not toggle like the pack, perk and shop buttons: from another open panel it goes
    // straight to the tasks, and pressed again it refreshes them.
    SwitchMode(EUIMainShowMode::Task);
}
void UIMain::OnBtnShop() {
    Toggle(EUIMainShowMode::Shop);
}

void UIMain::OnBtnSettingPlane() {
    // The attached setting panel handles the press itself; the plain plane is flipped just when
    // there is no such panel, since doing both could undo the change.
    if (UISetting* panel = mProgressPanels.Setting()) {
        panel->OnBtnSettingPlane();
        return;
    }
    if (tw::GameObject* setting = SettingPlane.Get())
        setting->SetActive(!setting->ActiveSelf());
}

void UIMain::OnBtnBackHome() {
    const MWorld* world = MWorld::Instance();
    if (world != nullptr && world->CanUseBackHome())
        StartCoroutine(HandDoBackHome(tw::Ref<UIMain>(this)));
}

void UIMain::OnShipSwitchStartOrStop() {
    const GameSetting* setting = GameSetting::Instance();
    MWorld* world = MWorld::Instance();
    if (setting == nullptr || world == nullptr ||
        PlayerLevel() < setting->AllowShipControlPlayerLevel)
        return;
    // One button with two uses: on board it starts or stops the ship, and elsewhere it acts as the
    // back-home button. When neither applies the press does nothing.
    if (world->PlayerInShip())
        world->DoShipSwitchStartOrStop();
    else if (world->CanUseBackHome())
        OnBtnBackHome();
}

void UIMain::OnPlayerResume() {
    if (MWorld* world = MWorld::Instance())
        world->PlayerResume();
    Show(PlayerDiedPlane, false);
}

void UIMain::OnRecvObject() {
    if (MWorld* world = MWorld::Instance())
        world->DoRecvPickRangeObject();
}

void UIMain::StartGuideMenu() {
    if (GameGuide* guide = GameGuide::Instance())
        guide->Start();
}

void UIMain::OnDebugControlShip() {
    if (MWorld* world = MWorld::Instance())
        world->SwitchControlShip();
}

void UIMain::OnDebugOpenCraft() {
    Toggle(EUIMainShowMode::Craft);
}

void UIMain::OnOpenDebug() {
    if (UIDebug* debug = DebugPlane.Get())
        debug->Switch();
}

// Routines.

tw::Routine UIMain::StartGuide(tw::Ref<UIMain> rSelf) {
    // The routine is static and owns its copy of the reference, because the screen can be
    // destroyed during the wait; it is tested on resuming, before the first use.
    co_await tw::WaitForSeconds{1.0f};
    if (!rSelf)
        co_return;
    rSelf->StartGuideMenu();
}

tw::Routine UIMain::HandDoBackHome(tw::Ref<UIMain> rSelf) {
    // The mask's fades run on game time, the waits on real time.
    if (tw::ui::Image* mask = rSelf->BackHomeMask.Get()) {
        mask->GetGameObject()->SetActive(true);
        mask->SetColor(tw::Color(0, 0, 0, 1));
        mask->CrossFadeAlpha(0.0f, kBackHomeClearTime, false);
    }
    // The darkening follows the clearing, from wherever that stands.
    co_await tw::WaitForSecondsRealtime{kBackHomeClearTime};
    if (!rSelf)
        co_return;
    // The mask is fetched again after each wait instead of being kept as a pointer, since the
    // image may have been destroyed in between.
    if (tw::ui::Image* mask = rSelf->BackHomeMask.Get())
        mask->CrossFadeAlpha(1.0f, kBackHomeDarkenTime, false);
    co_await tw::WaitForSecondsRealtime{kBackHomeDarkenTime};
    if (!rSelf)
        co_return;
    // Waiting out the darkening first is meant to put the move behind the mask. A missing mask
    // skips the fades but not the waits or the move.
    if (MWorld* world = MWorld::Instance())
        world->DoBackHome();
    // Lightens to 0.2 rather than to 0; the remaining shade goes in one step when the mask object
    // is switched off at the end.
    if (tw::ui::Image* mask = rSelf->BackHomeMask.Get())
        mask->CrossFadeAlpha(0.2f, kBackHomeLightenTime, false);
    co_await tw::WaitForSecondsRealtime{kBackHomeLightenTime};
    if (!rSelf)
        co_return;
    if (tw::ui::Image* mask = rSelf->BackHomeMask.Get())
        mask->GetGameObject()->SetActive(false);
}

tw::Routine UIMain::ItemSlotHoldShowItemInfo(tw::Ref<UIMain> rSelf) {
    co_await tw::WaitForSeconds{kPopupRecheckTime};
    if (!rSelf)
        co_return;
    // The held slot doubles as the signal: if it was cleared during the wait no popup is placed,
    // and if another slot took its place that one is used. Clearing it afterwards makes one hold
    // place the popup once.
    if (UIItemSlot* held = rSelf->mItemSlotHold.Get()) {
        rSelf->ShowItemInfo(held);
        rSelf->mItemSlotHold = {};
    }
}

tw::Routine UIMain::DoDisplayPlayerDied(tw::Ref<UIMain> rSelf) {
    co_await tw::WaitForSeconds{kDeathDelay};
    if (!rSelf)
        co_return;
    tw::GameObject* plane = rSelf->PlayerDiedPlane.Get();
    // A plane that is already up ends the routine, so of two overlapping runs just the first to
    // resume shows it and reaches the ad call.
    if (plane == nullptr || plane->ActiveSelf())
        co_return;
    plane->SetActive(true);
    if (Ad* ad = Ad::Instance())
        ad->DoIAd2(kDeathAdRoute, false);
}

}  // namespace Game::Tidewend
