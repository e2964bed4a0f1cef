/*
 * Describes the interface's classes, enums and fields to the reflection system by name, and
 * registers the templates that go with them. RegisterUITypes drives it: framework and world types,
 * the guide singleton, then the groups from small widgets up to the main screen. Inside a group, a
 * base registered here comes ahead of the classes that name it, and a group's template call
 * follows the classes it belongs to. Keep both orders when adding a type.
 */
#include "game/ui/UIRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/hub/IGuide.h"
#include "game/ui/GameGuide.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIMainInput.h"
#include "game/ui/hud/HUDBuildingCreatingComponent.h"
#include "game/ui/hud/HUDComponent.h"
#include "game/ui/hud/HUDIslandObjectComponent.h"
#include "game/ui/hud/HUDItemComponent.h"
#include "game/ui/hud/HUDItemEntry.h"
#include "game/ui/hud/HUDStorageComponent.h"
#include "game/ui/hud/HUDTemplates.h"
#include "game/ui/panels/InventoryPanelRegistration.h"
#include "game/ui/panels/PanelTemplates.h"
#include "game/ui/panels/ProgressPanelRegistration.h"
#include "game/ui/panels/UIFakeAD.h"
#include "game/ui/panels/UIItemSplit.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/EnabledFromVisible.h"
#include "game/ui/widgets/GlobalDebugKey.h"
#include "game/ui/widgets/OnScreenTouch.h"
#include "game/ui/widgets/UIAttackBtn.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHammer.h"
#include "game/ui/widgets/UIControlTemplates.h"
#include "game/ui/widgets/UIDebug.h"
#include "game/ui/widgets/UIDebugItem.h"
#include "game/ui/widgets/UIEffectTextParent.h"
#include "game/ui/widgets/UIFPS.h"
#include "game/ui/widgets/UIHudButton.h"
#include "game/ui/widgets/UIHurtTextParent.h"
#include "game/ui/widgets/UIImageFitterText.h"
#include "game/ui/widgets/UIImageFitterTrans.h"
#include "game/ui/widgets/UIItemDiscard.h"
#include "game/ui/widgets/UIItemHistory.h"
#include "game/ui/widgets/UIItemInfo.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotAllEquip.h"
#include "game/ui/widgets/UIItemSlotDiscard.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/ui/widgets/UIItemSlotRequire.h"
#include "game/ui/widgets/UIListItem_Item.h"
#include "game/ui/widgets/UIPropertiesInfo.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"
#include "game/ui/widgets/UITextItem.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

namespace {

// The compiler checks the member pointers but not the quoted names: renaming a C++ member breaks
// the build here, while a mistyped string goes through. Unlike the widget, label and panel groups,
// this one ends without a template call.
void RegisterSmallWidgetTypes() {
    // The string IsWroldPosition matches the member letter for letter. The string is the name the
    // field is known by, so changing it is a change for whatever refers to the field by name.
    tw::Class<Skerrow::UIEffectTextParent>("Skerrow.UIEffectTextParent")
        .Base<tw::Behaviour>()
        .Field("WorldMoveDirection", &Skerrow::UIEffectTextParent::WorldMoveDirection)
        .Field("TextTemplate", &Skerrow::UIEffectTextParent::TextTemplate)
        .Field("IsWroldPosition", &Skerrow::UIEffectTextParent::IsWroldPosition);
    // Lists just the twelve fields it adds; the other three are registered on its base above. They
    // form six pairs, a plain setting and its Crite twin, such as DistanceMin and
    // CriteDistanceMin.
    tw::Class<UIHurtTextParent>("Game.Tidewend.UIHurtTextParent")
        .Base<Skerrow::UIEffectTextParent>()
        .Field("DistanceMin", &UIHurtTextParent::DistanceMin)
        .Field("DistanceMax", &UIHurtTextParent::DistanceMax)
        .Field("CriteDistanceMin", &UIHurtTextParent::CriteDistanceMin)
        .Field("CriteDistanceMax", &UIHurtTextParent::CriteDistanceMax)
        .Field("KeepTimeMin", &UIHurtTextParent::KeepTimeMin)
        .Field("KeepTimeMax", &UIHurtTextParent::KeepTimeMax)
        .Field("CriteKeepTimeMin", &UIHurtTextParent::CriteKeepTimeMin)
        .Field("CriteKeepTimeMax", &UIHurtTextParent::CriteKeepTimeMax)
        .Field("FontSize", &UIHurtTextParent::FontSize)
        .Field("CriteFontSize", &UIHurtTextParent::CriteFontSize)
        .Field("TextColor", &UIHurtTextParent::TextColor)
        .Field("CriteTextColor", &UIHurtTextParent::CriteTextColor);
    // No Field calls for this class or the two after it: they are known by name and base, and none
    // of their members is exposed here.
    tw::Class<UIAttackBtn>("Game.Tidewend.UIAttackBtn").Base<tw::Behaviour>();
    tw::Class<OnScreenTouch>("Game.Tidewend.OnScreenTouch").Base<tw::Behaviour>();
    tw::Class<GlobalDebugKey>("Game.Tidewend.GlobalDebugKey").Base<tw::Behaviour>();
    tw::Class<Skerrow::UIFPS>("Skerrow.UIFPS")
        .Base<tw::Behaviour>()
        .Field("Text", &Skerrow::UIFPS::Text)
        .Field("SampleTime", &Skerrow::UIFPS::SampleTime);
    // Registered under a bare name, without the Game.Tidewend prefix its neighbours carry. Adding
    // the prefix would make it a different name.
    tw::Class<UIHudButton>("UIHudButton").Base<tw::Behaviour>();
    // The class is spelled EnabledFromVisible and its field EnabledFormVisible. The two differ by
    // swapped letters, so take care when copying either.
    tw::Class<Skerrow::EnabledFromVisible>("Skerrow.EnabledFromVisible")
        .Base<tw::Behaviour>()
        .Field("Default", &Skerrow::EnabledFromVisible::Default)
        .Field("EnabledFormVisible", &Skerrow::EnabledFromVisible::EnabledFormVisible);
    tw::Class<UIImageFitterText>("Game.Tidewend.UIImageFitterText")
        .Base<tw::Behaviour>()
        .Field("image", &UIImageFitterText::image)
        .Field("imageRectTrans", &UIImageFitterText::imageRectTrans)
        .Field("targetText", &UIImageFitterText::targetText)
        .Field("sizeOffset", &UIImageFitterText::sizeOffset)
        .Field("useSuggestTextSetting", &UIImageFitterText::useSuggestTextSetting)
        .Field("useTextScale", &UIImageFitterText::useTextScale);
    // Mirrors UIImageFitterText, with targetTrans for targetText and useTransScale for
    // useTextScale, and has no counterpart to useSuggestTextSetting.
    tw::Class<UIImageFitterTrans>("Game.Tidewend.UIImageFitterTrans")
        .Base<tw::Behaviour>()
        .Field("image", &UIImageFitterTrans::image)
        .Field("imageRectTrans", &UIImageFitterTrans::imageRectTrans)
        .Field("targetTrans", &UIImageFitterTrans::targetTrans)
        .Field("sizeOffset", &UIImageFitterTrans::sizeOffset)
        .Field("useTransScale", &UIImageFitterTrans::useTransScale);
    using TextEntry = TListItem<UITextItem, std::string>;
    // TListItem is a template, so each instantiation is a class of its own and gets its own entry
    // between GameObjectPrefab and the item. The registered name carries the item type alone, not
    // the std::string that is the second argument.
    tw::Class<TextEntry>("Game.Tidewend.TListItem.UITextItem").Base<Skerrow::GameObjectPrefab>();
    tw::Class<UITextItem>("Game.Tidewend.UITextItem")
        .Base<TextEntry>()
        .Field("Text", &UITextItem::Text);
    // An enumerator added to the C++ type has no name in the registry until it gets a Value line
    // here.
    tw::Enum<EDisplayType>("Game.Tidewend.EDisplayType")
        .Value("List", EDisplayType::List)
        .Value("Stack", EDisplayType::Stack);
    tw::Class<UIItemHistory>("Game.Tidewend.UIItemHistory")
        .Base<tw::Behaviour>()
        .Field("DisplayType", &UIItemHistory::DisplayType)
        .Field("MaxCount", &UIItemHistory::MaxCount)
        .Field("SingleDelayTime", &UIItemHistory::SingleDelayTime)
        .Field("DisplayKeepTime", &UIItemHistory::DisplayKeepTime);
    tw::Class<UIDebug>("Game.Tidewend.UIDebug").Base<tw::Behaviour>();
    using DebugEntry = TListItem<UIDebugItem, DebugItem>;
    // Same shape as the text entry above, with DebugItem as the second argument. UIDebug itself is
    // a plain Behaviour outside this chain.
    tw::Class<DebugEntry>("Game.Tidewend.TListItem.UIDebugItem").Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIDebugItem>("Game.Tidewend.UIDebugItem")
        .Base<DebugEntry>()
        .Field("Name", &UIDebugItem::Name)
        .Field("Input", &UIDebugItem::Input);
    tw::Class<ButtonClickSound>("Game.Tidewend.ButtonClickSound")
        .Base<tw::Behaviour>()
        .Field("ClickSfx", &ButtonClickSound::ClickSfx);
}

// The slot and list widgets with the parts their templates wire up.
void RegisterWidgetTypes() {
    using SlotEntry = TListItem<UIItemSlot, ItemSlot>;
    // One list-item base serves two classes: UIItemSlot and UIItemSlotDrag both name it, so it is
    // registered once, ahead of both.
    tw::Class<SlotEntry>("Game.Tidewend.TListItem.UIItemSlot").Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIItemSlot>("Game.Tidewend.UIItemSlot")
        .Base<SlotEntry>()
        .Field("UIName", &UIItemSlot::UIName)
        .Field("UIPairIcon", &UIItemSlot::UIPairIcon)
        .Field("UIIcon", &UIItemSlot::UIIcon)
        .Field("UINum", &UIItemSlot::UINum)
        .Field("UISel", &UIItemSlot::UISel)
        .Field("UIBgNum", &UIItemSlot::UIBgNum)
        .Field("AllowDrag", &UIItemSlot::AllowDrag)
        .Field("AllowSelect", &UIItemSlot::AllowSelect);
    // A sibling of UIItemSlot in the registry, not a subclass. It lists its own UIIcon, and a
    // field added to UIItemSlot does not reach it.
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag")
        .Base<SlotEntry>()
        .Field("UIIcon", &UIItemSlotDrag::UIIcon);
    using RequireEntry = TListItem<UIItemSlotRequire, ItemSlot>;
    // Takes the same ItemSlot data as SlotEntry but another widget type, which makes it a distinct
    // class that needs its own name.
    tw::Class<RequireEntry>("Game.Tidewend.TListItem.UIItemSlotRequire")
        .Base<Skerrow::GameObjectPrefab>();
    // The string UIItemSlot here names a field; the class of that name is registered above with
    // its full prefix.
    tw::Class<UIItemSlotRequire>("Game.Tidewend.UIItemSlotRequire")
        .Base<RequireEntry>()
        .Field("UINum", &UIItemSlotRequire::UINum)
        .Field("UIItemSlot", &UIItemSlotRequire::UIItemSlot);
    tw::Enum<ENameDisplayType>("Game.Tidewend.ENameDisplayType")
        .Value("Name", ENameDisplayType::Name)
        .Value("NameAndCount", ENameDisplayType::NameAndCount)
        .Value("NameAndRequire", ENameDisplayType::NameAndRequire);
    using ItemEntry = TListItem<UIListItem_Item, Item>;
    tw::Class<ItemEntry>("Game.Tidewend.TListItem.UIListItem_Item")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIListItem_Item>("Game.Tidewend.UIListItem_Item")
        .Base<ItemEntry>()
        .Field("Icon", &UIListItem_Item::Icon)
        .Field("Name", &UIListItem_Item::Name)
        .Field("NameDisplayType", &UIListItem_Item::NameDisplayType);
    using LineEntry = TListItem<UIPropertiesInfoItem, std::string>;
    // Carries a std::string just as the base of UITextItem does, yet the two instantiations are
    // unrelated types, so neither entry can stand in for the other.
    tw::Class<LineEntry>("Game.Tidewend.TListItem.UIPropertiesInfoItem")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIPropertiesInfoItem>("Game.Tidewend.UIPropertiesInfoItem")
        .Base<LineEntry>()
        .Field("Text", &UIPropertiesInfoItem::Text);
    // Derives from GameObjectPrefab directly, with no list-item base between, unlike the lines
    // registered just before it.
    tw::Class<UIPropertiesInfo>("Game.Tidewend.UIPropertiesInfo").Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIItemInfo>("Game.Tidewend.UIItemInfo")
        .Base<tw::Behaviour>()
        .Field("EquipPlane", &UIItemInfo::EquipPlane);
    tw::Class<UIItemDiscard>("Game.Tidewend.UIItemDiscard").Base<tw::Behaviour>();
    tw::Class<UIItemSlotDiscard>("Game.Tidewend.UIItemSlotDiscard").Base<tw::Behaviour>();
    tw::Class<UIItemSlotAllEquip>("Game.Tidewend.UIItemSlotAllEquip").Base<tw::Behaviour>();
    // Called midway, once the slot, list and info widgets are registered but before the hold-item
    // controls, which have their own template call at the end. A widget that WidgetTemplates wires
    // up belongs above this line.
    WidgetTemplates::Register();
    // Icon is the field UIMain::HoldItemIcon reads to give the guide something to point at.
    tw::Class<UIControlHoldItem>("Game.Tidewend.UIControlHoldItem")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Icon", &UIControlHoldItem::Icon);
    // These two buttons are the ones UIMainInput taps for B and X. The rotate button for R has no
    // field and is found by child name instead.
    tw::Class<UIControlHoldItemHammer>("Game.Tidewend.UIControlHoldItemHammer")
        .Base<UIControlHoldItem>()
        .Field("BtnOpenBuilding", &UIControlHoldItemHammer::BtnOpenBuilding)
        .Field("BtnRecoveryAimBuilding", &UIControlHoldItemHammer::BtnRecoveryAimBuilding);
    UIControlTemplates::Register();
}

// The aim labels with the parts their templates wire up.
void RegisterHUDTypes() {
    using Label = THUDPrefab<HUDComponent>;
    // First link of the label chain: this instantiation, then HUDComponent, then the concrete
    // labels. IHUD is attached here, and the labels further down do not repeat it.
    tw::Class<Label>("Game.Tidewend.THUDPrefab.HUDComponent")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IHUD>();
    tw::Class<HUDComponent>("Game.Tidewend.HUDComponent").Base<Label>();
    tw::Class<HUDItemComponent>("Game.Tidewend.HUDItemComponent")
        .Base<HUDComponent>()
        .Field("List", &HUDItemComponent::List)
        .Field("EntryPrefabName", &HUDItemComponent::EntryPrefabName);
    // This label and the two after it each list a Name of their own. HUDComponent registers none,
    // so a change to one does not carry over to the others.
    tw::Class<HUDStorageComponent>("Game.Tidewend.HUDStorageComponent")
        .Base<HUDComponent>()
        .Field("Name", &HUDStorageComponent::Name);
    tw::Class<HUDBuildingCreatingComponent>("Game.Tidewend.HUDBuildingCreatingComponent")
        .Base<HUDComponent>()
        .Field("Name", &HUDBuildingCreatingComponent::Name);
    tw::Class<HUDIslandObjectComponent>("Game.Tidewend.HUDIslandObjectComponent")
        .Base<HUDComponent>()
        .Field("Name", &HUDIslandObjectComponent::Name);
    using LineEntry = TListItem<HUDItemEntry, std::string>;
    // An entry is a list item, not a label: its chain runs through TListItem to GameObjectPrefab
    // and bypasses HUDComponent. The alias LineEntry is local, and RegisterWidgetTypes uses the
    // same alias for a different type.
    tw::Class<LineEntry>("Game.Tidewend.TListItem.HUDItemEntry").Base<Skerrow::GameObjectPrefab>();
    tw::Class<HUDItemEntry>("Game.Tidewend.HUDItemEntry")
        .Base<LineEntry>()
        .Field("Text", &HUDItemEntry::Text);
    // Stays last in the group, after the labels and the entry class have their names.
    HUDTemplates::Register();
}

// The main screen, authored on the canvas template.
void RegisterMainScreenTypes() {
    // Exposes no fields because it needs no wiring: Start finds the UIMain with GetComponent on
    // its own object, so the two components have to sit on the same one.
    tw::Class<UIMainInput>("Game.Tidewend.UIMainInput").Base<tw::Behaviour>();
    // Of these nine modes, UIMain::RefreshPanel acts on five: Pack, Storage, Craft, BuildingList
    // and BuildingCreate.
    tw::Enum<EUIMainShowMode>("Game.Tidewend.EUIMainShowMode")
        .Value("Main", EUIMainShowMode::Main)
        .Value("Pack", EUIMainShowMode::Pack)
        .Value("Craft", EUIMainShowMode::Craft)
        .Value("BuildingList", EUIMainShowMode::BuildingList)
        .Value("BuildingCreate", EUIMainShowMode::BuildingCreate)
        .Value("Storage", EUIMainShowMode::Storage)
        .Value("PlayerPerk", EUIMainShowMode::PlayerPerk)
        .Value("Shop", EUIMainShowMode::Shop)
        .Value("Task", EUIMainShowMode::Task);
    // Several of these references are read with a null check and no message. PlacePanels skips an
    // empty plane and PlaceGuide returns on an empty GuidePlane, so one left unwired shows up as a
    // missing panel, not as an error. QuickItems serves both QuickItemView and the number keys,
    // while BtnOpenPack, BtnOpenCraftList and BtnRecv answer Tab, C and E.
    tw::Class<UIMain>("Game.Tidewend.UIMain")
        .Base<tw::Behaviour>()
        .Field("LeftJoystickPlane", &UIMain::LeftJoystickPlane)
        .Field("BuildingListPlane", &UIMain::BuildingListPlane)
        .Field("PackPlane", &UIMain::PackPlane)
        .Field("PlayerInfoPlane", &UIMain::PlayerInfoPlane)
        .Field("PlayerDiedPlane", &UIMain::PlayerDiedPlane)
        .Field("ItemInfoPlane", &UIMain::ItemInfoPlane)
        .Field("BuildingCreatePlane", &UIMain::BuildingCreatePlane)
        .Field("StoragePlane", &UIMain::StoragePlane)
        .Field("PausePlane", &UIMain::PausePlane)
        .Field("GuidePlane", &UIMain::GuidePlane)
        .Field("QuickCreateCraftPlane", &UIMain::QuickCreateCraftPlane)
        .Field("FakeADPlane", &UIMain::FakeADPlane)
        .Field("ShopPlane", &UIMain::ShopPlane)
        .Field("TaskPlane", &UIMain::TaskPlane)
        .Field("SettingPlane", &UIMain::SettingPlane)
        .Field("PlayerPerkPlane", &UIMain::PlayerPerkPlane)
        .Field("PlayerInfo", &UIMain::PlayerInfo)
        .Field("ItemInfo", &UIMain::ItemInfo)
        .Field("ItemSplit", &UIMain::ItemSplit)
        .Field("FakeAD", &UIMain::FakeAD)
        .Field("DebugPlane", &UIMain::DebugPlane)
        .Field("QuickItems", &UIMain::QuickItems)
        .Field("Hud", &UIMain::Hud)
        .Field("HoldItemUI", &UIMain::HoldItemUI)
        .Field("DamageEffect", &UIMain::DamageEffect)
        .Field("HPSliderTrans", &UIMain::HPSliderTrans)
        .Field("HPSlider", &UIMain::HPSlider)
        .Field("HPFull", &UIMain::HPFull)
        .Field("HPText", &UIMain::HPText)
        .Field("TargetHPInfo", &UIMain::TargetHPInfo)
        .Field("TargetHPSlider", &UIMain::TargetHPSlider)
        .Field("TargetName", &UIMain::TargetName)
        .Field("AreaName", &UIMain::AreaName)
        .Field("TipMessage", &UIMain::TipMessage)
        .Field("TipMessageAlphaCurve", &UIMain::TipMessageAlphaCurve)
        .Field("TipMessageScaleCurve", &UIMain::TipMessageScaleCurve)
        .Field("TipMessageKeepTime", &UIMain::TipMessageKeepTime)
        .Field("GameTip", &UIMain::GameTip)
        .Field("GameTipText", &UIMain::GameTipText)
        .Field("PoleRecvTip", &UIMain::PoleRecvTip)
        .Field("BuildingInvalidTips", &UIMain::BuildingInvalidTips)
        .Field("FPSLabel", &UIMain::FPSLabel)
        .Field("ItemRecvHistory", &UIMain::ItemRecvHistory)
        .Field("UnlockCraftHistory", &UIMain::UnlockCraftHistory)
        .Field("BackHomeMask", &UIMain::BackHomeMask)
        .Field("BtnOpenCraftList", &UIMain::BtnOpenCraftList)
        .Field("BtnOpenPlayerPerk", &UIMain::BtnOpenPlayerPerk)
        .Field("BtnOpenPack", &UIMain::BtnOpenPack)
        .Field("BtnOpenTask", &UIMain::BtnOpenTask)
        .Field("BtnOpenShop", &UIMain::BtnOpenShop)
        .Field("BtnRecv", &UIMain::BtnRecv)
        .Field("ShipStopOrStart", &UIMain::ShipStopOrStart)
        .Field("ShipStopOrStartImage", &UIMain::ShipStopOrStartImage)
        .Field("ShipStartSprite", &UIMain::ShipStartSprite)
        .Field("ShipStopSprite", &UIMain::ShipStopSprite)
        .Field("SpriteBackHome", &UIMain::SpriteBackHome)
        .Field("BtnBackHome", &UIMain::BtnBackHome)
        .Field("BtnSetting", &UIMain::BtnSetting)
        .Field("DebugBtn", &UIMain::DebugBtn)
        .Field("CraftNewFlag", &UIMain::CraftNewFlag)
        .Field("TaskNewFlag", &UIMain::TaskNewFlag)
        .Field("PlayerPerkNewFlag", &UIMain::PlayerPerkNewFlag);
}

// The amount dialog and the stand-in video panel with the parts their templates wire up.
void RegisterPanelTypes() {
    // The string ItemSlot is a field name here, though the same identifier is also the data type
    // the slot list items carry.
    tw::Class<UIItemSplit>("Game.Tidewend.UIItemSplit")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Title", &UIItemSplit::Title)
        .Field("ItemSlot", &UIItemSplit::ItemSlot)
        .Field("Progress", &UIItemSplit::Progress)
        .Field("Num", &UIItemSplit::Num)
        .Field("Ok", &UIItemSplit::Ok)
        .Field("Cancel", &UIItemSplit::Cancel);
    // Has Ok and Cancel like UIItemSplit, but no shared dialog base is registered, so each class
    // lists its own pair.
    tw::Class<UIFakeAD>("Game.Tidewend.UIFakeAD")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Timer", &UIFakeAD::Timer)
        .Field("Ok", &UIFakeAD::Ok)
        .Field("Cancel", &UIFakeAD::Cancel);
    // Follows the two classes above. The inventory panels are not part of this group;
    // RegisterUITypes calls for them right after it.
    PanelTemplates::Register();
    ProgressPanelRegistration::Register();
}

}  // namespace

// The entry point for callers elsewhere. The group functions above are local to this file, so a
// new group takes effect only once it is called from here.
void RegisterUITypes() {
    // The groups below name tw::Behaviour and Skerrow::GameObjectPrefab as bases without
    // registering either, so they count on those being supplied by other registration code.
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterWorldTypes();
    // The singleton base is a separate type for each class it wraps, so it is registered for
    // GameGuide before GameGuide names it. Ctor<>() registers a constructor without arguments; no
    // other class in this file asks for one.
    Skerrow::RegisterSingletonBase<GameGuide>("Game.Tidewend.GameGuide");
    tw::Class<GameGuide>("Game.Tidewend.GameGuide").Base<Skerrow::TSingleton<GameGuide>>().Ctor<>();
    // The world steps the guide through this; the guide is made on first use.
    IGuide::SetFactory(&GameGuide::InstanceGuide);
    RegisterSmallWidgetTypes();
    RegisterWidgetTypes();
    RegisterHUDTypes();
    RegisterPanelTypes();
    RegisterInventoryPanelTypes();
    tw::RegisterAnimTypes();
    // Runs last, as the main screen's fields refer to classes from earlier groups, such as the
    // UIItemSlot widgets in QuickItems.
    RegisterMainScreenTypes();
}

}  // namespace Game::Tidewend
