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
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UIShopItem.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UITaskItem.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace Game::Tidewend {

namespace {

using P = PanelParts;

constexpr float kSlotSize = 96.0f;

tw::GameObject* EntryRoot(const char* rName, tw::Vector2 rSize) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->AddComponent<tw::ui::RectTransform>()->SetSizeDelta(rSize);
    return root;
}

// A scroll view filling the box below its title, its rows laid out by a grid.
void ListArea(tw::GameObject& rBox, tw::Vector2 rCell, int nColumns) {
    tw::GameObject* area = P::Part(rBox, "List", {0.03f, 0.04f}, {0.97f, 0.86f})->GetGameObject();
    auto* view = area->AddComponent<tw::ui::ScrollRect>();
    view->SetHorizontal(false);
    view->SetVertical(true);
    area->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, 0.2f));
    area->AddComponent<tw::ui::Mask>()->SetShowMaskGraphic(true);
    tw::ui::RectTransform* content = P::Part(*area, "Content", {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize(rCell);
    grid->SetSpacing({12, 12});
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, nColumns);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
}

tw::GameObject* PanelRoot(const char* rName, const char* rTitle, tw::Vector2 rSize,
                          tw::Ref<tw::ui::Button>& rClose) {
    tw::GameObject* root = P::Root(rName, 0.0f);
    tw::GameObject* box = P::Box(*root, rSize);
    P::Label(*box, "Title", {0, 0.88f}, {1, 0.98f}, 32)->SetText(rTitle);
    rClose = P::CloseButton(*box);
    return root;
}

tw::GameObject* BuildTask() {
    tw::Ref<tw::ui::Button> close;
    tw::GameObject* root = PanelRoot(UITask::kTemplateName, "任务", {1000, 640}, close);
    auto* panel = root->AddComponent<UITask>();
    panel->BtnClose = close;
    ListArea(*root->GetTransform()->Find("Box")->GetGameObject(), {900, 120}, 1);
    return root;
}

tw::GameObject* BuildTaskItem() {
    tw::GameObject* root = EntryRoot(UITaskItem::kTemplateName, {900, 120});
    P::Backdrop(*root, "ui_panel_dark", tw::Color(1, 1, 1, 1))->SetRaycastTarget(false);
    auto* row = root->AddComponent<UITaskItem>();
    tw::GameObject* tile = P::Part(*root, "Reward", {0, 0}, {0, 1})->GetGameObject();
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
    row->BtnRecvReward = P::TextButton(*root, "BtnRecvReward", {350, 0}, "领取", {140, 56});
    row->BtnCompleted = P::TextButton(*root, "BtnCompleted", {350, 0}, "已领取", {140, 56});
    row->BtnIncomplete = P::TextButton(*root, "BtnIncomplete", {350, 0}, "未完成", {140, 56});
    return root;
}

tw::GameObject* BuildShop() {
    tw::Ref<tw::ui::Button> close;
    tw::GameObject* root = PanelRoot(UIShop::kTemplateName, "商店", {1000, 640}, close);
    auto* panel = root->AddComponent<UIShop>();
    panel->BtnClose = close;
    ListArea(*root->GetTransform()->Find("Box")->GetGameObject(), {160, 200}, 5);
    return root;
}

tw::GameObject* BuildShopItem() {
    tw::GameObject* root = EntryRoot(UIShopItem::kTemplateName, {160, 200});
    P::Backdrop(*root, "ui_panel_dark", tw::Color(1, 1, 1, 1))->SetRaycastTarget(false);
    auto* row = root->AddComponent<UIShopItem>();
    tw::ui::RectTransform* slot = P::Centred(*root, "UIItemSlot", {0, 30}, {kSlotSize, kSlotSize});
    UIItemSlot* view = WidgetTemplates::AddSlotParts(*slot->GetGameObject());
    view->AllowDrag = false;
    view->AllowSelect = false;
    row->ItemSlotView = view;
    tw::ui::Button* ad = P::TextButton(*root, "BtnAd", {0, -62}, "▶ 领取", {140, 52});
    row->BtnAd = ad;
    return root;
}

}  // namespace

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
    };
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
