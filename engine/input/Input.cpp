/*
 * Collects reported input in one shared state and answers queries from it. Held keys, buttons,
 * axes, touches and the mouse position last across frames, while press and release edges, the
 * mouse delta, pointer events and text edits last until the next BeginFrame, which therefore must
 * run before a frame's input is fed in. Play mode, focus and suspension together decide whether
 * the pointer is captured, and while it is, mouse input makes no pointer events.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <map>

namespace tw {

namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr size_t kButtons = static_cast<size_t>(MouseButton::Count);
constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);

struct State {
    std::array<bool, kKeys> keys{};
    std::array<bool, kKeys> pressed{};
    std::array<bool, kKeys> released{};
    std::array<bool, kButtons> buttons{};
    std::array<bool, kButtons> buttonDown{};
    std::array<bool, kButtons> buttonUp{};
    std::array<float, kAxes> axes{};
    // Last position by finger id; an entry stays until that finger's Up.
    std::map<int, Vector2> touches;
    std::vector<PointerEvent> events;
    std::vector<TextEdit> edits;
    Vector2 mouse;
    Vector2 mouseDelta;
    bool gamepad = false;
    bool focus = true;
    bool play = false;
    bool suspended = false;
    bool clickResumes = true;
};

State& S() {
    static auto* state = new State();
    return *state;
}

size_t K(Key k) {
    return static_cast<size_t>(k);
}
size_t B(MouseButton b) {
    return static_cast<size_t>(b);
}
// Turns NaN and infinities into 0, so that one bad sample cannot spoil the summed mouse delta.
float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

void Input::BeginFrame() {
    State& s = S();
    s.pressed.fill(false);
    s.released.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.mouseDelta = {};
    s.events.clear();
    s.edits.clear();
}

void Input::Reset() {
    S() = State();
}

void Input::SetKey(Key key, bool down) {
    if (key == Key::Unknown || key == Key::Count)
        return;
    State& s = S();
    // A repeated report of the same state is no new edge, so holding a key sets its pressed flag
    // once.
    if (s.keys[K(key)] == down)
        return;
    // A press and release within one frame leave both edge flags set while the key reads as up, so
    // a short tap is still seen.
    s.keys[K(key)] = down;
    (down ? s.pressed : s.released)[K(key)] = true;
    if (down && key == Key::Escape)
        SuspendCapture();
}

void Input::AddMouseMotion(Vector2 position, Vector2 delta) {
    State& s = S();
    s.mouse = {Finite(position.x), Finite(position.y)};
    // Summed, as several motions can arrive in one frame: (3, 0) and (2, 1) give (5, 1).
    s.mouseDelta = s.mouseDelta + Vector2(Finite(delta.x), Finite(delta.y));
    // A captured mouse belongs to the view, not to the interface.
    if (!IsPointerCaptured())
        s.events.push_back({-1, PointerPhase::Move, s.mouse, MouseButton::Left});
}

void Input::SetMouseButton(MouseButton button, bool down, Vector2 position) {
    if (button == MouseButton::Count)
        return;
    State& s = S();
    s.mouse = {Finite(position.x), Finite(position.y)};
    if (s.buttons[B(button)] == down)
        return;
    // Recorded before the capture test, so the button queries work in both cases and only the
    // pointer event depends on capture.
    s.buttons[B(button)] = down;
    (down ? s.buttonDown : s.buttonUp)[B(button)] = true;
    if (IsPointerCaptured())
        return;
    s.events.push_back({-1, down ? PointerPhase::Down : PointerPhase::Up, s.mouse, button});
    // A click into the window in play mode takes the pointer back.
    if (down && s.play && s.suspended && s.focus && s.clickResumes)
        s.suspended = false;
}

void Input::SetGamepadConnected(bool connected) {
    State& s = S();
    s.gamepad = connected;
    // No more values come from a pad that is gone, so a tilted stick would otherwise stay tilted.
    if (!connected)
        s.axes.fill(0.0f);
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count)
        return;
    // Triggers are held to 0..1, the other axes to -1..1.
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    S().axes[static_cast<size_t>(axis)] = trigger ? Mathf::Clamp(Finite(value), 0.0f, 1.0f)
                                                  : Mathf::Clamp(Finite(value), -1.0f, 1.0f);
}

void Input::SetTouch(int finger, PointerPhase phase, Vector2 position) {
    State& s = S();
    Vector2 p{Finite(position.x), Finite(position.y)};
    if (phase == PointerPhase::Up) {
        s.touches.erase(finger);
    } else {
        s.touches[finger] = p;
    }
    s.events.push_back({finger, phase, p, MouseButton::Left});
}

void Input::SetFocus(bool focused) {
    State& s = S();
    s.focus = focused;
    if (!focused) {
        // Whatever was held when the focus left will never be released here.
        for (size_t k = 0; k < kKeys; ++k) {
            // Going through SetKey gives each released key its release edge as well.
            if (s.keys[k])
                SetKey(static_cast<Key>(k), false);
        }
        // Focus coming back does not capture the pointer by itself; ResumeCapture, a resuming
        // click or a new start of play mode has to lift the suspension.
        SuspendCapture();
    }
}

// Count is one past the last index, so it is ruled out before the array is read.
bool Input::GetKey(Key key) {
    return key != Key::Count && S().keys[K(key)];
}
bool Input::GetKeyDown(Key key) {
    return key != Key::Count && S().pressed[K(key)];
}
bool Input::GetKeyUp(Key key) {
    return key != Key::Count && S().released[K(key)];
}
Vector2 Input::MousePosition() {
    return S().mouse;
}
Vector2 Input::MouseDelta() {
    return S().mouseDelta;
}
bool Input::GetMouseButton(MouseButton b) {
    return b != MouseButton::Count && S().buttons[B(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) {
    return b != MouseButton::Count && S().buttonDown[B(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) {
    return b != MouseButton::Count && S().buttonUp[B(b)];
}
bool Input::GamepadConnected() {
    return S().gamepad;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    return axis == GamepadAxis::Count ? 0.0f : S().axes[static_cast<size_t>(axis)];
}
int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
bool Input::HasFocus() {
    return S().focus;
}
// The reference is to the live list, which BeginFrame empties; copy what must outlast the frame.
const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().events;
}

void Input::SetPlayMode(bool play) {
    State& s = S();
    // Only the change from off to on lifts a suspension, so repeated calls with true do not undo
    // an Escape.
    if (play && !s.play)
        s.suspended = false;
    s.play = play;
}

bool Input::PlayMode() {
    return S().play;
}

bool Input::IsPointerCaptured() {
    const State& s = S();
    return s.play && s.focus && !s.suspended;
}

void Input::SuspendCapture() {
    S().suspended = true;
}

void Input::ResumeCapture() {
    State& s = S();
    // Without focus the request is dropped, not remembered for later.
    if (s.focus)
        s.suspended = false;
}

void Input::SetClickResumesCapture(bool resumes) {
    S().clickResumes = resumes;
}

}  // namespace tw

namespace tw {

void Input::AddTextEdit(TextEdit edit) {
    // Inserting nothing has no effect, so it is not queued; edits of other kinds are kept even
    // without text.
    if (edit.kind == TextEditKind::Insert && edit.text.empty())
        return;
    S().edits.push_back(std::move(edit));
}

const std::vector<TextEdit>& Input::TextEdits() {
    return S().edits;
}

}  // namespace tw
