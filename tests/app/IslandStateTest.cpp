/*
 * Builds a small island by hand out of game objects and checks the JSON section that
 * IslandState::Collect makes of it. The fixture holds an Application on a manual clock, the helper
 * hangs chests under a given parent, and the test reads spawners and chests back from the section.
 * One chest sits below a spawner and the other directly below the island, so they must differ in
 * whether a pack guards them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/IslandState.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Transform.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MonsterGenerator.h"

namespace Game::Tidewend {
namespace {

class IslandStateTest : public ::testing::Test {
  protected:
    // Declared before app on purpose: members are initialised in the order of their declaration,
    // and app's constructor takes this clock.
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    tw::Application app{tw::AppOptions{}, clock};
};

TreasureChestPrefab& Chest(tw::Transform* rParent, bool bLock, tw::Vector3 rAt) {
    tw::GameObject* go = tw::GameObject::Create("Chest", rParent);
    go->GetTransform()->SetPosition(rAt);
    auto* chest = go->AddComponent<TreasureChestPrefab>();
    chest->Lock = bLock;
    return *chest;
}

TEST_F(IslandStateTest, ChestsTellWhetherAPackGuardsThemAndSpawnersTheirPack) {
    EXPECT_TRUE(IslandState::Collect(nullptr).IsNull()) << "no island, no section";

    tw::GameObject* root = tw::GameObject::Create("Island");
    auto* island = root->AddComponent<IslandPrefab>();
    tw::GameObject* pack = tw::GameObject::Create("Pack", root->GetTransform());
    pack->GetTransform()->SetPosition({10.0f, 2.0f, 0.0f});
    pack->AddComponent<MonsterGenerator>()->IsTrigger = true;
    // Two levels below the spawner, as a chest spawner's chest is.
    tw::GameObject* holder = tw::GameObject::Create("Holder", pack->GetTransform());
    Chest(holder->GetTransform(), true, {10.0f, 2.0f, 1.0f});
    Chest(root->GetTransform(), false, {-5.0f, 1.0f, 3.0f});

    const tw::JsonValue section = IslandState::Collect(island);
    const auto& spawners = section.Find("Spawners")->Items();
    // A wrong count has to stop the test here, as the lines below index element 0 directly.
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_TRUE(spawners[0].Find("Trigger")->GetBool());
    EXPECT_FALSE(spawners[0].Find("Spawned")->GetBool());
    EXPECT_EQ(spawners[0].Find("LiveMonsters")->GetInt(), 0);
    EXPECT_DOUBLE_EQ(spawners[0].Find("Position")->Find("x")->GetDouble(), 10.0);
    EXPECT_TRUE(section.Find("Monsters")->Items().empty());
    EXPECT_TRUE(section.Find("Resources")->Items().empty());

    const auto& chests = section.Find("Chests")->Items();
    // The indices below rest on order: the locked chest under the pack comes first, the unlocked
    // one under the island second, just as they were created.
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_TRUE(chests[0].Find("Locked")->GetBool());
    EXPECT_TRUE(chests[0].Find("Guarded")->GetBool());
    EXPECT_FALSE(chests[0].Find("Opened")->GetBool());
    EXPECT_FALSE(chests[1].Find("Locked")->GetBool());
    EXPECT_FALSE(chests[1].Find("Guarded")->GetBool()) << "the island itself guards nothing";
    EXPECT_DOUBLE_EQ(chests[1].Find("Position")->Find("z")->GetDouble(), 3.0);
}

}  // namespace
}  // namespace Game::Tidewend
