/*
 * Checks an address, starts the desktop opener on it as a separate process and leaves the child to
 * a detached thread that waits for its exit.
 */
#include "engine/core/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

extern char** environ;

namespace tw {

namespace {
constexpr const char* kOpener = "xdg-open";
constexpr const char* kScheme = "https://";

bool IsOpenable(const std::string& url) {
    if (url.rfind(kScheme, 0) != 0 || url.size() == std::strlen(kScheme))
        return false;
    // Read as unsigned, so bytes of 0x80 and above pass; as negative signed values they would be
    // refused.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}
}  // namespace

bool Browser::OpenUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error(Format("Browser: \"{0}\" is not an https address; not opened", url));
        return false;
    }
    std::string program = kOpener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, which is why rc and not errno goes to
    // strerror.
    if (rc != 0) {
        Log::Error(Format("Browser: {0} could not be started ({1}); \"{2}\" not opened", kOpener,
                          std::strerror(rc), url));
        return false;
    }
    // Reaped off the main thread, so that the game never waits for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that the opener was started, not that a page was shown.
    return true;
}

}  // namespace tw
