#include "framework/assets/AssetsRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/resources/ResourcesRegistration.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"

namespace Skerrow {

void RegisterAssetTypes() {
    RegisterFrameworkSceneTypes();
    tw::RegisterResourceTypes();
    tw::Class<tw::AssetBundle>("Engine.AssetBundle").Base<tw::Object>();
    RegisterSingletonBase<AssetBundleLoader>("Skerrow.AssetBundleLoader");
    tw::Class<AssetBundleLoader>("Skerrow.AssetBundleLoader")
        .Base<TSingleton<AssetBundleLoader>>()
        .Ctor<>();
    tw::Class<AssetBundleLoader::BundleRef>("Skerrow.AssetBundleLoader+BundleRef")
        .Base<ReferenceObject>()
        .Ctor<std::string, ReferenceManager*>();
    RegisterReferenceManager<AssetBundleLoader::BundleRef>("Skerrow.AssetBundleLoader+BundleRef");
}

}  // namespace Skerrow
