#pragma once

#include "engine/core/Math.h"

namespace tw {
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace tw

namespace Game::Tidewend {

class UIGuide;
class UIQuickCreateCraft;

// What the tutorial's steps need of the main screen and the world: the controls they
// point at, the guide, the view and the floating object of the hooking step. The main
// screen registers itself while it lives; without one the steps only keep their state.
class IGuideScreen {
  public:
    virtual ~IGuideScreen() = default;

    virtual UIGuide* Guide() = 0;
    // The view of quick slot nIndex, or none.
    virtual tw::ui::RectTransform* QuickItemView(int nIndex) = 0;
    // The icon of the held item's control, or none.
    virtual tw::ui::RectTransform* HoldItemIcon() = 0;
    virtual tw::ui::Button* TaskButton() = 0;
    virtual void RefreshTask(bool bForceVisible) = 0;
    // Turns the player to face rWorldPoint.
    virtual void LookAt(tw::Vector3 rWorldPoint) = 0;
    // The first floating template's object, placed 16 m ahead of the ship on its water
    // and spawned; none when the pool has none.
    virtual tw::Transform* SpawnGuideFloating() = 0;
    // The button opening the hand-craft panel, or none.
    virtual tw::ui::Button* CraftListButton() { return nullptr; }
    // The hand-craft panel, or none.
    virtual UIQuickCreateCraft* QuickCreateCraft() { return nullptr; }

    static IGuideScreen* Get() { return sCurrent; }
    static void Set(IGuideScreen* rScreen) { sCurrent = rScreen; }
    // Only the registered screen unregisters.
    static void Clear(IGuideScreen* rScreen) {
        if (sCurrent == rScreen)
            sCurrent = nullptr;
    }

  private:
    static inline IGuideScreen* sCurrent = nullptr;
};

}  // namespace Game::Tidewend
