#include "game/ui/UIRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/hub/IGuide.h"
#include "game/ui/GameGuide.h"
#include "game/ui/hud/HUDBuildingCreatingComponent.h"
#include "game/ui/hud/HUDComponent.h"
#include "game/ui/hud/HUDIslandObjectComponent.h"
#include "game/ui/hud/HUDItemComponent.h"
#include "game/ui/hud/HUDItemEntry.h"
#include "game/ui/hud/HUDStorageComponent.h"
#include "game/ui/hud/HUDTemplates.h"
#include "game/ui/widgets/UIItemDiscard.h"
#include "game/ui/widgets/UIItemInfo.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotAllEquip.h"
#include "game/ui/widgets/UIItemSlotDiscard.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/ui/widgets/UIItemSlotRequire.h"
#include "game/ui/widgets/UIListItem_Item.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/world/WorldRegistration.h"

namespace Game::Tidewend {

namespace {

// The slot and list widgets with the parts their templates wire up.
void RegisterWidgetTypes() {
    using SlotEntry = TListItem<UIItemSlot, ItemSlot>;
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
    tw::Class<UIItemSlotDrag>("Game.Tidewend.UIItemSlotDrag")
        .Base<SlotEntry>()
        .Field("UIIcon", &UIItemSlotDrag::UIIcon);
    using RequireEntry = TListItem<UIItemSlotRequire, ItemSlot>;
    tw::Class<RequireEntry>("Game.Tidewend.TListItem.UIItemSlotRequire")
        .Base<Skerrow::GameObjectPrefab>();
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
    tw::Class<LineEntry>("Game.Tidewend.TListItem.UIPropertiesInfoItem")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIPropertiesInfoItem>("Game.Tidewend.UIPropertiesInfoItem")
        .Base<LineEntry>()
        .Field("Text", &UIPropertiesInfoItem::Text);
    tw::Class<UIItemInfo>("Game.Tidewend.UIItemInfo")
        .Base<tw::Behaviour>()
        .Field("EquipPlane", &UIItemInfo::EquipPlane);
    tw::Class<UIItemDiscard>("Game.Tidewend.UIItemDiscard").Base<tw::Behaviour>();
    tw::Class<UIItemSlotDiscard>("Game.Tidewend.UIItemSlotDiscard").Base<tw::Behaviour>();
    tw::Class<UIItemSlotAllEquip>("Game.Tidewend.UIItemSlotAllEquip").Base<tw::Behaviour>();
    WidgetTemplates::Register();
}

// The aim labels with the parts their templates wire up.
void RegisterHUDTypes() {
    using Label = THUDPrefab<HUDComponent>;
    tw::Class<Label>("Game.Tidewend.THUDPrefab.HUDComponent")
        .Base<Skerrow::GameObjectPrefab>()
        .Implements<IHUD>();
    tw::Class<HUDComponent>("Game.Tidewend.HUDComponent").Base<Label>();
    tw::Class<HUDItemComponent>("Game.Tidewend.HUDItemComponent")
        .Base<HUDComponent>()
        .Field("List", &HUDItemComponent::List)
        .Field("EntryPrefabName", &HUDItemComponent::EntryPrefabName);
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
    tw::Class<LineEntry>("Game.Tidewend.TListItem.HUDItemEntry").Base<Skerrow::GameObjectPrefab>();
    tw::Class<HUDItemEntry>("Game.Tidewend.HUDItemEntry")
        .Base<LineEntry>()
        .Field("Text", &HUDItemEntry::Text);
    HUDTemplates::Register();
}

}  // namespace

void RegisterUITypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterWorldTypes();
    Skerrow::RegisterSingletonBase<GameGuide>("Game.Tidewend.GameGuide");
    tw::Class<GameGuide>("Game.Tidewend.GameGuide").Base<Skerrow::TSingleton<GameGuide>>().Ctor<>();
    // The world steps the guide through this; the guide is made on first use.
    IGuide::SetFactory(&GameGuide::InstanceGuide);
    RegisterWidgetTypes();
    RegisterHUDTypes();
}

}  // namespace Game::Tidewend
