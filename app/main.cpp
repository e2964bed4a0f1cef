#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {
void PrintHelp() {
    std::puts(
        "tidewend [options]\n"
        "  --headless        run with no window\n"
        "  --frames N        stop after N frames\n"
        "  --fixed-dt S      advance every clock by S seconds per frame\n"
        "  --data-dir DIR    folder of the preference database\n"
        "  --help            this text");
}
}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help") {
            PrintHelp();
            return 0;
        }
        if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    tw::Log::Info("Tidewend runs headless: no window yet");
    for (long f = 0; frames < 0 || f < frames; ++f) {
    }
    return 0;
}
