#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "framework/assets/ABInfoEntity.h"

namespace Skerrow {

// The catalogue of one platform's bundles ("AssetBundleInfo.bin").
class ABInfoArchive : public tw::Reflected {
  public:
    using EntityDictionary = std::vector<std::pair<std::string, std::shared_ptr<ABInfoEntity>>>;
    using TextDictionary = ABInfoEntity::TextDictionary;

    static constexpr const char* BinaryFileName = "AssetBundleInfo.bin";

    // Bundle name to entry, in the order written; missing reads as no bundles.
    std::optional<EntityDictionary> Entitys = EntityDictionary{};

    // The bundles of rNew that rBase lacks or whose Hash differs, in rNew's order.
    static std::vector<std::string> GetDisaffinity(const ABInfoArchive& rBase,
                                                   const ABInfoArchive& rNew);
    // Load name to bundle name (as written) and to full path. A load name in two bundles
    // raises std::invalid_argument, as a dictionary's repeated key does.
    TextDictionary GenerateAssetToBundle() const;
    TextDictionary GenerateAssetToFullPath() const;

    // Whole-archive reads and writes of the binary reflection format.
    static std::shared_ptr<ABInfoArchive> StaticLoadArchive(const std::string& rFilePath);
    bool LoadArchive(const std::string& rFilePath);
    tw::Coroutine LoadArchiveByWWW(const std::string& rURL, std::function<void()> rCompleted);
    bool SaveArchive(const std::string& rFilePath, int nCapacity = 1024) const;
};

}  // namespace Skerrow
