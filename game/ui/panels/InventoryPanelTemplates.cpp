/*
 * Builds the pack, storage, food, crafting and building screens in code and offers them to the
 * template library by name. Register stores a name with a builder function. A full panel's builder
 * creates a root with an inner panel, puts the controller component on the root, lays the widgets
 * out under the panel and writes references to them into the controller. An entry's builder makes
 * a single sized root that matches a cell of the grid it goes into. Grids are not handed to the
 * controllers; they are told apart by their object names, which makes those names part of the
 * contract.
 */
#include "game/ui/panels/InventoryPanelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/PanelParts.h"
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
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotAllEquip.h"
#include "game/ui/widgets/UIItemSlotDiscard.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace Game::Tidewend {

namespace {

using P = PanelParts;

// Side of a square item slot. Recipe entries keep this width and add 24 to the height for the
// name, giving 88 by 112, and the grids that hold them repeat that sum as their cell size.
constexpr float kSlot = 88.0f;
// Four slots to a row, so eleven make rows of 4, 4 and 3.
constexpr int kEquipSlots = 11;
// The slot buttons and the pack's drop area sit above the quick bar, which is drawn over
// the panels and would take their taps and drops.
constexpr float kSlotRowY = -205.0f;

// Starts a list entry, which has no inner panel or close button. The size given here should equal
// the cell size of the grid that will hold the entry.
tw::GameObject* EntryRoot(const char* rName, tw::Vector2 rSize) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->AddComponent<tw::ui::RectTransform>()->SetSizeDelta(rSize);
    return root;
}

// The four slot actions in a row at rY of rPanel.
template <class TPanel>
void SlotButtons(tw::GameObject& rPanel, TPanel& rOwner, float fX, float fY) {
    // A step of 120 between buttons 110 wide leaves gaps of 10. The pack passes fX = 155, which
    // puts the four at -25, 95, 215 and 335. TPanel can be any type that has the five button
    // fields assigned here.
    const tw::Vector2 size{110, 48};
    rOwner.BtnDiscard = P::TextButton(rPanel, "BtnDiscard", {fX - 180, fY}, size, "丢弃");
    rOwner.BtnSplit = P::TextButton(rPanel, "BtnSplit", {fX - 60, fY}, size, "拆分");
    rOwner.BtnUse = P::TextButton(rPanel, "BtnUse", {fX + 60, fY}, size, "使用");
    rOwner.BtnEquip = P::TextButton(rPanel, "BtnEquip", {fX + 180, fY}, size, "装备");
    // The close button is bound here too, so callers of this helper don't add one themselves.
    rOwner.BtnClose = P::CloseButton(rPanel);
}

// A drop area that discards what is dropped on it.
void TrashArea(tw::GameObject& rPanel, tw::Vector2 rAt) {
    tw::GameObject* trash = P::Box(rPanel, "Discard", rAt, {120, 64})->GetGameObject();
    P::Backdrop(*trash, "ui_panel", tw::Color(0.6f, 0.15f, 0.15f, 0.6f));
    // The discarding is done by this component; the red backdrop and the label just mark the
    // place.
    trash->AddComponent<UIItemSlotDiscard>();
    P::Label(*trash, "Label", {0, 0}, {1, 1}, 20)->SetText("丢弃区");
}

// The left part holds the equipment, the stats and the food, the right part the pocket grid with
// the slot actions under it. Stats and food bring their own components, so UIPack is given no
// reference to them.
tw::GameObject* BuildPack() {
    tw::GameObject* panel = nullptr;
    // Root returns the outer object and sets panel to the inner one. The controller goes on the
    // outer object, the visible parts under the inner one.
    tw::GameObject* root = P::Root(UIPack::kTemplateName, {1160, 640}, panel);
    auto* pack = root->AddComponent<UIPack>();
    P::Label(*panel, "Title", {0, 0.92f}, {1, 1}, 28)->SetText("背包");

    // The equip slots take drops on the whole area as well as on each slot.
    tw::GameObject* equip =
        P::Part(*panel, "AllEquip", {0.02f, 0.3f}, {0.4f, 0.9f})->GetGameObject();
    // Nearly transparent, yet it spans the whole area, including the gaps between the slots.
    equip->AddComponent<tw::ui::Image>()->SetColor(tw::Color(1, 1, 1, 0.04f));
    equip->AddComponent<UIItemSlotAllEquip>();
    // Columns come from i % 4 and rows from i / 4, 100 apart, which leaves 12 between slots of 88.
    // Slot 0 lands at (-150, 120), slot 4 at (-150, 20) and slot 10, in column 2 of row 2, at (50,
    // -80).
    for (int i = 0; i < kEquipSlots; ++i) {
        const float x = -150.0f + static_cast<float>(i % 4) * 100.0f;
        const float y = 120.0f - static_cast<float>(i / 4) * 100.0f;
        tw::ui::RectTransform* slot =
            P::Box(*equip, "Equip" + std::to_string(i), {x, y}, {kSlot, kSlot});
        UIItemSlot* view = WidgetTemplates::AddSlotParts(*slot->GetGameObject());
        view->AllowSelect = false;
        // Appended in index order, so EquipList[i] is the object named "Equip" plus i. Code that
        // picks a slot by index relies on this order.
        pack->EquipList.emplace_back(view);
    }
    pack->Att = P::Label(*panel, "Att", {0.02f, 0.22f}, {0.2f, 0.28f}, 22);
    pack->Def = P::Label(*panel, "Def", {0.2f, 0.22f}, {0.4f, 0.28f}, 22);
    tw::ui::Text* health = P::Label(*panel, "Health", {0.02f, 0.15f}, {0.2f, 0.21f}, 22);
    // The component sits on the label's own object and is pointed at that label, which it updates
    // without help from the pack. The weight label below is wired the same way.
    health->GetGameObject()->AddComponent<UIPropPlayer>()->Health = health;
    tw::ui::Text* weight = P::Label(*panel, "Weight", {0.2f, 0.15f}, {0.4f, 0.21f}, 20);
    weight->GetGameObject()->AddComponent<UIItemWeight>()->UIText = weight;

    tw::GameObject* foods =
        P::Part(*panel, "Foods", {0.02f, 0.02f}, {0.3f, 0.13f})->GetGameObject();
    // The food list gets no reference to its grid; the grid is made just below it as a child named
    // FoodList.
    foods->AddComponent<UIFoodList>();
    P::Grid(*foods, "FoodList", {0, 0}, {1, 1}, {100, 56}, 3);
    TrashArea(*panel, {470, kSlotRowY});

    P::Grid(*panel, "PackList", {0.42f, 0.27f}, {0.98f, 0.9f}, {kSlot, kSlot}, 5);
    SlotButtons(*panel, *pack, 155, kSlotRowY);
    return root;
}

// Two grids of equal size stand side by side, PackList for the pocket and StorageList for the box.
// The first has the same name as the pack panel's grid. One row of slot actions serves both.
tw::GameObject* BuildStorage() {
    tw::GameObject* panel = nullptr;
    tw::GameObject* root = P::Root(UIStorage::kTemplateName, {1160, 640}, panel);
    auto* storage = root->AddComponent<UIStorage>();
    P::Label(*panel, "Title", {0.02f, 0.9f}, {0.48f, 0.98f}, 26)->SetText("背包");
    P::Label(*panel, "BoxTitle", {0.52f, 0.9f}, {0.98f, 0.98f}, 26)->SetText("储物箱");
    P::Grid(*panel, "PackList", {0.02f, 0.27f}, {0.48f, 0.9f}, {kSlot, kSlot}, 5);
    P::Grid(*panel, "StorageList", {0.52f, 0.27f}, {0.98f, 0.9f}, {kSlot, kSlot}, 5);
    TrashArea(*panel, {-480, -270});
    SlotButtons(*panel, *storage, 60, kSlotRowY);
    return root;
}

// Made from the same parts as an equip slot, but with selection on. The flag is set openly both
// here and there, so neither depends on the default of AddSlotParts.
tw::GameObject* BuildSelectableSlot() {
    tw::GameObject* root = EntryRoot(InventoryPanelTemplates::kSelectableSlot, {kSlot, kSlot});
    WidgetTemplates::AddSlotParts(*root)->AllowSelect = true;
    return root;
}

tw::GameObject* BuildFoodListItem() {
    tw::GameObject* root = EntryRoot(UIFoodListItem::kTemplateName, {100, 56});
    auto* entry = root->AddComponent<UIFoodListItem>();
    auto* icon =
        P::Part(*root, "Icon", {0, 0}, {0.45f, 1})->GetGameObject()->AddComponent<tw::ui::Image>();
    // The picture takes no pointer hits, so it can't catch a press or drag meant for what lies
    // behind it.
    icon->SetRaycastTarget(false);
    entry->Icon = icon;
    entry->Name = P::Label(*root, "Name", {0.45f, 0}, {1, 1}, 18);
    return root;
}

// A list entry with icon, name, selection frame and red dot; the whole entry is its button.
template <class TEntry>
tw::GameObject* BuildCraftEntry(const char* rName) {
    // On a height of 112 the name takes the lowest 28 percent, about 31 units, and the icon runs
    // from about 34 to 106, so the two don't overlap.
    tw::GameObject* root = EntryRoot(rName, {kSlot, kSlot + 24});
    P::Backdrop(*root, "ui_panel", tw::Color(1, 1, 1, 0.15f));
    auto* entry = root->AddComponent<TEntry>();
    // The button is on the root, so a press anywhere on the entry counts. The icon, frame and dot
    // give up their raycasts below so as not to stand in its way.
    entry->Button = root->AddComponent<tw::ui::Button>();
    root->AddComponent<ButtonClickSound>();
    auto* icon = P::Part(*root, "Icon", {0.1f, 0.3f}, {0.9f, 0.95f})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    icon->SetRaycastTarget(false);
    entry->Icon = icon;
    entry->Name = P::Label(*root, "Name", {0, 0}, {1, 0.28f}, 16);
    auto* select =
        P::Part(*root, "Select", {0, 0}, {1, 1})->GetGameObject()->AddComponent<tw::ui::Image>();
    select->SetSprite(tw::SpriteRegistry::Find("ui_select_frame"));
    select->SetRaycastTarget(false);
    // The frame starts hidden, so a fresh entry looks unselected until its own code turns the
    // frame on.
    select->GetGameObject()->SetActive(false);
    entry->Select = select;
    // Both anchors are the top right corner, so the rect has no size of its own and needs the
    // explicit 18 by 18. With the pivot in the same corner the dot grows inward and stays inside
    // the entry.
    tw::ui::RectTransform* dot = P::Part(*root, "NewFlag", {1, 1}, {1, 1});
    dot->SetPivot({1, 1});
    dot->SetSizeDelta({18, 18});
    auto* flag = dot->GetGameObject()->AddComponent<tw::ui::Image>();
    flag->SetSprite(tw::SpriteRegistry::Find("ui_red_dot"));
    flag->SetRaycastTarget(false);
    // The dot also starts hidden: an entry counts as not new until told otherwise.
    dot->GetGameObject()->SetActive(false);
    entry->NewFlag = flag;
    return root;
}

// Recipes and recipe categories share one look. The builder works for both because each type has
// Button, Icon, Name, Select and NewFlag.
tw::GameObject* BuildCraftListItem() {
    return BuildCraftEntry<UICraftListItem>(UICraftListItem::kTemplateName);
}

tw::GameObject* BuildCraftListTypeItem() {
    return BuildCraftEntry<UICraftListTypeItem>(UICraftListTypeItem::kTemplateName);
}

}  // namespace

// Shared by the quick crafting and the building list panels, which differ in the button's text and
// in what they connect to it. The returned component belongs to an object already placed under
// rParent; the caller stores the pointer in its own controller.
UICraft* InventoryPanelTemplates::AddCraftDetail(tw::GameObject& rParent, tw::Vector2 rMin,
                                                 tw::Vector2 rMax, const char* rButton) {
    tw::GameObject* go = P::Part(rParent, "Craft", rMin, rMax)->GetGameObject();
    P::Backdrop(*go, "ui_panel", tw::Color(1, 1, 1, 0.08f));
    auto* craft = go->AddComponent<UICraft>();
    auto* icon = P::Part(*go, "Icon", {0.05f, 0.72f}, {0.3f, 0.97f})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    icon->SetRaycastTarget(false);
    craft->Icon = icon;
    craft->Name = P::Label(*go, "Name", {0.33f, 0.86f}, {0.97f, 0.97f}, 26);
    craft->Desc = P::Label(*go, "Desc", {0.33f, 0.72f}, {0.97f, 0.86f}, 16);
    // The ingredient grid is found by name, like the other grids, and has no field in UICraft.
    P::Grid(*go, "RequireItemList", {0.03f, 0.2f}, {0.97f, 0.7f}, {kSlot, kSlot + 24}, 3);
    craft->BtnCraft = P::TextButton(*go, "BtnCraft", {0, 0}, {160, 56}, rButton);
    // The anchors move the button from its first place to the bottom middle, a tenth of the way
    // up. Minimum and maximum are the same point, so the button keeps its 160 by 56 size however
    // large the detail is.
    tw::ui::RectTransform::Of(craft->BtnCraft.Get()->GetGameObject())
        ->SetAnchors({0.5f, 0.1f}, {0.5f, 0.1f});
    return craft;
}

namespace {

// From left to right: one column of categories, the recipes in four columns, and the detail of the
// chosen recipe.
tw::GameObject* BuildQuickCreateCraft() {
    tw::GameObject* panel = nullptr;
    tw::GameObject* root = P::Root(UIQuickCreateCraft::kTemplateName, {1160, 640}, panel);
    auto* quick = root->AddComponent<UIQuickCreateCraft>();
    P::Label(*panel, "Title", {0, 0.92f}, {1, 1}, 28)->SetText("制作");
    P::Grid(*panel, "CraftListType", {0.02f, 0.04f}, {0.14f, 0.9f}, {kSlot, kSlot + 24}, 1);
    P::Grid(*panel, "CraftListAll", {0.16f, 0.04f}, {0.6f, 0.9f}, {kSlot, kSlot + 24}, 4);
    // A chosen category's recipes cover the full list.
    tw::GameObject* plane =
        P::Part(*panel, "CraftListPlane", {0.16f, 0.04f}, {0.6f, 0.9f})->GetGameObject();
    // Full opacity matters here, as the plane has the same bounds as the full list and would
    // otherwise let it show through. The plane is also created after that list.
    P::Backdrop(*plane, "ui_panel_dark", tw::Color(0.08f, 0.1f, 0.14f, 1));
    P::Grid(*plane, "CraftList", {0, 0}, {1, 1}, {kSlot, kSlot + 24}, 4);
    // Hidden at first, so the panel opens on the full list.
    plane->SetActive(false);
    quick->CraftListPlane = plane;
    UICraft* craft =
        InventoryPanelTemplates::AddCraftDetail(*panel, {0.62f, 0.04f}, {0.98f, 0.9f}, "制作");
    quick->Craft = craft;
    // This is the same button that the detail holds, not a second one, so a change made through
    // either reference shows in both.
    quick->BtnCraft = craft->BtnCraft;
    quick->BtnClose = P::CloseButton(*panel);
    return root;
}

tw::GameObject* BuildBuildingList() {
    tw::GameObject* panel = nullptr;
    tw::GameObject* root = P::Root(UIBuildingList::kTemplateName, {1160, 640}, panel);
    auto* list = root->AddComponent<UIBuildingList>();
    P::Label(*panel, "Title", {0, 0.92f}, {1, 1}, 28)->SetText("建造");
    P::Grid(*panel, "Building", {0.02f, 0.04f}, {0.6f, 0.9f}, {kSlot, kSlot + 24}, 5);
    // The usual recipe detail, but its button text says to choose: crafting here means picking a
    // building.
    UICraft* craft =
        InventoryPanelTemplates::AddCraftDetail(*panel, {0.62f, 0.04f}, {0.98f, 0.9f}, "选择");
    // The scene's own handler of the detail's craft action.
    craft->OnCraftCalls.AddCall(root, "OnBuildingCraft");
    list->BuildingCraft = craft;
    list->BtnClose = P::CloseButton(*panel);
    return root;
}

// Pocket at the left, the building's own items and the required ones at the top right, and the
// production queue below those two.
tw::GameObject* BuildBuildingCreate() {
    tw::GameObject* panel = nullptr;
    tw::GameObject* root = P::Root(UIBuildingCreate::kTemplateName, {1160, 640}, panel);
    auto* create = root->AddComponent<UIBuildingCreate>();
    // Unlike the other panels' titles this one is given no text here, and the label is kept in a
    // field so that the controller can set it.
    create->Title = P::Label(*panel, "Title", {0, 0.92f}, {1, 1}, 28);
    P::Grid(*panel, "PackList", {0.02f, 0.04f}, {0.4f, 0.9f}, {kSlot, kSlot}, 4);
    P::Grid(*panel, "BuildingItemList", {0.42f, 0.56f}, {0.7f, 0.9f}, {kSlot, kSlot}, 3);
    P::Grid(*panel, "RequireItemList", {0.72f, 0.56f}, {0.98f, 0.9f}, {kSlot, kSlot + 24}, 3);
    create->UICreate = P::TextButton(*panel, "UICreate", {0, 0}, {160, 52}, "创建");
    // 0.85 is the middle of the required items' column, which runs from 0.72 to 0.98, and 0.5
    // falls in the gap between the queue's top at 0.46 and the grids' bottom at 0.56.
    tw::ui::RectTransform::Of(create->UICreate.Get()->GetGameObject())
        ->SetAnchors({0.85f, 0.5f}, {0.85f, 0.5f});
    tw::GameObject* queue =
        P::Part(*panel, "CreatingItemRoot", {0.42f, 0.04f}, {0.98f, 0.46f})->GetGameObject();
    // One column of 620 fits the area, which is 56 percent of 1160, or about 650 wide. The cell
    // repeats the size of the UIItemSlotCreating entry.
    P::Grid(*queue, "CreatingItemList", {0, 0}, {1, 1}, {620, 100}, 1);
    // Hiding the parent hides the grid with it; the controller holds the parent.
    queue->SetActive(false);
    create->CreatingItemRoot = queue;
    create->BtnClose = P::CloseButton(*panel);
    return root;
}

// The slot at the left, the bar with its percent, cancel and collect at the right.
tw::GameObject* BuildItemSlotCreating() {
    tw::GameObject* root = EntryRoot(UIItemSlotCreating::kTemplateName, {620, 100});
    P::Backdrop(*root, "ui_panel", tw::Color(1, 1, 1, 0.08f));
    auto* row = root->AddComponent<UIItemSlotCreating>();
    // Anchored to the middle of the left edge with the pivot on the slot's own left side, so x = 6
    // is the real margin. A slot of 88 in a row of 100 leaves the same 6 above and below.
    tw::ui::RectTransform* slot = P::Part(*root, "ItemSlot", {0, 0.5f}, {0, 0.5f});
    slot->SetPivot({0, 0.5f});
    slot->SetAnchoredPosition({6, 0});
    slot->SetSizeDelta({kSlot, kSlot});
    row->UIItemSlot = WidgetTemplates::AddSlotParts(*slot->GetGameObject());
    tw::GameObject* bar = P::Box(*root, "UIProgress", {-20, 0}, {280, 26})->GetGameObject();
    P::Backdrop(*bar, "ui_panel_dark", tw::Color(1, 1, 1, 1));
    auto* slider = bar->AddComponent<tw::ui::Slider>();
    // The fill starts at the left edge with full height and no width. SetFillRect then hands it to
    // the slider, which sizes it from its value.
    tw::ui::RectTransform* fill = P::Part(*bar, "Fill", {0, 0}, {0, 1});
    P::Backdrop(*fill->GetGameObject(), "ui_white", tw::Color(0.3f, 0.8f, 0.4f, 1))
        ->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    // The bar only shows progress; presses on it change nothing.
    slider->SetInteractable(false);
    row->UIProgress = slider;
    row->UIProgressText = P::Label(*bar, "Text", {0, 0}, {1, 1}, 18);
    // Cancel and collect have separate places, so both can be visible at once without covering
    // each other.
    row->UIRemove = P::TextButton(*root, "UIRemove", {170, 0}, {56, 56}, "✕");
    row->UIGet = P::TextButton(*root, "UIGet", {250, 0}, {90, 56}, "领取");
    return root;
}

}  // namespace

// Stores the builders by name and runs none of them itself. A new template needs a line in this
// table as well as its function.
void InventoryPanelTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    constexpr Entry kEntries[] = {
        {UIPack::kTemplateName, &BuildPack},
        {UIStorage::kTemplateName, &BuildStorage},
        {UIFoodListItem::kTemplateName, &BuildFoodListItem},
        {InventoryPanelTemplates::kSelectableSlot, &BuildSelectableSlot},
        {UICraftListItem::kTemplateName, &BuildCraftListItem},
        {UICraftListTypeItem::kTemplateName, &BuildCraftListTypeItem},
        {UIQuickCreateCraft::kTemplateName, &BuildQuickCreateCraft},
        {UIBuildingList::kTemplateName, &BuildBuildingList},
        {UIBuildingCreate::kTemplateName, &BuildBuildingCreate},
        {UIItemSlotCreating::kTemplateName, &BuildItemSlotCreating},
    };
    // A name the library already holds is skipped, so a second call changes nothing and an earlier
    // registration wins over this one.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
