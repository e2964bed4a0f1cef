#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/ui/GuideStepBase.h"

namespace Game::Tidewend {

class DataItem;
class UICraft;
class UIQuickCreateCraft;

enum class ECraftBuildingItemStep : int32_t {
    None = 0,
    OpenCraftList = 1,
    SelectBuilding = 2,
    Craft = 3,
    Completed = 4
};

// The forced step for the first building item made by hand: the finger leads to the
// craft-list button, the list's first building entry and the craft button.
class CraftBuildingItem : public GuideStepBase,
                          public std::enable_shared_from_this<CraftBuildingItem> {
  public:
    // Game time before the finger moves to the list entry, and to the craft button.
    static constexpr float kSelectDelay = 0.3f;
    static constexpr float kCraftDelay = 0.4f;

    bool IsCompleted() const override { return State == ECraftBuildingItemStep::Completed; }
    void OnEnter() override { EnterOpenCraftList(); }
    void OnLeave() override { UnbindAll(); }

    void EnterOpenCraftList();
    void OnClickOpenCraftList();
    void OnClickClose();
    void OnSelect(DataItem* rItem);
    void OnCraft(DataItem* rItem);

    ECraftBuildingItemStep State = ECraftBuildingItemStep::None;
    // The entry's item the finger points at.
    DataItem* SelectItem = nullptr;

  private:
    void EnterSelectBuilding();
    void EnterCraft();
    void PointAtFirstBuilding();
    void PointAtCraftButton();
    void BindOpen();
    void UnbindOpen();
    void BindClose();
    void UnbindClose();
    void BindSelect();
    void UnbindSelect();
    void BindCraft();
    void UnbindCraft();
    void UnbindAll();
    static tw::Routine WaitThen(std::weak_ptr<CraftBuildingItem> rSelf, float fSeconds,
                                ECraftBuildingItemStep nState);

    tw::Ref<tw::ui::Button> mOpenButton;
    int mOpenToken = 0;
    tw::Ref<tw::ui::Button> mCloseButton;
    int mCloseToken = 0;
    tw::Ref<UIQuickCreateCraft> mSelectPanel;
    tw::Ref<UICraft> mCraftPanel;
};

}  // namespace Game::Tidewend
