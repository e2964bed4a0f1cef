/*
 * Checks the parts of a mesh renderer that need no drawing: its material slots, its place in the
 * list of renderers, and how searches under an object treat inactive and disabled ones. The active
 * state of an object and the enabled state of its renderer are kept apart throughout, since they
 * hide a renderer in different ways. The last test covers a material's transparency, which has to
 * reach clones and raise the version.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/Material.h"
#include "tests/engine/render/RenderFixture.h"

namespace tw::testing {
namespace {

// Compares addresses without following them.
bool Listed(const MeshRenderer* r) {
    const auto& all = MeshRenderer::AllRenderers();
    return std::find(all.begin(), all.end(), r) != all.end();
}

using MeshRendererTest = RenderTest;

TEST_F(MeshRendererTest, TheMaterialArrayIsReplacedWholeAndTheFirstStaysReachable) {
    auto* r = GameObject::Create("Chest")->AddComponent<MeshRenderer>();
    Material* wood = Material::Create();
    Material* iron = Material::Create();
    // Wood is given twice on purpose: slots go by position, so a repeated material is not merged.
    r->SetSharedMaterials({Ref<Material>(wood), Ref<Material>(iron), Ref<Material>(wood)});
    ASSERT_EQ(r->GetSharedMaterials().size(), 3u);
    EXPECT_EQ(r->GetSharedMaterials()[1].Get(), iron);
    EXPECT_EQ(r->GetSharedMaterial(), wood);
    r->SetSharedMaterial(iron);
    ASSERT_EQ(r->GetSharedMaterials().size(), 1u) << "one material makes a one-slot array";
    EXPECT_EQ(r->GetSharedMaterial(), iron);
    // With no slots the first material reads as null instead of reaching past the end.
    r->SetSharedMaterials({});
    EXPECT_EQ(r->GetSharedMaterial(), nullptr);
}

TEST_F(MeshRendererTest, TheSearchUnderAnObjectFindsInactiveAndHiddenRenderers) {
    GameObject* piece = GameObject::Create("Piece");
    auto* own = piece->AddComponent<MeshRenderer>();
    GameObject* shown = GameObject::Create("Shown", piece->GetTransform());
    auto* child = shown->AddComponent<MeshRenderer>();
    GameObject* off = GameObject::Create("Off", shown->GetTransform());
    auto* inactive = off->AddComponent<MeshRenderer>();
    off->SetActive(false);
    auto* hidden =
        GameObject::Create("Hidden", piece->GetTransform())->AddComponent<MeshRenderer>();
    hidden->SetEnabled(false);

    const std::vector<MeshRenderer*> all = piece->GetComponentsInChildren<MeshRenderer>(true);
    // The order is depth first: Off lies under Shown, so its renderer comes before Hidden, which
    // is a later child of Piece. A search level by level would swap the last two.
    EXPECT_EQ(all, (std::vector<MeshRenderer*>{own, child, inactive, hidden}));
    const std::vector<MeshRenderer*> active = piece->GetComponentsInChildren<MeshRenderer>();
    EXPECT_EQ(active, (std::vector<MeshRenderer*>{own, child, hidden}))
        << "a disabled renderer's object is still active";
}

TEST_F(MeshRendererTest, ADisabledRendererIsHiddenWhileItsObjectStaysActive) {
    GameObject* go = GameObject::Create("Ghost");
    auto* r = go->AddComponent<MeshRenderer>();
    ASSERT_TRUE(Listed(r));
    r->SetEnabled(false);
    EXPECT_FALSE(Listed(r));
    EXPECT_FALSE(r->IsActiveAndEnabled());
    EXPECT_TRUE(go->ActiveInHierarchy());
    r->SetEnabled(true);
    EXPECT_TRUE(Listed(r));
}

TEST_F(MeshRendererTest, TranslucencyIsCopiedAndChangesTheVersion) {
    Material* tint = Material::Create(Shaders::kUnlit, "Tint");
    EXPECT_FALSE(tint->IsTransparent());
    // Read before the change, because the version is compared for growth and not for a fixed
    // number.
    const uint64_t before = tint->Version();
    tint->SetTransparent(true);
    EXPECT_GT(tint->Version(), before) << "the drawing learns of the change";
    EXPECT_TRUE(Material::Clone(*tint)->IsTransparent());
}

}  // namespace
}  // namespace tw::testing
