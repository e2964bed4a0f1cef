#pragma once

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
    bool help = false;

    // Reads the options after the program name. False with `error` set for an unknown
    // option, a missing value or a value that is not a number in range.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string HelpText();

    // The options of this run (set by the application at start-up).
    static const AppOptions& Current();
    static void SetCurrent(const AppOptions& options);
};

}  // namespace tw
