#pragma once

namespace Skerrow {

// How a path field of the inspector is meant.
enum class PathType {
    AbsolutePath = 0,
    AssetPath = 1,
    ResourcesPath = 2,
    ProjectPath = 3,
};

}  // namespace Skerrow
