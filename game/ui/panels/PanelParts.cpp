/*
 * Assembles UI objects in code from nested helpers: Part makes a child with a rect, and the other
 * builders add a size, a position or components on top of it. A caller passes the parent by
 * reference and gets back a pointer to the component it will wire up or adjust, while the object
 * itself hangs in the parent's hierarchy. No state is kept between calls. The functions after the
 * builders work on finished panels instead, and the ones that show or test a part accept null.
 */
#include "game/ui/panels/PanelParts.h"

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
#include "game/data/GameSetting.h"
#include "game/ui/widgets/ButtonClickSound.h"

namespace Game::Tidewend {

tw::ui::RectTransform* PanelParts::Part(tw::GameObject& rParent, const std::string& rName,
                                        tw::Vector2 rMin, tw::Vector2 rMax) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors(rMin, rMax);
    // The size delta is added to the span between the anchors, so zero makes the rect fill that
    // span exactly. Where both anchors coincide, the rect has no size until the caller sets one,
    // as Box and CloseButton do.
    rect->SetSizeDelta({0, 0});
    return rect;
}

tw::ui::RectTransform* PanelParts::Box(tw::GameObject& rParent, const std::string& rName,
                                       tw::Vector2 rAt, tw::Vector2 rSize) {
    // With both anchors at the parent's middle, rAt is an offset from the centre and rSize an
    // absolute size: resizing the parent moves the box but does not stretch it.
    tw::ui::RectTransform* rect = Part(rParent, rName, {0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(rAt);
    rect->SetSizeDelta(rSize);
    return rect;
}

tw::ui::Text* PanelParts::Label(tw::GameObject& rParent, const std::string& rName, tw::Vector2 rMin,
                                tw::Vector2 rMax, int nSize) {
    auto* text = Part(rParent, rName, rMin, rMax)->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(nSize);
    text->SetAlignment(tw::TextAnchor::MiddleCenter);
    // A label often lies over a button's image; were it a raycast target, it would catch the press
    // meant for what is behind it.
    text->SetRaycastTarget(false);
    return text;
}

tw::ui::Image* PanelParts::Backdrop(tw::GameObject& rObject, const char* rSprite,
                                    tw::Color rColor) {
    auto* image = rObject.AddComponent<tw::ui::Image>();
    image->SetSprite(tw::SpriteRegistry::Find(rSprite));
    // Slicing keeps the sprite's corners unstretched, so one sprite serves boxes of different
    // sizes.
    image->SetType(tw::ui::ImageType::Sliced);
    image->SetColor(rColor);
    return image;
}

tw::ui::Button* PanelParts::TextButton(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                                       tw::Vector2 rSize, const char* rLabel) {
    tw::GameObject* go = Box(rParent, rName, rAt, rSize)->GetGameObject();
    // The button sprite is white; tinted so that the white label reads on it.
    Backdrop(*go, "ui_button", tw::Color(0.2f, 0.45f, 0.8f, 1));
    auto* button = go->AddComponent<tw::ui::Button>();
    go->AddComponent<ButtonClickSound>();
    // The level-up popup looks this child up by the name "Label" to reach its text, so a new name
    // has to be changed there too.
    Label(*go, "Label", {0, 0}, {1, 1}, 22)->SetText(rLabel);
    return button;
}

tw::ui::Button* PanelParts::CloseButton(tw::GameObject& rPanel) {
    tw::ui::RectTransform* rect = Part(rPanel, "BtnClose", {1, 1}, {1, 1});
    // Anchors and pivot share the top right corner, so the offset moves the button's own corner 8
    // units inside the panel; at 48 units it covers 8 to 56 from each of the two edges.
    rect->SetPivot({1, 1});
    rect->SetAnchoredPosition({-8, -8});
    rect->SetSizeDelta({48, 48});
    tw::GameObject* go = rect->GetGameObject();
    Backdrop(*go, "ui_circle", tw::Color(1, 1, 1, 0.2f));
    auto* button = go->AddComponent<tw::ui::Button>();
    go->AddComponent<ButtonClickSound>();
    Label(*go, "Label", {0, 0}, {1, 1}, 28)->SetText("✕");
    return button;
}

tw::GameObject* PanelParts::Root(const char* rName, tw::Vector2 rSize, tw::GameObject*& rPanel) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rPanel = Box(*root, "Panel", {0, 0}, rSize)->GetGameObject();
    // The backdrop goes on the panel, not on the root. The root stays without an image, which lets
    // PopupRoot add its veil there.
    Backdrop(*rPanel, "ui_panel_dark", tw::Color(0.08f, 0.1f, 0.14f, 0.85f));
    return root;
}

tw::ui::ScrollRect* PanelParts::Grid(tw::GameObject& rParent, const std::string& rName,
                                     tw::Vector2 rMin, tw::Vector2 rMax, tw::Vector2 rCell,
                                     int nColumns) {
    tw::GameObject* go = Part(rParent, rName, rMin, rMax)->GetGameObject();
    auto* view = go->AddComponent<tw::ui::ScrollRect>();
    view->SetHorizontal(false);
    view->SetVertical(true);
    go->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, 0.25f));
    // The mask clips the entries to the image added just before it, and showing its graphic keeps
    // that dark background visible.
    go->AddComponent<tw::ui::Mask>()->SetShowMaskGraphic(true);
    tw::ui::RectTransform* content = Part(*go, "Content", {0, 1}, {1, 1});
    // The content spans the view's width at its top edge, and the pivot at its top makes it grow
    // downwards as the fitter below sets its height.
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize(rCell);
    grid->SetSpacing({6, 6});
    // The height follows from the entry count: 7 entries in 3 columns fill 3 rows, and with cells
    // 100 high the content is 3 * 100 + 2 * 6 = 312 units.
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, nColumns);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
    view->SetContent(content);
    return view;
}

tw::ui::ScrollRect* PanelParts::FindList(const tw::GameObject& rRoot, const std::string& rName) {
    // The argument true takes in inactive objects, so a list on a hidden panel is found as well.
    // If the name occurs twice, the first match is returned.
    for (tw::ui::ScrollRect* view : rRoot.GetComponentsInChildren<tw::ui::ScrollRect>(true))
        if (view->GetGameObject()->GetName() == rName)
            return view;
    return nullptr;
}

void PanelParts::Show(tw::Component* rPart, bool bShown) {
    if (rPart != nullptr)
        Show(rPart->GetGameObject(), bShown);
}

void PanelParts::Show(tw::GameObject* rPart, bool bShown) {
    // This compares the part's own flag, not its visibility, so a part under a hidden parent still
    // gets the right state for when the parent appears.
    if (rPart != nullptr && rPart->ActiveSelf() != bShown)
        rPart->SetActive(bShown);
}

bool PanelParts::Shown(const tw::Component* rPart) {
    // Any hidden ancestor makes this false, so it can be false right after Show(part, true).
    return rPart != nullptr && rPart->GetGameObject()->ActiveInHierarchy();
}

void PanelParts::PlayClick() {
    const GameSetting* setting = GameSetting::Instance();
    if (setting != nullptr && setting->Sfx.BtnClick)
        setting->Sfx.BtnClick->Play();
}

}  // namespace Game::Tidewend
