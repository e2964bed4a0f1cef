#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/resources/DataAsset.h"
#include "framework/core/SingletonSettingAttribute.h"

namespace Skerrow {

// The base of every settings asset.
class SingletonSetting : public tw::DataAsset {
  public:
    // Sets up derived state once, after loading.
    virtual void Initialize() {}

    // Loads the settings asset of class T as the attribute on T itself says; null when
    // there is none, when loading fails or when the result is not a T.
    template <class T>
    static T* Load() {
        return dynamic_cast<T*>(Load(tw::TypeOf<T>()));
    }
    static tw::DataAsset* Load(const tw::TypeInfo* rType);

    static tw::DataAsset* LoadRuntime(const tw::TypeInfo* rType,
                                      const SingletonSettingAttribute& rAttribute);
    // An independent copy of what LoadRuntime loads; raises an error when nothing loads.
    static tw::DataAsset* RuntimeInstance(const tw::TypeInfo* rType,
                                          const SingletonSettingAttribute& rAttribute);
    static tw::DataAsset* LoadEditor(const tw::TypeInfo*, const SingletonSettingAttribute&) {
        return nullptr;
    }

    // The resource path of an asset path: what follows the last "Resources/" without
    // the extension; empty when the path has no such folder.
    static std::string ResourcePathOf(const std::string& rAssetPath);
};

}  // namespace Skerrow
