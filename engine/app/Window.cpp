/*
 * Opens an SDL window with an OpenGL context, turns SDL events into Input calls and presents
 * finished frames. Open builds the whole chain or undoes its own steps and returns null, so the
 * other methods can count on a window and a context. In a frame PollEvents comes first and leaves
 * Screen with the current drawable size; Present comes after drawing and limits how many frames
 * the driver may queue. Full-screen state is kept in the window and mirrored to Screen, and a
 * close request, once seen, stays set.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <deque>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/DriverScope.h"

namespace tw {

namespace {

// Key repeats count: a held backspace keeps erasing.
void AddTextEditKey(SDL_Scancode code, Uint16 mod) {
    // Handles the editing keys alone; typed characters arrive as SDL_TEXTINPUT events in
    // PollEvents.
    switch (code) {
        case SDL_SCANCODE_BACKSPACE:
            Input::AddTextEdit({TextEditKind::Backspace, {}});
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            // Alt+Enter is the full-screen toggle.
            if ((mod & KMOD_ALT) == 0)
                Input::AddTextEdit({TextEditKind::Submit, {}});
            break;
        case SDL_SCANCODE_ESCAPE:
            Input::AddTextEdit({TextEditKind::Cancel, {}});
            break;
        default:
            break;
    }
}

// Scancodes name positions on the keyboard, not letters, so Key::W is the key where a US layout
// has W, whatever the user's layout prints there. A key without a case here becomes Unknown.
Key KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_F5:
            return Key::F5;
        case SDL_SCANCODE_F6:
            return Key::F6;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_1:
            return Key::Num1;
        case SDL_SCANCODE_2:
            return Key::Num2;
        case SDL_SCANCODE_3:
            return Key::Num3;
        case SDL_SCANCODE_4:
            return Key::Num4;
        case SDL_SCANCODE_5:
            return Key::Num5;
        case SDL_SCANCODE_6:
            return Key::Num6;
        case SDL_SCANCODE_7:
            return Key::Num7;
        case SDL_SCANCODE_8:
            return Key::Num8;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_X:
            return Key::X;
        case SDL_SCANCODE_B:
            return Key::B;
        default:
            return Key::Unknown;
    }
}

// Extra buttons, such as the side buttons of a mouse, come out as Count, which PollEvents passes
// on to Input like the others.
MouseButton ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        default:
            return MouseButton::Count;
    }
}

GamepadAxis AxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return GamepadAxis::Count;
    }
}

}  // namespace

// The SDL and GL handles, kept out of the header so that its users need neither library. At most
// one gamepad is open at a time; `padId` is its joystick instance id, or -1 when there is none.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;
    SDL_JoystickID padId = -1;
    // One fence per presented frame not yet known to be done.
    std::deque<GLsync> inFlight;
};

namespace {
// Where nothing paces the swaps (offscreen, hidden, vertical sync off) the driver would
// queue every frame and its memory; more than this many frames never wait.
constexpr size_t kMaxFramesInFlight = 2;
}  // namespace

Window::Window() : mImpl(std::make_unique<Impl>()) {}

// A variable that is set but empty counts as not set. The variables are just read and no display
// is opened, so Open can still fail after an empty answer.
std::string Window::NoDisplayReason() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return {};
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland))
        return {};
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Goes through subsystems, window and context in that order. Each failure undoes the steps before
// it and leaves null handles, because `w` is destroyed on return and its destructor releases
// whatever handles it still finds.
std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    detail::DriverScope driver;
    // Touches arrive as touches; the mouse events SDL would make of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps SDL from imitating relative mouse mode by warping the pointer back to the centre.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = Format("the video system does not start: {0}", SDL_GetError());
        return nullptr;
    }
    // The name may be null, and a std::string cannot be built from null.
    w->mDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (s.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (s.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->mImpl->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w->mImpl->window) {
        error = Format("no window: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    w->mImpl->context = SDL_GL_CreateContext(w->mImpl->window);
    if (!w->mImpl->context) {
        error = Format("no OpenGL 3.3 context: {0}", SDL_GetError());
        SDL_DestroyWindow(w->mImpl->window);
        // Null here tells the destructor that there is nothing left to release; otherwise it would
        // destroy the window and quit the subsystems a second time.
        w->mImpl->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // Vertical sync where there is a screen; none offscreen (the call may just fail).
    SDL_GL_SetSwapInterval(s.hidden ? 0 : 1);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    w->mGlRenderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
    w->mFullScreen = s.fullScreen;
    // Screen gets its size here already, so that code running before the first PollEvents sees the
    // real one.
    Screen::SetSize(w->DrawableWidth(), w->DrawableHeight());
    Screen::SetFullScreenState(w->mFullScreen);
    return w;
}

Window::~Window() {
    detail::DriverScope driver;
    if (mImpl->pad)
        SDL_GameControllerClose(mImpl->pad);
    // The fences belong to the context, so they are deleted before it, and the context goes before
    // its window.
    if (mImpl->context) {
        for (GLsync f : mImpl->inFlight)
            glDeleteSync(f);
        SDL_GL_DeleteContext(mImpl->context);
    }
    if (mImpl->window)
        SDL_DestroyWindow(mImpl->window);
    // Without a window or a context, Open has either not started the subsystems or already quit
    // them, so quitting again would unbalance SDL's count.
    if (mImpl->window || mImpl->context)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    // In pixels, not window units: on a high-density display a window 1280 wide may have 2560
    // pixels across.
    SDL_GL_GetDrawableSize(mImpl->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(mImpl->window, &w, &h);
    return h;
}

void Window::SetFullScreen(bool fullScreen) {
    // SDL returns 0 on success. On failure both the member and Screen keep the old state, so a
    // later toggle starts from what is really shown.
    if (SDL_SetWindowFullscreen(mImpl->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::Warning(Format("The window cannot change to {0}: {1}",
                            fullScreen ? "full screen" : "a window", SDL_GetError()));
        return;
    }
    mFullScreen = fullScreen;
    Screen::SetFullScreenState(fullScreen);
}

void Window::SetPointerCaptured(bool captured) {
    // WindowHost calls this each frame, so SDL hears about changes only.
    if (captured == mCaptured)
        return;
    mCaptured = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

bool Window::PollEvents() {
    int height = DrawableHeight();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(mImpl->window, &winW, &winH);
    // Mouse events come in window units. With 1440 pixels for a window height of 720 the scale is
    // 2, and a mouse at (50, 100) from the upper left becomes (100, 1240) from the lower left. A
    // height of 0 falls back to 1 and avoids the division.
    float scale = winH > 0 ? static_cast<float>(height) / static_cast<float>(winH) : 1.0f;
    // Screen points run from the lower left, in drawable pixels.
    auto point = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * scale,
                       static_cast<float>(height) - static_cast<float>(y) * scale);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                mCloseRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    mCloseRequested = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    Input::SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    Input::SetFocus(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // Repeats are left out here, or holding F11 would flip the window back and forth.
                if (down && !e.key.repeat &&
                    (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                     (e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                      (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    ToggleFullScreen();
                }
                // The switching keys are passed on as well: Alt+Enter still reaches Input as
                // Key::Enter, though AddTextEditKey does not submit text for it.
                Input::SetKey(KeyOf(e.key.keysym.scancode), down);
                if (down)
                    AddTextEditKey(e.key.keysym.scancode, e.key.keysym.mod);
                break;
            }
            case SDL_TEXTINPUT:
                Input::AddTextEdit({TextEditKind::Insert, e.text.text});
                break;
            case SDL_MOUSEMOTION:
                // A mouse event that SDL made from a touch is dropped, since the finger cases
                // below report that touch.
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                // The motion gets the same scale as the position, and its y is negated because SDL
                // counts downwards.
                Input::AddMouseMotion(point(e.motion.x, e.motion.y),
                                      {static_cast<float>(e.motion.xrel) * scale,
                                       -static_cast<float>(e.motion.yrel) * scale});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                Input::SetMouseButton(ButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                      point(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
                // Finger positions run from 0 to 1 from the upper left, so they are multiplied by
                // the pixel size and not by `scale`. At a height of 720, a y of 0.25 becomes 540.
                Vector2 p{e.tfinger.x * static_cast<float>(DrawableWidth()),
                          (1.0f - e.tfinger.y) * static_cast<float>(height)};
                Input::SetTouch(static_cast<int>(e.tfinger.fingerId), phase, p);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // The first gamepad that opens is kept; others are ignored while it is connected.
                if (!mImpl->pad) {
                    mImpl->pad = SDL_GameControllerOpen(e.cdevice.which);
                    if (mImpl->pad) {
                        // The added event carries a device index, but the removed event carries an
                        // instance id, so the id is looked up now for the comparison below.
                        mImpl->padId =
                            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(mImpl->pad));
                        Input::SetGamepadConnected(true);
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (mImpl->pad && e.cdevice.which == mImpl->padId) {
                    SDL_GameControllerClose(mImpl->pad);
                    mImpl->pad = nullptr;
                    mImpl->padId = -1;
                    Input::SetGamepadConnected(false);
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                GamepadAxis axis = AxisOf(e.caxis.axis);
                // Full deflection, 32767, becomes 1. A stick pulled halfway down reads about
                // 16384, which ends as -0.5 after the sign change.
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                // The device's sticks point down for positive y; ours point up.
                if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY)
                    v = -v;
                Input::SetGamepadAxis(axis, v);
                break;
            }
            default:
                break;
        }
    }
    // Done after the loop so that a resize or a full-screen switch among these events counts for
    // this frame's drawing.
    Screen::SetSize(DrawableWidth(), DrawableHeight());
    return !mCloseRequested;
}

void Window::Present() {
    detail::DriverScope driver;
    SDL_GL_SwapWindow(mImpl->window);
    auto& queue = mImpl->inFlight;
    // A fence is signalled once the GPU has finished the commands before it, this frame's among
    // them. Null means that none could be made, and the frame then goes uncounted.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        queue.push_back(fence);
    // The first two frames pass without waiting; the third makes three fences and waits for the
    // first. The wait ends after one second (the limit is in nanoseconds), and the fence is
    // dropped even then, so a stuck GPU slows the loop but does not hang it here.
    while (queue.size() > kMaxFramesInFlight) {
        // Flushes too, so the wait cannot stall on commands never sent.
        glClientWaitSync(queue.front(), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{1000000000});
        glDeleteSync(queue.front());
        queue.pop_front();
    }
}

}  // namespace tw
