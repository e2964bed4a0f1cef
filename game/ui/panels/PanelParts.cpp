#include "game/ui/panels/PanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ButtonClickSound.h"

namespace Game::Tidewend {

tw::ui::RectTransform* PanelParts::Part(tw::GameObject& rParent, const std::string& rName,
                                        tw::Vector2 rMin, tw::Vector2 rMax) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors(rMin, rMax);
    rect->SetSizeDelta({0, 0});
    return rect;
}

tw::ui::RectTransform* PanelParts::Centred(tw::GameObject& rParent, const std::string& rName,
                                           tw::Vector2 rAt, tw::Vector2 rSize) {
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
    text->SetRaycastTarget(false);
    return text;
}

tw::ui::Image* PanelParts::Backdrop(tw::GameObject& rObject, const char* rSprite,
                                    tw::Color rColor) {
    auto* image = rObject.AddComponent<tw::ui::Image>();
    image->SetSprite(tw::SpriteRegistry::Find(rSprite));
    image->SetType(tw::ui::ImageType::Sliced);
    image->SetColor(rColor);
    return image;
}

tw::ui::Button* PanelParts::TextButton(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                                       const char* rLabel, tw::Vector2 rSize) {
    tw::GameObject* go = Centred(rParent, rName, rAt, rSize)->GetGameObject();
    Backdrop(*go, "ui_button", tw::Color(1, 1, 1, 1));
    auto* button = go->AddComponent<tw::ui::Button>();
    go->AddComponent<ButtonClickSound>();
    Label(*go, "Label", {0, 0}, {1, 1}, 24)->SetText(rLabel);
    return button;
}

tw::ui::Button* PanelParts::CloseButton(tw::GameObject& rBox) {
    tw::ui::RectTransform* rect = Part(rBox, "BtnClose", {1, 1}, {1, 1});
    rect->SetSizeDelta({56, 56});
    rect->SetAnchoredPosition({-34, -34});
    tw::GameObject* go = rect->GetGameObject();
    Backdrop(*go, "ui_circle", tw::Color(1, 1, 1, 0.2f));
    auto* button = go->AddComponent<tw::ui::Button>();
    go->AddComponent<ButtonClickSound>();
    Label(*go, "Label", {0, 0}, {1, 1}, 30)->SetText("×");
    return button;
}

tw::GameObject* PanelParts::Root(const char* rName, float fVeilAlpha) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    if (fVeilAlpha > 0.0f)
        root->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, fVeilAlpha));
    return root;
}

tw::GameObject* PanelParts::Box(tw::GameObject& rRoot, tw::Vector2 rSize) {
    tw::GameObject* box = Centred(rRoot, "Box", {0, 0}, rSize)->GetGameObject();
    Backdrop(*box, "ui_panel_dark", tw::Color(1, 1, 1, 1));
    return box;
}

}  // namespace Game::Tidewend
