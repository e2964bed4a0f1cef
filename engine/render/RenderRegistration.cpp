/*
 * Describes the render module's classes to the type registry and hooks the module into the
 * resource system. One function does it all: it registers base types, then enums, plain resource
 * types and scene components with their serialized fields, and last the three hooks for unused
 * assets, material references and bundle readers.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralSky.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBundleReaders.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/Resources.h"

namespace tw {

void RegisterRenderTypes() {
    // Bases first: the scene classes may not have been registered by their own folder yet.
    Class<Component>("Engine.Component").Base<Object>().Abstract();
    // Component is registered just above as abstract; Behaviour is not. Both must be in place
    // before the component classes below name them as their base.
    Class<Behaviour>("Engine.Behaviour").Base<Component>();
    Class<DataAsset>("Engine.DataAsset").Base<Object>();
    // Fields are registered by string and member pointer separately, so the two may differ: the
    // registry's "Color" is the C++ member MainColor.
    Class<MaterialAsset>("Engine.MaterialAsset")
        .Base<DataAsset>()
        .Field("Shader", &MaterialAsset::Shader)
        .Field("Color", &MaterialAsset::MainColor);

    // The strings are given apart from the enumerators, so renaming an enumerator in C++ leaves
    // the registered name as it was. A new enumerator needs its own line here to have a name.
    Enum<CameraClearFlags>("Engine.CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
    Enum<LightType>("Engine.LightType").Value("Directional", LightType::Directional);

    // These three register a name and a base but no fields, so the registry knows their type and
    // nothing of their contents.
    Class<Mesh>("Engine.Mesh").Base<Object>();
    Class<Material>("Engine.Material").Base<Object>();
    Class<Texture2D>("Engine.Texture2D").Base<Object>();

    // The components' fields are flagged both private and serialized: kSerializeField is what
    // marks a field for saving although it is private. A new member that must be saved needs a
    // line here.
    Class<Camera>("Engine.Camera")
        .Base<Behaviour>()
        .Field("mFieldOfView", &Camera::mFieldOfView, kPrivate | kSerializeField)
        .Field("mNear", &Camera::mNear, kPrivate | kSerializeField)
        .Field("mFar", &Camera::mFar, kPrivate | kSerializeField)
        .Field("mDepth", &Camera::mDepth, kPrivate | kSerializeField)
        .Field("mClearFlags", &Camera::mClearFlags, kPrivate | kSerializeField)
        .Field("mBackground", &Camera::mBackground, kPrivate | kSerializeField)
        .Field("mRect", &Camera::mRect, kPrivate | kSerializeField);
    Class<Light>("Engine.Light")
        .Base<Behaviour>()
        .Field("mType", &Light::mType, kPrivate | kSerializeField)
        .Field("mColor", &Light::mColor, kPrivate | kSerializeField)
        .Field("mIntensity", &Light::mIntensity, kPrivate | kSerializeField);
    Class<MeshFilter>("Engine.MeshFilter")
        .Base<Component>()
        .Field("mMesh", &MeshFilter::mMesh, kPrivate | kSerializeField);
    Class<MeshRenderer>("Engine.MeshRenderer")
        .Base<Behaviour>()
        .Field("mMaterials", &MeshRenderer::mMaterials, kPrivate | kSerializeField);
    Class<LODGroup>("Engine.LODGroup")
        .Base<Behaviour>()
        .Field("mSize", &LODGroup::mSize, kPrivate | kSerializeField)
        .Field("mLocalReference", &LODGroup::mLocalReference, kPrivate | kSerializeField);
    Class<WaterSurface>("Engine.WaterSurface")
        .Base<Behaviour>()
        .Field("mOceanRadius", &WaterSurface::mOceanRadius, kPrivate | kSerializeField);
    Class<ProceduralSky>("Engine.ProceduralSky")
        .Base<Behaviour>()
        .Field("mDayTime", &ProceduralSky::mDayTime, kPrivate | kSerializeField)
        .Field("mDayLengthMinutes", &ProceduralSky::mDayLengthMinutes, kPrivate | kSerializeField)
        .Field("mLatitude", &ProceduralSky::mLatitude, kPrivate | kSerializeField)
        .Field("mProgressTime", &ProceduralSky::mProgressTime, kPrivate | kSerializeField)
        .Field("mLight", &ProceduralSky::mLight, kPrivate | kSerializeField);
    // Meshes of removed islands and the like go with the resources' asynchronous release.
    Resources::AddUnusedReleaser("render", [] { return RenderAssets::ReleaseUnused(); });
    // A data asset names a material by its material asset's path.
    Resources::SetReferenceReader("$material", [](const std::string& rPath) -> Ref<Object> {
        // If the path gives no material asset, the result is an empty reference, not an error
        // raised here.
        auto* asset = Resources::Load<MaterialAsset>(rPath);
        return Ref<Object>(asset != nullptr ? asset->GetMaterial() : nullptr);
    });
    RegisterRenderBundleReaders();
}

}  // namespace tw
