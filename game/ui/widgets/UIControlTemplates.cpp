/*
 * Builds in code the object trees for two held-item controls and hands their builders to the
 * template library by name. Both trees start from a root stretched over its parent and get the
 * same round button at the lower right; the hammer's adds three small buttons around it. The small
 * buttons reach their handlers by name through the root, where the control component sits. All
 * places are measured from the lower right corner, so the layout keeps to that corner at any
 * parent size.
 */
#include "game/ui/widgets/UIControlTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/widgets/ButtonClickSound.h"
#include "game/ui/widgets/UIAttackBtn.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHammer.h"

namespace Game::Tidewend {

namespace {

// The positions of the small buttons are worked out from these three values, so a change here
// moves the whole group together.
constexpr float kRoundSize = 150.0f;
constexpr float kSmallSize = 90.0f;
constexpr float kMargin = 40.0f;

// A widget anchored at the lower right of rParent, its lower right corner offset by rAt.
tw::ui::RectTransform* LowerRight(tw::GameObject& rParent, const char* rName, tw::Vector2 rAt,
                                  float fSize) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    // Both anchors lie on one point, so the size delta below is the widget's full size. With the
    // pivot in the same corner, a negative x moves it left and a positive y moves it up: the round
    // button at (-40, 40) with size 150 covers 190 to 40 left of the corner and 40 to 190 above
    // it.
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    rect->SetAnchoredPosition(rAt);
    rect->SetSizeDelta({fSize, fSize});
    return rect;
}

// A child that fills its parent except for a border given as a fraction of the parent's size, not
// in units. An inset of 0.18 in the 150 wide round button leaves 27 on each side and 96 for the
// icon; an inset of 0 covers the parent fully.
tw::ui::RectTransform* Inset(tw::GameObject& rParent, const char* rName, float fInset) {
    tw::GameObject* go = tw::GameObject::Create(rName, rParent.GetTransform());
    auto* rect = go->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors({fInset, fInset}, {1 - fInset, 1 - fInset});
    // With the anchors apart, the size delta is added to the span between them, so zero keeps the
    // rectangle exactly on its anchors.
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The root covers the parent it is placed under and takes no hits itself; the round
// button's icon takes the press.
void RoundButton(UIControlHoldItem& rControl, tw::GameObject& rRoot) {
    tw::ui::RectTransform* round = LowerRight(rRoot, "Round", {-kMargin, kMargin}, kRoundSize);
    auto* back = round->GetGameObject()->AddComponent<tw::ui::Image>();
    back->SetSprite(tw::SpriteRegistry::Find("ui_circle"));
    back->SetColor(tw::Color(0, 0, 0, 0.45f));
    back->SetRaycastTarget(false);
    tw::GameObject* icon = Inset(*round->GetGameObject(), "Icon", 0.18f)->GetGameObject();
    // The control gets its icon image here, so each builder must add its control component before
    // it calls this.
    rControl.Icon = icon->AddComponent<tw::ui::Image>();
    icon->AddComponent<UIAttackBtn>();
}

tw::GameObject* Root(const char* rName) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    auto* rect = root->AddComponent<tw::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return root;
}

// A small round button left of or above the round one, calling rHandler on the root.
tw::ui::Button* SmallButton(tw::GameObject& rRoot, const char* rName, tw::Vector2 rAt,
                            const char* rLabel, const char* rHandler) {
    tw::GameObject* go = LowerRight(rRoot, rName, rAt, kSmallSize)->GetGameObject();
    auto* back = go->AddComponent<tw::ui::Image>();
    back->SetSprite(tw::SpriteRegistry::Find("ui_circle"));
    back->SetColor(tw::Color(0, 0, 0, 0.45f));
    auto* button = go->AddComponent<tw::ui::Button>();
    // The handler is a plain string that the compiler does not check: it must match a name that
    // the root's control answers to.
    button->PersistentOnClick().AddCall(&rRoot, rHandler);
    go->AddComponent<ButtonClickSound>();
    auto* text = Inset(*go, "Label", 0.0f)->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(24);
    // The label covers the whole button, so it takes no hits and leaves the press to the circle
    // behind it.
    text->SetRaycastTarget(false);
    text->SetText(rLabel);
    return button;
}

tw::GameObject* BuildHoldItem() {
    tw::GameObject* root = Root(UIControlHoldItem::kTemplateName);
    RoundButton(*root->AddComponent<UIControlHoldItem>(), *root);
    return root;
}

tw::GameObject* BuildHoldItemHammer() {
    tw::GameObject* root = Root(UIControlHoldItemHammer::kTemplateName);
    auto* hammer = root->AddComponent<UIControlHoldItemHammer>();
    RoundButton(*hammer, *root);
    // Both offsets leave a gap of 20 beside the round button: 40 + 150 + 20 = 210. The button at x
    // -210 thus ends 20 left of the round one's edge at -190, and the one at y 210 starts 20 above
    // its top at 190.
    const float left = -(kMargin + kRoundSize + 20.0f);
    const float above = kMargin + kRoundSize + 20.0f;
    SmallButton(*root, "BtnRotation", {left, kMargin}, "旋转", "OnRotation");
    // Stacked over the rotation button: that one spans 40 to 130 in height, so this one starts at
    // 40 + 90 + 20 = 150.
    hammer->BtnRecoveryAimBuilding =
        SmallButton(*root, "BtnRecoveryAimBuilding", {left, kMargin + kSmallSize + 20.0f}, "拆除",
                    "OnRecoveryAimBuilding");
    hammer->BtnOpenBuilding =
        SmallButton(*root, "BtnOpenBuilding", {-kMargin, above}, "建筑", "OnOpenBuilding");
    return root;
}

}  // namespace

void UIControlTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    constexpr Entry kEntries[] = {
        {UIControlHoldItem::kTemplateName, &BuildHoldItem},
        {UIControlHoldItemHammer::kTemplateName, &BuildHoldItemHammer},
    };
    // A name that is already registered keeps its builder, so Register can be called more than
    // once.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
