/*
 * Describes the pack, storage, food, crafting and building panels to the reflection layer, then
 * registers the templates that build them. A panel or widget is entered under a full name with its
 * base type and the references that its template builder fills in. List entries take two steps:
 * the shared list item base is entered first for that entry's view and data types, then the entry
 * itself on top of it.
 */
#include "game/ui/panels/InventoryPanelRegistration.h"

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/ui/panels/InventoryPanelTemplates.h"
#include "game/ui/panels/UIBuildingCreate.h"
#include "game/ui/panels/UIBuildingList.h"
#include "game/ui/panels/UICraft.h"
#include "game/ui/panels/UICraftListItem.h"
#include "game/ui/panels/UICraftListTypeItem.h"
#include "game/ui/panels/UIFoodList.h"
#include "game/ui/panels/UIFoodListItem.h"
#include "game/ui/panels/UIItemSlotCreating.h"
#include "game/ui/panels/UIItemWeight.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIPropPlayer.h"
#include "game/ui/panels/UIQuickCreateCraft.h"
#include "game/ui/panels/UIStorage.h"

namespace Game::Tidewend {

void RegisterInventoryPanelTypes() {
    // The string is the name the field is known by to reflection, and the member pointer says
    // where it lives. Renaming the C++ member alone leaves the registered name as it was, so the
    // two must be kept in step by hand.
    tw::Class<UIPack>("Game.Tidewend.UIPack")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("EquipList", &UIPack::EquipList)
        .Field("Att", &UIPack::Att)
        .Field("Def", &UIPack::Def)
        .Field("BtnDiscard", &UIPack::BtnDiscard)
        .Field("BtnSplit", &UIPack::BtnSplit)
        .Field("BtnUse", &UIPack::BtnUse)
        .Field("BtnEquip", &UIPack::BtnEquip)
        .Field("BtnClose", &UIPack::BtnClose);
    tw::Class<UIStorage>("Game.Tidewend.UIStorage")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("BtnDiscard", &UIStorage::BtnDiscard)
        .Field("BtnSplit", &UIStorage::BtnSplit)
        .Field("BtnUse", &UIStorage::BtnUse)
        .Field("BtnEquip", &UIStorage::BtnEquip)
        .Field("BtnClose", &UIStorage::BtnClose);
    // This derives from Behaviour and not from GameObjectPrefab: it sits on a label inside the
    // pack panel and has no template of its own. UIPropPlayer and UIFoodList follow the same
    // pattern.
    tw::Class<UIItemWeight>("Game.Tidewend.UIItemWeight")
        .Base<tw::Behaviour>()
        .Field("UIText", &UIItemWeight::UIText);
    tw::Class<UIPropPlayer>("Game.Tidewend.UIPropPlayer")
        .Base<tw::Behaviour>()
        .Field("Health", &UIPropPlayer::Health);
    tw::Class<UIFoodList>("Game.Tidewend.UIFoodList").Base<tw::Behaviour>();
    using FoodEntry = TListItem<UIFoodListItem, Food>;
    // Each pairing of a view type with a data type makes TListItem a separate C++ class, so each
    // needs its own entry and a distinct name. It comes before UIFoodListItem so that the base is
    // described by the time the derived type names it.
    tw::Class<FoodEntry>("Game.Tidewend.TListItem.UIFoodListItem")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIFoodListItem>("Game.Tidewend.UIFoodListItem")
        .Base<FoodEntry>()
        .Field("Icon", &UIFoodListItem::Icon)
        .Field("Name", &UIFoodListItem::Name);
    // OnCraftCalls is registered beside the widget references because its calls are set up on the
    // template: the building list adds one that names its handler by string.
    tw::Class<UICraft>("Game.Tidewend.UICraft")
        .Base<tw::Behaviour>()
        .Field("Icon", &UICraft::Icon)
        .Field("Name", &UICraft::Name)
        .Field("Desc", &UICraft::Desc)
        .Field("BtnCraft", &UICraft::BtnCraft)
        .Field("OnCraftCalls", &UICraft::OnCraftCalls);
    using CraftEntry = TListItem<UICraftListItem, DataItem>;
    tw::Class<CraftEntry>("Game.Tidewend.TListItem.UICraftListItem")
        .Base<Skerrow::GameObjectPrefab>();
    // The five names here match those of UICraftListTypeItem below. One template function fills
    // both types, so a field renamed or dropped in one of them breaks that shared builder.
    tw::Class<UICraftListItem>("Game.Tidewend.UICraftListItem")
        .Base<CraftEntry>()
        .Field("Icon", &UICraftListItem::Icon)
        .Field("Name", &UICraftListItem::Name)
        .Field("Select", &UICraftListItem::Select)
        .Field("NewFlag", &UICraftListItem::NewFlag)
        .Field("Button", &UICraftListItem::Button);
    using TypeEntry = TListItem<UICraftListTypeItem, DataCraftType>;
    tw::Class<TypeEntry>("Game.Tidewend.TListItem.UICraftListTypeItem")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UICraftListTypeItem>("Game.Tidewend.UICraftListTypeItem")
        .Base<TypeEntry>()
        .Field("Icon", &UICraftListTypeItem::Icon)
        .Field("Name", &UICraftListTypeItem::Name)
        .Field("Select", &UICraftListTypeItem::Select)
        .Field("NewFlag", &UICraftListTypeItem::NewFlag)
        .Field("Button", &UICraftListTypeItem::Button);
    // Craft refers to the nested recipe detail, while BtnCraft refers to that same detail's
    // button, so the panel can reach the button directly.
    tw::Class<UIQuickCreateCraft>("Game.Tidewend.UIQuickCreateCraft")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Craft", &UIQuickCreateCraft::Craft)
        .Field("CraftListPlane", &UIQuickCreateCraft::CraftListPlane)
        .Field("BtnCraft", &UIQuickCreateCraft::BtnCraft)
        .Field("BtnClose", &UIQuickCreateCraft::BtnClose);
    tw::Class<UIBuildingList>("Game.Tidewend.UIBuildingList")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("BuildingCraft", &UIBuildingList::BuildingCraft)
        .Field("BtnClose", &UIBuildingList::BtnClose);
    // CreatingItemRoot is the parent of the queue's grid, which lets the whole queue area be
    // switched on or off through one reference.
    tw::Class<UIBuildingCreate>("Game.Tidewend.UIBuildingCreate")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("UICreate", &UIBuildingCreate::UICreate)
        .Field("Title", &UIBuildingCreate::Title)
        .Field("CreatingItemRoot", &UIBuildingCreate::CreatingItemRoot)
        .Field("BtnClose", &UIBuildingCreate::BtnClose);
    using CreatingEntry = TListItem<UIItemSlotCreating, ItemSlotCreating>;
    tw::Class<CreatingEntry>("Game.Tidewend.TListItem.UIItemSlotCreating")
        .Base<Skerrow::GameObjectPrefab>();
    tw::Class<UIItemSlotCreating>("Game.Tidewend.UIItemSlotCreating")
        .Base<CreatingEntry>()
        .Field("UIRemove", &UIItemSlotCreating::UIRemove)
        .Field("UIGet", &UIItemSlotCreating::UIGet)
        .Field("UIProgress", &UIItemSlotCreating::UIProgress)
        .Field("UIProgressText", &UIItemSlotCreating::UIProgressText)
        .Field("UIItemSlot", &UIItemSlotCreating::UIItemSlot);
    // This runs last because the builders add components of the types above, which are thus
    // described before a template made from them can be asked for.
    InventoryPanelTemplates::Register();
}

}  // namespace Game::Tidewend
