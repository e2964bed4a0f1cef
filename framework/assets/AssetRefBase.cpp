/*
 * Holds the state behind a saved asset reference: how it is copied, and how its class name is
 * turned into type information on first use. AssetType caches what it finds, while QualifiedName
 * writes the form that AssetType reads back.
 */
#include "framework/assets/AssetRefBase.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace Skerrow {

namespace {
constexpr std::string_view kAssembly = ", Tidewend";
}

AssetRefBase::AssetRefBase() : mSelf(std::make_shared<AssetRefBase*>(this)) {}

// The copy makes its own mSelf, since sharing the source's would let a pending request reach the
// source after it is destroyed.
AssetRefBase::AssetRefBase(const AssetRefBase& rOther)
    : tw::Reflected(rOther),
      AssetPath(rOther.AssetPath),
      AssetGUID(rOther.AssetGUID),
      AssetTypeFullName(rOther.AssetTypeFullName),
      LoadedAssetInstanceID(rOther.LoadedAssetInstanceID),
      mAssetType(rOther.mAssetType),
      mSelf(std::make_shared<AssetRefBase*>(this)) {}

// mSelf stays untouched: it points at this object, whose address assignment does not change.
AssetRefBase& AssetRefBase::operator=(const AssetRefBase& rOther) {
    AssetPath = rOther.AssetPath;
    AssetGUID = rOther.AssetGUID;
    AssetTypeFullName = rOther.AssetTypeFullName;
    LoadedAssetInstanceID = rOther.LoadedAssetInstanceID;
    mAssetType = rOther.mAssetType;
    return *this;
}

AssetRefBase::~AssetRefBase() = default;

std::string AssetRefBase::QualifiedName(const tw::TypeInfo* rType) {
    return rType ? std::string(rType->FullName()) + std::string(kAssembly) : std::string();
}

const tw::TypeInfo* AssetRefBase::AssetType() {
    if (mAssetType)
        return mAssetType;
    std::string_view name = AssetTypeFullName;
    // "Engine.Material, Tidewend" loses its last 10 characters and is looked up as
    // "Engine.Material"; a bare name passes through unchanged.
    if (name.size() > kAssembly.size() && name.substr(name.size() - kAssembly.size()) == kAssembly)
        name.remove_suffix(kAssembly.size());
    mAssetType = tw::TypeRegistry::Get().FindByFullName(name);
    if (!mAssetType) {
        tw::Log::Error(tw::Format("AssetRef {0}: the class \"{1}\" is not known", AssetPath,
                                  AssetTypeFullName));
    }
    return mAssetType;
}

}  // namespace Skerrow
