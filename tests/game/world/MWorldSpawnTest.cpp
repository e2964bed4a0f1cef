/*
 * Tests how the world module spawns effects and attack volumes from the prefab pools and how these
 * return there when their life is over. The fixture publishes a pool map and fills in one tool
 * row. A player's swing takes its values from that row plus the damage passed in, while any other
 * destructible names the shape and the layer mask itself. In both cases a request that cannot be
 * met gives null, and a spawned object stays out of its pool until enough frames have passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataItemTool.h"
#include "game/objects/EffectPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// The world module with the template pool of the code-built templates.
class MWorldSpawnTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // Spawning goes through this global reference, so the map must be initialized and
        // published before a test body runs.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        tool.HitLayers = "Monster,Island";
        tool.AttackShapePrefab = "AttackShape_Melee";
        // This value ends up in the volume's AttackShape only; the size of its transform is worked
        // out from AttackDistance.
        tool.AttackScale = 9.0f;
        tool.AttackDistance = 1.25f;
        tool.AttackLife = 0.2f;
    }
    void TearDown() override {
        // The reference goes first and the map itself last, after the base teardown, so the global
        // reference never points at a freed map.
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        map.reset();
    }

    bool Parked(const Skerrow::GameObjectPrefab* rInstance, const char* rPool) const {
        // The pool lookup is not checked for null, so callers must name a pool that exists.
        return map->FindPool(rPool)->IsParked(rInstance->GetGameObject());
    }

    std::unique_ptr<PrefabMap> map;
    DataItemTool tool;
};

TEST_F(MWorldSpawnTest, AnEffectIsPlacedAndReturnsToItsPoolAfterItsLife) {
    // The clock is moved to 1.0 so that a recorded spawn time differs from both 0 and the idle
    // value -1.
    Frame(1.0);
    MWorld& world = *MWorld::Instance();
    EXPECT_EQ(world.DoSpawnEffectAutoFree("NoSuchEffect", Vector3()), nullptr);
    EffectPrefab* effect = world.DoSpawnEffectAutoFree("Effect_Hit", Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform()->GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // Despite its name this is the moment of spawning; the end is found by adding LiveTime. After
    // 0.25 s the effect is still within its 0.35 s, after 0.5 s it is past them and parked, and
    // the time is back at -1.
    EXPECT_EQ(effect->AutoDestroyTime(), 1.0f);
    EXPECT_FLOAT_EQ(effect->LiveTime, 0.35f);

    Frame(0.25);
    EXPECT_FALSE(Parked(effect, "Effect_Hit"));
    Frame(0.25);
    EXPECT_TRUE(Parked(effect, "Effect_Hit"));
    EXPECT_EQ(effect->AutoDestroyTime(), -1.0f);

    // A life of nothing becomes a second.
    effect->LiveTime = 0.0f;
    EffectPrefab* again = world.DoSpawnEffectAutoFree("Effect_Hit", Vector3());
    // The pool hands out the same instance again, still carrying the life of 0 written above, and
    // the spawn replaces it with 1.
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->LiveTime, 1.0f);
}

TEST_F(MWorldSpawnTest, ThePlayersSwingTakesTheToolRowAndTheHeldItemsDamage) {
    MWorld& world = *MWorld::Instance();
    // A swing needs the player as attacker, so without one the call logs an error and returns
    // null.
    EXPECT_EQ(world.DoSpawnAttackShape(&tool, 0.5f, 4, 3), nullptr);
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Error, "MWorld.DoSpawnAttackShape：没有玩家"));

    Frame(1.0);
    tw::GameObject* body = tw::GameObject::Create("Player");
    body->GetTransform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    body->GetTransform()->SetRotation(tw::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Assigning the component by hand is enough for swinging; no character has to be spawned or
    // registered.
    world.CPlayerDestructible = body->AddComponent<DestructiblePlayerComponent>();
    DestructibleAttackShapePlayerComponent* volume = world.DoSpawnAttackShape(&tool, 0.5f, 4, 3);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->PrefabName(), "AttackShape_Melee");
    EXPECT_EQ(volume->Attacker.Get(), world.CPlayerDestructible.Get());
    // The row holds its layers as one comma-separated text, and the spawn turns it into a mask of
    // both.
    EXPECT_EQ(volume->HitLayersMask, tw::LayerMask::GetMask({"Monster", "Island"}));
    EXPECT_EQ(volume->DataTool, &tool);
    EXPECT_EQ(volume->MstHurtRate, 0.5f);
    EXPECT_EQ(volume->LoggingHurt, 4);
    EXPECT_EQ(volume->MiningHurt, 3);
    EXPECT_EQ(volume->Life, 0.2f);
    EXPECT_EQ(volume->AttackShape.Scale, 9.0f);
    EXPECT_EQ(volume->GetTransform()->GetPosition(), Vector3(3.0f, 0.0f, 0.0f));
    // The distance of 1.25 times a factor of 2 gives 2.5 on every axis. Using the row's 9.0
    // instead would show at once.
    EXPECT_EQ(volume->GetTransform()->GetLocalScale(), Vector3(2.5f, 2.5f, 2.5f))
        << "Distance x AttackShapeScale; the row's scale is not used";
    // The attacker's forward is recorded at the spawn; its quarter turn makes that +x.
    EXPECT_NEAR(volume->SpawnAttackerForward.x, 1.0f, 1e-6f);
    EXPECT_EQ(volume->SpawnTime(), 1.0f) << "spawned";

    // Its life ends in the frame 0.2 s later, and the pool has it back.
    Frame(0.1);
    EXPECT_FALSE(Parked(volume, "AttackShape_Melee"));
    Frame(0.1);
    EXPECT_TRUE(Parked(volume, "AttackShape_Melee"));
}

TEST_F(MWorldSpawnTest, AnyDestructibleMaySwingAVolumeOnTheLayersItNames) {
    MWorld& world = *MWorld::Instance();
    auto* crab = tw::GameObject::Create("Crab")->AddComponent<DestructibleObjectComponent>();
    const SpawnAttackShape shape{"AttackShape_Melee", 1.0f, 0.5f, 0.3f};
    const int mask = tw::LayerMask::GetMask({"Player"});
    // A missing attacker and an unknown prefab name each end in null, so callers have to check the
    // result.
    EXPECT_EQ(world.DoSpawnAttackShape(nullptr, shape, mask), nullptr);
    EXPECT_EQ(world.DoSpawnAttackShape(crab, SpawnAttackShape{"NoSuchShape", 1, 1, 1}, mask),
              nullptr);

    DestructibleAttackShapeComponent* volume = world.DoSpawnAttackShape(crab, shape, mask);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Attacker.Get(), crab);
    EXPECT_EQ(volume->HitLayersMask, mask);
    EXPECT_EQ(volume->Life, 0.3f);
    EXPECT_EQ(volume->GetTransform()->GetLocalScale(), Vector3(1.0f, 1.0f, 1.0f));
    // Reached from below through the interface as well.
    DestructibleAttackShapeComponent* second =
        IWorldModel::Current()->DoSpawnAttackShape(crab, shape, mask);
    ASSERT_NE(second, nullptr);
    // The first volume is still in use, so the pool has to supply a different object for the
    // second request.
    EXPECT_NE(second, volume);
}

}  // namespace
}  // namespace Game::Tidewend
