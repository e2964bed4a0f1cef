#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/AssetBundleBuilder.h"
#include "framework/assets/ABInfoArchive.h"

namespace Skerrow {

// Writes a platform folder of bundles with their catalogue (tools and tests): each
// bundle's file under its name and "AssetBundleInfo.bin" beside them, every Hash the
// lower-case hexadecimal SHA-256 of the bundle's file.
class AssetBundleCatalogBuilder {
  public:
    void Add(std::string rName, const tw::AssetBundleBuilder& rBundle,
             std::optional<std::vector<std::string>> rDepend,
             const std::vector<std::pair<std::string, std::string>>& rLoadNameToFullName,
             std::vector<std::string> rSceneNames = {});

    const ABInfoArchive& Archive() const { return mArchive; }
    // The bundle file of that name; empty when none was added.
    std::string BundleBytes(const std::string& rName) const;

    // Creates the folder when missing; false with rError set on failure.
    bool WriteTo(const std::string& rPlatformFolder, std::string& rError) const;

  private:
    ABInfoArchive mArchive;
    std::vector<std::pair<std::string, std::string>> mFiles;
};

}  // namespace Skerrow
