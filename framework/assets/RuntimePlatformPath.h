#pragma once

#include <string>

namespace Skerrow {

// The folder that holds one platform's bundles and catalogue, by the engine's numeric
// platform code.
class RuntimePlatformPath {
  public:
    // This build runs as the Linux player.
    static constexpr int kLinuxPlayer = 13;

    // The folder of the current platform; raises std::runtime_error "Not support platform
    // {0}" (the platform's name) for a platform without one.
    static std::string Path();
    // The folder of a platform code; empty when it has none.
    static std::string FolderOf(int nPlatform);
    // The platform's name as the engine spells it; the number for an unknown code.
    static std::string NameOf(int nPlatform);

    static int Platform() { return sPlatform; }
    // Tests pose as another platform.
    static void SetPlatform(int nPlatform) { sPlatform = nPlatform; }

  private:
    static inline int sPlatform = kLinuxPlayer;
};

}  // namespace Skerrow
