/*
 * Lends pooled label objects to one aimable world object and takes them back. CreateHUD binds a
 * fresh label to this component and records it in mLabels; DestroyHUD removes the record and frees
 * the label, and OnDestroy frees whatever is still recorded. A recorded label can die or be
 * rebound in the meantime, so each use of the list allows for dead entries.
 */
#include "game/objects/PickHUDComponent.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/objects/IHUD.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

// With an owner, only a label still bound to it: a label the pool handed on since then
// belongs to another object.
void FreeLabel(tw::GameObject* rLabel, const IPickHUD* rOwner) {
    if (!tw::IsAlive(rLabel))
        return;
    IHUD* hud = rLabel->GetComponent<IHUD>();
    if (hud == nullptr || (rOwner != nullptr && hud->PickHUD() != rOwner))
        return;
    // Unbound before it goes back, so a label waiting in the pool does not keep pointing at its
    // former owner.
    hud->SetPickHUD(nullptr);
    // The pool that is there; a torn-down game makes none for this.
    if (PrefabMap* pool = PrefabMap::GInstance.Get())
        pool->TFree(hud);
}

}  // namespace

tw::ui::RectTransform* PickHUDComponent::CreateHUD() {
    PrefabMap* pool = PrefabMap::Instance();
    IHUD* hud = pool ? pool->TAlloc<IHUD>(PickHUDName) : nullptr;
    if (hud == nullptr) {
        tw::Log::Warning(tw::Format("PickHUDComponent: no label template \"{0}\"", PickHUDName),
                         GetGameObject());
        return nullptr;
    }
    hud->SetPickHUD(this);
    auto* rect = hud->GO()->GetComponent<tw::ui::RectTransform>();
    mLabels.emplace_back(hud->GO());
    return rect;
}

void PickHUDComponent::DestroyHUD(tw::ui::RectTransform* rHUD) {
    if (rHUD == nullptr)
        return;
    tw::GameObject* label = rHUD->GetGameObject();
    // Entries whose label has died go in the same pass, which keeps the list from growing with
    // them.
    std::erase_if(mLabels, [label](const tw::Ref<tw::GameObject>& rRef) {
        return rRef.Get() == nullptr || rRef.Get() == label;
    });
    FreeLabel(label, nullptr);
}

void PickHUDComponent::DoAction() {
    if (!OnAction.Empty())
        OnAction.Invoke();
}

size_t PickHUDComponent::LabelsOut() const {
    return static_cast<size_t>(std::count_if(
        mLabels.begin(), mLabels.end(), [](const auto& rRef) { return rRef.Get() != nullptr; }));
}

void PickHUDComponent::OnDestroy() {
    // The list is emptied before the first label is freed, so nothing that runs during the loop
    // can change the vector being walked.
    std::vector<tw::Ref<tw::GameObject>> labels;
    labels.swap(mLabels);
    for (const tw::Ref<tw::GameObject>& label : labels)
        FreeLabel(label.Get(), this);
}

}  // namespace Game::Tidewend
