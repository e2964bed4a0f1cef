#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace Skerrow {

// A saved reference to an asset by path and class, loaded on demand through AssetLoader.
class AssetRefBase : public tw::Reflected {
  public:
    AssetRefBase();
    AssetRefBase(const AssetRefBase& rOther);
    AssetRefBase& operator=(const AssetRefBase& rOther);
    ~AssetRefBase() override;

    // The load name or resource path of the asset.
    std::string AssetPath;
    // The editor's identifier of the asset (authored; not read at run time).
    std::string AssetGUID;
    // The asset class as a qualified name ("Engine.Material, Tidewend"; the bare full name
    // resolves too).
    std::string AssetTypeFullName;

    // The class named by AssetTypeFullName, kept once resolved; while it is not, every use
    // resolves again (an unknown name logs one line and gives null).
    const tw::TypeInfo* AssetType();
    int32_t GetLoadedAssetInstanceID() const { return LoadedAssetInstanceID; }

    // The qualified name written for a class.
    static std::string QualifiedName(const tw::TypeInfo* rType);

  protected:
    // The instance id of the last asset loaded through this reference.
    int32_t LoadedAssetInstanceID = 0;

    // Reads as null once this reference is gone, for requests that outlive it.
    std::weak_ptr<AssetRefBase*> Liveness() const { return mSelf; }

  private:
    friend void RegisterAssetRefTypes();
    const tw::TypeInfo* mAssetType = nullptr;
    std::shared_ptr<AssetRefBase*> mSelf;
};

}  // namespace Skerrow
