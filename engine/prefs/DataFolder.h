#pragma once

#include <filesystem>
#include <optional>

namespace tw {

// Where the player's data lives. In order of precedence: the folder the application was
// given on its command line, the TIDEWEND_DATA_DIR environment variable,
// $XDG_DATA_HOME/tidewend, ~/.local/share/tidewend.
class DataFolder {
  public:
    // For "--data-dir DIR"; an empty path clears the override.
    static void SetOverride(const std::filesystem::path& folder);
    static std::optional<std::filesystem::path> Override();

    // The folder in force, without touching the file system.
    static std::filesystem::path Resolve();

    // Resolve() and create the folder when missing; nullopt (with a log line) when it
    // cannot be created.
    static std::optional<std::filesystem::path> Ensure();
};

}  // namespace tw
