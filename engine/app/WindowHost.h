#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Window.h"

namespace tw {

class Application;
class Renderer;
class UIDrawList;
class UIRenderer;
struct Image;

// How a run shows itself.
enum class ShowMode {
    Window,     // a window on the display
    Offscreen,  // drawn without a display, for a screenshot
    Headless,   // nothing drawn
};

struct ShowSettings {
    WindowSettings window;
    bool headless = false;
    // Written as PNG after frame `screenshotFrame` (or, when that is 0 or less, after the
    // last frame of the run).
    std::string screenshot;
    long screenshotFrame = 0;
    // Open the sound device along with the window (silent when there is none).
    bool openSoundDevice = true;
};

// Puts an application on the screen: the window and its renderer, the input step (events,
// pointer capture, the player's controls), the drawing step, the screenshot, and the sound
// device of a windowed run with the listener at the main camera. Without a display it
// says so and the run goes on headless (or offscreen when a screenshot is wanted).
class WindowHost {
  public:
    explicit WindowHost(Application& app);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Returns the mode it settled on.
    ShowMode Start(const ShowSettings& settings);
    ShowMode Mode() const { return mMode; }
    Window* GetWindow() const { return mWindow.get(); }
    Renderer* GetRenderer() const { return mRenderer.get(); }
    UIRenderer* GetUIRenderer() const { return mUiRenderer.get(); }

    // The picture of the last drawn frame; false when nothing is drawn.
    bool Capture(Image& out) const;
    bool SaveScreenshot(const std::string& path) const;
    // Saves a screenshot to `path` once the current frame is drawn.
    void RequestScreenshot(const std::string& path) { mRequestedShots.push_back(path); }

  private:
    void OnInput();
    // The 3D scene, then the interface over it.
    void DrawFrame();
    void OnDraw();
    void OnEndOfFrame();
    void OnQuit();
    void Stop();

    Application& mApp;
    ShowMode mMode = ShowMode::Headless;
    ShowSettings mSettings;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<Renderer> mRenderer;
    std::unique_ptr<UIRenderer> mUiRenderer;
    std::unique_ptr<UIDrawList> mUiList;
    int mTokens[4] = {0, 0, 0, 0};
    bool mScreenshotDone = false;
    std::vector<std::string> mRequestedShots;
    bool mOwnsAudio = false;
};

}  // namespace tw
