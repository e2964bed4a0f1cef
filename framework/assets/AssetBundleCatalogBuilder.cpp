#include "framework/assets/AssetBundleCatalogBuilder.h"

#include <exception>
#include <span>

#include "engine/core/Digest.h"
#include "engine/core/FileSystem.h"
#include "framework/core/PathExtension.h"

namespace Skerrow {

void AssetBundleCatalogBuilder::Add(std::string rName, const tw::AssetBundleBuilder& rBundle,
                                    std::optional<std::vector<std::string>> rDepend,
                                    ABInfoEntity::TextDictionary rLoadNameToFullName,
                                    std::vector<std::string> rSceneNames) {
    std::string bytes = rBundle.Build();
    auto entity = std::make_shared<ABInfoEntity>();
    entity->Hash = tw::Digest::HexOf("SHA256", bytes);
    entity->Depend = std::move(rDepend);
    entity->LoadNameToFullName = std::move(rLoadNameToFullName);
    entity->SceneNames = std::move(rSceneNames);
    mArchive.Entitys->emplace_back(rName, std::move(entity));
    mFiles.emplace_back(std::move(rName), std::move(bytes));
}

std::string AssetBundleCatalogBuilder::BundleBytes(const std::string& rName) const {
    for (const auto& [name, bytes] : mFiles)
        if (name == rName)
            return bytes;
    return std::string();
}

bool AssetBundleCatalogBuilder::WriteTo(const std::string& rPlatformFolder,
                                        std::string& rError) const {
    if (!tw::FileSystem::CreateFolder(rPlatformFolder, &rError))
        return false;
    for (const auto& [name, bytes] : mFiles) {
        const std::string file = PathExtension::Combine({rPlatformFolder, name});
        const std::string folder = tw::FileSystem::FolderOf(file);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        if (!tw::FileSystem::CreateFolder(folder, &rError) ||
            !tw::FileSystem::ReplaceFile(file, std::span<const uint8_t>(data, bytes.size()),
                                         &rError)) {
            return false;
        }
    }
    try {
        return mArchive.SaveArchive(
            PathExtension::Combine({rPlatformFolder, ABInfoArchive::BinaryFileName}));
    } catch (const std::exception& e) {
        rError = e.what();
        return false;
    }
}

}  // namespace Skerrow
