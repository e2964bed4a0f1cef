#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets/ABInfoEntity.h"
#include "framework/serialization/ReflectSerializerBinaryArchive.h"

namespace Skerrow {

// The catalogue of one platform's bundles ("AssetBundleInfo.bin").
class ABInfoArchive : public ReflectSerializerBinaryArchive<ABInfoArchive> {
  public:
    using EntityDictionary = tw::Dictionary<std::string, std::shared_ptr<ABInfoEntity>>;
    using TextDictionary = ABInfoEntity::TextDictionary;

    static constexpr const char* BinaryFileName = "AssetBundleInfo.bin";

    // Bundle name to entry, in the order written; missing reads as no bundles.
    EntityDictionary Entitys;

    // The bundles of rNew that rBase lacks or whose Hash differs, in rNew's order.
    static std::vector<std::string> GetDisaffinity(const ABInfoArchive& rBase,
                                                   const ABInfoArchive& rNew);
    // Load name to bundle name (as written) and to full path. A load name in two bundles
    // raises std::invalid_argument, as a dictionary's repeated key does.
    TextDictionary GenerateAssetToBundle() const;
    TextDictionary GenerateAssetToFullPath() const;
};

}  // namespace Skerrow
