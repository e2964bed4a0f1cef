/*
 * Decides how a run is shown and hooks window, renderers and sound into the application's frame
 * steps. Start settles the mode and registers callbacks if something is drawn; from then on the
 * application drives the host: input, drawing, the sound update at the end of the frame, and a
 * last picture on quitting. Stop undoes all this and runs from the destructor and before each new
 * Start. The callbacks hold `this`, so they must be removed before the host goes away.
 */
#include "engine/app/WindowHost.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputAdapter.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIDrawSources.h"
#include "engine/ui/UIRenderer.h"

namespace tw {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

// Without a sound server or card, opening the device only probes, fails and complains.
bool SoundDeviceLikely() {
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && *pulse)
        return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::string dir = run;
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0"))
            return true;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        // Tests for a name that begins with pcmC: "pcmC0D0p" counts, "controlC0" and "timer" do
        // not. If /dev/snd is missing, `ec` takes the error and the loop is empty.
        if (entry.path().filename().string().rfind("pcmC", 0) == 0)
            return true;
    }
    return false;
}

}  // namespace

WindowHost::WindowHost(Application& app) : mApp(app), mUiList(std::make_unique<UIDrawList>()) {}

WindowHost::~WindowHost() {
    Stop();
}

ShowMode WindowHost::Start(const ShowSettings& settings) {
    Stop();
    mSettings = settings;
    mScreenshotDone = false;
    // Stays so on the early returns below, which also register no callbacks.
    mMode = ShowMode::Headless;
    if (settings.headless) {
        if (!settings.screenshot.empty()) {
            Log::Warning("A screenshot needs drawing, and a headless run draws nothing");
        }
        return mMode;
    }
    WindowSettings ws = settings.window;
    std::string noDisplay = Window::NoDisplayReason();
    if (!noDisplay.empty()) {
        if (settings.screenshot.empty()) {
            Log::Info(Format("No display ({0}): running headless", noDisplay));
            return mMode;
        }
        Log::Info(Format("No display ({0}): drawing offscreen for the screenshot", noDisplay));
        // SDL reads this when Open starts the video system, so it has to be set before that. It
        // stays set for the rest of the process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ws.hidden = true;
    }
    std::string error;
    mWindow = Window::Open(ws, error);
    // Each step runs only if the one before succeeded, so `error` tells of the first failure.
    if (mWindow)
        mRenderer = Renderer::Create(error);
    if (mRenderer)
        mUiRenderer = UIRenderer::Create(error);
    if (!mWindow || !mRenderer || !mUiRenderer) {
        Log::Warning(Format("The window cannot be shown ({0}): running headless", error));
        // The renderers go first, while the window's GL context still exists.
        mUiRenderer.reset();
        mRenderer.reset();
        mWindow.reset();
        return mMode;
    }
    // The driver's name also catches a run where SDL_VIDEODRIVER already said offscreen, so that
    // NoDisplayReason gave no reason and `hidden` was not set.
    bool offscreen = ws.hidden || mWindow->VideoDriver() == "offscreen";
    mMode = offscreen ? ShowMode::Offscreen : ShowMode::Window;
    Log::Info(Format("Window {0} x {1} on {2} ({3})", mWindow->DrawableWidth(),
                     mWindow->DrawableHeight(), mWindow->VideoDriver(), mWindow->GlRenderer()));

    if (settings.openSoundDevice && !AudioSystem::IsStarted()) {
        AudioSettings audio;
        if (SoundDeviceLikely()) {
            audio.output = AudioOutput::Device;
        } else {
            Log::Info("No sound device: sounds play silently");
            audio.output = AudioOutput::Loopback;
        }
        AudioSystem::Start(audio);
        // Sound started elsewhere is left alone: this host then neither updates it nor shuts it
        // down.
        mOwnsAudio = true;
    }
    Input::SetPlayMode(true);
    mTokens[0] = mApp.AddStepCallback(FrameStep::Input, [this] { OnInput(); });
    mTokens[1] = mApp.AddStepCallback(FrameStep::Draw, [this] { OnDraw(); });
    mTokens[2] = mApp.AddStepCallback(FrameStep::EndOfFrame, [this] { OnEndOfFrame(); });
    mTokens[3] = mApp.AddQuitCallback([this] { OnQuit(); });
    return mMode;
}

void WindowHost::Stop() {
    for (int& t : mTokens) {
        // Zero marks a slot without a callback, so Stop may run twice or before any Start.
        if (t) {
            mApp.RemoveStepCallback(t);
            mApp.RemoveQuitCallback(t);
        }
        t = 0;
    }
    mUiRenderer.reset();
    mRenderer.reset();
    mWindow.reset();
    if (mOwnsAudio)
        AudioSystem::Shutdown();
    mOwnsAudio = false;
    mMode = ShowMode::Headless;
}

void WindowHost::OnInput() {
    if (!mWindow)
        return;
    Input::BeginFrame();
    if (!mWindow->PollEvents())
        Application::Quit();
    // After PollEvents, so that this frame's events count. An offscreen run does not take the
    // pointer.
    mWindow->SetPointerCaptured(mMode == ShowMode::Window && Input::IsPointerCaptured());
    InputAdapter::Update(Time::UnscaledDeltaTime(), Screen::Width());
}

void WindowHost::DrawFrame() {
    int w = mWindow->DrawableWidth();
    int h = mWindow->DrawableHeight();
    mRenderer->RenderFrame(w, h);
    if (mUiRenderer) {
        UIDrawSources::Build(*mUiList);
        mUiRenderer->Draw(*mUiList, w, h);
    }
}

void WindowHost::OnDraw() {
    if (!mWindow || !mRenderer)
        return;
    DrawFrame();
    // With `screenshotFrame` 3 the picture is taken at the first drawn frame whose count is 3 or
    // more. The flag is set before saving, so a failed write is not tried again each frame.
    if (!mSettings.screenshot.empty() && !mScreenshotDone && mSettings.screenshotFrame > 0 &&
        Time::FrameCount() >= mSettings.screenshotFrame) {
        mScreenshotDone = true;
        SaveScreenshot(mSettings.screenshot);
    }
    for (const std::string& path : mRequestedShots)
        SaveScreenshot(path);
    mRequestedShots.clear();
    // Comes after the screenshots, because a swap may leave the back buffer's contents undefined.
    mWindow->Present();
}

void WindowHost::OnEndOfFrame() {
    if (!mOwnsAudio)
        return;
    if (const Camera* c = Camera::Main(); c && c->GetTransform()) {
        AudioSystem::Get().SetListener(c->GetTransform()->GetPosition(),
                                       c->GetTransform()->GetRotation());
    }
    // Runs without a main camera too; just the listener's position is skipped then.
    AudioSystem::Get().Update(Time::UnscaledDeltaTime());
}

void WindowHost::OnQuit() {
    // A run without a frame count takes its picture at the end.
    if (mSettings.screenshot.empty() || mScreenshotDone || !mRenderer || !mWindow)
        return;
    mScreenshotDone = true;
    // Draws anew, as the last frame has already been swapped away, and reads the picture without
    // presenting it.
    DrawFrame();
    SaveScreenshot(mSettings.screenshot);
}

bool WindowHost::Capture(Image& out) const {
    if (!mWindow || !mRenderer)
        return false;
    return mRenderer->ReadPixels(mWindow->DrawableWidth(), mWindow->DrawableHeight(), out);
}

bool WindowHost::SaveScreenshot(const std::string& path) const {
    Image image;
    // The reason reported when Capture fails, since WritePng is then not reached.
    std::string error = "nothing is drawn";
    if (Capture(image) && image.WritePng(path, error)) {
        Log::Info(Format("Screenshot {0} ({1} x {2})", path, image.width, image.height));
        return true;
    }
    Log::Error(Format("The screenshot {0} cannot be written: {1}", path, error));
    return false;
}

}  // namespace tw
