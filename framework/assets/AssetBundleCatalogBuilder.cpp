/*
 * Builds bundles in memory, records a catalogue entry for each and later writes both to a folder.
 * A bundle that is accepted leaves its entry in mArchive and its bytes in mFiles under the same
 * name. WriteTo writes what has been added by then, bundles first and the catalogue last, and
 * stops at the first failure.
 */
#include "framework/assets/AssetBundleCatalogBuilder.h"

#include <exception>
#include <span>

#include "engine/core/Digest.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/core/PathExtension.h"

namespace Skerrow {

void AssetBundleCatalogBuilder::Add(
    std::string rName, const tw::AssetBundleBuilder& rBundle,
    std::optional<std::vector<std::string>> rDepend,
    const std::vector<std::pair<std::string, std::string>>& rLoadNameToFullName,
    std::vector<std::string> rSceneNames) {
    std::string bytes = rBundle.Build();
    auto entity = std::make_shared<ABInfoEntity>();
    // Hashed from the same bytes that mFiles keeps and WriteTo puts on disk, so entry and file
    // agree.
    entity->Hash = tw::Digest::HexOf("SHA256", bytes);
    entity->Depend = std::move(rDepend);
    for (const auto& [loadName, fullPath] : rLoadNameToFullName) {
        if (!entity->LoadNameToFullName.Add(loadName, fullPath))
            tw::Log::Error(
                tw::Format("AssetBundleCatalogBuilder: {0} twice in {1}", loadName, rName));
    }
    entity->SceneNames = std::move(rSceneNames);
    // Returning on a repeated name keeps mFiles from getting a second file that the catalogue does
    // not describe.
    if (!mArchive.Entitys.Add(rName, std::move(entity))) {
        tw::Log::Error(tw::Format("AssetBundleCatalogBuilder: {0} is added already", rName));
        return;
    }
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
        // A name may hold slashes: "ui/main" under "out" needs the folder "out/ui" before its file
        // can be written.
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
        // An exception raised while saving is turned into the same false and rError that the
        // folder and file steps give.
        ABInfoArchive archive = mArchive;
        return archive.SaveArchive(
            PathExtension::Combine({rPlatformFolder, ABInfoArchive::BinaryFileName}));
    } catch (const std::exception& e) {
        rError = e.what();
        return false;
    }
}

}  // namespace Skerrow
