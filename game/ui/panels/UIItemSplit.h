#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/GameObjectPrefab.h"
#include "game/ui/widgets/UIItemSlot.h"

namespace Game::Tidewend {

class UIItemSplitData;

// The amount dialog for splitting or discarding part of a stack. It holds one request at
// a time, which stays its caller's and is forgotten once answered; a new one replaces an
// open one without an answer.
// The component sits on the dialog's root, which it hides after an answer.
class UIItemSplit : public Skerrow::GameObjectPrefab {
  public:
    static constexpr const char* kTemplateName = "UIItemSplit";

    tw::Ref<tw::ui::Text> Title;
    tw::Ref<UIItemSlot> ItemSlot;
    // 0..1 over the amounts 1..count.
    tw::Ref<tw::ui::Slider> Progress;
    tw::Ref<tw::ui::Text> Num;
    tw::Ref<tw::ui::Button> Ok;
    tw::Ref<tw::ui::Button> Cancel;

    // Called by the main screen after it shows the dialog. None (or a request without a
    // stack) is refused with an error and hides the dialog.
    void Refresh(UIItemSplitData* rData);
    void OnValueChange(float fValue);
    void OnClickOk();
    void OnClickCancel();

    UIItemSplitData* Data() const { return mData; }
    // The amount OK would answer.
    int32_t ChosenNum() const { return mNum + 1; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Hide();

    // The chosen amount minus one.
    int32_t mNum = 0;
    UIItemSplitData* mData = nullptr;
    int mValueToken = 0;
    int mOkToken = 0;
    int mCancelToken = 0;
};

}  // namespace Game::Tidewend
