/*
 * Spawns a crop with a fixed item rule and then with none, comparing its item list and the world's
 * log, and looks a chest up through each of its three interfaces. The shared ObjectsTest fixture
 * supplies the world, which logs what the objects ask of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "game/loot/ItemSpawnFixed.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/ITreasureChest.h"
#include "game/objects/TreasureChestPrefab.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using CropsPrefabTest = ObjectsTest;
using ObjectLookupTest = ObjectsTest;

TEST_F(CropsPrefabTest, EverySpawnDrawsAFreshListFromItsRule) {
    auto* crop = tw::GameObject::Create("Berries")->AddComponent<CropsPrefab>();
    auto rule = std::make_shared<ItemSpawnFixed>();
    rule->Items = {Item(20007, 2)};
    crop->ItemSpawn = rule;
    crop->OnSpawn();
    ASSERT_EQ(crop->ItemList.size(), 1u);
    // Zeroing the count in the crop's list must not reach the rule. The second spawn has to give
    // 20007x2 again, not 20007x0 and not two entries.
    crop->ItemList.front().Count = 0;
    crop->OnSpawn();
    EXPECT_EQ(ObjectsWorld::Items(crop->ItemList), "20007x2 ");

    // Without a rule the list stays as it was set.
    crop->ItemSpawn = nullptr;
    crop->SetItemList({Item(20004, 1)});
    crop->OnSpawn();
    EXPECT_EQ(ObjectsWorld::Items(crop->ItemList), "20004x1 ");
    crop->Recv();
    EXPECT_EQ(world.Log, std::vector<std::string>{"pick"});
}

TEST_F(ObjectLookupTest, AChestIsFoundAsAChestAndAsAPickUp) {
    tw::GameObject* go = tw::GameObject::Create("Chest");
    auto* chest = go->AddComponent<TreasureChestPrefab>();
    // An interface base can sit at another address than the chest itself, so the lookup has to
    // return the adjusted pointer that static_cast gives.
    EXPECT_EQ(go->GetComponent<ITreasureChest>(), static_cast<ITreasureChest*>(chest));
    EXPECT_EQ(go->GetComponent<IPickableObject>(), static_cast<IPickableObject*>(chest));
    EXPECT_EQ(go->GetComponent<IItemContainer>(), static_cast<IItemContainer*>(chest));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
