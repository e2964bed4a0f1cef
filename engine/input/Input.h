#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

enum class Key {
    Unknown,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Tab,
    LeftShift,
    LeftAlt,
    RightAlt,
    F5,
    F6,
    F11,
    Backspace,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    C,
    E,
    R,
    X,
    B,
    Count,
};

enum class MouseButton { Left, Right, Middle, Count };

// Sticks are -1..1 with +y up; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class PointerPhase { Down, Move, Up };

// One step of typing, in the order typed: text inserted (UTF-8), one character erased
// before the caret (repeats while held), Enter, Escape.
enum class TextEditKind { Insert, Backspace, Submit, Cancel };
struct TextEdit {
    TextEditKind kind = TextEditKind::Insert;
    std::string text;
};

// One pointer happening for the interface. Positions are screen pixels from the lower
// left corner (the camera's screen points). The mouse is pointer -1; touches are 0, 1, ...
struct PointerEvent {
    int pointerId = -1;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    MouseButton button = MouseButton::Left;
};

// The state of the keyboard, the mouse, the gamepad and the touches, as fed by the window
// (or by a test) during the input step of each frame, and the pointer events of the frame.
class Input {
  public:
    // Per-frame parts (presses, releases, mouse motion, pointer events) start empty.
    static void BeginFrame();
    static void Reset();

    // Feeding.
    static void SetKey(Key key, bool down);
    static void AddMouseMotion(Vector2 position, Vector2 delta);
    static void SetMouseButton(MouseButton button, bool down, Vector2 position);
    static void SetGamepadConnected(bool connected);
    static void SetGamepadAxis(GamepadAxis axis, float value);
    static void SetTouch(int finger, PointerPhase phase, Vector2 position);
    static void SetFocus(bool focused);
    static void AddTextEdit(TextEdit edit);

    // Reading.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static Vector2 MousePosition();
    // Mouse motion of this frame in pixels, +y up.
    static Vector2 MouseDelta();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static bool GamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);
    static int TouchCount();
    static bool HasFocus();
    static const std::vector<PointerEvent>& PointerEvents();
    // The typing of this frame, for the focused text field.
    static const std::vector<TextEdit>& TextEdits();

    // The game is in its play mode (the pointer turns the view) or its interface wants the
    // pointer. In play mode the mouse is captured while the window has focus, until
    // Escape lets it go; the next click in the window takes it again.
    static void SetPlayMode(bool play);
    static bool PlayMode();
    static bool IsPointerCaptured();
    // Escape (or losing focus) while captured.
    static void SuspendCapture();
    // Takes a suspended pointer back (in play mode, with focus).
    static void ResumeCapture();
    // Whether any click into the window takes a suspended pointer back (the default). An
    // interface that decides which clicks do (a click on the blank screen) turns it off
    // and calls ResumeCapture itself.
    static void SetClickResumesCapture(bool resumes);
};

}  // namespace tw
