/*
 * Draws one entry of a building's craft queue and routes its buttons back to the building that
 * owns it. Refresh binds the row to its entry, Update moves the bar every frame, and OnFree
 * releases the row for reuse. The listeners hold a plain pointer to the entry, so they must be
 * removed before the row changes entry or goes away.
 */
#include "game/ui/panels/UIItemSlotCreating.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "game/building/MBuildingState.h"
#include "game/ui/panels/PanelParts.h"

namespace Game::Tidewend {

// Rounds down, so 0.999 reads 99% and 100% appears only at a full 1.0.
std::string UIItemSlotCreating::ProgressText(float fValue) {
    const float percent = fValue * 100.0f;
    return tw::Format("{0}%", static_cast<int32_t>(std::floor(percent)));
}

// A token of 0 means no listener is attached, so repeated calls do nothing.
void UIItemSlotCreating::Unbind() {
    if (tw::ui::Button* remove = UIRemove.Get(); remove != nullptr && mRemoveToken != 0)
        remove->OnClick().RemoveListener(mRemoveToken);
    if (tw::ui::Button* get = UIGet.Get(); get != nullptr && mGetToken != 0)
        get->OnClick().RemoveListener(mGetToken);
    if (tw::ui::Slider* bar = UIProgress.Get(); bar != nullptr && mProgressToken != 0)
        bar->OnValueChanged().RemoveListener(mProgressToken);
    mRemoveToken = mGetToken = mProgressToken = 0;
}

void UIItemSlotCreating::Refresh() {
    // Refresh may run many times for one row; without this each run would add another set of
    // listeners, and one click would act several times.
    Unbind();
    if (Data == nullptr)
        return;
    // The member UIItemSlot hides the class of the same name, hence the full type name.
    if (Game::Tidewend::UIItemSlot* view = UIItemSlot.Get()) {
        view->AllowDrag = false;
        view->AllowSelect = false;
    }
    ItemSlotCreating* entry = Data;
    if (tw::ui::Button* remove = UIRemove.Get())
        mRemoveToken = remove->OnClick().AddListener([entry] {
            // The owner is looked up at the click, and nothing touches the entry after the call,
            // which may take it out of the queue.
            if (MBuildingState* owner = entry->Owner())
                owner->RemoveCreateCraft(entry);
        });
    if (tw::ui::Button* get = UIGet.Get())
        mGetToken = get->OnClick().AddListener([entry] {
            if (MBuildingState* owner = entry->Owner())
                owner->CollectCreateCraft(entry);
        });
    if (tw::ui::Slider* bar = UIProgress.Get())
        mProgressToken = bar->OnValueChanged().AddListener([this](float v) {
            if (tw::ui::Text* text = UIProgressText.Get())
                text->SetText(ProgressText(v));
        });
    const bool finished = entry->State == EItemSlotCreatingType::Finished;
    PanelParts::Show(UIProgress.Get(), !finished);
    PanelParts::Show(UIRemove.Get(), !finished);
    PanelParts::Show(UIGet.Get(), finished);
    if (tw::ui::Slider* bar = UIProgress.Get()) {
        bar->SetValue(static_cast<float>(entry->Progress()));
        // Written directly too, so the label is right whether or not setting the bar raised a
        // change event.
        if (tw::ui::Text* text = UIProgressText.Get())
            text->SetText(ProgressText(bar->GetValue()));
    }
    // The icon view takes a plain ItemSlot, so the entry's id and amount are copied into one the
    // row keeps.
    mShown->ItemId = entry->ItemId;
    mShown->Count = entry->Num;
    if (Game::Tidewend::UIItemSlot* view = UIItemSlot.Get())
        view->SetData(mShown.get(), false);
}

void UIItemSlotCreating::Update() {
    tw::ui::Slider* bar = UIProgress.Get();
    if (Data == nullptr || bar == nullptr)
        return;
    const bool creating = Data->State == EItemSlotCreatingType::Creating;
    // Entries not yet being made stand at 0; a finished one gets 0 too, but its bar is hidden.
    bar->SetValue(creating ? static_cast<float>(Data->Progress()) : 0.0f);
}

void UIItemSlotCreating::OnFree() {
    Unbind();
    // The view is detached from mShown so that a pooled row shows no old item.
    if (Game::Tidewend::UIItemSlot* view = UIItemSlot.Get())
        view->SetData(nullptr, false);
    Data = nullptr;
}

void UIItemSlotCreating::OnDestroy() {
    Unbind();
}

}  // namespace Game::Tidewend
