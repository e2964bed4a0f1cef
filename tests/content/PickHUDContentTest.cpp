/*
 * Checks that things the player can aim at carry a component naming a known label template, and
 * that things carrying one can be aimed at. The first and last tests walk the template library
 * from opposite ends: from item containers on an aimed layer to the label, and from the label
 * component back to the layer. The middle test starts from the building and craft tables and also
 * pins which label is used. All three go through ExpectLabel.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/objects/IHUD.h"
#include "game/objects/IItemContainer.h"
#include "game/objects/PickHUDComponent.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/content/ContentTest.h"

namespace Game::Tidewend::Content {
namespace {

class PickHUDContentTest : public ContentTest {
  protected:
    // On a layer the aim ray sees, itself or a part.
    bool OnAimedLayer(const tw::GameObject& rObject) const {
        // The mask holds one bit per layer number: layer 5 is tested as 1 << 5, which is 32.
        if ((setting.PlayerPickHUDMask() & (1 << rObject.GetLayer())) != 0)
            return true;
        // The search goes down through the children, so a root on an unseen layer still passes
        // when a nested part is on a seen one. Null children are skipped.
        for (size_t i = 0; i < rObject.ChildCount(); ++i)
            if (const tw::GameObject* child = rObject.ChildAt(i); child && OnAimedLayer(*child))
                return true;
        return false;
    }
    static bool IsLabel(const std::string& rName) {
        const tw::GameObject* label =
            TemplateLibrary::Contains(rName) ? TemplateLibrary::Get(rName) : nullptr;
        return label != nullptr && label->GetComponent<IHUD>() != nullptr;
    }
    static const tw::GameObject* Template(const std::string& rName) {
        return TemplateLibrary::Contains(rName) ? TemplateLibrary::Get(rName) : nullptr;
    }
    // The aim ray finds the component among the hit part's parents, so on the root.
    void ExpectLabel(const std::string& rName, const char* rLabel = nullptr) const {
        const tw::GameObject* prefab = Template(rName);
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's loop goes
        // on to the next template. Callers therefore cannot assume afterwards that the template or
        // its component exists.
        ASSERT_NE(prefab, nullptr) << rName << ": no template";
        const auto* aim = prefab->GetComponent<PickHUDComponent>();
        ASSERT_NE(aim, nullptr) << rName << ": aimable, but carries no PickHUDComponent";
        EXPECT_TRUE(IsLabel(aim->PickHUDName))
            << rName << ": PickHUDName \"" << aim->PickHUDName << "\" names no label template";
        if (rLabel != nullptr) {
            EXPECT_EQ(aim->PickHUDName, rLabel) << rName;
        }
        EXPECT_TRUE(OnAimedLayer(*prefab))
            << rName << " (layer " << tw::LayerMask::LayerToName(prefab->GetLayer())
            << ") is on no layer of PlayerPickHUDLayers";
    }
};

TEST_F(PickHUDContentTest, EveryTemplateWithItemsOnAnAimedLayerCarriesAKnownLabel) {
    int checked = 0;
    for (const std::string& name : TemplateLibrary::Names()) {
        const tw::GameObject* prefab = Template(name);
        if (prefab && prefab->GetComponent<IItemContainer>() && OnAimedLayer(*prefab)) {
            ExpectLabel(name);
            ++checked;
        }
    }
    // The dropped items and the floating kinds at least.
    EXPECT_GT(checked, 100);
}

TEST_F(PickHUDContentTest, TheStorageBoxAndEveryCraftingBuildingCarryTheirLabel) {
    std::set<int32_t> crafting;
    // Craft rows with a building id of 0 or below name no building and are left out.
    for (const DataItemCraft& craft : data.CraftTable)
        if (craft.RequireBuildingItemId > 0)
            crafting.insert(craft.RequireBuildingItemId);
    ASSERT_FALSE(crafting.empty());
    for (const DataItemBuilding& row : data.BuildingTable) {
        // The storage box is tested first, so it must carry the storage label even if some recipe
        // also requires it as its building.
        if (row.Id == 41033)
            ExpectLabel(row.SpawnPrefab, PickHUDLabel::kStorage);
        else if (crafting.count(row.Id) != 0)
            ExpectLabel(row.SpawnPrefab, PickHUDLabel::kBuildingCreating);
        else
            continue;
        const tw::GameObject* prefab = Template(row.SpawnPrefab);
        const auto* aim = prefab ? prefab->GetComponent<PickHUDComponent>() : nullptr;
        // ExpectLabel has already reported a missing template or component, so this guard just
        // keeps the name comparison from reading null.
        if (aim != nullptr) {
            EXPECT_EQ(aim->DisplayName(), row.Name) << row.SpawnPrefab;
        }
    }
}

TEST_F(PickHUDContentTest, EveryTemplateWithALabelIsOnAnAimedLayer) {
    for (const std::string& name : TemplateLibrary::Names()) {
        const tw::GameObject* prefab = Template(name);
        if (prefab && prefab->GetComponent<PickHUDComponent>())
            ExpectLabel(name);
    }
}

}  // namespace
}  // namespace Game::Tidewend::Content
