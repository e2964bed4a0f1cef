/*
 * Builds three full-screen popups from PanelParts pieces and registers their builders by name.
 * Each builder takes a veiled root and a centred panel from PopupRoot, puts its popup component on
 * the root and stores the parts it makes in that component's fields. Switching the root off comes
 * last.
 */
#include "game/ui/panels/PopupTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIVAdMask.h"

namespace Game::Tidewend {

namespace {

using P = PanelParts;

// A root covering its parent with a veil that takes the hits around its panel of rSize.
tw::GameObject* PopupRoot(const char* rName, float fVeilAlpha, tw::Vector2 rSize,
                          tw::GameObject*& rPanel) {
    tw::GameObject* root = P::Root(rName, rSize, rPanel);
    // The root draws before its children, so the veil stays behind the panel although it is added
    // after it.
    root->AddComponent<tw::ui::Image>()->SetColor(tw::Color(0, 0, 0, fVeilAlpha));
    return root;
}

tw::GameObject* BuildLevelUp() {
    tw::GameObject* box = nullptr;
    tw::GameObject* root = PopupRoot(UIPlayerLevelUp::kTemplateName, 0.5f, {560, 320}, box);
    auto* popup = root->AddComponent<UIPlayerLevelUp>();
    P::Label(*box, "Title", {0, 0.72f}, {1, 0.95f}, 34)->SetText("升级了！");
    // Both captions start empty; their text components are handed to the popup below. At 220 wide,
    // the buttons at -130 and 130 leave 40 units between them.
    tw::ui::Button* normal = P::TextButton(*box, "BtnNormalPerk", {-130, -60}, {220, 72}, "");
    tw::ui::Button* ad = P::TextButton(*box, "BtnAdPerk", {130, -60}, {220, 72}, "");
    popup->BtnNormalPerk = normal;
    popup->BtnAdPerk = ad;
    // TextButton returns only the button, so its text is fetched through the child's name. The
    // result is used without a null check, so the name must match the one in
    // PanelParts::TextButton.
    popup->NormalPerkNum = normal->GetGameObject()
                               ->GetTransform()
                               ->Find("Label")
                               ->GetGameObject()
                               ->GetComponent<tw::ui::Text>();
    popup->AdPerkNum = ad->GetGameObject()
                           ->GetTransform()
                           ->Find("Label")
                           ->GetGameObject()
                           ->GetComponent<tw::ui::Text>();
    // The video mark on the doubling button.
    P::Label(*ad->GetGameObject(), "AdFlag", {0.8f, 0.6f}, {1, 1}, 18)->SetText("▶");
    root->SetActive(false);
    return root;
}

tw::GameObject* BuildSetting() {
    tw::GameObject* box = nullptr;
    tw::GameObject* root = PopupRoot(UISetting::kTemplateName, 0.5f, {520, 260}, box);
    auto* panel = root->AddComponent<UISetting>();
    P::Label(*box, "Title", {0, 0.7f}, {1, 0.95f}, 30)->SetText("画质");
    // Buttons 130 wide, placed 160 apart, leave gaps of 30 units.
    panel->BtnLow = P::TextButton(*box, "BtnLow", {-160, -30}, {130, 64}, "低");
    panel->BtnMedium = P::TextButton(*box, "BtnMedium", {0, -30}, {130, 64}, "中");
    panel->BtnHigh = P::TextButton(*box, "BtnHigh", {160, -30}, {130, 64}, "高");
    panel->BtnClose = P::CloseButton(*box);
    root->SetActive(false);
    return root;
}

tw::GameObject* BuildVAdMask() {
    tw::GameObject* panel = nullptr;
    tw::GameObject* root = PopupRoot(UIVAdMask::kTemplateName, 0.85f, {640, 360}, panel);
    auto* mask = root->AddComponent<UIVAdMask>();
    // Both layers hang on the root rather than on the panel, so they cover the whole popup and, as
    // later siblings, draw above the panel.
    tw::GameObject* active = P::Part(*root, "ActiveVAd", {0, 0}, {1, 1})->GetGameObject();
    P::Label(*active, "Text", {0, 0.4f}, {1, 0.6f}, 36)->SetText("广告播放中…");
    tw::GameObject* finish = P::Part(*root, "FinishVAd", {0, 0}, {1, 1})->GetGameObject();
    P::Label(*finish, "Text", {0, 0.4f}, {1, 0.6f}, 36)->SetText("广告已结束");
    // On the finish layer the button sits in the corner of the whole popup, and it is hidden
    // whenever that layer is.
    mask->BtnClose = P::CloseButton(*finish);
    mask->ActiveVAd = active;
    mask->FinishVAd = finish;
    // A fresh copy thus starts with the playing layer on and no close button showing.
    finish->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace

void PopupTemplates::Register() {
    struct Entry {
        const char* Name;
        TemplateLibrary::Builder Build;
    };
    constexpr Entry kEntries[] = {
        {UIPlayerLevelUp::kTemplateName, &BuildLevelUp},
        {UISetting::kTemplateName, &BuildSetting},
        {UIVAdMask::kTemplateName, &BuildVAdMask},
    };
    // Names already registered are left alone, so calling this twice is harmless.
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
