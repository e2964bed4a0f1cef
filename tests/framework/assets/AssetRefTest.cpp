/*
 * Checks that a named asset reference carries the full name of its engine class and that this name
 * resolves to a registered type derived from the engine's object class. Each row of the parameter
 * table becomes one test: its factory builds the reference, the reference resolves its own type,
 * and that type is compared with the row. Kinds the engine lacks are also loaded once and must
 * give null without logging an error. A separate test looks the references themselves up in the
 * type registry, which has to be filled by RegisterAssetTypes() before any lookup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "AssetsFixture.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/assets/AssetLoader.h"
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

namespace Skerrow::testing {
namespace {

// Each named reference, the engine class its constructor names, and whether the engine
// has that kind (a kind it lacks resolves to a registered class that nothing loads).
struct RefCase {
    // Becomes the last part of the gtest name, as in
    // "All/AssetRefTest.NamesItsAssetClassWhichResolves/RMesh". It therefore has to be unique in
    // the table and made of letters and digits.
    const char* name;
    // Namespace and class only; the test appends the module part itself.
    const char* assetClass;
    // False adds the load step that has to come back empty.
    bool engineKind;
    // A factory and not a finished reference, for two reasons: the table is built before any
    // SetUp() has registered the types, and gtest copies its parameters, which a unique_ptr member
    // would forbid.
    std::function<std::unique_ptr<AssetRefBase>()> make;
};

// Taking the parameter on top of AssetsTest means that SetUp() has registered the types and that
// the log is being captured before the reference is made.
class AssetRefTest : public AssetsTest, public ::testing::WithParamInterface<RefCase> {};

TEST_P(AssetRefTest, NamesItsAssetClassWhichResolves) {
    const RefCase& c = GetParam();
    std::unique_ptr<AssetRefBase> ref = c.make();
    // The name is stored as class, comma, space, module. The RMesh row, for example, expects
    // "Engine.Mesh, Tidewend".
    EXPECT_EQ(std::string(c.assetClass) + ", Tidewend", ref->AssetTypeFullName);
    const tw::TypeInfo* type = ref->AssetType();
    // Fatal, because the lines below dereference the type.
    ASSERT_NE(nullptr, type);
    // The resolved type reports its name without the module part, so this compares with the bare
    // class name.
    EXPECT_EQ(c.assetClass, type->FullName());
    EXPECT_TRUE(type->IsAssignableTo(tw::TypeOf<tw::Object>()));
    if (!c.engineKind) {
        // The path can be any text: the expected null comes from the kind and not from a missing
        // file.
        ref->AssetPath = "Anything";
        EXPECT_EQ(nullptr, AssetLoader::LoadAsset(ref->AssetPath, type));
    }
    // Holds for both kinds of row. Resolving a name must not log an error, and neither must the
    // refused load above.
    EXPECT_TRUE(Errors().empty());
}

// 25 rows, of which 12 are kinds the engine has and 13 are not. The class cannot be derived from
// the reference's name: RTexture and RTexture2D both expect Engine.Texture2D, RFont expects
// Engine.FontAsset, RScriptableObject expects Engine.DataAsset and RRuntimeAnimatorController
// expects Engine.AnimatorController. A new reference needs a row here and an entry in the count
// test below.
INSTANTIATE_TEST_SUITE_P(
    All, AssetRefTest,
    ::testing::Values(
        RefCase{"RObject", "Engine.Object", true,
                [] { return std::unique_ptr<AssetRefBase>(new RObject()); }},
        RefCase{"RTexture", "Engine.Texture2D", true,
                [] { return std::unique_ptr<AssetRefBase>(new RTexture()); }},
        RefCase{"RTexture2D", "Engine.Texture2D", true,
                [] { return std::unique_ptr<AssetRefBase>(new RTexture2D()); }},
        RefCase{"RTexture3D", "Engine.Texture3D", false,
                [] { return std::unique_ptr<AssetRefBase>(new RTexture3D()); }},
        RefCase{"RCubemap", "Engine.Cubemap", false,
                [] { return std::unique_ptr<AssetRefBase>(new RCubemap()); }},
        RefCase{"RRenderTexture", "Engine.RenderTexture", false,
                [] { return std::unique_ptr<AssetRefBase>(new RRenderTexture()); }},
        RefCase{"RAnimationClip", "Engine.AnimationClip", false,
                [] { return std::unique_ptr<AssetRefBase>(new RAnimationClip()); }},
        RefCase{"RRuntimeAnimatorController", "Engine.AnimatorController", true,
                [] { return std::unique_ptr<AssetRefBase>(new RRuntimeAnimatorController()); }},
        RefCase{"RAnimatorOverrideController", "Engine.AnimatorOverrideController", false,
                [] { return std::unique_ptr<AssetRefBase>(new RAnimatorOverrideController()); }},
        RefCase{"RAudioClip", "Engine.AudioClip", true,
                [] { return std::unique_ptr<AssetRefBase>(new RAudioClip()); }},
        RefCase{"RAudioMixer", "Engine.AudioMixer", false,
                [] { return std::unique_ptr<AssetRefBase>(new RAudioMixer()); }},
        RefCase{"RMesh", "Engine.Mesh", true,
                [] { return std::unique_ptr<AssetRefBase>(new RMesh()); }},
        RefCase{"RSprite", "Engine.Sprite", true,
                [] { return std::unique_ptr<AssetRefBase>(new RSprite()); }},
        RefCase{"RShader", "Engine.Shader", false,
                [] { return std::unique_ptr<AssetRefBase>(new RShader()); }},
        RefCase{"RComputeShader", "Engine.ComputeShader", true,
                [] { return std::unique_ptr<AssetRefBase>(new RComputeShader()); }},
        RefCase{"RShaderVariantCollection", "Engine.ShaderVariantCollection", false,
                [] { return std::unique_ptr<AssetRefBase>(new RShaderVariantCollection()); }},
        RefCase{"RMaterial", "Engine.Material", true,
                [] { return std::unique_ptr<AssetRefBase>(new RMaterial()); }},
        RefCase{"RFlare", "Engine.Flare", false,
                [] { return std::unique_ptr<AssetRefBase>(new RFlare()); }},
        RefCase{"RTextAsset", "Engine.TextAsset", true,
                [] { return std::unique_ptr<AssetRefBase>(new RTextAsset()); }},
        RefCase{"RPhysicMaterial", "Engine.PhysicMaterial", false,
                [] { return std::unique_ptr<AssetRefBase>(new RPhysicMaterial()); }},
        RefCase{"RPhysicsMaterial2D", "Engine.PhysicsMaterial2D", false,
                [] { return std::unique_ptr<AssetRefBase>(new RPhysicsMaterial2D()); }},
        RefCase{"RFont", "Engine.FontAsset", false,
                [] { return std::unique_ptr<AssetRefBase>(new RFont()); }},
        RefCase{"RAvatarMask", "Engine.AvatarMask", false,
                [] { return std::unique_ptr<AssetRefBase>(new RAvatarMask()); }},
        RefCase{"RScriptableObject", "Engine.DataAsset", true,
                [] { return std::unique_ptr<AssetRefBase>(new RScriptableObject()); }},
        RefCase{"RGameObject", "Engine.GameObject", true,
                [] { return std::unique_ptr<AssetRefBase>(new RGameObject()); }}),
    [](const ::testing::TestParamInfo<RefCase>& i) { return std::string(i.param.name); });

TEST(AssetRefCountTest, ThereAreTwentyFiveNamedReferences) {
    // This test has no fixture, so it registers the types itself and passes even when run alone.
    // As the fixture registers them before each of its tests too, registration has to bear being
    // repeated in one process.
    RegisterAssetTypes();
    int count = 0;
    // The lookup uses the reference's own full name, for example "Skerrow.RMesh", and not the
    // engine class it points to. A name that is not registered adds 0.
    for (const char* name : {"RObject",
                             "RTexture",
                             "RTexture2D",
                             "RTexture3D",
                             "RCubemap",
                             "RRenderTexture",
                             "RAnimationClip",
                             "RRuntimeAnimatorController",
                             "RAnimatorOverrideController",
                             "RAudioClip",
                             "RAudioMixer",
                             "RMesh",
                             "RSprite",
                             "RShader",
                             "RComputeShader",
                             "RShaderVariantCollection",
                             "RMaterial",
                             "RFlare",
                             "RTextAsset",
                             "RPhysicMaterial",
                             "RPhysicsMaterial2D",
                             "RFont",
                             "RAvatarMask",
                             "RScriptableObject",
                             "RGameObject"})
        count += tw::TypeRegistry::Get().FindByFullName(std::string("Skerrow.") + name) ? 1 : 0;
    // One missing registration gives 24. The number does not tell which one, and a reference that
    // is absent from the list above does not change it.
    EXPECT_EQ(25, count);
}

}  // namespace
}  // namespace Skerrow::testing
