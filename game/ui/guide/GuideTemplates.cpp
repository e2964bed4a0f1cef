/*
 * Builds the guide's object tree in code and offers it under UIGuide::kTemplateName. Register
 * declares the guide classes for reflection and hands BuildGuide to the template library. The tree
 * is a stretched root with UIGuide, a mask child that holds the target area, and a finger child
 * that holds the arrow.
 */
#include "game/ui/guide/GuideTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/guide/GuideMask.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/guide/UIGuidePart.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

namespace {

tw::GameObject* BuildGuide() {
    // No graphic of its own: only the mask takes touches.
    tw::GameObject* root = tw::GameObject::CreateTemplate(UIGuide::kTemplateName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    // Anchors on the parent's corners with a zero size delta make the root exactly as large as its
    // parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* guide = root->AddComponent<UIGuide>();
    tw::GameObject* maskObject =
        PanelParts::Part(*root, "GuideMask", {0, 0}, {1, 1})->GetGameObject();
    auto* mask = maskObject->AddComponent<GuideMask>();
    mask->SetColor(tw::Color(0, 0, 0, GuideMask::kBackgroundAlpha));
    tw::ui::RectTransform* area =
        PanelParts::Part(*maskObject, "targetArea", {0.5f, 0.5f}, {0.5f, 0.5f});
    mask->targetArea = area;
    guide->Mask = mask;
    tw::ui::RectTransform* finger = PanelParts::Part(*root, "Finger", {0.5f, 0.5f}, {0.5f, 0.5f});
    guide->Finger = finger;
    tw::ui::RectTransform* arrow =
        PanelParts::Part(*finger->GetGameObject(), "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at the middle of the right edge, the 90 units of width lie behind the placed
    // point, which is the tip.
    arrow->SetPivot({1.0f, 0.5f});
    arrow->SetSizeDelta({90, 56});
    auto* image = arrow->GetGameObject()->AddComponent<tw::ui::Image>();
    image->SetSprite(tw::SpriteRegistry::Find("ui_finger_arrow"));
    // Otherwise the arrow could take touches meant for the control under it.
    image->SetRaycastTarget(false);
    // The mask is switched off apart from the root, so the guide can be shown with the finger
    // alone.
    maskObject->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace

void GuideTemplates::Register() {
    tw::Class<GuideMask>("Game.Tidewend.GuideMask")
        .Base<tw::ui::Graphic>()
        .Field("targetArea", &GuideMask::targetArea);
    // The mask's field name is "GuideMask" while the member is Mask; lookups by name need the
    // former.
    tw::Class<UIGuide>("Game.Tidewend.UIGuide")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("Finger", &UIGuide::Finger)
        .Field("GuideMask", &UIGuide::Mask);
    tw::Class<UIGuidePart>("Game.Tidewend.UIGuidePart").Base<tw::Behaviour>();
    // A repeated call leaves the builder already registered under this name in place.
    if (!TemplateLibrary::Contains(UIGuide::kTemplateName))
        TemplateLibrary::Register(UIGuide::kTemplateName, &BuildGuide);
}

}  // namespace Game::Tidewend
