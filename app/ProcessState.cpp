/*
 * Reads the process's resident page count and reports it in bytes, provided the environment asked
 * for the section at registration.
 */
#include "app/ProcessState.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/app/StateDump.h"

namespace Game::Tidewend {

tw::JsonValue ProcessState::Collect() {
    // The second figure of statm: resident pages.
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0;
    long long residentPages = 0;
    // A file that cannot be opened fails here too.
    if (!(statm >> sizePages >> residentPages))
        return {};
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    // For example, 2000 pages of 4096 bytes give 8192000.
    state.Add("residentBytes", tw::JsonValue::MakeInt(residentPages * pageSize));
    return state;
}

void ProcessState::Register() {
    const char* wanted = std::getenv(kEnvironment);
    // An empty value counts as unset; any other text, even "0", registers the section.
    if (wanted != nullptr && wanted[0] != '\0')
        tw::StateDump::Register(kSection, &ProcessState::Collect);
}

}  // namespace Game::Tidewend
