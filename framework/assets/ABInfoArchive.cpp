#include "framework/assets/ABInfoArchive.h"

#include <stdexcept>
#include <unordered_set>

#include "engine/core/Format.h"

namespace Skerrow {

namespace {

// Entries whose entity is missing are walked as holding nothing.
template <class F>
void ForEachLoadName(const ABInfoArchive& rArchive, F&& rVisit) {
    if (!rArchive.Entitys)
        return;
    std::unordered_set<std::string> seen;
    for (const auto& [bundle, entity] : *rArchive.Entitys) {
        if (!entity || !entity->LoadNameToFullName)
            continue;
        for (const auto& [loadName, fullPath] : *entity->LoadNameToFullName) {
            if (!seen.insert(loadName).second) {
                throw std::invalid_argument(tw::Format(
                    "An item with the same key has already been added. Key: {0}", loadName));
            }
            rVisit(bundle, loadName, fullPath);
        }
    }
}

}  // namespace

std::vector<std::string> ABInfoArchive::GetDisaffinity(const ABInfoArchive& rBase,
                                                       const ABInfoArchive& rNew) {
    std::vector<std::string> out;
    if (!rNew.Entitys)
        return out;
    for (const auto& [name, entity] : *rNew.Entitys) {
        const ABInfoEntity* old = nullptr;
        if (rBase.Entitys) {
            for (const auto& [baseName, baseEntity] : *rBase.Entitys) {
                if (baseName == name) {
                    old = baseEntity.get();
                    break;
                }
            }
        }
        const std::string hash = entity ? entity->Hash : std::string();
        if (!old || old->Hash != hash)
            out.push_back(name);
    }
    return out;
}

ABInfoArchive::TextDictionary ABInfoArchive::GenerateAssetToBundle() const {
    TextDictionary out;
    ForEachLoadName(*this, [&](const std::string& rBundle, const std::string& rLoadName,
                               const std::string&) { out.emplace_back(rLoadName, rBundle); });
    return out;
}

ABInfoArchive::TextDictionary ABInfoArchive::GenerateAssetToFullPath() const {
    TextDictionary out;
    ForEachLoadName(
        *this, [&](const std::string&, const std::string& rLoadName, const std::string& rFullPath) {
            out.emplace_back(rLoadName, rFullPath);
        });
    return out;
}

}  // namespace Skerrow
