#include "game/ui/panels/PopupTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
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

tw::GameObject* BuildLevelUp() {
    tw::GameObject* root = P::Root(UIPlayerLevelUp::kTemplateName, 0.5f);
    auto* popup = root->AddComponent<UIPlayerLevelUp>();
    tw::GameObject* box = P::Box(*root, {560, 320});
    P::Label(*box, "Title", {0, 0.72f}, {1, 0.95f}, 34)->SetText("升级了！");
    tw::ui::Button* normal = P::TextButton(*box, "BtnNormalPerk", {-130, -60}, "", {220, 72});
    tw::ui::Button* ad = P::TextButton(*box, "BtnAdPerk", {130, -60}, "", {220, 72});
    popup->BtnNormalPerk = normal;
    popup->BtnAdPerk = ad;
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
    tw::GameObject* root = P::Root(UISetting::kTemplateName, 0.5f);
    auto* panel = root->AddComponent<UISetting>();
    tw::GameObject* box = P::Box(*root, {520, 260});
    P::Label(*box, "Title", {0, 0.7f}, {1, 0.95f}, 30)->SetText("画质");
    panel->BtnLow = P::TextButton(*box, "BtnLow", {-160, -30}, "低", {130, 64});
    panel->BtnMedium = P::TextButton(*box, "BtnMedium", {0, -30}, "中", {130, 64});
    panel->BtnHigh = P::TextButton(*box, "BtnHigh", {160, -30}, "高", {130, 64});
    panel->BtnClose = P::CloseButton(*box);
    root->SetActive(false);
    return root;
}

tw::GameObject* BuildVAdMask() {
    tw::GameObject* root = P::Root(UIVAdMask::kTemplateName, 0.85f);
    auto* mask = root->AddComponent<UIVAdMask>();
    tw::GameObject* active = P::Part(*root, "ActiveVAd", {0, 0}, {1, 1})->GetGameObject();
    P::Label(*active, "Text", {0, 0.4f}, {1, 0.6f}, 36)->SetText("广告播放中…");
    tw::GameObject* finish = P::Part(*root, "FinishVAd", {0, 0}, {1, 1})->GetGameObject();
    P::Label(*finish, "Text", {0, 0.4f}, {1, 0.6f}, 36)->SetText("广告已结束");
    mask->BtnClose = P::CloseButton(*finish);
    mask->ActiveVAd = active;
    mask->FinishVAd = finish;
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
    for (const Entry& entry : kEntries)
        if (!TemplateLibrary::Contains(entry.Name))
            TemplateLibrary::Register(entry.Name, entry.Build);
}

}  // namespace Game::Tidewend
