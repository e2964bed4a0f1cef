#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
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

    // Loads the asset of every registered settings class whose full name starts with
    // `namePrefix` and which loads at run time, and logs one error naming each that gives
    // nothing (Instance then gives nothing, silently). Returns how many gave nothing.
    static int ReportMissingAssets(std::string_view namePrefix);

    // The resource path of an asset path: what follows the last "Resources/" without
    // the extension; empty when the path has no such folder.
    static std::string ResourcePathOf(const std::string& rAssetPath);

  protected:
    // The creation path of every settings singleton: under the per-type lock, test again,
    // load, store the result before its set-up runs (so that the set-up reading Instance
    // gets this same object), then set up a live result. The lock is released when an
    // error passes through.
    template <class T, class SetUp>
    static T* CreateOnce(tw::Ref<T>& rInstance, std::recursive_mutex& rLock, SetUp setUp) {
        std::lock_guard<std::recursive_mutex> guard(rLock);
        if (T* p = rInstance.Get())
            return p;
        T* loaded = Load<T>();
        rInstance = tw::Ref<T>(loaded);
        if (tw::IsAlive(loaded))
            setUp(loaded);
        return rInstance.Get();
    }
};

}  // namespace Skerrow
