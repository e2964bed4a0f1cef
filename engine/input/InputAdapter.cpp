/*
 * Merges keyboard, gamepad, mouse and touches into one move value, one look delta and one attack
 * state for PlayerControls. Update relies on the frame's input being fed already, and runs Touches
 * first because the pointer events move the stick whose value the move step then compares. What
 * outlasts a frame sits in one AdapterState, so move and attack go out on changes, while look goes
 * out whenever it is not zero.
 */
#include "engine/input/InputAdapter.h"

#include <map>

#include "engine/input/Input.h"
#include "engine/input/OnScreenStick.h"
#include "engine/input/PlayerControls.h"

namespace tw {

namespace {
struct AdapterState {
    OnScreenStick stick;
    std::map<int, Vector2> lookFingers;
    Vector2 move;
    bool moveSent = false;
    bool mouseAttack = false;
    bool triggerAttack = false;
    bool attacking = false;
    bool wasCaptured = false;
    bool touchFallback = true;
};

AdapterState& S() {
    static auto* state = new AdapterState();
    return *state;
}

// Opposite keys cancel to 0, and both alternatives held together still give 1, not 2.
float Axis(Key positive, Key alternative, Key negative, Key negativeAlternative) {
    float v = 0.0f;
    if (Input::GetKey(positive) || Input::GetKey(alternative))
        v += 1.0f;
    if (Input::GetKey(negative) || Input::GetKey(negativeAlternative))
        v -= 1.0f;
    return v;
}

// W and D together give (1, 1), cut here to about (0.71, 0.71), so diagonals are no faster;
// shorter vectors pass unchanged.
Vector2 ClampLength(Vector2 v) {
    float m = v.Magnitude();
    return m > 1.0f ? v / m : v;
}

Vector2 Touches(int screenWidth, AdapterState& s) {
    Vector2 look;
    if (!s.touchFallback)
        return look;
    float split = static_cast<float>(screenWidth) * InputAdapter::kTouchStickShare;
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.pointerId < 0)
            continue;
        switch (e.phase) {
            case PointerPhase::Down:
                // On a screen 1000 pixels wide the split is at 400: a touch at 399 takes a free
                // stick, but while the stick is held a second touch there turns the view.
                if (e.position.x < split && !s.stick.IsHeld()) {
                    s.stick.Press(e.pointerId, e.position);
                } else {
                    s.lookFingers[e.pointerId] = e.position;
                }
                break;
            case PointerPhase::Move:
                if (s.stick.PointerId() == e.pointerId) {
                    s.stick.Drag(e.pointerId, e.position);
                } else if (auto it = s.lookFingers.find(e.pointerId); it != s.lookFingers.end()) {
                    look = look + (e.position - it->second);
                    it->second = e.position;
                }
                break;
            case PointerPhase::Up:
                s.stick.Release(e.pointerId);
                s.lookFingers.erase(e.pointerId);
                break;
        }
    }
    return look;
}
}  // namespace

Vector2 InputAdapter::ApplyDeadZone(Vector2 stick, float deadZone) {
    float m = stick.Magnitude();
    if (m <= deadZone || m <= 0.0f)
        return {};
    // With a dead zone of 0.2, a tilt of 0.6 gives 0.4 / 0.8 = 0.5, so the value grows from 0
    // without a jump.
    float scaled = (m > 1.0f ? 1.0f : (m - deadZone) / (1.0f - deadZone));
    return stick / m * scaled;
}

void InputAdapter::Update(float dt, int screenWidth) {
    AdapterState& s = S();
    // Written as a negation so that NaN becomes 0 as well.
    if (!(dt >= 0.0f))
        dt = 0.0f;
    bool captured = Input::IsPointerCaptured();
    // Capture must have held in the previous update too, so the click that takes the pointer
    // starts no attack and that frame's mouse motion does not turn the view.
    bool steady = captured && s.wasCaptured;

    Vector2 look = Touches(screenWidth, s);

    Vector2 keys = ClampLength(
        {Axis(Key::D, Key::Right, Key::A, Key::Left), Axis(Key::W, Key::Up, Key::S, Key::Down)});
    Vector2 pad = Input::GamepadConnected()
                      ? ApplyDeadZone({Input::GetGamepadAxis(GamepadAxis::LeftX),
                                       Input::GetGamepadAxis(GamepadAxis::LeftY)})
                      : Vector2();
    Vector2 move = keys;
    if (pad.SqrMagnitude() > move.SqrMagnitude())
        move = pad;
    if (s.stick.Value().SqrMagnitude() > move.SqrMagnitude())
        move = s.stick.Value();
    if (!s.moveSent || !(move == s.move)) {
        // Nothing to say while nothing has moved yet.
        if (s.moveSent || !(move == Vector2()))
            PlayerControls::SendMove(InputValue(move));
        s.move = move;
        s.moveSent = true;
    }

    if (steady) {
        Vector2 m = Input::MouseDelta();
        look = look + Vector2(m.x, -m.y);
    }
    if (Input::GamepadConnected()) {
        Vector2 r = ApplyDeadZone({Input::GetGamepadAxis(GamepadAxis::RightX),
                                   Input::GetGamepadAxis(GamepadAxis::RightY)});
        // The stick gives a rate, so it needs dt: full tilt for 0.02 seconds adds 18 pixels.
        look = look + Vector2(r.x, -r.y) * (kStickLookSpeed * dt);
    }
    if (!(look == Vector2()))
        PlayerControls::SendLook(look);

    if (steady && Input::GetMouseButtonDown(MouseButton::Left))
        s.mouseAttack = true;
    if (Input::GetMouseButtonUp(MouseButton::Left) || !captured)
        s.mouseAttack = false;
    float trigger =
        Input::GamepadConnected() ? Input::GetGamepadAxis(GamepadAxis::RightTrigger) : 0;
    // Between the two thresholds the state stays as it was, so a trigger hovering around 0.4 does
    // not flicker between press and release.
    if (trigger >= kTriggerPress)
        s.triggerAttack = true;
    if (trigger <= kTriggerRelease)
        s.triggerAttack = false;
    bool attack = s.mouseAttack || s.triggerAttack;
    // Compares the combined state, so passing from the button to the trigger without a gap sends
    // nothing.
    if (attack != s.attacking) {
        s.attacking = attack;
        if (attack) {
            PlayerControls::SendBeginAttack();
        } else {
            PlayerControls::SendEndAttack();
        }
    }
    s.wasCaptured = captured;
}

void InputAdapter::Reset() {
    S() = AdapterState();
}

Vector2 InputAdapter::MoveValue() {
    return S().move;
}

bool InputAdapter::AttackHeld() {
    return S().attacking;
}

OnScreenStick& InputAdapter::TouchStick() {
    return S().stick;
}

void InputAdapter::SetTouchFallback(bool enabled) {
    AdapterState& s = S();
    s.touchFallback = enabled;
    if (!enabled) {
        // With no finger on the stick this passes its own idle id and changes nothing.
        s.stick.Release(s.stick.PointerId());
        s.lookFingers.clear();
    }
}

bool InputAdapter::TouchFallback() {
    return S().touchFallback;
}

}  // namespace tw
