/*
 * Turns a slider position into a whole amount of a stack and hands it back through the request.
 * Refresh stores the request and draws it, OnValueChange keeps mNum in step with the slider, and
 * the OK and Cancel handlers answer and hide the dialog. All of them share mData: while it is
 * null, slider moves are ignored and both buttons merely hide.
 */
#include "game/ui/panels/UIItemSplit.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/hub/UIItemSplitData.h"
#include "game/inventory/ItemSlot.h"

namespace Game::Tidewend {

namespace {

void Show(tw::Component* rPart, bool bShown) {
    if (rPart != nullptr && rPart->GetGameObject()->ActiveSelf() != bShown)
        rPart->GetGameObject()->SetActive(bShown);
}

}  // namespace

void UIItemSplit::Start() {
    if (tw::ui::Slider* slider = Progress.Get())
        mValueToken = slider->OnValueChanged().AddListener([this](float v) { OnValueChange(v); });
    if (tw::ui::Button* ok = Ok.Get())
        mOkToken = ok->OnClick().AddListener([this] { OnClickOk(); });
    if (tw::ui::Button* cancel = Cancel.Get())
        mCancelToken = cancel->OnClick().AddListener([this] { OnClickCancel(); });
}

void UIItemSplit::OnDestroy() {
    if (tw::ui::Slider* slider = Progress.Get())
        slider->OnValueChanged().RemoveListener(mValueToken);
    if (tw::ui::Button* ok = Ok.Get())
        ok->OnClick().RemoveListener(mOkToken);
    if (tw::ui::Button* cancel = Cancel.Get())
        cancel->OnClick().RemoveListener(mCancelToken);
}

void UIItemSplit::Refresh(UIItemSplitData* rData) {
    // The request replaced here is dropped without an answer.
    mData = rData;
    mNum = 0;
    if (rData == nullptr || rData->Slot == nullptr || rData->Slot->Count < 1) {
        tw::Log::Error("UIItemSplit.Refresh: the request has no stack to split", this);
        mData = nullptr;
        Hide();
        return;
    }
    if (tw::ui::Text* title = Title.Get())
        title->SetText(rData->IsDiscard ? "你要丢弃多少个？" : "拆分");
    if (UIItemSlot* view = ItemSlot.Get())
        view->SetData(rData->Slot, false);
    // A single item leaves nothing to choose, so slider and number are hidden and OK answers 1.
    const bool single = rData->Slot->Count == 1;
    // mData is already set here, so a slider that raises its event from SetValue reaches
    // OnValueChange with the new request.
    if (tw::ui::Slider* slider = Progress.Get())
        slider->SetValue(single ? 1.0f : 0.5f);
    Show(Progress.Get(), !single);
    Show(Num.Get(), !single);
    // The slider raises nothing when it already had the value.
    OnValueChange(Progress ? Progress->GetValue() : (single ? 1.0f : 0.5f));
}

void UIItemSplit::OnValueChange(float fValue) {
    if (mData == nullptr || mData->Slot == nullptr)
        return;
    const int32_t count = mData->Slot->Count;
    // A stack emptied meanwhile still answers at least 1.
    const int32_t span = count > 1 ? count - 1 : 0;
    // With 10 items span is 9: 0.5 gives floor(4.5) = 4, shown as 5/10, and 1.0 gives 10/10. The
    // clamps keep mNum + 1 between 1 and the count.
    mNum = static_cast<int32_t>(std::floor(fValue * static_cast<float>(span)));
    if (mNum < 0)
        mNum = 0;
    if (mNum > span)
        mNum = span;
    if (tw::ui::Text* num = Num.Get())
        num->SetText(tw::Format("{0}/{1}", mNum + 1, count));
}

void UIItemSplit::OnClickOk() {
    // The request is detached before it is answered, so a second click while its handlers run
    // finds null and cannot answer twice.
    UIItemSplitData* request = mData;
    mData = nullptr;
    if (request != nullptr)
        request->BroadcastOk(mNum + 1);
    Hide();
}

void UIItemSplit::OnClickCancel() {
    UIItemSplitData* request = mData;
    mData = nullptr;
    if (request != nullptr)
        request->BroadcastCancel();
    Hide();
}

void UIItemSplit::Hide() {
    if (GetGameObject()->ActiveSelf())
        GetGameObject()->SetActive(false);
}

}  // namespace Game::Tidewend
