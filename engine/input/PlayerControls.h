#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputValue.h"

namespace tw {

// What the player's controls deliver: the move action, look deltas (pixels, as a finger
// dragging over the screen gives them) and the attack press and release.
class IPlayerControls {
  public:
    virtual ~IPlayerControls() = default;
    virtual void OnMove(const InputValue& value) { (void)value; }
    virtual void OnLook(Vector2 delta) { (void)delta; }
    virtual void OnBeginAttack() {}
    virtual void OnEndAttack() {}
};

// Hands the controls to whoever registered for them (the player controller, or until it
// exists anything that wants them), in registration order. Receivers must be engine
// objects; destroyed ones drop out by themselves.
class PlayerControls {
  public:
    static void Register(IPlayerControls* receiver);
    static void Unregister(IPlayerControls* receiver);
    static int ReceiverCount();
    static void Clear();

    static void SendMove(const InputValue& value);
    static void SendLook(Vector2 delta);
    static void SendBeginAttack();
    static void SendEndAttack();
};

}  // namespace tw
