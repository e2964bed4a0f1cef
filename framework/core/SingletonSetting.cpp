/*
 * Finds the settings asset that a class names in its SingletonSettingAttribute and loads it in the
 * way the attribute's SettingType asks for. Load dispatches on that type; the runtime kinds turn
 * the asset path into a resource path with ResourcePathOf before asking Resources.
 * ReportMissingAssets applies the same path rule to the registered classes and logs what cannot be
 * loaded. No result is cached in these functions.
 */
#include "framework/core/SingletonSetting.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "framework/core/Debugger.h"
#include "framework/core/PathExtension.h"

namespace Skerrow {

std::string SingletonSetting::ResourcePathOf(const std::string& rAssetPath) {
    // The folder is the last segment named "Resources" followed by a separator, so a
    // file merely called "Resources..." or a path ending there is not taken for it.
    size_t found = std::string::npos;
    // The search goes on after a match, so the last fitting folder wins.
    for (size_t at = rAssetPath.find("Resources"); at != std::string::npos;
         at = rAssetPath.find("Resources", at + 1)) {
        bool segmentStart = at == 0 || rAssetPath[at - 1] == '/' || rAssetPath[at - 1] == '\\';
        // 9 is the length of "Resources", so after is the index of the separator.
        size_t after = at + 9;
        bool separatorAfter =
            after < rAssetPath.size() && (rAssetPath[after] == '/' || rAssetPath[after] == '\\');
        if (segmentStart && separatorAfter && after + 1 < rAssetPath.size())
            found = at;
    }
    if (found == std::string::npos)
        return {};
    // Skips the 9 letters and the separator. "Assets/Resources/UI/Main.asset" has found at 7, so
    // the text from 17 on, "UI/Main.asset", gives "UI/Main".
    return PathExtension::GetPathWithoutExtension(rAssetPath.substr(found + 10));
}

// Returns how many classes failed, counting a path outside a Resources folder and a failed load
// alike.
int SingletonSetting::ReportMissingAssets(std::string_view namePrefix) {
    int missing = 0;
    const tw::TypeInfo* base = tw::TypeOf<SingletonSetting>();
    for (const tw::TypeInfo* t : tw::TypeRegistry::Get().AllTypes()) {
        if (t->IsGenericForm() || !t->CanCreate() || !t->IsAssignableTo(base) ||
            !t->FullName().starts_with(namePrefix))
            continue;
        // Classes without an attribute of their own are passed over silently here, while Load logs
        // an error for them. Editor settings are left out as well.
        const auto* attribute = t->GetAttribute<SingletonSettingAttribute>(false);
        if (!attribute || (attribute->SettingType != SingletonSettingType::Runtime &&
                           attribute->SettingType != SingletonSettingType::RuntimeInstance))
            continue;
        std::string path = ResourcePathOf(attribute->AssetPath);
        if (path.empty()) {
            tw::Log::Error(tw::Format("{0}: its asset path \"{1}\" is not in a Resources folder",
                                      t->FullName(), attribute->AssetPath));
            ++missing;
        } else if (!tw::Resources::Load(path, t)) {
            tw::Log::Error(
                tw::Format("{0}: the settings asset \"{1}\" is missing or of another class; "
                           "the game runs without its values",
                           t->FullName(), path));
            ++missing;
        }
    }
    return missing;
}

// Returns null for a null class, a missing attribute, an unknown SettingType or an asset of
// another class; a RuntimeInstance setting without an asset raises instead.
tw::DataAsset* SingletonSetting::Load(const tw::TypeInfo* rType) {
    if (!rType)
        return nullptr;
    // Only the class's own attribute counts.
    const auto* attribute = rType->GetAttribute<SingletonSettingAttribute>(false);
    if (!attribute) {
        tw::Log::Error(
            tw::Format("{0} need add SingletonSettingAttribute attribute.", rType->FullName()));
        return nullptr;
    }
    tw::DataAsset* result = nullptr;
    switch (attribute->SettingType) {
        case SingletonSettingType::RuntimeInstance:
            result = RuntimeInstance(rType, *attribute);
            break;
        case SingletonSettingType::Runtime:
            result = LoadRuntime(rType, *attribute);
            break;
        case SingletonSettingType::Editor:
            result = LoadEditor(rType, *attribute);
            break;
        default:
            return nullptr;
    }
    if (!result)
        return nullptr;
    // Checks the object's actual class, so a caller may cast the result to rType's class.
    const tw::TypeInfo* actual = tw::TypeOfObject(*result);
    return actual && actual->IsAssignableTo(rType) ? result : nullptr;
}

tw::DataAsset* SingletonSetting::LoadRuntime(const tw::TypeInfo* rType,
                                             const SingletonSettingAttribute& rAttribute) {
    std::string path = ResourcePathOf(rAttribute.AssetPath);
    if (path.empty()) {
        tw::Log::Error(
            tw::Format("{0} SingletonSettingAttribute.AssetPath need in `Resources` folder!",
                       rType->FullName()));
        return nullptr;
    }
    // The cast turns a failed load, or a resource that is not a DataAsset, into null.
    return dynamic_cast<tw::DataAsset*>(tw::Resources::Load(path, rType));
}

// Makes a new copy on every call, so a caller that wants one shared instance has to keep the
// pointer it gets.
tw::DataAsset* SingletonSetting::RuntimeInstance(const tw::TypeInfo* rType,
                                                 const SingletonSettingAttribute& rAttribute) {
    tw::DataAsset* asset = LoadRuntime(rType, rAttribute);
    // Must come before the dereference below, since LoadRuntime reports a missing asset by
    // returning null.
    Debugger::AssertE(asset != nullptr, "{0}: no asset to copy at \"{1}\"", rType->FullName(),
                      rAttribute.AssetPath);
    return tw::Resources::Instantiate(*asset);
}

}  // namespace Skerrow
