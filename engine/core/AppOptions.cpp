/*
 * Turns the command line into an AppOptions value and holds the one the process runs with. Parse
 * walks the arguments left to right, checking numbers with the strict Read helpers, then falls
 * back to an environment variable for the seed. It fills a local copy and hands it over only when
 * everything was valid. Parse does not install its result: Current returns defaults until
 * SetCurrent is called.
 */
#include "engine/core/AppOptions.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/Format.h"

namespace tw {

namespace {
// Allocated on first use and never deleted, so the options stay valid even for code that runs
// during static destruction.
AppOptions& CurrentOptions() {
    static AppOptions* options = new AppOptions();
    return *options;
}

bool ReadLong(const char* text, long& out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // The three tests reject overflow, text with no number, and trailing characters such as "10x".
    // A sign passes, so "-5" is read here and turned down by Parse's own range check.
    if (errno != 0 || end == text || *end != '\0')
        return false;
    out = v;
    return true;
}

// Digits only: strtoul would take a sign or leading blanks.
bool ReadSeed(const char* text, std::optional<uint32_t>& out) {
    if (*text < '0' || *text > '9')
        return false;
    uint32_t v = 0;
    // Values past 32 bits come back as an error, so 4294967296 fails rather than wrapping to 0.
    // For "12a" reading stops at the "a", and the end test rejects it.
    auto res = std::from_chars(text, text + std::strlen(text), v);
    if (res.ec != std::errc() || *res.ptr != '\0')
        return false;
    out = v;
    return true;
}

std::string SeedError(std::string_view from, const char* text) {
    return Format("{0} needs a whole number from 0 to 4294967295, not \"{1}\"", from, text);
}

bool ReadDouble(const char* text, double& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // strtod accepts "inf" and "nan". A NaN would also slip past Parse's "<= 0.0" check, since
    // every ordered comparison with it is false.
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}
}  // namespace

const char* AppOptions::ProcessEnvironment(const char* name) {
    return std::getenv(name);
}

// On failure error is set and out is left untouched. A repeated option takes its last value, and
// --help does not end the parse, so a bad option after it still fails.
bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error,
                       const Environment& environment) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like and advances i so the loop won't read it
        // as an option: "--scene --headless" names a scene "--headless", and "--frames -5" reaches
        // the range check.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = Format("{0} needs a value", a);
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v))
                return false;
            if (!ReadLong(v, o.frames) || o.frames < 0) {
                error = Format("--frames needs a whole number of 0 or more, not \"{0}\"", v);
                return false;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v))
                return false;
            if (!ReadDouble(v, o.fixedDt) || o.fixedDt <= 0.0) {
                error = Format("--fixed-dt needs a number of seconds above 0, not \"{0}\"", v);
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(v))
                return false;
            // An empty argument, as in --data-dir "", is present and so passes value(); it needs
            // its own test.
            if (*v == '\0') {
                error = "--data-dir needs a folder";
                return false;
            }
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v))
                return false;
            if (*v == '\0') {
                error = "--screenshot needs a file";
                return false;
            }
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!value(v))
                return false;
            if (*v == '\0') {
                error = "--scene needs a scene name";
                return false;
            }
            o.scene = v;
        } else if (a == "--script" || a == "--dump-state") {
            if (!value(v))
                return false;
            if (*v == '\0') {
                error = Format("{0} needs a file", a);
                return false;
            }
            (a == "--script" ? o.script : o.dumpState) = v;
        } else if (a == "--seed") {
            if (!value(v))
                return false;
            if (!ReadSeed(v, o.seed)) {
                error = SeedError(a, v);
                return false;
            }
        } else {
            error = Format("unknown option \"{0}\"", a);
            return false;
        }
    }
    // The command line wins over the environment; an empty variable counts as unset.
    const char* envSeed = environment ? environment(kSeedVariable) : nullptr;
    // The command-line seed is tested for presence, not value, so --seed 0 also wins. With --seed
    // 7 the variable is never parsed and a malformed one does no harm; without --seed it fails the
    // whole parse.
    if (!o.seed && envSeed && *envSeed != '\0' && !ReadSeed(envSeed, o.seed)) {
        error = SeedError(kSeedVariable, envSeed);
        return false;
    }
    out = o;
    return true;
}

// Written by hand, separately from the chain in Parse, so a new option has to be added in both
// places.
std::string AppOptions::HelpText() {
    return "tidewend [options]\n"
           "  --headless        run with no window\n"
           "  --frames N        stop after N frames\n"
           "  --fixed-dt S      advance every clock by S seconds per frame\n"
           "  --data-dir DIR    folder of the preference database\n"
           "                    (else $TIDEWEND_DATA_DIR, else $XDG_DATA_HOME/tidewend)\n"
           "  --screenshot FILE write a PNG of the picture after the last frame\n"
           "  --script FILE     play the timed input actions of FILE on game time, one a line:\n"
           "                    <seconds> move X Y | look DX DY | attack down|up|tap |\n"
           "                    key NAME | tap X Y | drag X0 Y0 X1 Y1 SECONDS | quit\n"
           "                    (# comments; times in order; pixels from the lower left)\n"
           "  --dump-state FILE write the state as JSON at exit\n"
           "  --scene NAME      start in the scene NAME instead of the launcher\n"
           "                    (Enter: the game itself)\n"
           "  --seed N          seed the random numbers (0 to 4294967295; else $TIDEWEND_SEED,\n"
           "                    else drawn and logged); with --fixed-dt the wall clock\n"
           "                    starts at a fixed date too, so the run repeats\n"
           "  --help            this text\n";
}

const AppOptions& AppOptions::Current() {
    return CurrentOptions();
}

// Overwrites the shared object in place, so references obtained earlier from Current see the new
// values.
void AppOptions::SetCurrent(const AppOptions& options) {
    CurrentOptions() = options;
}

}  // namespace tw
