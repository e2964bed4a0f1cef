/*
 * Drives pickable objects without a full world: a recording world model is made the current one,
 * and what an object asks of it is read back as text. Each test registers the object types first.
 * Two of them then add a component to a new game object, call it directly and destroy the game
 * object at the end, while the third looks the types up by full name and checks which interfaces
 * they can be assigned to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/IGeneratorPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/objects/ObjectsRegistration.h"
#include "tests/game/hub/NullWorldModel.h"

namespace Game::Tidewend {
namespace {

class PickingWorld : public NullWorldModel {
  public:
    // Current for exactly as long as this object lives, so no later test reaches a dead world
    // through the static pointer.
    PickingWorld() { IWorldModel::SetCurrent(this); }
    ~PickingWorld() override { IWorldModel::SetCurrent(nullptr); }
    std::vector<std::string> Picks;
    void PlayerPick(IPickableObject& rObject, bool bForce) override {
        Picks.push_back(std::to_string(rObject.GetItemList().size()) + (bForce ? " forced" : ""));
    }
};

TEST(PickablePrefabTest, RecvIsAnUnforcedPickUpOfTheWholeObject) {
    RegisterObjectsTypes();
    PickingWorld world;
    auto* floating = tw::GameObject::Create("Floating")->AddComponent<FloatingPrefab>();
    floating->SetItemList({Item(1, 2), Item(3, 1)});
    IPickableObject& pickable = *floating;
    EXPECT_TRUE(pickable.AllocFromPool());
    pickable.Recv();
    // The text counts list entries, not pieces: Item(1, 2) and Item(3, 1) make "2", not 3. A
    // forced pick would read "2 forced".
    EXPECT_EQ(world.Picks, (std::vector<std::string>{"2"}));
    floating->AllowFromPool = false;
    EXPECT_FALSE(pickable.AllocFromPool());
    // Every search for a container finds the object once.
    EXPECT_EQ(floating->GetGameObject()->GetComponent<IItemContainer>(),
              static_cast<IItemContainer*>(floating));
    tw::Object::DestroyImmediate(floating->GetGameObject());
}

TEST(PickablePrefabTest, ADroppedItemLivesFromItsSpawnToItsDeath) {
    RegisterObjectsTypes();
    auto clock = std::make_shared<tw::ManualTimeSource>();
    tw::Time::Reset(clock);
    clock->Advance(2.5);
    tw::Time::BeginFrame();
    auto* item = tw::GameObject::Create("Item")->AddComponent<ItemPrefab>();
    EXPECT_FALSE(item->IsLife());
    EXPECT_FLOAT_EQ(item->Gravity, 8.0f);
    EXPECT_FLOAT_EQ(item->WaterLevelOffset, 0.4f);
    item->OnSpawn();
    EXPECT_TRUE(item->IsLife());
    EXPECT_FLOAT_EQ(item->SpawnTime(), 2.5f);
    item->OnDied();
    EXPECT_FALSE(item->IsLife());
    tw::Object::DestroyImmediate(item->GetGameObject());
    // A fresh time source replaces this test's clock, so later tests do not start at its 2.5
    // seconds.
    tw::Time::Reset(std::make_shared<tw::ManualTimeSource>());
}

TEST(PickablePrefabTest, TheClassesAreKnownByName) {
    RegisterObjectsTypes();
    const tw::TypeInfo* item = tw::TypeRegistry::Get().FindByFullName("Game.Tidewend.ItemPrefab");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsAssignableTo(tw::TypeOf<IPickableObject>()));
    EXPECT_TRUE(item->IsAssignableTo(tw::TypeOf<IItemContainer>()));
    EXPECT_NE(tw::TypeRegistry::Get().FindByFullName("Game.Tidewend.IGeneratorPrefab"), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend
