/*
 * Decides which folder holds the player's data and creates it on request. Resolve goes through the
 * sources in order and returns at the first usable one, starting with the process-wide override;
 * Ensure builds on it and is the part that touches the disk.
 */
#include "engine/prefs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {
std::optional<std::filesystem::path>& OverrideSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// An empty variable counts as unset, so the search moves on to the next source.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

// Gives an empty path when neither source names a home, which Resolve turns into a folder relative
// to the working directory.
std::filesystem::path HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) {
        return home;
    }
    // Services started without HOME still have a password entry.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}
}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        OverrideSlot().reset();
    } else {
        OverrideSlot() = folder;
    }
}

std::optional<std::filesystem::path> DataFolder::Override() {
    return OverrideSlot();
}

std::filesystem::path DataFolder::Resolve() {
    if (OverrideSlot()) {
        return *OverrideSlot();
    }
    if (const char* dir = NonEmptyEnv("TIDEWEND_DATA_DIR")) {
        return dir;
    }
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tidewend";
    }
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("DataFolder: no home folder; using ./tidewend-data");
        return std::filesystem::path("tidewend-data");
    }
    return home / ".local" / "share" / "tidewend";
}

std::optional<std::filesystem::path> DataFolder::Ensure() {
    std::filesystem::path folder = Resolve();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Success needs a real folder at the path, not just a call without error. The log shows the
    // system's message if there is one, otherwise "not a folder".
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error(Format("DataFolder: cannot create data folder '{0}': {1}", folder.string(),
                          error ? error.message() : std::string("not a folder")));
        return std::nullopt;
    }
    return folder;
}

}  // namespace tw
