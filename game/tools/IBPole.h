#pragma once

#include <string>

#include "game/tools/HoldItemPole.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// The fishing pole: a use casts (also mid-flight), or, once the float has landed, pulls.
class IBPole : public IBHoldItem<HoldItemPole> {
  public:
    IBPole() { mIdleAnimType = 1; }
    // The hand object may outlive a behaviour dropped without switching out.
    ~IBPole() override;

    void OnInitialize(ItemSlot& rSlot) override;
    void OnSwitchEnter() override;
    void OnSwitchLeave() override;
    void Use(const tw::Ray& rUseRay) override;
    void CPlayer_OnAnimEvent(const std::string& rEventName) override;
    void Hold(const tw::Ray& rRay) override;

    void OnHookDropWater(const tw::Vector3& rPosition);

    bool WaitRecv() const { return mWaitRecv; }
    bool PlayRecv() const { return mPlayRecv; }

  private:
    std::string mLastAnimEventName;
    bool mWaitRecv = false;
    bool mPlayRecv = false;
};

}  // namespace Game::Tidewend
