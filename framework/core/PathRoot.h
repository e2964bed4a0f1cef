#pragma once

#include <string>
#include <string_view>

namespace Skerrow {

// The roots that relative path fields are read against. The application's data folder
// (the authored content folder) is handed over at start-up.
class PathRoot {
  public:
    static void SetDataPath(std::string_view rDataPath);
    static const std::string& DataPath();

    // The folder that holds the data folder, followed by "/".
    static std::string ProjectPathRoot();
    // The data folder followed by "/".
    static std::string AssetPathRoot();
};

}  // namespace Skerrow
