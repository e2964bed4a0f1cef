/*
 * Polls two keys each frame and passes them to the world module, provided the debugger setting
 * exists and allows it.
 */
#include "game/ui/widgets/GlobalDebugKey.h"

#include "engine/input/Input.h"
#include "game/debug/DebuggerSetting.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

void GlobalDebugKey::Update() {
    const DebuggerSetting* setting = DebuggerSetting::Instance();
    if (setting == nullptr || !setting->AllowDebugger)
        return;
    if (tw::Input::GetKeyDown(tw::Key::F5))
        OnSwitchController();
    // Tested independently of F5, so both keys pressed in one frame both act, F5 first.
    if (tw::Input::GetKeyDown(tw::Key::F6))
        OnSwitchAllowController();
}

void GlobalDebugKey::OnSwitchController() {
    if (MWorld* world = MWorld::Instance())
        world->SetControlShip(!world->InControlShip);
}

void GlobalDebugKey::OnSwitchAllowController() {
    if (MWorld* world = MWorld::Instance())
        world->SwitchAllowControl();
}

}  // namespace Game::Tidewend
