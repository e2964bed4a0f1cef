/*
 * Answers questions about loaded bundle catalogues: which bundles differ between two of them, and
 * which bundle and full path belong to each load name. Both lookup tables are built by one shared
 * walk and a checked insert, and the archives are only read.
 */
#include "framework/assets/ABInfoArchive.h"

#include <stdexcept>

#include "engine/core/Format.h"

namespace Skerrow {

namespace {

// Entries whose entity is missing are walked as holding nothing.
template <class F>
void ForEachLoadName(const ABInfoArchive& rArchive, F&& rVisit) {
    for (const auto& [bundle, entity] : rArchive.Entitys) {
        if (!entity)
            continue;
        for (const auto& [loadName, fullPath] : entity->LoadNameToFullName) {
            rVisit(bundle, loadName, fullPath);
        }
    }
}

// Throws on a repeated key, so no earlier bundle or path is silently replaced.
void Add(ABInfoArchive::TextDictionary& rOut, const std::string& rKey, const std::string& rValue) {
    if (!rOut.Add(rKey, rValue)) {
        throw std::invalid_argument(
            tw::Format("An item with the same key has already been added. Key: {0}", rKey));
    }
}

}  // namespace

// With a:1, b:2 in rBase and a:1, b:3, c:4 in rNew the result is b, c. Bundles found only in rBase
// are not reported.
std::vector<std::string> ABInfoArchive::GetDisaffinity(const ABInfoArchive& rBase,
                                                       const ABInfoArchive& rNew) {
    std::vector<std::string> out;
    for (const auto& [name, entity] : rNew.Entitys) {
        const std::shared_ptr<ABInfoEntity>* found = rBase.Entitys.Find(name);
        const ABInfoEntity* old = found ? found->get() : nullptr;
        // A missing new entity compares as an empty hash; a missing old one always counts as
        // changed.
        const std::string hash = entity ? entity->Hash : std::string();
        if (!old || old->Hash != hash)
            out.push_back(name);
    }
    return out;
}

ABInfoArchive::TextDictionary ABInfoArchive::GenerateAssetToBundle() const {
    TextDictionary out;
    ForEachLoadName(*this, [&](const std::string& rBundle, const std::string& rLoadName,
                               const std::string&) { Add(out, rLoadName, rBundle); });
    return out;
}

ABInfoArchive::TextDictionary ABInfoArchive::GenerateAssetToFullPath() const {
    TextDictionary out;
    ForEachLoadName(*this, [&](const std::string&, const std::string& rLoadName,
                               const std::string& rFullPath) { Add(out, rLoadName, rFullPath); });
    return out;
}

}  // namespace Skerrow
