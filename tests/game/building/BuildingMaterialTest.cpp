/*
 * Checks how a building piece swaps the materials of its renderers for a tint and gets its own
 * back. The fixture gives one piece four renderers that differ in slot count, depth, activity and
 * enabled state, and two helpers compare the slots of all four with either the tint or the
 * original lists. The tests tint through ReplaceMaterial first, then call ResetMaterial or OnDied
 * and expect the recorded lists back. The last two look at the manager's own tints: their colours,
 * and how they are shared when a manager is copied.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/serialize/ComponentCopy.h"
#include "tests/game/building/GridFixture.h"

namespace Game::Tidewend {
namespace {

using Materials = std::vector<tw::Material*>;

// Raw pointers make the lists comparable by identity: a material with equal settings but another
// address does not match.
Materials Of(const tw::MeshRenderer& rRenderer) {
    Materials out;
    for (const tw::Ref<tw::Material>& m : rRenderer.GetSharedMaterials())
        out.push_back(m.Get());
    return out;
}

// A piece with a two-slot renderer of its own, one on an active child, one on an inactive
// grandchild and a disabled one.
class BuildingMaterialTest : public Testing::GridTest {
  protected:
    void SetUp() override {
        GridTest::SetUp();
        piece = &Piece({-2, 0, -2}, {2, 0, 2}, {});
        wood = tw::Material::Create(tw::Shaders::kStandard, "Wood");
        rope = tw::Material::Create(tw::Shaders::kStandard, "Rope");
        own = Add(*piece->GetGameObject(), {wood, rope});
        tw::GameObject* frame = tw::GameObject::Create("Frame", piece->GetTransform());
        child = Add(*frame, {rope});
        // Hangs under Frame, not under the piece, so a search that stops at direct children would
        // miss it.
        tw::GameObject* stored = tw::GameObject::Create("Stored", frame->GetTransform());
        inactive = Add(*stored, {wood});
        stored->SetActive(false);
        hidden = Add(*tw::GameObject::Create("Hidden", piece->GetTransform()), {wood});
        hidden->SetEnabled(false);
    }
    void TearDown() override {
        GridTest::TearDown();
        tw::RenderAssets::Clear();
    }
    static tw::MeshRenderer* Add(tw::GameObject& rObject, const Materials& rMaterials) {
        auto* r = rObject.AddComponent<tw::MeshRenderer>();
        std::vector<tw::Ref<tw::Material>> refs;
        for (tw::Material* m : rMaterials)
            refs.emplace_back(m);
        r->SetSharedMaterials(refs);
        return r;
    }
    // Reads through all four pointers, so a test that destroys one of the renderers has to compare
    // the remaining ones itself.
    void ExpectOwn() const {
        EXPECT_EQ(Of(*own), (Materials{wood, rope}));
        EXPECT_EQ(Of(*child), (Materials{rope}));
        EXPECT_EQ(Of(*inactive), (Materials{wood}));
        EXPECT_EQ(Of(*hidden), (Materials{wood}));
    }
    void ExpectTint(tw::Material* rTint) const {
        EXPECT_EQ(Of(*own), (Materials{rTint, rTint})) << "as many slots as before";
        EXPECT_EQ(Of(*child), (Materials{rTint}));
        EXPECT_EQ(Of(*inactive), (Materials{rTint})) << "inactive ones are tinted too";
        EXPECT_EQ(Of(*hidden), (Materials{rTint}));
    }

    Building* piece = nullptr;
    tw::Material* wood = nullptr;
    tw::Material* rope = nullptr;
    tw::MeshRenderer* own = nullptr;
    tw::MeshRenderer* child = nullptr;
    tw::MeshRenderer* inactive = nullptr;
    tw::MeshRenderer* hidden = nullptr;
};

TEST_F(BuildingMaterialTest, ATintCoversEveryRendererAndTheResetGivesTheirOwnBack) {
    piece->ReplaceMaterial(manager->MatBuildingGREEN.Get());
    ExpectTint(manager->MatBuildingGREEN.Get());
    // Counts renderers, not slots: the four renderers hold five slots between them.
    EXPECT_EQ(piece->RecordedMaterialCount(), 4u);
    piece->ResetMaterial();
    ExpectOwn();
    EXPECT_EQ(piece->RecordedMaterialCount(), 0u);
    // Nothing is recorded any more, so a second reset must leave the slots as they are instead of
    // writing empty lists.
    piece->ResetMaterial();
    ExpectOwn();
}

TEST_F(BuildingMaterialTest, ASecondTintRestoresTheFirstBeforeRecording) {
    piece->ReplaceMaterial(manager->MatBuildingGREEN.Get());
    // No reset in between: the second call has to put the first tint back by itself.
    piece->ReplaceMaterial(manager->MatBuildingRED.Get());
    ExpectTint(manager->MatBuildingRED.Get());
    // Recording the green arrays would give green back here.
    piece->ResetMaterial();
    ExpectOwn();
}

TEST_F(BuildingMaterialTest, DyingGivesTheMaterialsBack) {
    piece->ReplaceMaterial(manager->MatBuildingAim.Get());
    piece->OnDied();
    ExpectOwn();
}

TEST_F(BuildingMaterialTest, NoTintChangesNothingAndAGoneRendererIsSkipped) {
    piece->ReplaceMaterial(nullptr);
    ExpectOwn();
    // The refused null tint is logged once, and nothing is recorded for it.
    EXPECT_EQ(log.Count(tw::LogLevel::Warning), 1);
    piece->ReplaceMaterial(manager->MatBuildingRED.Get());
    // Destroyed while the piece still holds a record for it, so the reset meets an entry whose
    // renderer is gone and must go on to the others.
    tw::Object::DestroyImmediate(hidden->GetGameObject());
    hidden = nullptr;
    piece->ResetMaterial();
    EXPECT_EQ(Of(*own), (Materials{wood, rope}));
    EXPECT_EQ(Of(*inactive), (Materials{wood}));
}

TEST_F(BuildingMaterialTest, TheManagersTintsAreTranslucentGreenRedAndAmber) {
    const tw::Material* red = manager->MatBuildingRED.Get();
    const tw::Material* green = manager->MatBuildingGREEN.Get();
    const tw::Material* aim = manager->MatBuildingAim.Get();
    ASSERT_TRUE(red && green && aim);
    for (const tw::Material* m : {red, green, aim}) {
        EXPECT_TRUE(m->IsTransparent()) << m->GetName();
        // The band keeps a tint visible while the piece still shows through it.
        EXPECT_GT(m->GetMainColor().a, 0.2f) << m->GetName();
        EXPECT_LT(m->GetMainColor().a, 0.8f) << m->GetName();
    }
    EXPECT_GT(red->GetMainColor().r, 2 * red->GetMainColor().g);
    EXPECT_GT(green->GetMainColor().g, 2 * green->GetMainColor().r);
    // Amber: red and green both high, little blue.
    EXPECT_GT(aim->GetMainColor().g, 0.5f);
    // With green above 0.5 and red above green, red is high too and needs no bound of its own.
    EXPECT_GT(aim->GetMainColor().r, aim->GetMainColor().g);
    EXPECT_LT(aim->GetMainColor().b, 0.3f);
}

TEST_F(BuildingMaterialTest, ACopyOfAManagerSharesTheTintsItWasGiven) {
    // The hooks are shared by the whole process, so the earlier set is kept and put back at the
    // end.
    const tw::ComponentCopyHooks previous = tw::InstalledComponentCopyHooks();
    tw::InstallFieldCopyHooks();
    tw::GameObject* original = tw::GameObject::Create("ShipTemplate");
    auto* authored = original->AddComponent<BuildingManager>();
    tw::Material* mine = tw::Material::Create(tw::Shaders::kUnlit, "Mine");
    // Only red is replaced by hand; green and amber stay as the manager made them, so both given
    // and built-in tints go through the copy.
    authored->MatBuildingRED = tw::Ref<tw::Material>(mine);
    tw::GameObject* copy = tw::Instantiate(original);
    auto* other = copy != nullptr ? copy->GetComponent<BuildingManager>() : nullptr;
    ASSERT_NE(other, nullptr);
    // The same pointer, not an equal material: the copy refers to the tint and does not duplicate
    // it.
    EXPECT_EQ(other->MatBuildingRED.Get(), mine);
    EXPECT_EQ(other->MatBuildingGREEN.Get(), authored->MatBuildingGREEN.Get());
    EXPECT_NE(other->MatBuildingAim.Get(), nullptr);
    tw::Object::DestroyImmediate(copy);
    tw::Object::DestroyImmediate(original);
    tw::InstallComponentCopyHooks(previous);
}

}  // namespace
}  // namespace Game::Tidewend
