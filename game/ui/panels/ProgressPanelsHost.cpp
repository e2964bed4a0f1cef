#include "game/ui/panels/ProgressPanelsHost.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/pool/TemplateLibrary.h"
#include "game/ui/panels/UIPlayerLevelUp.h"
#include "game/ui/panels/UIPlayerPerk.h"
#include "game/ui/panels/UISetting.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/panels/UITask.h"
#include "game/ui/panels/UIVAdMask.h"

namespace Game::Tidewend {

namespace {

// A copy of the named template under rParent, unless rParent already holds a T.
template <class T>
T* Place(tw::GameObject* rParent, const char* rName) {
    if (rParent == nullptr)
        return nullptr;
    if (T* existing = rParent->GetComponentInChildren<T>(true))
        return existing;
    tw::GameObject* original = TemplateLibrary::Get(rName);
    if (original == nullptr) {
        tw::Log::Error(std::string("ProgressPanelsHost: no template ") + rName);
        return nullptr;
    }
    // A plane's titled stand-in box gives way to the panel; it would show through it.
    if (tw::Transform* box = rParent->GetTransform()->Find("Box"))
        box->GetGameObject()->SetActive(false);
    tw::GameObject* copy = tw::Instantiate(original, rParent->GetTransform());
    if (copy == nullptr)
        return nullptr;
    // Woken now, so that it is told when it is destroyed; the popups hide themselves.
    const bool shown = copy->ActiveSelf();
    copy->SetActive(true);
    T* component = copy->GetComponent<T>();
    if (!shown)
        copy->SetActive(false);
    return component;
}

}  // namespace

void ProgressPanelsHost::Attach(tw::GameObject& rScreen, tw::GameObject* rPerkPlane,
                                tw::GameObject* rTaskPlane, tw::GameObject* rShopPlane,
                                tw::GameObject* rFakeADPlane) {
    Place<UIPlayerPerk>(rPerkPlane, UIPlayerPerk::kTemplateName);
    Place<UITask>(rTaskPlane, UITask::kTemplateName);
    Place<UIShop>(rShopPlane, UIShop::kTemplateName);
    mSetting = Place<UISetting>(&rScreen, UISetting::kTemplateName);
    if (UIPlayerLevelUp* levelUp = Place<UIPlayerLevelUp>(&rScreen, UIPlayerLevelUp::kTemplateName))
        levelUp->Initialize();
    if (UIVAdMask* mask = Place<UIVAdMask>(&rScreen, UIVAdMask::kTemplateName)) {
        mask->Initialize();
        tw::Transform* fake = rFakeADPlane ? rFakeADPlane->GetTransform() : nullptr;
        if (fake != nullptr && fake->GetParent() == rScreen.GetTransform())
            if (auto* rect = tw::ui::RectTransform::Of(mask->GetGameObject()))
                rect->SetSiblingIndex(fake->GetSiblingIndex());
    }
}

}  // namespace Game::Tidewend
