#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tw {

// The command line of the game, readable by every layer (the preference storage takes
// its folder from here when one was given).
struct AppOptions {
    bool headless = false;
    long frames = -1;        // -1: run until quit
    double fixedDt = 0.0;    // 0: real time
    std::string dataDir;     // empty: the storage's own default
    std::string screenshot;  // PNG written after the last frame; empty: none
    std::string script;      // timed input actions played on game time; empty: none
    std::string dumpState;   // JSON of the state written at exit; empty: none
    std::string scene;       // the first scene; empty: the game's own first scene
    // Seeds the engine's random numbers for the whole run; with fixedDt the wall clock
    // starts at a fixed date as well. None: the game draws one and logs it.
    std::optional<uint32_t> seed;
    bool help = false;

    static constexpr const char* kSeedVariable = "TIDEWEND_SEED";
    // Environment lookup: the value of a variable, nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // Reads the options after the program name, then the seed variable of `environment`
    // when no --seed was given. False with `error` set for an unknown option, a missing
    // value or a value that is not a number in range.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error,
                      const Environment& environment = ProcessEnvironment);
    static const char* ProcessEnvironment(const char* name);
    static std::string HelpText();

    // The options of this run (set by the application at start-up).
    static const AppOptions& Current();
    static void SetCurrent(const AppOptions& options);
};

}  // namespace tw
