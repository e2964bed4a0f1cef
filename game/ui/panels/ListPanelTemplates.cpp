/*
 * Builds the task, shop and perk panels and their list rows in code, and registers them by name
 * with the template library. PanelRoot supplies the frame, title and close button, ListArea the
 * vertical scrolling list, and each panel's builder then adds its controller and stores the
 * references it needs. Row builders create one sized object that matches the cell size passed to
 * the list. The perk panel nests a level deeper: its rows are themselves lists that scroll
 * sideways and hold badges.
 */
#include "game/ui/panels/ListPanelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UIPlayerPerkItem.h"
#include "game/ui/panels/UIPlayerPerkList.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UITaskItem.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace Game::Tidewend {

namespace {

using P = PanelParts;

// Side of the item slot in a shop entry, which leaves 22 at either side of a 140 wide cell.
constexpr float kSlotSize = 96.0f;

// The size should equal the cell of the list that will hold the row: 900 by 120 for tasks, 140 by
// 190 for shop goods, 620 by 120 for perk rows.
tw::GameObject* EntryRoot(const char* rName, tw::Vector2 rSize) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->AddComponent<tw::ui::RectTransform>()->SetSizeDelta(rSize);
    return root;
}

// A scroll view over the given part of rBox, its rows laid out by a grid.
void ListArea(tw::GameObject& rBox, tw::Vector2 rCell, int nColumns,
              tw::Vector2 rMin = {0.03f, 0.04f}, tw::Vector2 rMax = {0.97f, 0.86f}) {
    // Built from the outside in: the area scrolls and clips, and its Content child is what moves
    // and holds the rows. Rows therefore belong under Content, not under List.
    tw::GameObject* area = P::Part(rBox, "List", rMin, rMax)->GetGameObject();
    auto* view = area->AddComponent<tw::ui::ScrollRect>();
    view->SetHorizontal(false);
    view->SetVertical(true);
    area->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, 0.2f));
    // The mask clips to the image added just above, and showing that graphic keeps the dark
    // background visible.
    area->AddComponent<tw::ui::Mask>()->SetShowMaskGraphic(true);
    // Content is as wide as the area and hangs from its top edge. With the pivot on that edge,
    // added rows extend it downward and the first row stays in place.
    tw::ui::RectTransform* content = P::Part(*area, "Content", {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize(rCell);
    grid->SetSpacing({12, 12});
    // The column count is fixed, so it must suit the area's width. The shop's 6 columns of 140
    // with 5 gaps of 12 need 900, and the list has 94 percent of 1000, or 940.
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, nColumns);
    grid->SetChildAlignment(tw::ui::Alignment::UpperCenter);
    // Content's height follows the rows the grid lays out; without this the scroll view would not
    // know how far it can go.
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
}

// Hands back three things: the root as the result, the close button through rClose and the inner
// box through rBox. The button goes to a local first because the controller doesn't exist yet;
// callers add it and then copy the reference over.
tw::GameObject* PanelRoot(const char* rName, const char* rTitle, tw::Vector2 rSize,
                          tw::Ref<tw::ui::Button>& rClose, tw::GameObject*& rBox) {
    tw::GameObject* box = nullptr;
    tw::GameObject* root = P::Root(rName, rSize, box);
    rBox = box;
    P::Label(*box, "Title", {0, 0.88f}, {1, 0.98f}, 32)->SetText(rTitle);
    rClose = P::CloseButton(*box);
    return root;
}

// The list starts empty; its rows come from the UITaskItem template below.
tw::GameObject* BuildTask() {
    tw::Ref<tw::ui::Button> close;
    tw::GameObject* box = nullptr;
    tw::GameObject* root = PanelRoot(UITask::kTemplateName, "任务", {1000, 640}, close, box);
    auto* panel = root->AddComponent<UITask>();
    panel->BtnClose = close;
    ListArea(*box, {900, 120}, 1);
    return root;
}

tw::GameObject* BuildTaskItem() {
    tw::GameObject* root = EntryRoot(UITaskItem::kTemplateName, {900, 120});
    // The row's background lets pointer hits pass, which leaves its buttons as the parts meant to
    // be pressed.
    P::Backdrop(*root, "ui_panel_dark", tw::Color(1, 1, 1, 1))->SetRaycastTarget(false);
    auto* row = root->AddComponent<UITaskItem>();
    tw::GameObject* tile = P::Part(*root, "Reward", {0, 0}, {0, 1})->GetGameObject();
    // The tile is anchored to the left edge and stretched over the row's height, so 110 is its
    // full width and 0 means no change in height. Centred at 65 it covers 10 to 120, clear of the
    // description that starts at 15 percent of 900, or 135.
    tw::ui::RectTransform::Of(tile)->SetSizeDelta({110, 0});
    tw::ui::RectTransform::Of(tile)->SetAnchoredPosition({65, 0});
    auto* icon = P::Part(*tile, "ItemIcon", {0.1f, 0.3f}, {0.9f, 0.95f})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    icon->SetRaycastTarget(false);
    row->ItemIcon = icon;
    row->ItemText = P::Label(*tile, "ItemText", {0, 0}, {1, 0.3f}, 18);
    tw::ui::Text* desc = P::Label(*root, "TaskDesc", {0.15f, 0}, {0.6f, 1}, 22);
    desc->SetAlignment(tw::TextAnchor::MiddleLeft);
    row->TaskDesc = desc;
    row->TaskState = P::Label(*root, "TaskState", {0.6f, 0}, {0.75f, 1}, 24);
    // The three buttons share one place and size, one for each state of the reward. They would
    // cover each other if active together, so the row has to show one at a time.
    row->BtnRecvReward = P::TextButton(*root, "BtnRecvReward", {350, 0}, {140, 56}, "领取");
    row->BtnCompleted = P::TextButton(*root, "BtnCompleted", {350, 0}, {140, 56}, "已领取");
    row->BtnIncomplete = P::TextButton(*root, "BtnIncomplete", {350, 0}, {140, 56}, "未完成");
    return root;
}

tw::GameObject* BuildShop() {
    tw::Ref<tw::ui::Button> close;
    tw::GameObject* box = nullptr;
    tw::GameObject* root = PanelRoot(UIShop::kTemplateName, "商店", {1000, 640}, close, box);
    auto* panel = root->AddComponent<UIShop>();
    panel->BtnClose = close;
    ListArea(*box, {140, 190}, 6);
    return root;
}

// The slot shows the goods and the button under it claims them. At y = 30 and -60, with heights of
// 96 and 50, a gap of 17 is left between the two.
tw::GameObject* BuildShopItem() {
    tw::GameObject* root = EntryRoot(UIShopItem::kTemplateName, {140, 190});
    P::Backdrop(*root, "ui_panel_dark", tw::Color(1, 1, 1, 1))->SetRaycastTarget(false);
    auto* row = root->AddComponent<UIShopItem>();
    tw::ui::RectTransform* slot = P::Box(*root, "UIItemSlot", {0, 30}, {kSlotSize, kSlotSize});
    UIItemSlot* view = WidgetTemplates::AddSlotParts(*slot->GetGameObject());
    // The slot is for display here: the goods can't be dragged out of the shop or selected.
    view->AllowDrag = false;
    view->AllowSelect = false;
    row->ItemSlotView = view;
    tw::ui::Button* ad = P::TextButton(*root, "BtnAd", {0, -60}, {124, 50}, "▶ 领取");
    row->BtnAd = ad;
    return root;
}

// The badge's parts under rRoot, sized by it.
UIPlayerPerkItem* PerkBadgeParts(tw::GameObject& rRoot) {
    // Used both for the small badge in a list and for the large one in the detail. The parts are
    // placed by fractions of rRoot, so they scale with it, and the caller must give rRoot its
    // size.
    auto* badge = rRoot.AddComponent<UIPlayerPerkItem>();
    tw::ui::Image* bg = P::Backdrop(*P::Part(rRoot, "BG", {0, 0.2f}, {1, 1})->GetGameObject(),
                                    "ui_circle", tw::Color(1, 1, 1, 1));
    // Simple draws the circle sprite whole across the rect, with no separately treated borders.
    bg->SetType(tw::ui::ImageType::Simple);
    badge->BG = bg;
    auto* icon = P::Part(rRoot, "Icon", {0.2f, 0.3f}, {0.8f, 0.9f})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    icon->SetRaycastTarget(false);
    badge->Icon = icon;
    // The name may run past the badge by a fifth on either side: 126 units of text width on a
    // badge of 90.
    badge->Name = P::Label(rRoot, "Name", {-0.2f, 0}, {1.2f, 0.2f}, 16);
    // On a 90 by 110 badge the ring measures 1.1 times 90 by 0.9 times 110, which is 99 by 99, so
    // it stays round and reaches just past the background of 90 by 88.
    auto* ring = P::Part(rRoot, "Selected", {-0.05f, 0.15f}, {1.05f, 1.05f})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    ring->SetSprite(tw::SpriteRegistry::Find("ui_ring"));
    ring->SetRaycastTarget(false);
    badge->Selected = ring;
    return badge;
}

tw::GameObject* BuildPerkItem() {
    tw::GameObject* root = EntryRoot(UIPlayerPerkItem::kTemplateName, {90, 110});
    // The hits of the whole badge.
    root->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, 0));
    // Clicks belong to the list badge alone. The detail's large badge is made by PerkBadgeParts
    // directly and gets neither button nor click sound.
    root->AddComponent<tw::ui::Button>();
    root->AddComponent<ButtonClickSound>();
    PerkBadgeParts(*root);
    return root;
}

// One row of the perk panel: a strip of badges that scrolls sideways inside the vertical list.
tw::GameObject* BuildPerkList() {
    tw::GameObject* root = EntryRoot(UIPlayerPerkList::kTemplateName, {620, 120});
    root->AddComponent<UIPlayerPerkList>();
    tw::GameObject* area = P::Part(*root, "List", {0, 0}, {1, 1})->GetGameObject();
    auto* view = area->AddComponent<tw::ui::ScrollRect>();
    view->SetHorizontal(true);
    view->SetVertical(false);
    // The sideways counterpart of ListArea: Content is anchored and pivoted at the left edge, so
    // more badges extend it to the right. One fixed row and a horizontal fit replace the fixed
    // columns and vertical fit.
    tw::ui::RectTransform* content = P::Part(*area, "Content", {0, 0}, {0, 1});
    content->SetPivot({0.0f, 0.5f});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize({90, 110});
    grid->SetSpacing({14, 0});
    grid->SetConstraint(tw::ui::GridConstraint::FixedRowCount, 1);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetHorizontalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
    return root;
}

// Perk rows at the left, the chosen perk's detail at the right, and the point count with its
// button along the bottom.
tw::GameObject* BuildPerk() {
    tw::Ref<tw::ui::Button> close;
    tw::GameObject* box = nullptr;
    tw::GameObject* root = PanelRoot(UIPlayerPerk::kTemplateName, "技能", {1100, 660}, close, box);
    auto* panel = root->AddComponent<UIPlayerPerk>();
    panel->BtnClose = close;
    // Narrower than the default area to leave room for the detail. 58 percent of 1100 gives 638,
    // enough for the 620 wide rows.
    ListArea(*box, {620, 120}, 1, {0.02f, 0.14f}, {0.6f, 0.86f});
    tw::GameObject* select =
        P::Part(*box, "SelectPanel", {0.62f, 0.14f}, {0.98f, 0.86f})->GetGameObject();
    panel->SelectPanel = select;
    tw::GameObject* big =
        P::Part(*select, "SelectPerk", {0.35f, 0.7f}, {0.65f, 1})->GetGameObject();
    // The component is created on the nested object, and the panel keeps it to show whichever perk
    // is chosen.
    panel->SelectPerk = PerkBadgeParts(*big);
    panel->Desc = P::Label(*select, "Desc", {0, 0.55f}, {1, 0.7f}, 20);
    panel->ReqLv = P::Label(*select, "ReqLv", {0, 0.46f}, {1, 0.55f}, 20);
    panel->ReqDesc = P::Label(*select, "ReqDesc", {0, 0.3f}, {1, 0.46f}, 20);
    panel->ReqPerk = P::Label(*select, "ReqPerk", {0, 0.21f}, {1, 0.3f}, 20);
    tw::ui::Button* unlock = P::TextButton(*select, "BtnUnlock", {0, -150}, {180, 60}, "解锁");
    panel->BtnUnlock = unlock;
    // The mark is a child of the unlock button, so it moves and hides with it. It covers the top
    // right corner, about 40 by 27 units, and lets presses through to the button.
    auto* flag = P::Part(*unlock->GetGameObject(), "AdFlag", {0.78f, 0.55f}, {1, 1})
                     ->GetGameObject()
                     ->AddComponent<tw::ui::Image>();
    flag->SetSprite(tw::SpriteRegistry::Find("ui_red_dot"));
    flag->SetRaycastTarget(false);
    P::Label(*flag->GetGameObject(), "Mark", {0, 0}, {1, 1}, 14)->SetText("▶");
    panel->BtnUnlockAdFlag = flag;
    panel->PerkNum = P::Label(*box, "PerkNum", {0.02f, 0.02f}, {0.4f, 0.12f}, 24);
    panel->BtnDoAdRecv = P::TextButton(*box, "BtnDoAdRecv", {120, -282}, {220, 56}, "▶ 技能点+2");
    return root;
}

}  // namespace

// Pairs each name with its builder, the small entries as well as the panels, since lists get their
// rows by template name too.
void ListPanelTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    constexpr Entry kEntries[] = {
        {UITask::kTemplateName, &BuildTask},
        {UITaskItem::kTemplateName, &BuildTaskItem},
        {UIShop::kTemplateName, &BuildShop},
        {UIShopItem::kTemplateName, &BuildShopItem},
        {UIPlayerPerk::kTemplateName, &BuildPerk},
        {UIPlayerPerkList::kTemplateName, &BuildPerkList},
        {UIPlayerPerkItem::kTemplateName, &BuildPerkItem},
    };
    // Names already present are left alone, which makes repeated calls harmless and keeps whatever
    // was registered first.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
