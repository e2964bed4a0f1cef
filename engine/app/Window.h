#pragma once

#include <memory>
#include <string>

namespace tw {

struct WindowSettings {
    std::string title = "Tidewend";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullScreen = false;
    // Not shown on a screen (offscreen drawing).
    bool hidden = false;
};

// The game's window: an SDL window with an OpenGL 3.3 core context. Its events feed
// Input (keys, mouse, touches, gamepads, focus); F11 and Alt+Enter switch full screen.
class Window {
  public:
    // Why no window can be shown here ("" when a display is there). SDL_VIDEODRIVER, when
    // set, is trusted as it is (the offscreen driver needs no display).
    static std::string NoDisplayReason();

    // Null with `error` set when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands this frame's events to Input; false once the window was asked to close.
    bool PollEvents();
    void Present();
    bool CloseRequested() const { return mCloseRequested; }

    int DrawableWidth() const;
    int DrawableHeight() const;
    bool IsFullScreen() const { return mFullScreen; }
    void SetFullScreen(bool fullScreen);
    void ToggleFullScreen() { SetFullScreen(!mFullScreen); }
    // Relative mouse mode: the pointer is hidden and held while the view is steered.
    void SetPointerCaptured(bool captured);
    const std::string& VideoDriver() const { return mDriver; }
    const std::string& GlRenderer() const { return mGlRenderer; }

  private:
    struct Impl;
    Window();
    std::unique_ptr<Impl> mImpl;
    bool mCloseRequested = false;
    bool mFullScreen = false;
    bool mCaptured = false;
    std::string mDriver;
    std::string mGlRenderer;
};

}  // namespace tw
