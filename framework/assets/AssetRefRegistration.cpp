/*
 * Enters the asset reference classes, and some of the asset classes they point to, into
 * reflection. RegisterAssetRefTypes starts with the asset classes and AssetRefBase, then pairs
 * each R class with its asset class through RegisterRef. That helper adds two levels, the
 * TAssetRef form and the R class above it. The asset classes come first because RegisterRef builds
 * the form's name from the asset class's own reflected name.
 */
#include "framework/assets/AssetsRegistration.h"

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/ComputeShader.h"
#include "framework/assets/RAnimationClip.h"
#include "framework/assets/RAnimatorOverrideController.h"
#include "framework/assets/RAudioClip.h"
#include "framework/assets/RAudioMixer.h"
#include "framework/assets/RAvatarMask.h"
#include "framework/assets/RComputeShader.h"
#include "framework/assets/RCubemap.h"
#include "framework/assets/RFlare.h"
#include "framework/assets/RFont.h"
#include "framework/assets/RGameObject.h"
#include "framework/assets/RMaterial.h"
#include "framework/assets/RMesh.h"
#include "framework/assets/RObject.h"
#include "framework/assets/RPhysicMaterial.h"
#include "framework/assets/RPhysicsMaterial2D.h"
#include "framework/assets/RRenderTexture.h"
#include "framework/assets/RRuntimeAnimatorController.h"
#include "framework/assets/RScriptableObject.h"
#include "framework/assets/RShader.h"
#include "framework/assets/RShaderVariantCollection.h"
#include "framework/assets/RSprite.h"
#include "framework/assets/RTextAsset.h"
#include "framework/assets/RTexture.h"
#include "framework/assets/RTexture2D.h"
#include "framework/assets/RTexture3D.h"
#include "framework/assets/UnloadableAsset.h"

namespace Skerrow {

namespace {

// K picks the C++ type and rName its reflected name. The two are passed separately and nothing
// here checks that they agree, so a new kind needs both right. Texture3D becomes
// "Engine.Texture3D".
template <UnloadableKind K>
void RegisterUnloadable(const char* rName) {
    tw::Class<UnloadableAsset<K>>(std::string("Engine.") + rName)
        .template Base<tw::Object>()
        .template Ctor<>();
}

// Enters the TAssetRef form before R, so R's base is already described when R names it. Only R is
// given a constructor here; the form is entered without one. R must really derive from
// TAssetRef<T>, as the pairing is written out by hand in each call.
template <class R, class T>
void RegisterRef(const char* rName) {
    // A class without type information is written as "?" instead of being dereferenced, so two
    // such classes would share one form name.
    const tw::TypeInfo* asset = tw::TypeOf<T>();
    tw::Class<TAssetRef<T>>("Skerrow.TAssetRef`1[" + std::string(asset ? asset->FullName() : "?") +
                            "]")
        .template Base<AssetRefBase>()
        .GenericForm();
    tw::Class<R>(std::string("Skerrow.") + rName).template Base<TAssetRef<T>>().template Ctor<>();
}

}  // namespace

void RegisterAssetRefTypes() {
    // Entered with a base but no constructor, unlike the unloadable kinds below.
    tw::Class<tw::ComputeShader>("Engine.ComputeShader").Base<tw::Object>();
    tw::Class<tw::AudioClip>("Engine.AudioClip").Base<tw::Object>();
    // LoadedAssetInstanceID is protected, and its address can be taken here only because
    // AssetRefBase names this function as a friend. The cached type and the liveness pointer are
    // not listed as fields, so reflection does not see them.
    tw::Class<AssetRefBase>("Skerrow.AssetRefBase")
        .Base<tw::Reflected>()
        .Ctor<>()
        .Field("AssetPath", &AssetRefBase::AssetPath)
        .Field("AssetGUID", &AssetRefBase::AssetGUID)
        .Field("AssetTypeFullName", &AssetRefBase::AssetTypeFullName)
        .Field("LoadedAssetInstanceID", &AssetRefBase::LoadedAssetInstanceID, tw::kPrivate);
    // One call for each UnloadableKind. A kind added to the enum needs a line here too, or its
    // class has no registered name for a reference to resolve.
    RegisterUnloadable<UnloadableKind::Texture3D>("Texture3D");
    RegisterUnloadable<UnloadableKind::Cubemap>("Cubemap");
    RegisterUnloadable<UnloadableKind::RenderTexture>("RenderTexture");
    RegisterUnloadable<UnloadableKind::AnimationClip>("AnimationClip");
    RegisterUnloadable<UnloadableKind::AnimatorOverrideController>("AnimatorOverrideController");
    RegisterUnloadable<UnloadableKind::AudioMixer>("AudioMixer");
    RegisterUnloadable<UnloadableKind::Shader>("Shader");
    RegisterUnloadable<UnloadableKind::ShaderVariantCollection>("ShaderVariantCollection");
    RegisterUnloadable<UnloadableKind::Flare>("Flare");
    RegisterUnloadable<UnloadableKind::PhysicMaterial>("PhysicMaterial");
    RegisterUnloadable<UnloadableKind::PhysicsMaterial2D>("PhysicsMaterial2D");
    // The one kind whose reflected name differs from its enumerator: Font is entered as
    // "Engine.FontAsset", so saved references must use that name.
    RegisterUnloadable<UnloadableKind::Font>("FontAsset");
    RegisterUnloadable<UnloadableKind::AvatarMask>("AvatarMask");

    RegisterRef<RObject, tw::Object>("RObject");
    RegisterRef<RTexture, tw::Texture2D>("RTexture");
    // RTexture and RTexture2D both build on TAssetRef<tw::Texture2D>, so this call describes that
    // same form a second time, under the same name, before adding its own R class.
    RegisterRef<RTexture2D, tw::Texture2D>("RTexture2D");
    RegisterRef<RTexture3D, UnloadableAsset<UnloadableKind::Texture3D>>("RTexture3D");
    RegisterRef<RCubemap, UnloadableAsset<UnloadableKind::Cubemap>>("RCubemap");
    RegisterRef<RRenderTexture, UnloadableAsset<UnloadableKind::RenderTexture>>("RRenderTexture");
    RegisterRef<RAnimationClip, UnloadableAsset<UnloadableKind::AnimationClip>>("RAnimationClip");
    RegisterRef<RRuntimeAnimatorController, tw::AnimatorController>("RRuntimeAnimatorController");
    RegisterRef<RAnimatorOverrideController,
                UnloadableAsset<UnloadableKind::AnimatorOverrideController>>(
        "RAnimatorOverrideController");
    RegisterRef<RAudioClip, tw::AudioClip>("RAudioClip");
    RegisterRef<RAudioMixer, UnloadableAsset<UnloadableKind::AudioMixer>>("RAudioMixer");
    RegisterRef<RMesh, tw::Mesh>("RMesh");
    RegisterRef<RSprite, tw::Sprite>("RSprite");
    RegisterRef<RShader, UnloadableAsset<UnloadableKind::Shader>>("RShader");
    RegisterRef<RComputeShader, tw::ComputeShader>("RComputeShader");
    RegisterRef<RShaderVariantCollection, UnloadableAsset<UnloadableKind::ShaderVariantCollection>>(
        "RShaderVariantCollection");
    RegisterRef<RMaterial, tw::Material>("RMaterial");
    RegisterRef<RFlare, UnloadableAsset<UnloadableKind::Flare>>("RFlare");
    RegisterRef<RTextAsset, tw::TextAsset>("RTextAsset");
    RegisterRef<RPhysicMaterial, UnloadableAsset<UnloadableKind::PhysicMaterial>>(
        "RPhysicMaterial");
    RegisterRef<RPhysicsMaterial2D, UnloadableAsset<UnloadableKind::PhysicsMaterial2D>>(
        "RPhysicsMaterial2D");
    RegisterRef<RFont, UnloadableAsset<UnloadableKind::Font>>("RFont");
    RegisterRef<RAvatarMask, UnloadableAsset<UnloadableKind::AvatarMask>>("RAvatarMask");
    RegisterRef<RScriptableObject, tw::DataAsset>("RScriptableObject");
    RegisterRef<RGameObject, tw::GameObject>("RGameObject");
}

}  // namespace Skerrow
