/*
 * Turns the command line into one run of the game and an exit status. Options and the input script
 * are checked first; then the application is built, states and actions are registered, the window
 * host starts, the first scene loads, and app.Run keeps control until the loop ends. The status is
 * 0 for a finished run or the help text, 2 for a bad option, script or scene name, and 1 when the
 * state dump cannot be written.
 */
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/EnterScene.h"
#include "app/GameStartup.h"
#include "app/GuideState.h"
#include "app/LauncherState.h"
#include "app/ModuleState.h"
#include "app/PlayScriptActions.h"
#include "app/PoolState.h"
#include "app/ProcessState.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStep.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StateDump.h"
#include "engine/app/WindowHost.h"
#include "engine/core/AppOptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiStateDump.h"
#include "launcher/LauncherRegistration.h"

namespace {

void OnSignal(int) {
    // A handler can interrupt other code at an arbitrary point, so it does no work of its own and
    // only passes the request on.
    tw::Application::QuitFromSignal();
}
}  // namespace

int main(int argc, char** argv) {
    // Read before all other work, so the time logged at the first frame takes in parsing, start-up
    // and the scene load.
    const auto launched = std::chrono::steady_clock::now();
    tw::AppOptions options;
    std::string error;
    if (!tw::AppOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "tidewend: %s\n\n%s", error.c_str(),
                     tw::AppOptions::HelpText().c_str());
        return 2;
    }
    // Reached only when parsing succeeded, so a bad option beside a help request still ends with
    // status 2.
    if (options.help) {
        std::fputs(tw::AppOptions::HelpText().c_str(), stdout);
        return 0;
    }

    // A bad script stops the run before it starts, as a bad option does.
    tw::InputScript script;
    if (!options.script.empty() && !tw::InputScript::Load(options.script, script, error)) {
        std::fprintf(stderr, "tidewend: %s\n", error.c_str());
        return 2;
    }

    tw::Application app(options);
    // Seeding comes before StartUp, so numbers drawn there already follow from the logged seed.
    if (!options.seed) {
        // Logged so that a run can be repeated.
        uint32_t seed = tw::Random::SystemSeed();
        tw::Random::InitState(seed);
        tw::Log::Info(tw::Format("Random seed {0} (drawn; --seed {0} repeats it)", seed));
    }
    Game::Tidewend::StartUp(app);
    tw::ui::UiStateDump::Register();
    Game::Tidewend::GuideState::Register();
    Game::Tidewend::PlayScriptActions::Register();
    // A normal quit on Ctrl-C or a stop request, so that pending writes are flushed.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    tw::WindowHost host(app);
    tw::ShowSettings show;
    show.headless = options.headless;
    show.screenshot = options.screenshot;
    // The same number is passed to app.Run below, which ties the shot to the end of the run.
    show.screenshotFrame = options.frames;
    if (host.Start(show) == tw::ShowMode::Headless)
        tw::Log::Info("Tidewend runs headless");
    // The start-up benchmark times the run from exec to this line.
    bool firstFrame = true;
    // The callback stays registered for the whole run, but exchange returns true only once, so
    // later frames return at once. It captures locals by reference, which holds because Run
    // returns before they go out of scope.
    app.AddStepCallback(tw::FrameStep::EndOfFrame, [&] {
        if (!std::exchange(firstFrame, false))
            return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched)
                .count();
        tw::Log::Info(tw::Format("Tidewend's first frame is done ({0}, {1} ms after main)",
                                 host.Mode() == tw::ShowMode::Headless ? "headless" : "drawn",
                                 static_cast<long>(ms)));
    });

    // Declared outside the branch so that it lives through Run. It is destroyed before host and
    // app, to which it and its screenshot handler hold references.
    std::unique_ptr<tw::ScriptPlayer> player;
    if (!options.script.empty()) {
        player = std::make_unique<tw::ScriptPlayer>(app, std::move(script));
        player->SetBeginsInputFrame(host.Mode() == tw::ShowMode::Headless);
        if (host.Mode() != tw::ShowMode::Headless)
            player->SetScreenshotHandler(
                [&host](const std::string& file) { host.RequestScreenshot(file); });
    }

    Game::Tidewend::RegisterEnterScene();
    Game::Tidewend::RegisterLauncherScene();
    Game::Tidewend::LauncherState::Register();
    Game::Tidewend::ModuleState::Register();
    Game::Tidewend::PoolState::Register();
    Game::Tidewend::ProcessState::Register();
    // The launcher comes first unless --scene names another.
    const std::string first =
        options.scene.empty() ? Game::Tidewend::kLauncherScene : options.scene;
    // This has to follow the register calls, since a scene name is found only once it is
    // registered.
    if (!tw::SceneManager::IsSceneRegistered(first)) {
        std::fprintf(stderr, "tidewend: no scene \"%s\"\n", first.c_str());
        return 2;
    }
    tw::SceneManager::LoadScene(first);
    long frames = app.Run(options.frames);
    tw::Log::Info(tw::Format("Tidewend stops after {0} frames", frames));
    // Every way the loop ends (its frame count, a quit, the window closed, a signal) comes
    // here with the scene still alive.
    if (!options.dumpState.empty() && !tw::StateDump::Write(options.dumpState, error))
        return 1;
    return 0;
}
