#pragma once

#include <string>

#include "game/tools/HoldItemHook.h"
#include "game/tools/IBHoldItem.h"

namespace Game::Tidewend {

// The hook: a use plays the throw; its "HookDrop" event sends the hook out; once it is back
// the reel plays, and its "HookRecv" event hands every caught object to the forced pick-up.
// Animation events are stored and handled in the next Hold.
class IBHook : public IBHoldItem<HoldItemHook> {
  public:
    IBHook() { mIdleAnimType = 1; }
    // The hand object may outlive a behaviour dropped without switching out.
    ~IBHook() override;

    void OnInitialize(ItemSlot& rSlot) override;
    void OnSwitchEnter() override;
    void OnSwitchLeave() override;
    // Nothing while the hook is out or a throw is under way.
    void Use(const tw::Ray& rUseRay) override;
    void CPlayer_OnAnimEvent(const std::string& rEventName) override;
    void Hold(const tw::Ray& rRay) override;

    void OnHookNewObject(const tw::Vector3& rPosition);
    void OnHookDropWater(const tw::Vector3& rPosition);

    const std::string& LastAnimEventName() const { return mLastAnimEventName; }
    bool WaitRecv() const { return mWaitRecv; }
    bool PlayRecv() const { return mPlayRecv; }
    bool HookStart() const { return mHookStart; }

  private:
    std::string mLastAnimEventName;
    bool mWaitRecv = false;
    bool mPlayRecv = false;
    bool mHookStart = false;
};

}  // namespace Game::Tidewend
