/*
 * Builds the widget templates in code and registers their builders by name. Register fills
 * TemplateLibrary with function pointers, so no object is created until a builder is called. A
 * builder makes a root with Root, adds the widget component, and wires its references to children
 * made by Part, Picture and Label. SlotParts is shared by the plain slot, the recipe ingredient
 * and AddSlotParts, so a change to it reaches all three.
 */
#include "game/ui/widgets/WidgetTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/widgets/UIDebugItem.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/UIItemSlotDrag.h"
#include "game/ui/widgets/UIItemSlotRequire.h"
#include "game/ui/widgets/UIListItem_Item.h"
#include "game/ui/widgets/UIPropertiesInfo.h"
#include "game/ui/widgets/UIPropertiesInfoItem.h"
#include "game/ui/widgets/UITextItem.h"

namespace Game::Tidewend {

namespace {

// Side of the square slot view; the ghost and the ingredient are sized from it too.
constexpr float kSlotSize = 96.0f;

// The anchors are fractions of the parent, and the zero size delta makes the part fill exactly the
// area between them. From 0.08 to 0.92 on a 96-wide slot, the part is 0.84 * 96 = 80.64 wide.
tw::ui::RectTransform* Part(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                            tw::Vector2 rMax) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors(rMin, rMax);
    rect->SetSizeDelta({0, 0});
    return rect;
}

tw::ui::Image* Picture(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                       tw::Vector2 rMax, const char* rSprite, bool bHits) {
    auto* image = Part(rParent, rName, rMin, rMax)->GetGameObject()->AddComponent<tw::ui::Image>();
    image->SetSprite(rSprite ? tw::SpriteRegistry::Find(rSprite) : nullptr);
    // A picture lying over the widget passes false here, so that it does not take the pointer from
    // what is beneath it.
    image->SetRaycastTarget(bHits);
    return image;
}

tw::ui::Text* Label(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                    tw::Vector2 rMax, int nSize) {
    auto* text = Part(rParent, rName, rMin, rMax)->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(nSize);
    // Labels take no hits, so a press on the text reaches the backdrop or field behind it.
    text->SetRaycastTarget(false);
    return text;
}

tw::GameObject* Root(const char* rName, tw::Vector2 rSize) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    root->AddComponent<tw::ui::RectTransform>()->SetSizeDelta(rSize);
    return root;
}

// The parts of a slot view on `rRoot`, which takes the slot's hits with its backdrop.
void SlotParts(tw::GameObject& rRoot) {
    auto* back = rRoot.AddComponent<tw::ui::Image>();
    back->SetSprite(tw::SpriteRegistry::Find("ui_panel_dark"));
    auto* slot = rRoot.AddComponent<UIItemSlot>();
    slot->UIPairIcon = Picture(rRoot, "PairIcon", {0.2f, 0.2f}, {0.8f, 0.8f}, nullptr, false);
    slot->UIIcon = Picture(rRoot, "Icon", {0.08f, 0.08f}, {0.92f, 0.92f}, nullptr, false);
    slot->UIName = Label(rRoot, "Name", {0.0f, 0.0f}, {1.0f, 0.25f}, 14);
    // The number's backdrop covers the top right corner, 38.4 by 24 on a 96 slot.
    tw::ui::Image* bg = Picture(rRoot, "BgNum", {0.6f, 0.75f}, {1.0f, 1.0f}, "ui_panel", false);
    bg->SetColor(tw::Color(0, 0, 0, 0.6f));
    slot->UIBgNum = bg->GetGameObject();
    // The number is a child of its backdrop, so switching UIBgNum off hides both.
    slot->UINum = Label(*bg->GetGameObject(), "Num", {0, 0}, {1, 1}, 14);
    slot->UISel = Picture(rRoot, "Sel", {0, 0}, {1, 1}, "ui_select_frame", false);
    // The frame starts hidden; UIItemSlot::Refresh switches it on for a selected or held slot.
    slot->UISel.Get()->GetGameObject()->SetActive(false);
}

tw::GameObject* BuildItemSlot() {
    tw::GameObject* root = Root(UIItemSlot::kTemplateName, {kSlotSize, kSlotSize});
    SlotParts(*root);
    return root;
}

// The ghost takes no hits, so that the drop finds what lies under it.
tw::GameObject* BuildItemSlotDrag() {
    tw::GameObject* root = Root(UIItemSlotDrag::kTemplateName, {kSlotSize, kSlotSize});
    auto* ghost = root->AddComponent<UIItemSlotDrag>();
    ghost->UIIcon = Picture(*root, "Icon", {0, 0}, {1, 1}, nullptr, false);
    // Slightly transparent, so the slot under the ghost stays visible.
    ghost->UIIcon.Get()->SetColor(tw::Color(1, 1, 1, 0.8f));
    return root;
}

tw::GameObject* BuildItemSlotRequire() {
    // The extra 24 is the room for the count: the label's lower fifth of the 120 height is exactly
    // the 24 left under the 96 slot.
    tw::GameObject* root = Root(UIItemSlotRequire::kTemplateName, {kSlotSize, kSlotSize + 24});
    auto* require = root->AddComponent<UIItemSlotRequire>();
    // Both anchors are the same point, the top left corner, so the size delta set below is the
    // slot's real size, and the pivot makes it hang from that corner.
    tw::ui::RectTransform* slot = Part(*root, "Slot", {0, 1}, {0, 1});
    slot->SetPivot({0, 1});
    slot->SetSizeDelta({kSlotSize, kSlotSize});
    SlotParts(*slot->GetGameObject());
    require->UIItemSlot = slot->GetGameObject()->GetComponent<UIItemSlot>();
    require->UINum = Label(*root, "Num", {0, 0}, {1, 0.2f}, 16);
    return root;
}

tw::GameObject* BuildListItem() {
    tw::GameObject* root = Root(UIListItem_Item::kTemplateName, {240, 48});
    auto* entry = root->AddComponent<UIListItem_Item>();
    // A fifth of the 240 width is 48, the row's height, which makes the icon square.
    entry->Icon = Picture(*root, "Icon", {0, 0}, {0.2f, 1}, nullptr, false);
    entry->Name = Label(*root, "Name", {0.22f, 0}, {1, 1}, 16);
    return root;
}

tw::GameObject* BuildInfoLine() {
    tw::GameObject* root = Root(UIPropertiesInfoItem::kTemplateName, {300, 28});
    root->AddComponent<UIPropertiesInfoItem>()->Text = Label(*root, "Text", {0, 0}, {1, 1}, 16);
    return root;
}

// The lines stack downwards from the top; the content grows with them. The list view is
// found again on each copy (see UIPropertiesInfo::Awake).
tw::GameObject* BuildPropertiesInfo() {
    tw::GameObject* root = Root(UIPropertiesInfo::kTemplateName, {300, 400});
    root->AddComponent<UIPropertiesInfo>();
    auto* view = root->AddComponent<tw::ui::ScrollRect>();
    view->SetHorizontal(false);
    view->SetVertical(true);
    root->AddComponent<tw::ui::Image>()->SetSprite(tw::SpriteRegistry::Find("ui_panel_dark"));
    // The mask cuts off lines outside the panel while its own backdrop stays visible.
    root->AddComponent<tw::ui::Mask>()->SetShowMaskGraphic(true);
    // Anchored along the top edge with no height of its own; the fitter below supplies that. The
    // pivot at the top makes it grow downwards.
    tw::ui::RectTransform* content = Part(*root, "Content", {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    // The cell matches the root size in BuildInfoLine, so the two change together. Without
    // spacing, 14 lines take 392 of the 400 height and a 15th makes the list scroll.
    grid->SetCellSize({300, 28});
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, 1);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
    return root;
}

tw::GameObject* BuildTextItem() {
    tw::GameObject* root = Root(UITextItem::kTemplateName, {300, 28});
    root->AddComponent<UITextItem>()->Text = Label(*root, "Text", {0, 0}, {1, 1}, 16);
    return root;
}

// The row runs the command when clicked; the field takes its own clicks.
tw::GameObject* BuildDebugItem() {
    tw::GameObject* root = Root(UIDebugItem::kTemplateName, {600, 40});
    root->AddComponent<tw::ui::Image>()->SetSprite(tw::SpriteRegistry::Find("ui_panel"));
    // The method is named by a string, which the compiler does not check; renaming DoAction in the
    // widget means changing it here.
    root->AddComponent<tw::ui::Button>()->PersistentOnClick().AddCall(root, "DoAction");
    auto* entry = root->AddComponent<UIDebugItem>();
    entry->Name = Label(*root, "Name", {0.02f, 0}, {0.5f, 1}, 18);
    // The box is the one picture here that takes hits, since the input field on it needs the
    // pointer.
    tw::ui::Image* box =
        Picture(*root, "Input", {0.52f, 0.1f}, {0.98f, 0.9f}, "ui_panel_dark", true);
    auto* input = box->GetGameObject()->AddComponent<tw::ui::InputField>();
    input->SetTextComponent(Label(*box->GetGameObject(), "Text", {0.02f, 0}, {0.98f, 1}, 18));
    tw::ui::Text* hint = Label(*box->GetGameObject(), "Placeholder", {0.02f, 0}, {0.98f, 1}, 18);
    hint->SetText("参数");
    // Half transparent, to tell the hint from typed text.
    hint->SetColor(tw::Color(1, 1, 1, 0.5f));
    input->SetPlaceholder(hint);
    entry->Input = input;
    return root;
}

}  // namespace

// Turns the caller's own object into a slot view instead of building a template. The object gets
// the backdrop Image and the UIItemSlot itself, so it should have neither beforehand.
UIItemSlot* WidgetTemplates::AddSlotParts(tw::GameObject& rRoot) {
    SlotParts(rRoot);
    return rRoot.GetComponent<UIItemSlot>();
}

void WidgetTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    // The key is the same kTemplateName that the builder gives its root, so a template's object
    // name and its registered name agree.
    constexpr Entry kEntries[] = {
        {UIItemSlot::kTemplateName, &BuildItemSlot},
        {UIItemSlotDrag::kTemplateName, &BuildItemSlotDrag},
        {UIItemSlotRequire::kTemplateName, &BuildItemSlotRequire},
        {UIListItem_Item::kTemplateName, &BuildListItem},
        {UIPropertiesInfoItem::kTemplateName, &BuildInfoLine},
        {UIPropertiesInfo::kTemplateName, &BuildPropertiesInfo},
        {UITextItem::kTemplateName, &BuildTextItem},
        {UIDebugItem::kTemplateName, &BuildDebugItem},
    };
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
