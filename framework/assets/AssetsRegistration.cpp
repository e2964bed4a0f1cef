/*
 * Runs the registration of the reflected types that asset loading builds on, then adds the bundle
 * catalogue classes, the bundle loader and the asset references. Within the part written out here,
 * bases are described before the classes that derive from them.
 */
#include "framework/assets/AssetsRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/audio/AudioBundleReaders.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/RenderRegistration.h"
#include "engine/resources/ResourcesRegistration.h"
#include "engine/serialize/ComponentCopy.h"
#include "engine/ui/UIRegistration.h"
#include "framework/assets/AssetBundleLoader.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "framework/serialization/SerializationRegistration.h"

namespace Skerrow {

void RegisterAssetTypes() {
    tw::RegisterSceneTypes();
    RegisterFrameworkSceneTypes();
    RegisterSerializationTypes();
    tw::RegisterResourceTypes();
    tw::RegisterRenderTypes();
    tw::RegisterAnimTypes();
    tw::RegisterUiTypes();
    tw::RegisterAudioBundleReaders();
    tw::Class<ABInfoEntity>("Skerrow.ABInfoEntity")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("Hash", &ABInfoEntity::Hash)
        .Field("Depend", &ABInfoEntity::Depend)
        .Field("LoadNameToFullName", &ABInfoEntity::LoadNameToFullName)
        .Field("SceneNames", &ABInfoEntity::SceneNames);
    // ABInfoArchive derives from this template instantiated on itself, so the instantiation is
    // entered first, under its own spelled-out name.
    tw::Class<ReflectSerializerBinaryArchive<ABInfoArchive>>(
        "Skerrow.ReflectSerializerBinaryArchive`1[Skerrow.ABInfoArchive]")
        .Base<tw::Reflected>()
        .GenericForm();
    tw::Class<ABInfoArchive>("Skerrow.ABInfoArchive")
        .Base<ReflectSerializerBinaryArchive<ABInfoArchive>>()
        .Ctor<>()
        .Field("Entitys", &ABInfoArchive::Entitys);
    // Describes the TSingleton base that the next registration names as its parent; both calls use
    // the same class name.
    RegisterSingletonBase<AssetBundleLoader>("Skerrow.AssetBundleLoader");
    tw::Class<AssetBundleLoader>("Skerrow.AssetBundleLoader")
        .Base<TSingleton<AssetBundleLoader>>()
        .Ctor<>();
    // The constructor's argument types are listed because a BundleRef is made from a string and
    // its ReferenceManager, not by default.
    tw::Class<AssetBundleLoader::BundleRef>("Skerrow.AssetBundleLoader+BundleRef")
        .Base<ReferenceObject>()
        .Ctor<std::string, ReferenceManager*>();
    RegisterReferenceManager<AssetBundleLoader::BundleRef>("Skerrow.AssetBundleLoader+BundleRef");
    // Runs last, since the references take their form names from asset classes that have to be
    // described by then.
    RegisterAssetRefTypes();
}

}  // namespace Skerrow
