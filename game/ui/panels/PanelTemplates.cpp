/*
 * Builds two modal dialogs as object trees and registers the builder of each under its template
 * name. A builder starts from a veiled root, adds the dialog component to it, centres a box with a
 * backdrop, and stores the labels, buttons and other parts it makes in the component's fields. The
 * file-local helpers nest: Part makes the rect, Centred and Label build on Part, and TextButton
 * and Bar build on those. Registration hands over function pointers only, so no object is created
 * at that point.
 */
#include "game/ui/panels/PanelTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIFakeAD.h"
#include "game/ui/panels/UIItemSplit.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/UIItemSlot.h"
#include "game/ui/widgets/WidgetTemplates.h"

namespace Game::Tidewend {

namespace {

constexpr float kSlotSize = 96.0f;

tw::ui::RectTransform* Part(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                            tw::Vector2 rMax) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors(rMin, rMax);
    // Zero adds nothing to the anchor span. Centred overrides it, since its two anchors coincide
    // and span nothing.
    rect->SetSizeDelta({0, 0});
    return rect;
}

// A box of rSize centred in rParent, moved by rAt.
tw::ui::RectTransform* Centred(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rAt,
                               tw::Vector2 rSize) {
    tw::ui::RectTransform* rect = Part(rParent, rName, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(rAt);
    rect->SetSizeDelta(rSize);
    return rect;
}

tw::ui::Text* Label(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                    tw::Vector2 rMax, int nSize) {
    auto* text = Part(rParent, rName, rMin, rMax)->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(nSize);
    text->SetAlignment(tw::TextAnchor::MiddleCenter);
    // Without this, a button's caption would catch the press in place of the button image beneath
    // it.
    text->SetRaycastTarget(false);
    return text;
}

tw::ui::Image* Backdrop(tw::GameObject& rObject, const char* rSprite, tw::Color rColor) {
    auto* image = rObject.AddComponent<tw::ui::Image>();
    image->SetSprite(tw::SpriteRegistry::Find(rSprite));
    image->SetType(tw::ui::ImageType::Sliced);
    image->SetColor(rColor);
    return image;
}

tw::ui::Button* TextButton(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                           const char* rLabel) {
    tw::GameObject* go = Centred(rParent, rName, rAt, {160, 56})->GetGameObject();
    Backdrop(*go, "ui_button", tw::Color(1, 1, 1, 1));
    auto* button = go->AddComponent<tw::ui::Button>();
    go->AddComponent<ButtonClickSound>();
    Label(*go, "Label", {0, 0}, {1, 1}, 24)->SetText(rLabel);
    return button;
}

// The root covers its parent with a veil that takes the hits around the box.
tw::GameObject* Root(const char* rName) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, 0.5f));
    return root;
}

// Fill and handle follow the value from left to right; the bar takes the presses.
tw::ui::Slider* Bar(tw::GameObject& rParent, tw::Vector2 rAt) {
    tw::GameObject* go = Centred(rParent, "Progress", rAt, {300, 24})->GetGameObject();
    Backdrop(*go, "ui_panel_dark", tw::Color(1, 1, 1, 1));
    auto* slider = go->AddComponent<tw::ui::Slider>();
    // Fill and handle both start at 0.5, a matching half-way pose, until the slider moves their
    // anchors to its value.
    tw::ui::RectTransform* fill = Part(*go, "Fill", {0, 0}, {0.5f, 1});
    Backdrop(*fill->GetGameObject(), "ui_white", tw::Color(0.3f, 0.75f, 1, 1))
        ->SetRaycastTarget(false);
    tw::ui::RectTransform* handle = Part(*go, "Handle", {0.5f, 0}, {0.5f, 1});
    // The handle's anchors coincide in x but span the bar's height in y, so 28 is its full width
    // while 12 is added to the bar's 24. The knob is 36 high and stands out 6 units above and
    // below.
    handle->SetSizeDelta({28, 12});
    auto* knob = handle->GetGameObject()->AddComponent<tw::ui::Image>();
    knob->SetSprite(tw::SpriteRegistry::Find("ui_circle"));
    knob->SetRaycastTarget(false);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

// The root is left active here, whereas BuildFakeAD switches its own off before returning.
tw::GameObject* BuildItemSplit() {
    tw::GameObject* root = Root(UIItemSplit::kTemplateName);
    auto* dialog = root->AddComponent<UIItemSplit>();
    tw::GameObject* box = Centred(*root, "Box", {0, 0}, {520, 340})->GetGameObject();
    Backdrop(*box, "ui_panel", tw::Color(1, 1, 1, 1));
    dialog->Title = Label(*box, "Title", {0, 0.82f}, {1, 1}, 28);
    // Measured from the box centre, the slot spans -3 to 93 in height. The bar's handle, 36 high
    // at -40, reaches up to -22, which leaves 19 units between them.
    tw::ui::RectTransform* slot = Centred(*box, "ItemSlot", {0, 45}, {kSlotSize, kSlotSize});
    UIItemSlot* view = WidgetTemplates::AddSlotParts(*slot->GetGameObject());
    // The dialog only shows the stack; dragging or selecting it here would move it.
    view->AllowDrag = false;
    view->AllowSelect = false;
    dialog->ItemSlot = view;
    dialog->Progress = Bar(*box, {-40, -40});
    // The bar is 300 wide at -40 and ends at x = 110, exactly where this 100-wide number box at
    // 160 begins. Changing the width or place of one means moving the other.
    dialog->Num = Label(*Centred(*box, "NumBox", {160, -40}, {100, 36})->GetGameObject(), "Num",
                        {0, 0}, {1, 1}, 24);
    // The buttons are 160 wide, so their inner edges lie at -20 and 20, 40 units apart. At y =
    // -120 and 56 high they reach down to -148, above the box's lower edge at -170.
    dialog->Ok = TextButton(*box, "Ok", {-100, -120}, "确定");
    dialog->Cancel = TextButton(*box, "Cancel", {100, -120}, "取消");
    return root;
}

tw::GameObject* BuildFakeAD() {
    tw::GameObject* root = Root(UIFakeAD::kTemplateName);
    auto* panel = root->AddComponent<UIFakeAD>();
    tw::GameObject* box = Centred(*root, "Box", {0, 0}, {560, 360})->GetGameObject();
    Backdrop(*box, "ui_panel_dark", tw::Color(1, 1, 1, 1));
    Label(*box, "Caption", {0, 0.78f}, {1, 0.96f}, 28)->SetText("广告");
    // The band from 0.4 to 0.76 of the 360-high box is about 130 units high, which gives the size
    // 64 text ample room.
    panel->Timer = Label(*box, "Timer", {0, 0.4f}, {1, 0.76f}, 64);
    panel->Ok = TextButton(*box, "Ok", {-110, -120}, "确定");
    panel->Cancel = TextButton(*box, "Cancel", {110, -120}, "取消");
    // Hidden until a video asks for it.
    root->SetActive(false);
    return root;
}

}  // namespace

void PanelTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    constexpr Entry kEntries[] = {
        {UIItemSplit::kTemplateName, &BuildItemSplit},
        {UIFakeAD::kTemplateName, &BuildFakeAD},
    };
    // A name the library already holds is skipped, so a repeated call changes nothing and an
    // earlier registration under the same name wins. A further dialog needs only its builder and a
    // row in the table.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
