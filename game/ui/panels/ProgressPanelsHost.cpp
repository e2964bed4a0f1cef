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

// The T under rParent: the authored one, else a copy of the named template. Either is
// woken now, so that it is told when it is destroyed; the popups hide themselves.
template <class T>
T* Place(tw::GameObject* rParent, const char* rName) {
    if (rParent == nullptr)
        return nullptr;
    tw::GameObject* panel = nullptr;
    if (T* existing = rParent->GetComponentInChildren<T>(true)) {
        panel = existing->GetGameObject();
    } else {
        tw::GameObject* original = TemplateLibrary::Get(rName);
        if (original == nullptr) {
            tw::Log::Error(std::string("ProgressPanelsHost: no template ") + rName);
            return nullptr;
        }
        // A plane's titled stand-in box gives way to the panel; it would show through it.
        if (tw::Transform* box = rParent->GetTransform()->Find("Box"))
            box->GetGameObject()->SetActive(false);
        panel = tw::Instantiate(original, rParent->GetTransform());
        if (panel == nullptr)
            return nullptr;
    }
    const bool shown = panel->ActiveSelf();
    panel->SetActive(true);
    T* component = panel->GetComponent<T>();
    if (!shown)
        panel->SetActive(false);
    return component;
}

// Popups lie above everything the screen holds when it starts.
void ToTop(tw::Component* rPopup) {
    if (auto* rect = rPopup ? tw::ui::RectTransform::Of(rPopup->GetGameObject()) : nullptr)
        rect->SetAsLastSibling();
}

}  // namespace

void ProgressPanelsHost::Attach(tw::GameObject& rScreen, tw::GameObject* rPerkPlane,
                                tw::GameObject* rTaskPlane, tw::GameObject* rShopPlane,
                                tw::GameObject* rFakeADPlane) {
    Place<UIPlayerPerk>(rPerkPlane, UIPlayerPerk::kTemplateName);
    Place<UITask>(rTaskPlane, UITask::kTemplateName);
    Place<UIShop>(rShopPlane, UIShop::kTemplateName);
    mSetting = Place<UISetting>(&rScreen, UISetting::kTemplateName);
    ToTop(mSetting.Get());
    if (UIPlayerLevelUp* levelUp =
            Place<UIPlayerLevelUp>(&rScreen, UIPlayerLevelUp::kTemplateName)) {
        ToTop(levelUp);
        levelUp->Initialize();
    }
    if (UIVAdMask* mask = Place<UIVAdMask>(&rScreen, UIVAdMask::kTemplateName)) {
        mask->Initialize();
        tw::Transform* fake = rFakeADPlane ? rFakeADPlane->GetTransform() : nullptr;
        auto* rect = tw::ui::RectTransform::Of(mask->GetGameObject());
        if (fake != nullptr && rect != nullptr && fake->GetParent() == rScreen.GetTransform()) {
            // Just below the stand-in panel, from above it or from below.
            const int maskAt = rect->GetTransform()->GetSiblingIndex();
            const int fakeAt = fake->GetSiblingIndex();
            rect->SetSiblingIndex(maskAt < fakeAt ? fakeAt - 1 : fakeAt);
        }
    }
}

}  // namespace Game::Tidewend
